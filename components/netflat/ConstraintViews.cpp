// The views a front end lists constraints with: each constraint as named fields, a selection
// by object, kind and file, timing groups with their members, and what a name pattern reaches.
#include "ConstraintsEngine.h"
#include "KeywordText.h"
#include "NetlistModel.h"
#include "Port/NamePattern.h"

#include "Cs/Cs_ConstraintSourceInfo.h"
#include "Cs/Cs_Kinds.h"
#include "Ucf_Parser.h"

#include <algorithm>
#include <set>

namespace NetFlat {

namespace {

// The text after the last '/', or the whole path when it has none.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns the object's match name or the group's name. A path or null spec gives "".
std::string SpecText(const Cs_ResSpec* spec) {
    if (const auto* object = dynamic_cast<const Cs_ResSpec_TypeName*>(spec))
        return object->GetMatchName();
    if (const auto* group = dynamic_cast<const Cs_ResSpec_Constraint*>(spec))
        return group->GetConstraintName();
    return "";
}

// Fills the view's target type and text. A path renders as "FROM a THRU t1 THRU t2 TO b". A
// TIMEGRP statement with no target spec shows its own name, and a null name gives "".
void Target(const Cs_Constraint& c, EceI::ConstraintView& view) {
    const Cs_ResSpec* spec = c.GetTargetResSpec();
    if (const auto* object = dynamic_cast<const Cs_ResSpec_TypeName*>(spec)) {
        view.targetType = object->GetDesObjTypeName();
        view.target = object->GetMatchName();
    } else if (dynamic_cast<const Cs_ResSpec_Constraint*>(spec)) {
        view.targetType = "TIMEGRP";
        view.target = SpecText(spec);
    } else if (const auto* path = dynamic_cast<const Cs_ResSpec_Path*>(spec)) {
        view.targetType = "PATH";
        view.target = "FROM " + SpecText(path->GetFromResSpec());
        for (const std::string& thru : path->GetThruPoints())
            view.target += " THRU " + thru;
        view.target += " TO " + SpecText(path->GetToResSpec());
    } else if (&c.GetType() == &Cs_Constraint_TimeGrp::Type()) {
        view.targetType = "TIMEGRP";
        view.target = c.GetName() ? c.GetName() : "";
    }
}

// The kinds of block the predefined groups and typed members name.
bool KindOfGroupWord(std::string_view word, BlockKind& kind) {
    // BRAMS_PORTA and BRAMS_PORTB both map to RAM, so either selects every RAM block. CPUS and
    // HSIOS both map to Other.
    static const std::pair<const char*, BlockKind> kinds[] = {
        {"FFS", BlockKind::FF},          {"LATCHES", BlockKind::Latch},
        {"RAMS", BlockKind::RAM},        {"BRAMS_PORTA", BlockKind::RAM},
        {"BRAMS_PORTB", BlockKind::RAM}, {"PADS", BlockKind::Pad},
        {"MULTS", BlockKind::Mult},      {"DSPS", BlockKind::DSP},
        {"CPUS", BlockKind::Other},      {"HSIOS", BlockKind::Other}};
    for (const auto& k : kinds)
        if (SameKeyword(word, k.first)) {
            kind = k.second;
            return true;
        }
    return false;
}

} // namespace

// Builds a view from a constraint. The view's text is the statement as written when the source
// keeps it; otherwise the canonical UCF formatting stands in. Without source info the place stays
// default and fromNetlist stays false.
EceI::ConstraintView ConstraintsEngine::View(const Cs_Constraint& c) const {
    EceI::ConstraintView view;
    const Cs_ConstraintSourceInfo* source = c.GetSourceInfo();
    if (source) {
        if (source->GetSourceFile())
            view.place.file = source->GetSourceFile()->GetFile();
        view.place.line = source->GetLine();
        view.place.column = source->GetColumn();
        view.fromNetlist = source->GetSourceType() == Cs_ConstraintSourceInfo::SRC_NETLIST;
        view.text = source->GetAttrib(Cs_ConstraintSourceInfo::SRC_TEXT);
    }
    view.canonical = c.GetFormattedString("UCF");
    if (view.text.empty())
        view.text = view.canonical;
    view.enabled = c.IsEnabled();
    Target(c, view);
    // An unsupported constraint shows its key, upper-cased, as the kind. Its single attribute is
    // that key with the unquoted value.
    if (const auto* u = dynamic_cast<const Cs_Constraint_Unsupported*>(&c)) {
        view.kind = Upper(u->GetKey());
        view.attributes.emplace_back(view.kind, UnquotedString(u->GetValueText()));
        return view;
    }
    view.kind = c.GetType().GetName();
    // The formatted attribute is split at " = ". With no " = ", the whole text becomes the name
    // with an empty value. An object-less statement uses its kind as the name and keeps the raw
    // value. Otherwise the result is name and unquoted value, for example LOC = "P12" gives
    // ("LOC", "P12").
    const std::string attribute = c.FormatAttribute();
    const auto equals = attribute.find(" = ");
    if (equals == std::string::npos)
        view.attributes.emplace_back(attribute, "");
    else if (c.FormatObject().empty())
        view.attributes.emplace_back(view.kind, attribute.substr(equals + 3));
    else
        view.attributes.emplace_back(attribute.substr(0, equals),
                                     UnquotedString(attribute.substr(equals + 3)));
    return view;
}

std::vector<EceI::ConstraintView>
ConstraintsEngine::DescribeConstraints(const EceI::ConstraintSelection& selection) {
    std::vector<EceI::ConstraintView> views;
    for (const Cs_Constraint* c : Ordered(nullptr)) {
        if (!selection.includeDisabled && !c->IsEnabled())
            continue;
        EceI::ConstraintView view = View(*c);
        // A pin's object is the instance before the last '.', so "u1/ff.D" gives "u1/ff". With no
        // dot, substr(0, npos) keeps the whole name.
        const std::string object = view.targetType == "PIN"
                                       ? view.target.substr(0, view.target.find_last_of('.'))
                                       : view.target;
        // Each non-empty selection field must hold. Here the constraint's target is the pattern
        // and the selection is the name, so a constraint on "data*" is listed for net "data3".
        if (!selection.net.empty() &&
            (view.targetType != "NET" || !Port::MatchBitPattern(view.target, selection.net)))
            continue;
        // A block selection accepts INST targets and PIN targets, the latter through their
        // instance part.
        if (!selection.block.empty() && ((view.targetType != "INST" && view.targetType != "PIN") ||
                                         !Port::MatchBitPattern(object, selection.block)))
            continue;
        // The kind may match either the displayed kind, which is the key for unsupported
        // constraints, or the type name.
        if (!selection.kind.empty() && !SameKeyword(selection.kind, view.kind) &&
            !SameKeyword(selection.kind, c->GetType().GetName()))
            continue;
        // The file may be given as the full path or as its base name. Constraints without a file
        // never match a non-empty file selection.
        if (!selection.file.empty() && view.place.file != selection.file &&
            (view.place.file.empty() || BaseName(view.place.file) != selection.file))
            continue;
        views.push_back(std::move(view));
    }
    return views;
}

std::vector<std::string> ConstraintsEngine::MatchNames(EceI::ObjectKind kind, const Text& text) {
    std::vector<std::string> names;
    if (!design_)
        return names;
    std::string pattern = text.str();
    std::string pin;
    if (kind == EceI::OBJECT_PIN) {
        const auto dot = pattern.find_last_of('.');
        pin = dot == std::string::npos ? "" : pattern.substr(dot);
        pattern = pattern.substr(0, dot);
    }
    const Design& d = *design_;
    if (kind == EceI::OBJECT_NET) {
        // A name without wildcards is a single lookup rather than a scan of every net.
        if (!Port::HasWildcard(pattern)) {
            if (const auto net = d.FindNet(pattern))
                names.emplace_back(d.NetName(*net));
        } else {
            for (uint32_t i = 0; i < d.NetCount(); ++i)
                if (Port::MatchBitPattern(pattern, d.NetName(i)))
                    names.emplace_back(d.NetName(i));
        }
    } else if (!Port::HasWildcard(pattern)) {
        if (const auto block = d.FindBlock(pattern))
            names.emplace_back(std::string(d.BlockName(*block)) + pin);
    } else {
        for (uint32_t i = 0; i < d.BlockCount(); ++i)
            if (Port::MatchBitPattern(pattern, d.BlockName(i)))
                names.emplace_back(std::string(d.BlockName(i)) + pin);
    }
    // Sorted and deduplicated, so a name reached twice appears once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

EceI::GroupView ConstraintsEngine::DescribeGroup(const Text& nameText) {
    EceI::GroupView group;
    group.name = nameText.str();
    // Definitions are listed even when disabled, while ResolveGroup below uses only enabled ones.
    for (const Cs_Constraint* c : Ordered(nullptr)) {
        const bool defines = &c->GetType() == &Cs_Constraint_TNM::Type() ||
                             &c->GetType() == &Cs_Constraint_TimeGrp::Type();
        if (defines && c->GetName() && group.name == c->GetName())
            group.definitions.push_back(View(*c));
    }
    // Holds the chain of groups being expanded, so a cycle stops instead of recursing forever.
    std::vector<std::string> visiting;
    ResolveGroup(group.name, group.members, group.unresolved, visiting);
    std::sort(group.members.begin(), group.members.end());
    group.members.erase(std::unique(group.members.begin(), group.members.end()),
                        group.members.end());
    return group;
}

namespace {

// An empty pattern selects every block of the kind.
void AddBlocksOfKind(const Design& d, BlockKind kind, const std::string& pattern,
                     std::vector<std::string>& out) {
    for (uint32_t i = 0; i < d.BlockCount(); ++i)
        if (d.GetBlockKind(i) == kind &&
            (pattern.empty() || Port::MatchBitPattern(pattern, d.BlockName(i))))
            out.emplace_back(d.BlockName(i));
}

// An instance TNM reaches the leaf blocks of the instances it names, of the qualifier's kind.
void AddInstanceMembers(const Design& d, const std::string& pattern, const std::string& qualifier,
                        std::vector<std::string>& out) {
    // Without a qualifier, or with one that names no kind, every leaf block counts. A typed
    // qualifier keeps only leaves of that kind. Macros are expanded through their children on an
    // explicit stack and are never added themselves.
    BlockKind wanted = BlockKind::Other;
    const bool typed = !qualifier.empty() && KindOfGroupWord(qualifier, wanted);
    std::vector<uint32_t> pending;
    if (!Port::HasWildcard(pattern)) {
        if (const auto block = d.FindBlock(pattern))
            pending.push_back(*block);
    } else {
        for (uint32_t i = 0; i < d.BlockCount(); ++i)
            if (Port::MatchBitPattern(pattern, d.BlockName(i)))
                pending.push_back(i);
    }
    while (!pending.empty()) {
        const uint32_t block = pending.back();
        pending.pop_back();
        if (d.GetBlockKind(block) == BlockKind::Macro) {
            const auto [first, end] = d.BlockChildren(block);
            pending.insert(pending.end(), first, end);
        } else if (!typed || d.GetBlockKind(block) == wanted) {
            out.emplace_back(d.BlockName(block));
        }
    }
}

} // namespace

void ConstraintsEngine::ResolveGroup(const std::string& name, std::vector<std::string>& members,
                                     std::vector<std::string>& unresolved,
                                     std::vector<std::string>& visiting) {
    // A name already on the chain adds nothing. A group that includes itself, directly or through
    // others, contributes its members once and is not reported unresolved.
    if (std::find(visiting.begin(), visiting.end(), name) != visiting.end())
        return;
    BlockKind predefined;
    // Predefined words resolve to all blocks of their kind. They are never unresolved, even when
    // there is no design.
    if (KindOfGroupWord(name, predefined)) {
        if (design_)
            AddBlocksOfKind(*design_, predefined, "", members);
        return;
    }
    visiting.push_back(name);
    bool defined = false;
    for (const Cs_Constraint* c : Ordered(nullptr)) {
        // Every enabled TNM and TIMEGRP with this name contributes, so several definitions give
        // the union of their members.
        if (!c->IsEnabled() || !c->GetName() || name != c->GetName())
            continue;
        if (const auto* tnm = dynamic_cast<const Cs_Constraint_TNM*>(c)) {
            defined = true;
            const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(c->GetTargetResSpec());
            // A TNM on something other than an object, or with no design loaded, still counts as a
            // definition but adds no members.
            if (!spec || !design_)
                continue;
            // INST expands to leaf blocks and NET to the matching net names. Any other object type
            // adds its pattern as written.
            if (spec->GetDesObjType() == Cs_ResSpec_TypeName::INST)
                AddInstanceMembers(*design_, spec->GetMatchName(), tnm->GetQualifier(), members);
            else if (spec->GetDesObjType() == Cs_ResSpec_TypeName::NET) {
                for (std::string& net : MatchNames(EceI::OBJECT_NET, spec->GetMatchName()))
                    members.push_back(std::move(net));
            } else
                members.emplace_back(spec->GetMatchName());
        } else if (const auto* timegrp = dynamic_cast<const Cs_Constraint_TimeGrp*>(c)) {
            defined = true;
            std::vector<std::string> included, excluded;
            bool except = false;
            std::vector<Ucf::Token> tokens;
            Ucf::Tokenize(timegrp->GetMembers(), tokens);
            for (std::size_t t = 0; t < tokens.size(); ++t) {
                // Members after EXCEPT collect separately and are removed from the included ones
                // at the end. For example, "g1 EXCEPT g2" keeps g1's members that are not in g2.
                auto& into = except ? excluded : included;
                const std::string word(tokens[t].text);
                BlockKind kind;
                if (tokens[t].kind == Ucf::Token::Kind::Word && SameKeyword(word, "EXCEPT")) {
                    except = true;
                } else if (tokens[t].kind == Ucf::Token::Kind::Word &&
                           (SameKeyword(word, "RISING") || SameKeyword(word, "FALLING"))) {
                    // RISING and FALLING qualify clock edges and add no members.
                    continue;
                } else if (const auto open = word.find('(');
                           tokens[t].kind == Ucf::Token::Kind::Word && open != std::string::npos &&
                           KindOfGroupWord(word.substr(0, open), kind)) {
                    // FFS("u1/*") reads as FFS( "u1/*" ) and FFS(u1/*) as one word.
                    std::string inner = word.substr(open + 1);
                    // When the word is just "FFS(", the pattern is the next token. A ')' at the
                    // end of the pattern, or a following ")" token, is consumed.
                    if (inner.empty() && t + 1 < tokens.size())
                        inner = std::string(tokens[++t].text);
                    if (!inner.empty() && inner.back() == ')')
                        inner.pop_back();
                    if (t + 1 < tokens.size() && tokens[t + 1].text.substr(0, 1) == ")")
                        ++t;
                    if (design_)
                        AddBlocksOfKind(*design_, kind, inner, into);
                } else {
                    // Any other token is taken as a group name and resolved recursively into the
                    // current side.
                    ResolveGroup(word, into, unresolved, visiting);
                }
            }
            // Sorted so that binary_search works; exclusion is by exact name.
            std::sort(excluded.begin(), excluded.end());
            for (std::string& m : included)
                if (!std::binary_search(excluded.begin(), excluded.end(), m))
                    members.push_back(std::move(m));
        }
    }
    visiting.pop_back();
    // A name with no enabled definition is recorded once as unresolved.
    if (!defined && std::find(unresolved.begin(), unresolved.end(), name) == unresolved.end())
        unresolved.push_back(name);
}

} // namespace NetFlat
