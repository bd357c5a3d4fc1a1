// The engine's state, its collection queries and its design-name queries.
#include "design/SEngine.h"
#include "Cs/Cs_ConstraintSourceInfo.h"
#include "VorC/Engine/SUtility.h"
#include "collections/SStringArray.h"
#include "design/StringContainer.h"
#include "frame/OwnFactory.h"

#include "Lc/PropertyFactory.h"
#include "LcI/IPropertyHolder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace VorC {
namespace Engine {

using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

// The shared speed controller is released in the body, which runs before any member, the
// constraints engine among them, is destroyed.
SEngine::~SEngine() {
    ReleaseSpeedController();
}

// Wraps the held constraints engine in a Ref to the base interface; the Ref is null when none is
// set.
Ref<CitI::IInterface> SEngine::GetExpandedConstraintsEngine() {
    return Ref<CitI::IInterface>(constraintsEngine_.get());
}

// Both lazy indexes are forgotten because a new engine's revision numbers say nothing about what
// they were built from; the status is always 1.
CitI::Status SEngine::SetExpandedConstraintsEngine(const Ref<CitI::IInterface>& ece) {
    constraintsEngine_ = ece;
    timingIndex_.Forget();
    textIndex_.Forget();
    return 1;
}

Ref<CitI::IInterface> SEngine::GetExpandedNetlistEngine() {
    return Ref<CitI::IInterface>(netlistEngine_.get());
}

// No index is built from the netlist engine, so nothing needs to be forgotten here.
CitI::Status SEngine::SetExpandedNetlistEngine(const Ref<CitI::IInterface>& ene) {
    netlistEngine_ = ene;
    return 1;
}

// The flag is kept locally for IsModified and also passed on to the constraints engine, if one is
// set, so that both agree.
CitI::Status SEngine::SetModifiedFlag(bool modified) {
    modified_ = modified;
    if (constraintsEngine_)
        constraintsEngine_->SetModified(modified);
    return 1;
}

// --- collections ---------------------------------------------------------------------------

namespace {

// Copies a collection into a new factory-made array, leaving out null entries and derived
// constraints; the result is null when there is no factory or it makes no array.
Ref<IConstraintArray> ToArray(const Cs_ConstraintCollection& collection) {
    Ref<IConstraintArray> result;
    if (auto factory = GetOwnFactory())
        result = factory->CreateConstraintArray();
    if (!result)
        return result;
    for (const Cs_Constraint* c : collection)
        if (c && !SUtility::IsDerivedConstraint(c))
            result->Add(c);
    return result;
}

// Used by queries that cannot be answered, so that they return an empty array, or null only when
// the factory gives none.
Ref<IConstraintArray> EmptyConstraintArray() {
    auto factory = GetOwnFactory();
    return factory ? factory->CreateConstraintArray() : Ref<IConstraintArray>();
}

} // namespace

// A null type or a missing constraints engine gives the empty array; otherwise the file list is
// converted to the engine's container and the collected constraints are copied.
Ref<IConstraintArray> SEngine::GetAllConstraints(const Cs_ConstraintType* type,
                                                 const StringsRef& files, bool includeDisabled) {
    if (!constraintsEngine_ || !type)
        return EmptyConstraintArray();
    return ToArray(constraintsEngine_->CollectConstraintsOfType(*type, includeDisabled,
                                                                ToStringContainer(files)));
}

Ref<IConstraintArray> SEngine::GetAllConstraints(const StringsRef& files, bool includeDisabled) {
    if (!constraintsEngine_)
        return EmptyConstraintArray();
    return ToArray(
        constraintsEngine_->CollectConstraints(includeDisabled, ToStringContainer(files)));
}

Ref<IConstraintArray> SEngine::GetAllNetConstraints(const StringBase& net,
                                                    const Cs_ConstraintType* type,
                                                    const StringsRef& files, bool includeDisabled) {
    if (!constraintsEngine_ || !type)
        return EmptyConstraintArray();
    return ToArray(constraintsEngine_->CollectNetConstraints(net, *type, includeDisabled,
                                                             ToStringContainer(files)));
}

// The file list is not used: the text depends on the key alone, and it is empty without a
// constraints engine.
StringBase SEngine::GetGlobalConstraint(const StringBase& key, const StringsRef&) {
    return constraintsEngine_ ? constraintsEngine_->GetGlobalConstraintText(key) : StringBase();
}

StringBase SEngine::GetBlockConstraint(const StringBase& block, const StringBase& key,
                                       const StringsRef& files, bool includeDisabled) {
    // Empty text when there is no constraints engine to ask.
    if (!constraintsEngine_)
        return {};
    return constraintsEngine_->GetBlockConstraintText(block, key, includeDisabled,
                                                      ToStringContainer(files));
}

// --- design names ----------------------------------------------------------------------------

bool SEngine::PassPrefix(const StringBase& name, const StringBase& prefix, StringBase& reported) {
    const std::size_t length = prefix.Length();
    // An empty prefix filters nothing, and the name is reported whole.
    if (length == 0) {
        reported = name;
        return true;
    }
    // The first L characters must match the prefix exactly; a name shorter than the prefix fails
    // at once.
    if (name.Length() < length ||
        Port::CompareText(name.c_str(), length, prefix.c_str(), length, Port::CT_EXACT) != 0)
        return false;
    // The prefix's last character is kept: prefix "top/" (L=4) and name "top/u1" report "/u1", and
    // a name equal to the prefix reports "/".
    reported = StringBase(name.c_str() + length - 1, name.Length() - length + 1);
    return true;
}

namespace {

// Names go into the array under one lock when it is this library's own, which the factory
// gives; one by one otherwise.
void HandOver(std::vector<StringBase>&& names, IStringArray& array) {
    // Only the library's own array type offers AddEach, which takes the whole vector in one call;
    // any other array gets one Add per name.
    if (auto* own = dynamic_cast<SStringArray*>(&array)) {
        own->AddEach(std::move(names));
        return;
    }
    for (const StringBase& name : names)
        array.Add(name);
}

// Whether a holder's property has one of the wanted values. A design has few distinct values
// of a property beside many objects, so each value's answer from the wanted array, whose own
// comparator decides equality, is asked once and remembered.
class PropertyFilter final : public EneI::IPropertyTest {
public:
    // A null or empty value list is stored as null, so that Accepts then passes every object.
    PropertyFilter(const StringBase& property, const IEngine::StringsRef& values)
        : property_(property), values_(values && values->Size() > 0 ? values : nullptr) {}

    // Leaves the walk on the next object it wants, or past the end.
    void SkipTo(EneI::IDesignObjectIterator& walk) {
        walk.SkipToAccepted(property_, *this, scratch_);
    }

    // Text lent by the walk goes through the address cache; any other text is answered by its
    // content alone.
    bool Accepts(std::string_view value, bool lent) override {
        if (!values_)
            return true;
        return lent ? Lent(value) : Answer(value);
    }

private:
    // One slot of the address cache: the lent text's address and length, whether the slot is in
    // use, and the answer stored for that text.
    struct LentText {
        const char* data = nullptr;
        std::size_t size = 0;
        bool filled = false;
        bool wanted = false;
    };

    // Text the walk lends stays where it is for the whole walk, so where it lies tells the
    // value: designs intern their cell types, and comparing two words answers.
    bool Lent(std::string_view value) {
        const auto where =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(value.data()));
        // Multiplying by the constant and keeping the top kLentBits bits of the 64-bit product
        // gives a start slot from 0 to 255.
        std::size_t at = (where * 0x9E3779B97F4A7C15ull) >> (64 - kLentBits);
        // Linear probing over at most kLentProbes slots, wrapping round the table: a start at 254
        // probes 254, 255, then 0 through 5.
        for (std::size_t probe = 0; probe < kLentProbes; ++probe, at = (at + 1) % lent_.size()) {
            LentText& slot = lent_[at];
            if (!slot.filled) {
                // The first free slot takes the text's address and length along with the answer,
                // which is computed once here.
                slot = {value.data(), value.size(), true, Answer(value)};
                return slot.wanted;
            }
            // A hit needs both the same address and the same length, since one address could begin
            // lent texts of different lengths.
            if (slot.data == value.data() && slot.size == value.size())
                return slot.wanted;
        }
        // When all eight probed slots hold other texts, the answer is computed without being
        // cached by address.
        return Answer(value);
    }

    // A few values make up most objects of a design (the cell types of its leaf cells): a
    // short list where each hit moves one place up finds them sooner than hashing would.
    bool Answer(std::string_view value) {
        // On a hit the entry swaps one place toward the front, so a hit at index 3 moves to index
        // 2, and a hit at index 0 stays where it is.
        for (std::size_t i = 0; i < recent_.size(); ++i)
            if (recent_[i].first == value) {
                if (i == 0)
                    return recent_[0].second;
                std::swap(recent_[i], recent_[i - 1]);
                return recent_[i - 1].second;
            }
        // On a miss the answer comes from the memo; the entry is appended while the list has fewer
        // than kRecent entries, and otherwise it replaces the last one.
        const bool wanted = Remembered(std::string(value));
        if (recent_.size() < kRecent)
            recent_.emplace_back(value, wanted);
        else
            recent_.back() = {std::string(value), wanted};
        return wanted;
    }

    // Reached only when values_ is non-null, because Accepts returns early otherwise; Find giving
    // -1 means the value is not wanted.
    bool Remembered(std::string value) {
        auto found = answers_.find(value);
        if (found == answers_.end()) {
            const bool wanted = values_->Find(StringBase(value)) != -1;
            found = answers_.emplace(std::move(value), wanted).first;
        }
        return found->second;
    }

    static constexpr std::size_t kRecent = 8;
    static constexpr unsigned kLentBits = 8;
    static constexpr std::size_t kLentProbes = 8;
    // A reference to the caller's property name, which must outlive the filter, as it does in
    // Names.
    const StringBase& property_;
    IEngine::StringsRef values_;
    StringBase scratch_;
    std::vector<std::pair<std::string, bool>> recent_;
    std::unordered_map<std::string, bool> answers_;
    // Value-initialised, so every slot starts with filled false.
    std::array<LentText, std::size_t(1) << kLentBits> lent_{};
};

} // namespace

Ref<IStringArray> SEngine::Names(bool blocks, const StringBase& selector1,
                                 const StringBase& selector2, const StringBase& prefix,
                                 const StringBase* property, const StringsRef& values) {
    auto factory = GetOwnFactory();
    // With no factory the result is null; with no netlist engine it is an empty array.
    Ref<IStringArray> result = factory ? factory->CreateStringArray() : Ref<IStringArray>();
    if (!result || !netlistEngine_)
        return result;
    // The selectors are passed unchanged to the block or net iterator that the flag chooses.
    auto walk = blocks ? netlistEngine_->GetBlockIterator(selector1, selector2)
                       : netlistEngine_->GetNetIterator(selector1, selector2);
    if (!walk)
        return result;
    StringBase reported;
    // A filter exists only when a property is given, and without one every object the walk visits
    // is a candidate.
    std::optional<PropertyFilter> filter;
    if (property)
        filter.emplace(*property, values);
    StringBase name;
    std::vector<StringBase> found;
    // The loop has no condition of its own: the filter may move the walk on, so IsDone is checked
    // only after skipping.
    for (walk->First();; walk->Next()) {
        // The property is tested first: most objects fail it, and their names, long
        // hierarchical paths, are then never copied.
        if (filter)
            filter->SkipTo(*walk);
        if (walk->IsDone())
            break;
        // An object whose name cannot be read is skipped, and the walk moves on to the next one.
        if (!walk->GetCurrentName(name))
            continue;
        // Without a prefix the name is reported whole.
        if (prefix.IsEmpty())
            found.push_back(std::move(name));
        else if (PassPrefix(name, prefix, reported))
            found.push_back(std::move(reported));
    }
    // The names are collected first and handed over together, so that the library's own array can
    // take them in one call.
    HandOver(std::move(found), *result);
    return result;
}

// Each name query below calls Names; the plain queries pass no property, so they build no filter.
Ref<IStringArray> SEngine::GetNetNames(const StringBase& selector1, const StringBase& selector2,
                                       const StringBase& prefix) {
    return Names(false, selector1, selector2, prefix, nullptr, nullptr);
}

Ref<IStringArray> SEngine::GetNetNamesWithProperty(const StringBase& selector1,
                                                   const StringBase& selector2,
                                                   const StringBase& prefix,
                                                   const StringBase& property,
                                                   const StringsRef& values) {
    return Names(false, selector1, selector2, prefix, &property, values);
}

Ref<IStringArray> SEngine::GetBlockNames(const StringBase& selector1, const StringBase& selector2,
                                         const StringBase& prefix) {
    return Names(true, selector1, selector2, prefix, nullptr, nullptr);
}

Ref<IStringArray> SEngine::GetBlockNamesWithProperty(const StringBase& selector1,
                                                     const StringBase& selector2,
                                                     const StringBase& prefix,
                                                     const StringBase& property,
                                                     const StringsRef& values) {
    return Names(true, selector1, selector2, prefix, &property, values);
}

// The unnamed int is not used; the value is wrapped in a string property that the search compares
// blocks against.
Ref<IStringArray> SEngine::FindBlocks(int kind, const StringBase& text, const StringBase& value,
                                      int, const StringBase& prefix) {
    auto factory = GetOwnFactory();
    Ref<IStringArray> result = factory ? factory->CreateStringArray() : Ref<IStringArray>();
    if (!result || !netlistEngine_)
        return result;
    auto property =
        Ref<LcI::IProperty>::Adopt(Lc::Eng::PropertyFactory::CreateStringProperty(value, true));
    auto walk = netlistEngine_->SearchBlocks(kind, text, property, 64);
    if (!walk)
        return result;
    StringBase reported;
    std::vector<StringBase> found;
    for (walk->First(); !walk->IsDone(); walk->Next()) {
        LcI::IPropertyHolder* holder = walk->GetCurrent();
        // Null holders are skipped, and the names that are kept go through the same prefix filter
        // as in Names.
        if (holder && PassPrefix(holder->GetName(), prefix, reported))
            found.push_back(std::move(reported));
    }
    HandOver(std::move(found), *result);
    return result;
}

} // namespace Engine
} // namespace VorC
