// The pin table: every top-level port bit with the attributes its net carries, and which net
// holds a site.
#include "ConstraintsEngine.h"
#include "KeywordText.h"
#include "NetlistModel.h"
#include "Port/NamePattern.h"

#include "Cs/Cs_ConstraintSourceInfo.h"
#include "Cs/Cs_Kinds.h"

#include <algorithm>
#include <unordered_map>

namespace NetFlat {

namespace {

const Cs_ResSpec_TypeName* NetTarget(const Cs_Constraint& c) {
    const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(c.GetTargetResSpec());
    return spec && spec->GetDesObjType() == Cs_ResSpec_TypeName::NET ? spec : nullptr;
}

EceI::AttributeValue Attribute(const Cs_Constraint& c) {
    EceI::AttributeValue a;
    if (const auto* u = dynamic_cast<const Cs_Constraint_Unsupported*>(&c)) {
        a.key = Upper(u->GetKey());
        a.value = UnquotedString(u->GetValueText());
    } else {
        const std::string text = c.FormatAttribute();
        const auto equals = text.find(" = ");
        a.key = text.substr(0, equals);
        a.value = equals == std::string::npos ? "" : UnquotedString(text.substr(equals + 3));
    }
    if (const Cs_ConstraintSourceInfo* source = c.GetSourceInfo()) {
        if (source->GetSourceFile())
            a.place.file = source->GetSourceFile()->GetFile();
        a.place.line = source->GetLine();
        a.place.column = source->GetColumn();
    }
    return a;
}

} // namespace

std::vector<EceI::PinRow> ConstraintsEngine::GetPinTable() {
    std::vector<EceI::PinRow> rows;
    if (!design_)
        return rows;
    // Net constraints by the name they give, and the patterns apart: a port bit looks up
    // its own name and tries only the patterns.
    std::unordered_map<std::string, std::vector<std::size_t>> byName;
    std::vector<std::size_t> patterns;
    const std::vector<Cs_Constraint*>& all = Ordered(nullptr);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Cs_ResSpec_TypeName* spec = all[i]->IsEnabled() ? NetTarget(*all[i]) : nullptr;
        if (!spec)
            continue;
        const std::string_view name = spec->GetMatchName();
        if (name.find_first_of("*?") != std::string_view::npos)
            patterns.push_back(i);
        else
            byName[Port::BitsAngled(name)].push_back(i);
    }
    const Design& d = *design_;
    std::vector<std::size_t> found;
    for (uint32_t b = 0; b < d.BlockCount(); ++b) {
        if (d.GetBlockKind(b) != BlockKind::Pad)
            continue;
        EceI::PinRow row;
        row.name = d.BlockName(b);
        row.direction = Lower(Design::DirectionText(d.BlockPadDirection(b)));
        found.clear();
        const auto named = byName.find(Port::BitsAngled(row.name));
        if (named != byName.end())
            found = named->second;
        for (const std::size_t i : patterns)
            if (Port::MatchBitPattern(NetTarget(*all[i])->GetMatchName(), row.name))
                found.push_back(i);
        std::sort(found.begin(), found.end());
        for (const std::size_t i : found) {
            EceI::AttributeValue a = Attribute(*all[i]);
            if (a.key == "LOC")
                row.loc = std::move(a);
            else if (a.key == "IOSTANDARD")
                row.ioStandard = std::move(a);
            else
                row.others.push_back(std::move(a));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Port::StringBase<char> ConstraintsEngine::FindNetWithLoc(const Text& site, const Text& exceptNet) {
    const std::string wanted = UnquotedString(site.str());
    const std::string except = Port::BitsAngled(exceptNet.str());
    for (const Cs_Constraint* c : Ordered(&Cs_Constraint_Unsupported::Type())) {
        const auto* u = static_cast<const Cs_Constraint_Unsupported*>(c);
        const Cs_ResSpec_TypeName* spec = NetTarget(*c);
        if (!c->IsEnabled() || !spec || !SameKeyword(u->GetKey(), "LOC") ||
            !SameKeyword(UnquotedString(u->GetValueText()), wanted))
            continue;
        if (Port::BitsAngled(spec->GetMatchName()) != except)
            return Port::StringBase<char>(spec->GetMatchName());
    }
    return {};
}

} // namespace NetFlat
