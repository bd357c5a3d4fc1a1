#include "design/TimingIndex.h"
#include "Cs/Cs_ConstraintSourceInfo.h"
#include "VorC/Engine/SUtility.h"

#include <algorithm>

namespace VorC {
namespace Engine {

namespace {

// Names compare without regard to ASCII case, as the engine's other lookups compare them.
std::string Folded(std::string key) {
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

std::string Text(const char* text) {
    return text ? text : "";
}

bool IsDerived(const Cs_Constraint* c) {
    const Cs_ConstraintSourceInfo* source = c->GetSourceInfo();
    return source && source->GetSourceType() == Cs_ConstraintSourceInfo::SRC_DERIVED;
}

} // namespace

TimingIndex::TimingIndex(const Cs_ConstraintCollection& tnms,
                         const Cs_ConstraintCollection& periods) {
    for (Cs_Constraint* c : tnms) {
        auto* tnm = dynamic_cast<Cs_Constraint_TNM*>(c);
        if (!tnm)
            continue;
        const std::string label = Folded(Text(tnm->GetName()));
        tnmsByLabel_[label].push_back(tnms_.size());
        tnms_.push_back({tnm, SUtility::IsConstraintFromUcfSource(tnm)});
        if (const auto* target = dynamic_cast<const Cs_ResSpec_TypeName*>(tnm->GetTargetResSpec()))
            labelsOnInstance_[Folded(Text(target->GetMatchName()))].push_back(label);
    }
    for (Cs_Constraint* c : periods) {
        auto* period = dynamic_cast<Cs_Constraint_Period*>(c);
        if (!period || IsDerived(period))
            continue;
        const auto* target = dynamic_cast<const Cs_ResSpec_Constraint*>(period->GetTargetResSpec());
        if (!target)
            continue;
        periodsByGroup_[Folded(Text(target->GetConstraintName()))].push_back(periods_.size());
        periods_.push_back({period, SUtility::IsConstraintFromUcfSource(period)});
    }
}

template <class T>
T* TimingIndex::Preferred(const std::vector<Entry<T>>& entries, const Positions& at) {
    T* candidate = nullptr;
    for (const std::size_t i : at) {
        if (entries[i].fromUcf)
            return entries[i].constraint;
        candidate = entries[i].constraint;
    }
    return candidate;
}

Cs_Constraint_TNM* TimingIndex::FindTNM(const std::string& name) const {
    const std::string key = Folded(name);
    Positions at;
    const auto add = [&](const std::string& label) {
        const auto found = tnmsByLabel_.find(label);
        if (found != tnmsByLabel_.end())
            at.insert(at.end(), found->second.begin(), found->second.end());
    };
    add(key);
    const auto labels = labelsOnInstance_.find(key);
    if (labels != labelsOnInstance_.end())
        for (const std::string& label : labels->second)
            if (label != key)
                add(label);
    // A label put on the instance by several TNMs lists its TNMs once.
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return Preferred(tnms_, at);
}

Cs_Constraint_Period* TimingIndex::FindPeriod(const char* group) const {
    const auto found = periodsByGroup_.find(Folded(Text(group)));
    return found == periodsByGroup_.end() ? nullptr : Preferred(periods_, found->second);
}

} // namespace Engine
} // namespace VorC
