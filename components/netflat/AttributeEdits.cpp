// Setting and removing one attribute of a net, instance or pin in the constraints files'
// own text: the edit is a splice of the bytes it changes, and the file is then read anew, so
// that what the engine holds is exactly what the file now says.
#include "AttributeKeywords.h"
#include "ConstraintsEngine.h"
#include "KeywordText.h"
#include "NetlistModel.h"
#include "Port/NamePattern.h"
#include "StatementEdits.h"
#include "StatementText.h"

#include "Cs/Cs_ConstraintSourceInfo.h"
#include "Ucf_Parser.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace NetFlat {

namespace {

// Any kind other than instance or pin is treated as a net, here and in Noun and SpecType.
const char* Keyword(EceI::ObjectKind kind) {
    return kind == EceI::OBJECT_INST ? "INST" : kind == EceI::OBJECT_PIN ? "PIN" : "NET";
}

const char* Noun(EceI::ObjectKind kind) {
    return kind == EceI::OBJECT_INST ? "instance" : kind == EceI::OBJECT_PIN ? "pin" : "net";
}

Cs_ResSpec_TypeName::DESOBJ_TYPE SpecType(EceI::ObjectKind kind) {
    return kind == EceI::OBJECT_INST  ? Cs_ResSpec_TypeName::INST
           : kind == EceI::OBJECT_PIN ? Cs_ResSpec_TypeName::PIN
                                      : Cs_ResSpec_TypeName::NET;
}

// True when the constraint targets an object of the same kind by a plain type-and-name spec whose
// name, passed through Port::BitsAngled, equals angled; a constraint with any other kind of target
// spec never matches.
bool PlacedOn(const Cs_Constraint& c, EceI::ObjectKind kind, const std::string& angled) {
    const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(c.GetTargetResSpec());
    return spec && spec->GetDesObjType() == SpecType(kind) &&
           Port::BitsAngled(spec->GetMatchName()) == angled;
}

// Byte offset where each line begins, e.g. "a", newline, "b" gives {0, 2}; a final newline adds a
// start equal to the text's size.
std::vector<std::size_t> LineStarts(const std::string& text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        starts.push_back(i + 1);
    return starts;
}

// One-based line and column of offset, counted by scanning for newlines; columns count bytes.
EceI::SourcePlace PlaceAt(const std::string& file, const std::string& text, std::size_t offset) {
    EceI::SourcePlace place{file, 1, 1};
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') {
            ++place.line;
            lineStart = i + 1;
        }
    place.column = static_cast<int>(offset - lineStart) + 1;
    return place;
}

// Where offset of the old text stands once the splices are made.
std::size_t Shifted(std::size_t offset, const std::vector<Splice>& splices) {
    // Each splice at or before offset moves it by its inserted minus removed bytes, the removal
    // capped at the distance to offset; e.g. replacing 3 bytes at 10 with 2 moves 20 to 19. A pure
    // insertion exactly at offset leaves it in place.
    std::size_t shifted = offset;
    for (const Splice& s : splices)
        if (s.at < offset || (s.at == offset && s.length > 0))
            shifted = shifted + s.text.size() - std::min(s.length, offset - s.at);
    return shifted;
}

// The statement with its own splices made must still read as an object statement.
std::string ReadProblem(const std::string& text, const ObjectStatement& s,
                        const std::vector<Splice>& splices) {
    // Only splices lying wholly inside the statement are kept, rebased so their positions count
    // from its first byte.
    std::vector<Splice> local;
    for (const Splice& splice : splices)
        if (splice.at >= s.begin && splice.at + splice.length <= s.end)
            local.push_back({splice.at - s.begin, splice.length, splice.text});
    std::string statement =
        StatementEdits::Apply(text.substr(s.begin, s.end - s.begin), std::move(local));
    // The final byte of the statement's span is dropped before parsing, as the new statement in
    // SetAttribute is likewise parsed as body without its ';'.
    statement.pop_back();
    const Ucf::ParsedStatement parsed = Ucf::ParseStatement(statement);
    return parsed.known ? "" : parsed.problem;
}

} // namespace

// The enabled statements of one object in a file, with the text they stand in.
struct ConstraintsEngine::ObjectText {
    std::string text; // the file as a save would write it
    // Statements that StatementEdits::Read accepted, in constraint order; one it cannot read is
    // left out without a problem being set.
    std::vector<ObjectStatement> statements;
    // Non-empty when a statement's position could not be trusted; callers then refuse the whole
    // edit.
    std::string problem;
};

// A file's new text, and where the edit stands in it.
struct ConstraintsEngine::FileChange {
    // Index into documents_.
    std::size_t document;
    std::string text;
    // Offset in text of the edited statement, from which Commit reports the edit's place.
    std::size_t at;
};

std::vector<std::string> ConstraintsEngine::GetAttributeKeywords() const {
    return AttributeKeywords::All();
}

bool ConstraintsEngine::IsAttributeKeyword(const Text& key) const {
    return AttributeKeywords::IsKnown(key.str());
}

Port::StringBase<char> ConstraintsEngine::GetNearestAttributeKeyword(const Text& key) const {
    return Port::StringBase<char>(AttributeKeywords::Nearest(key.str()));
}

// Returns an empty string when the edit may go ahead, else the message to show. The name must
// quote and hold no '*', '?' or line break, so it names exactly one object.
std::string ConstraintsEngine::EditRefusal(EceI::ObjectKind kind, const std::string& name,
                                           const std::string& key, bool mustExist) const {
    if (!AttributeKeywords::IsKnown(key))
        return "unknown attribute \"" + key + "\"; did you mean \"" +
               AttributeKeywords::Nearest(key) + "\"?";
    std::string quoted;
    if (!StatementText::Quote(name, quoted) || name.find_first_of("*?\r\n") != std::string::npos)
        return std::string("cannot edit ") + Noun(kind) + " \"" + name +
               "\": name one object, without wildcards or quotes";
    // Existence is checked only when asked and only against a loaded netlist with nets or blocks;
    // UnsetAttribute passes false, so it does not require the object in the netlist.
    if (!mustExist || !design_ || (design_->NetCount() == 0 && design_->BlockCount() == 0))
        return "";
    // A pin is looked up by its block: the text before the last '.', or the whole name when it has
    // none.
    const bool found = kind == EceI::OBJECT_NET ? design_->FindNet(name).has_value()
                       : kind == EceI::OBJECT_INST
                           ? design_->FindBlock(name).has_value()
                           : design_->FindBlock(name.substr(0, name.find_last_of('.'))).has_value();
    if (!found)
        return std::string("no ") + Noun(kind) + " \"" + name + "\" in the netlist";
    return "";
}

ConstraintsEngine::ObjectText
ConstraintsEngine::FindObjectStatements(const Ucf_Document& document, EceI::ObjectKind kind,
                                        const std::string& name) const {
    ObjectText found;
    found.text = document.Render();
    const std::string angled = Port::BitsAngled(name);
    bool any = false;
    // A cheap pass over the held constraints avoids re-parsing the file when no enabled statement
    // targets the object.
    for (const Cs_Constraint* c : document.GetConstraints())
        any = any || (c->IsEnabled() && PlacedOn(*c, kind, angled));
    if (!any)
        return found;
    // Positions are read from the text as it now stands: edits since reading moved them.
    std::vector<Ucf_Diagnostic> ignored;
    const auto current = Ucf_Document::Parse(document.GetPath(), found.text, ignored);
    if (!current) {
        found.problem = "cannot read " + document.GetPath() + " back before the edit";
        return found;
    }
    const std::vector<std::size_t> lines = LineStarts(found.text);
    // Several constraints can share one source info; the set makes each such statement read once.
    std::set<const Cs_ConstraintSourceInfo*> seen;
    for (const Cs_Constraint* c : current->GetConstraints()) {
        const Cs_ConstraintSourceInfo* source = c->GetSourceInfo();
        if (!c->IsEnabled() || !PlacedOn(*c, kind, angled) || !source ||
            !seen.insert(source).second)
            continue;
        const char* written = source->GetAttrib(Cs_ConstraintSourceInfo::SRC_TEXT);
        const std::size_t length = std::strlen(written);
        const auto line = static_cast<std::size_t>(source->GetLine());
        // A line outside the text falls back to the start of the file.
        const std::size_t lineStart = line >= 1 && line <= lines.size() ? lines[line - 1] : 0;
        std::size_t begin =
            lineStart + static_cast<std::size_t>(std::max(source->GetColumn(), 1)) - 1;
        // A column counts from the line's first byte; a byte-order mark before it may not count.
        if (found.text.compare(begin, length, written) != 0)
            begin = found.text.find(written, lineStart);
        // The text must be found, and on the reported line: lines[line] is where the next line
        // starts. Any mismatch refuses the whole edit, leaving every file as it was.
        if (begin == std::string::npos || (line < lines.size() && begin >= lines[line])) {
            found.problem = "cannot find the statement of line " + std::to_string(line) + " in " +
                            document.GetPath() + "; nothing was changed";
            return found;
        }
        ObjectStatement statement;
        if (StatementEdits::Read(found.text, begin, begin + length, statement))
            found.statements.push_back(std::move(statement));
    }
    return found;
}

// Three cases: where the key already appears on the object, each differing value is rewritten in
// every file; if it appears nowhere but the object has statements, it is added to the first
// statement of the first such file; otherwise a new statement is appended to the file
// TargetDocument picks. Nothing is replaced until Commit accepts all changes.
EceI::AttributeEdit ConstraintsEngine::SetAttribute(EceI::ObjectKind kind, const Text& nameText,
                                                    const Text& keyText, const Text& valueText,
                                                    const Text& trailing) {
    const std::string name = nameText.str(), key = keyText.str(), value = valueText.str();
    const std::string refusal = EditRefusal(kind, name, key, true);
    if (!refusal.empty())
        return {EceI::EDIT_REFUSED, refusal, {}};
    std::string plain;
    // plain is the value as written into a new attribute or statement; wanted is the value
    // compared against what files already hold.
    if (!StatementEdits::WritableValue(value, false, plain))
        return {EceI::EDIT_REFUSED, "a value cannot hold a quote or a line break", {}};
    const std::string wanted = Unquoted(value);
    const std::string what = std::string(Noun(kind)) + " \"" + name + "\" " + Upper(key) +
                             (wanted.empty() ? "" : " = " + wanted);

    std::vector<FileChange> changes;
    bool present = false;
    EceI::SourcePlace presentAt;
    std::size_t firstDocument = documents_.size();
    ObjectText first;
    for (std::size_t i = 0; i < documents_.size(); ++i) {
        ObjectText found = FindObjectStatements(*documents_[i], kind, name);
        if (!found.problem.empty())
            return {EceI::EDIT_REFUSED, found.problem, {}};
        std::vector<Splice> splices;
        std::size_t at = std::string::npos;
        for (const ObjectStatement& s : found.statements)
            for (const auto& a : s.attributes) {
                if (!SameKeyword(StatementEdits::Key(found.text, a), key))
                    continue;
                // The first place the key is found is kept to report an unchanged edit.
                if (!present)
                    presentAt = PlaceAt(documents_[i]->GetPath(), found.text, s.begin);
                present = true;
                // An attribute already matching is left alone; an empty wanted matches only an
                // attribute with no value, i.e. a bare keyword.
                if (StatementEdits::Value(found.text, a) == wanted && a.hasValue == !wanted.empty())
                    continue;
                std::string written;
                // The new value keeps the quoting of the one it replaces.
                StatementEdits::WritableValue(value, StatementEdits::IsQuoted(found.text, a),
                                              written);
                splices.push_back(StatementEdits::ChangeValue(found.text, a, written));
                // at keeps the earliest changed statement, the place reported for this file.
                at = std::min(at, s.begin);
            }
        // Every statement of the object in the file must still parse after its splices, including
        // untouched ones; one failure refuses the edit in all files.
        for (const ObjectStatement& s : found.statements) {
            const std::string problem = ReadProblem(found.text, s, splices);
            if (!problem.empty())
                return {EceI::EDIT_REFUSED, "cannot set " + what + ": " + problem, {}};
        }
        if (!splices.empty())
            changes.push_back(
                {i, StatementEdits::Apply(found.text, splices), Shifted(at, splices)});
        // The first file with any statement of the object is kept for the add case below.
        if (firstDocument == documents_.size() && !found.statements.empty()) {
            firstDocument = i;
            first = std::move(found);
        }
    }
    // Found everywhere with the wanted value: nothing to write.
    if (present && changes.empty())
        return {EceI::EDIT_UNCHANGED, what + " already", presentAt};
    if (!present && firstDocument < documents_.size()) {
        const ObjectStatement& s = first.statements.front();
        const std::vector<Splice> add{StatementEdits::AddAttribute(s, Upper(key), plain)};
        const std::string problem = ReadProblem(first.text, s, add);
        if (!problem.empty())
            return {EceI::EDIT_REFUSED, "cannot set " + what + ": " + problem, {}};
        changes.push_back({firstDocument, StatementEdits::Apply(first.text, add), s.begin});
    } else if (!present) {
        Ucf_Document* target = TargetDocument(trailing);
        std::size_t index = 0;
        // index is the target's position in documents_, which FileChange needs.
        while (documents_[index].get() != target)
            ++index;
        std::string quoted;
        StatementText::Quote(name, quoted);
        const std::string body = std::string(Keyword(kind)) + " " + quoted + " " + Upper(key) +
                                 (plain.empty() ? "" : " = " + plain);
        // The new statement is parsed on its own before anything is written.
        const Ucf::ParsedStatement parsed = Ucf::ParseStatement(body);
        if (!parsed.known)
            return {EceI::EDIT_REFUSED, "cannot set " + what + ": " + parsed.problem, {}};
        const std::string text = target->Render();
        const Splice append = StatementEdits::AppendStatement(text, body + ";");
        // The statement follows the line ending added before it, if any.
        const std::size_t at = text.size() + append.text.find(body);
        changes.push_back({index, StatementEdits::Apply(text, {append}), at});
    }
    return Commit(std::move(changes), "set " + what);
}

// Removes every attribute with the key from each enabled statement of the object in every file; a
// statement left with none is removed whole. Only statements naming the object by a plain type and
// name are searched, hence the message when nothing changed.
EceI::AttributeEdit ConstraintsEngine::UnsetAttribute(EceI::ObjectKind kind, const Text& nameText,
                                                      const Text& keyText) {
    const std::string name = nameText.str(), key = keyText.str();
    const std::string refusal = EditRefusal(kind, name, key, false);
    if (!refusal.empty())
        return {EceI::EDIT_REFUSED, refusal, {}};
    const std::string what = std::string(Noun(kind)) + " \"" + name + "\" " + Upper(key);
    std::vector<FileChange> changes;
    for (std::size_t i = 0; i < documents_.size(); ++i) {
        const ObjectText found = FindObjectStatements(*documents_[i], kind, name);
        if (!found.problem.empty())
            return {EceI::EDIT_REFUSED, found.problem, {}};
        std::vector<Splice> splices;
        std::size_t at = std::string::npos;
        for (const ObjectStatement& s : found.statements) {
            // removed marks the attributes to drop; kept counts those left.
            std::vector<bool> removed(s.attributes.size());
            std::size_t kept = s.attributes.size();
            for (std::size_t k = 0; k < s.attributes.size(); ++k)
                if (SameKeyword(StatementEdits::Key(found.text, s.attributes[k]), key)) {
                    removed[k] = true;
                    --kept;
                }
            if (kept == s.attributes.size())
                continue;
            at = std::min(at, s.begin);
            // With nothing kept, RemoveAttribute is given a copy holding only the first attribute,
            // so a single removal covers the statement.
            if (kept == 0) {
                ObjectStatement whole = s;
                whole.attributes.resize(1);
                splices.push_back(StatementEdits::RemoveAttribute(found.text, whole, 0));
                continue;
            }
            // Leading attributes go up to the first one kept; later ones with the separator
            // before them.
            std::size_t firstKept = 0;
            // Stops within range, as kept > 0 means some attribute stays. E.g. with A, B, C and A
            // and C removed, one splice cuts from A up to B, then C goes with its separator.
            while (removed[firstKept])
                ++firstKept;
            if (firstKept > 0)
                splices.push_back({s.attributes[0].begin,
                                   s.attributes[firstKept].begin - s.attributes[0].begin, ""});
            for (std::size_t k = firstKept + 1; k < s.attributes.size(); ++k)
                if (removed[k])
                    splices.push_back(StatementEdits::RemoveAttribute(found.text, s, k));
        }
        if (!splices.empty())
            changes.push_back(
                {i, StatementEdits::Apply(found.text, splices), Shifted(at, splices)});
    }
    if (changes.empty())
        return {EceI::EDIT_UNCHANGED, what + " is not set in a statement of its own", {}};
    return Commit(std::move(changes), "removed " + what);
}

// Every changed text is parsed before any document is replaced, so a failure leaves all documents
// as they were.
EceI::AttributeEdit ConstraintsEngine::Commit(std::vector<FileChange> changes,
                                              const std::string& done) {
    std::vector<std::unique_ptr<Ucf_Document>> read;
    for (const FileChange& change : changes) {
        std::vector<Ucf_Diagnostic> diagnostics;
        auto document =
            Ucf_Document::Parse(documents_[change.document]->GetPath(), change.text, diagnostics);
        if (!document)
            return {EceI::EDIT_REFUSED, done + ": the edited file would not read back", {}};
        read.push_back(std::move(document));
    }
    // The reported place is that of the first change.
    const FileChange& shown = changes.front();
    EceI::AttributeEdit edit{EceI::EDIT_CHANGED, done,
                             PlaceAt(documents_[shown.document]->GetPath(), shown.text, shown.at)};
    for (std::size_t k = 0; k < changes.size(); ++k) {
        auto& slot = documents_[changes[k].document];
        // Constraints handed out before stay valid until this engine goes.
        unloaded_.push_back(std::move(slot));
        slot = std::move(read[k]);
        // Each new document bumps revision_ when it changes.
        slot->SetChangeListener([this] { ++revision_; });
    }
    // Restructured runs after all swaps, once for the whole edit.
    modified_ = true;
    Restructured();
    return edit;
}

} // namespace NetFlat
