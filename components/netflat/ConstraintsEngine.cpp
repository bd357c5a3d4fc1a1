/*
 * Holds a design's constraints, both documents read from constraints files and constraints carried
 * by the netlist, and serves them to callers. Load reads each file, issues the reader's
 * diagnostics along with warnings for NET, INST and PIN names the caller's check rejects, and
 * keeps the documents. AddNetlistConstraint parses a built statement into an owned constraint. A
 * revision counter rises on every document change, restructure and save-as. The stale flag set by
 * Restructured makes Ordered rebuild its flat list and per-type index on next use. The Collect
 * functions filter that list, and removing, saving and creating edit the documents and mark the
 * engine modified.
 */
#include "ConstraintsEngine.h"
#include "DesignNames.h"
#include "Port/NamePattern.h"
#include "StatementPlace.h"
#include "StatementText.h"

#include "Cs/Cs_ConstraintSourceInfo.h"
#include "Port/FileName.h"
#include "Port/MsgMan.h"
#include "Port/RegularFile.h"
#include "Ucf_Parser.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include <deque>
#include <tuple>

namespace NetFlat {

namespace {

constexpr const char* kComponent = "EneC_NetFlat";
constexpr const char* kSource = "components/netflat/ConstraintsEngine.cpp";
constexpr const char* kRevision = "1.0";

// Each diagnostic goes through the message manager with its own line as origin. Errors are issued
// as errors and everything else as warnings.
void Issue(const Ucf_Diagnostic& d) {
    const auto origin = Port_MsgManData::createObject(kComponent, kSource, d.line, kRevision);
    if (d.severity == Ucf_Diagnostic::Severity::Error)
        origin.issueError("%s\n", d.Format().c_str());
    else
        origin.issueWarning("%s\n", d.Format().c_str());
}

void Error(int line, const std::string& text) {
    Port_MsgManData::createObject(kComponent, kSource, line, kRevision)
        .issueError("%s\n", text.c_str());
}

bool SameText(const std::string& a, const std::string& b) {
    return Port::StringBase<char>(a).Compare(b.c_str(), Port::CompareType(1)) == 0;
}

// The constraint's text is the pattern and the design name is the subject.
bool NameSelects(const char* pattern, const std::string& name) {
    return Port::MatchBitPattern(pattern, name);
}

// Only a path that names nothing at all starts a new constraints file; any other trouble
// (a folder, a FIFO, a symbolic link loop, no permission) is for the reader to report.
bool IsNewFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// A constraint carried by the netlist, with its source information.
struct ConstraintsEngine::NetlistConstraint {
    // The constraint is given a pointer to source (SetSourceInfo(&entry->source)). Entries are
    // therefore held by unique_ptr, so growing netlist_ moves only the pointer and never this
    // source.
    std::unique_ptr<Cs_Constraint> constraint;
    Cs_ConstraintSourceInfo source;
};

ConstraintsEngine::ConstraintsEngine(CitI::IInterface* owner) : owner_(owner) {}

ConstraintsEngine::~ConstraintsEngine() = default;

// Answers for its own interface ID and hands every other ID to the owner.
CitI::IInterface* ConstraintsEngine::GetInterface(const Port::Quid& iid) {
    if (iid == EceI::IExpandedConstraintsEngine::IID)
        return this;
    return owner_->GetInterface(iid);
}

void ConstraintsEngine::Hold(std::unique_ptr<Ucf_Document> document) {
    // The listener only bumps the revision. Changes to which constraints exist go through
    // Restructured, which also marks the ordered list stale.
    document->SetChangeListener([this] { ++revision_; });
    documents_.push_back(std::move(document));
}

void ConstraintsEngine::Restructured() {
    stale_ = true;
    ++revision_;
}

void ConstraintsEngine::ConstraintChanged(const Cs_Constraint&) {
    ++revision_;
}

// A path that names nothing becomes an empty document. Otherwise the reader's diagnostics are kept
// in reading_ before the unmatched-name warnings are added, so reading_ holds the reader's alone.
// A failed read returns false after issuing its diagnostics; documents loaded before it stay held,
// and Restructured is not called.
bool ConstraintsEngine::Load(const std::vector<std::string>& files, const NameCheck& check,
                             const NameSuggest& suggest) {
    for (const auto& path : files) {
        if (IsNewFile(path)) {
            Hold(Ucf_Document::Empty(path));
            continue;
        }
        std::vector<Ucf_Diagnostic> diagnostics;
        auto document = Ucf_Document::Read(path, diagnostics);
        reading_.insert(reading_.end(), diagnostics.begin(), diagnostics.end());
        if (document && check)
            WarnUnmatched(*document, check, suggest, diagnostics);
        // In the order of the file, as the reader and the user go through it.
        std::stable_sort(diagnostics.begin(), diagnostics.end(),
                         [](const Ucf_Diagnostic& a, const Ucf_Diagnostic& b) {
                             return std::tie(a.line, a.column) < std::tie(b.line, b.column);
                         });
        for (const auto& d : diagnostics)
            Issue(d);
        if (!document)
            return false;
        Hold(std::move(document));
    }
    Restructured();
    return true;
}

void ConstraintsEngine::WarnUnmatched(const Ucf_Document& document, const NameCheck& check,
                                      const NameSuggest& suggest,
                                      std::vector<Ucf_Diagnostic>& out) const {
    // The attributes of one "|" list share their statement's source: its object is told of
    // once.
    const Cs_ConstraintSourceInfo* told = nullptr;
    // Only constraints whose target is a NET, INST or PIN object are checked.
    for (const Cs_Constraint* c : document.GetConstraints()) {
        const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(c->GetTargetResSpec());
        if (!spec)
            continue;
        const std::string keyword = spec->GetDesObjTypeName();
        if (keyword != "NET" && keyword != "INST" && keyword != "PIN")
            continue;
        const Cs_ConstraintSourceInfo* source = c->GetSourceInfo();
        if (source && source == told)
            continue;
        if (check(keyword, spec->GetMatchName()))
            continue;
        told = source;
        Ucf_Diagnostic d;
        d.file = document.GetPath();
        // At the name, as the check tells of it.
        if (source)
            PlaceInStatement(*source, spec->GetMatchName(), "", d.line, d.column);
        d.text = keyword + " \"" + spec->GetMatchName() + "\" matches no object of the netlist";
        // A suggestion is added to the text only when the callback gives a non-empty name.
        const std::string meant = suggest ? suggest(keyword, spec->GetMatchName()) : "";
        if (!meant.empty())
            d.text += "; did you mean \"" + meant + "\"?";
        out.push_back(std::move(d));
    }
}

void ConstraintsEngine::AddNetlistConstraint(const std::string& keyword, const std::string& name,
                                             const std::string& key, const std::string& value) {
    std::string quotedName;
    std::string quotedValue;
    // A name or value that cannot be quoted adds nothing, as does a statement the parser does not
    // know or one without a constraint.
    if (!StatementText::Quote(name, quotedName) || !StatementText::Quote(value, quotedValue))
        return;
    const std::string statement = keyword + " " + quotedName + " " + key + " = " + quotedValue;
    Ucf::ParsedStatement parsed = Ucf::ParseStatement(statement);
    if (!parsed.known || parsed.attributes.empty() || !parsed.attributes[0].constraint)
        return;
    auto entry = std::unique_ptr<NetlistConstraint>(new NetlistConstraint{
        std::move(parsed.attributes[0].constraint),
        Cs_ConstraintSourceInfo(Cs_ConstraintSourceInfo::SRC_NETLIST, nullptr,
                                std::string(parsed.attributes[0].text.In(statement)), 0, 0)});
    entry->constraint->SetSourceInfo(&entry->source);
    // The constraint starts unchanged. Later edits reach ConstraintChanged through the observer
    // and bump the revision.
    entry->constraint->ClearChanged();
    entry->constraint->SetChangeObserver(this);
    netlist_.push_back(std::move(entry));
    Restructured();
}

void ConstraintsEngine::Unload() {
    // Constraints handed out stay valid until this engine goes.
    for (auto& document : documents_)
        unloaded_.push_back(std::move(document));
    documents_.clear();
    design_ = nullptr;
    reading_.clear();
    checked_ = nullptr;
    Restructured();
    modified_ = false;
}

// Returns the first PART statement without a target, in document order, disabled ones included, or
// "" when there is none. Netlist constraints are not searched.
std::string ConstraintsEngine::GetPart() const {
    for (const auto& document : documents_)
        for (const Cs_Constraint* c : document->GetConstraints()) {
            const auto* u = dynamic_cast<const Cs_Constraint_Unsupported*>(c);
            if (u && !c->GetTargetResSpec() && SameText(u->GetKey(), "PART"))
                return u->GetValueText();
        }
    return {};
}

// An index out of range gives an empty string.
Port::StringBase<char> ConstraintsEngine::GetConstraintsFile(int index) const {
    if (index < 0 || index >= GetConstraintsFileCount())
        return {};
    return Port::StringBase<char>(documents_[static_cast<size_t>(index)]->GetPath());
}

bool ConstraintsEngine::GetConstraintsFileText(const Text& file, std::string& text) {
    // The path as opened first: two files of one name in different folders stay apart.
    for (const bool byName : {false, true})
        for (const auto& document : documents_)
            if (byName ? BaseName(document->GetPath()) == file.str()
                       : document->GetPath() == file.str()) {
                text = document->Render();
                return true;
            }
    return false;
}

CitI::Status ConstraintsEngine::SetModified(bool modified) {
    modified_ = modified;
    return 1;
}

// --- collections -------------------------------------------------------------------------

bool ConstraintsEngine::InFilter(const Cs_Constraint* constraint, const Filter& filter) const {
    // An absent or empty filter keeps everything. Otherwise a constraint passes when any filter
    // string equals its file's full path or base name, or equals the constraint's name.
    if (!filter || filter->GetCount() == 0)
        return true;
    const Cs_ConstraintSourceInfo* source = constraint->GetSourceInfo();
    const std::string path =
        source && source->GetSourceFile() ? source->GetSourceFile()->GetFile() : "";
    const char* name = constraint->GetName();
    CommonI::RefCountPtr<UtilI::IStringIterator> it;
    filter->CreateIterator(it);
    for (it->First(); !it->IsDone(); it->Next()) {
        const std::string wanted = it->GetCurrent().str();
        const bool file = !path.empty() && (wanted == path || wanted == BaseName(path));
        if (file || (name && wanted == name))
            return true;
    }
    return false;
}

// Rebuilds only when stale, with netlist constraints first and then each document's constraints in
// order. byType_ is keyed by type identity. An unknown kind gets a static empty vector. The
// references returned stay valid until the next rebuild.
const std::vector<Cs_Constraint*>& ConstraintsEngine::Ordered(const Cs_ConstraintType* kind) const {
    if (stale_) {
        all_.clear();
        byType_.clear();
        for (const auto& entry : netlist_)
            all_.push_back(entry->constraint.get());
        for (const auto& document : documents_)
            for (Cs_Constraint* c : document->GetConstraints())
                all_.push_back(c);
        for (Cs_Constraint* c : all_)
            byType_[&c->GetType()].push_back(c);
        stale_ = false;
    }
    if (!kind)
        return all_;
    static const std::vector<Cs_Constraint*> none;
    auto found = byType_.find(kind);
    return found == byType_.end() ? none : found->second;
}

template <class Keep>
Cs_ConstraintCollection ConstraintsEngine::Collect(const Cs_ConstraintType* kind,
                                                   bool includeDisabled, const Filter& filter,
                                                   Keep keep) {
    Cs_ConstraintCollection result;
    // Filtering is skipped unless the filter has strings; the kind, the enabled state and the
    // predicate are tested first.
    const bool filtered = filter && filter->GetCount() > 0;
    for (Cs_Constraint* c : Ordered(kind))
        if ((includeDisabled || c->IsEnabled()) && keep(c) && (!filtered || InFilter(c, filter)))
            result.Items().push_back(c);
    return result;
}

Cs_ConstraintCollection ConstraintsEngine::CollectConstraints(bool includeDisabled,
                                                              const Filter& filter) {
    return Collect(nullptr, includeDisabled, filter, [](const Cs_Constraint*) { return true; });
}

Cs_ConstraintCollection ConstraintsEngine::CollectConstraintsOfType(const Cs_ConstraintType& kind,
                                                                    bool includeDisabled,
                                                                    const Filter& filter) {
    return Collect(&kind, includeDisabled, filter, [](const Cs_Constraint*) { return true; });
}

Cs_ConstraintCollection ConstraintsEngine::CollectNetConstraints(const Text& net,
                                                                 const Cs_ConstraintType& kind,
                                                                 bool includeDisabled,
                                                                 const Filter& filter) {
    const std::string name = net.str();
    // A constraint may name the net under any of its names; the net is looked up once.
    const auto id = design_ ? design_->FindNet(name) : std::nullopt;
    return Collect(&kind, includeDisabled, filter, [&](const Cs_Constraint* c) {
        const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(c->GetTargetResSpec());
        if (!spec || spec->GetDesObjType() != Cs_ResSpec_TypeName::NET)
            return false;
        // The constraint's pattern is matched against the given name or, when the net was found,
        // against its other names through NetNameMatches.
        return NameSelects(spec->GetMatchName(), name) ||
               (id && NetNameMatches(*design_, *id, spec->GetMatchName()));
    });
}

Port::StringBase<char> ConstraintsEngine::GetBlockConstraintText(const Text& block, const Text& key,
                                                                 bool includeDisabled,
                                                                 const Filter& filter) {
    std::string text;
    // A pad's pin is set on its net, which has the pad's name.
    const std::string name = block.str();
    const auto found = design_ ? design_->FindBlock(name) : std::nullopt;
    const bool pad = found && design_->GetBlockKind(*found) == BlockKind::Pad;
    const auto matching = Collect(
        &Cs_Constraint_Unsupported::Type(), includeDisabled, filter, [&](const Cs_Constraint* c) {
            const auto* u = dynamic_cast<const Cs_Constraint_Unsupported*>(c);
            const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(c->GetTargetResSpec());
            if (!u || !spec || !SameText(u->GetKey(), key.str()))
                return false;
            // An INST constraint matches the block by pattern. A NET constraint matches only when
            // the block is a pad.
            if (spec->GetDesObjType() == Cs_ResSpec_TypeName::INST)
                return NameSelects(spec->GetMatchName(), name);
            // By the pad's own name: another name of its net may be another pad's.
            return pad && spec->GetDesObjType() == Cs_ResSpec_TypeName::NET &&
                   NameSelects(spec->GetMatchName(), name);
        });
    // The values of the matches are joined with " | " in constraint order, so LOC values "P1" and
    // "P2" give "P1 | P2".
    for (const Cs_Constraint* c : matching) {
        if (!text.empty())
            text += " | ";
        text += static_cast<const Cs_Constraint_Unsupported*>(c)->GetValueText();
    }
    return Port::StringBase<char>(text);
}

Port::StringBase<char> ConstraintsEngine::GetGlobalConstraintText(const Text& key) {
    // PART comes from GetPart. Other keys are searched among enabled constraints only.
    if (SameText(key.str(), "PART"))
        return Port::StringBase<char>(GetPart());
    for (const Cs_Constraint* c : CollectConstraints(false, nullptr)) {
        // Only global statements, those without a target, are considered, and the first match in
        // order wins.
        if (c->GetTargetResSpec())
            continue;
        if (const auto* u = dynamic_cast<const Cs_Constraint_Unsupported*>(c))
            if (SameText(u->GetKey(), key.str()))
                return Port::StringBase<char>(u->GetValueText());
        // TEMPERATURE and VOLTAGE come from their typed constraints and are formatted through
        // StatementText::Value.
        const bool temperature = SameText(key.str(), "TEMPERATURE");
        if (temperature && dynamic_cast<const Cs_Constraint_Temperature*>(c))
            return Port::StringBase<char>(
                StatementText::Value(static_cast<const Cs_Constraint_Temperature*>(c)->GetValue()));
        if (SameText(key.str(), "VOLTAGE") && dynamic_cast<const Cs_Constraint_Voltage*>(c))
            return Port::StringBase<char>(
                StatementText::Value(static_cast<const Cs_Constraint_Voltage*>(c)->GetValue()));
    }
    return {};
}

// --- removing and saving -------------------------------------------------------------------

bool ConstraintsEngine::RemoveConstraint(Cs_Constraint* constraint) {
    if (!constraint)
        return false;
    // Only file documents are searched, so a netlist constraint is not removed and the call
    // returns false.
    for (auto& document : documents_)
        if (document->Remove(constraint)) {
            modified_ = true;
            Restructured();
            return true;
        }
    return false;
}

bool ConstraintsEngine::SaveConstraints() {
    if (documents_.empty()) {
        Error(__LINE__, "cannot save: the design has no constraints file; use save as");
        return false;
    }
    // Every document is tried even after one fails. modified_ is cleared only when all of them
    // saved.
    bool saved = true;
    for (auto& document : documents_) {
        if (document->GetPath().empty()) {
            Error(__LINE__, "cannot save: a constraints file has no name; use save as");
            saved = false;
            continue;
        }
        std::string error;
        if (!document->Save(error)) {
            Error(__LINE__, error);
            saved = false;
        }
    }
    if (saved)
        modified_ = false;
    return saved;
}

bool ConstraintsEngine::SaveConstraintsAs(const Text& path) {
    // An empty path means a plain save. Without documents, an empty one is created under the new
    // path. Only the first document is written to the new path.
    if (path.IsEmpty())
        return SaveConstraints();
    if (documents_.empty())
        Hold(Ucf_Document::Empty(path.str()));
    std::string error;
    // The file's name decides whether its constraints count as read from a constraints file.
    ++revision_;
    if (!documents_.front()->SaveAs(path.str(), error)) {
        Error(__LINE__, error);
        return false;
    }
    modified_ = false;
    return true;
}

// --- creating ---------------------------------------------------------------------------

Ucf_Document* ConstraintsEngine::TargetDocument(const Text& trailing) {
    // The trailing text selects a document by full path or base name. Otherwise the first document
    // is used, and an unnamed one is created when there are none.
    for (const auto& document : documents_)
        if (!trailing.IsEmpty() && (document->GetPath() == trailing.str() ||
                                    BaseName(document->GetPath()) == trailing.str()))
            return document.get();
    if (documents_.empty())
        Hold(Ucf_Document::Empty(""));
    return documents_.front().get();
}

Cs_Constraint* ConstraintsEngine::CreateStatement(const std::string& statement,
                                                  const Text& trailing) {
    Ucf::ParsedStatement parsed = Ucf::ParseStatement(statement);
    // Exactly one attribute is accepted. A "|" list with several attributes is refused with a
    // debug message.
    if (!parsed.known || parsed.attributes.size() != 1 || !parsed.attributes[0].constraint) {
        Port_MsgManData::debugStub("constraints engine refused \"%s\": %s\n", statement.c_str(),
                                   parsed.problem.c_str());
        return nullptr;
    }
    // Marked modified and stale before the add, so the next Ordered call rebuilds and includes the
    // new constraint.
    modified_ = true;
    Restructured();
    return TargetDocument(trailing)->Add(std::move(parsed.attributes[0].constraint));
}

} // namespace NetFlat
