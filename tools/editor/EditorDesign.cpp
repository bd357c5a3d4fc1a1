/*
 * Keeps one design open in an engine and answers each editor request as an HTTP status with a JSON
 * text. Open starts the session and reads the design through OpenLocked, which records the
 * constraints files the engine names and what each held on disk. Files pairs each disk copy with
 * the text the engine would save, and a file counts as modified when the two differ; Design,
 * Changes, Save and ModifiedFiles all rest on that comparison. Save makes the disk copies equal to
 * the saved texts, and Revert closes the engine and reopens it through OpenLocked. Problems keeps
 * the check's JSON for as long as the constraints revision stays the same.
 */
#include "EditorDesign.h"

#include "AttributeCommands.h"
#include "CheckCommand.h"
#include "CheckReport.h"
#include "CommandDescriptions.h"
#include "ConstraintsFiles.h"
#include "DesignViews.h"
#include "Diff.h"
#include "EditCommands.h"
#include "Json.h"
#include "ViewFormats.h"

#include "Port/RegularFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace Vorpal {

namespace {

using Lock = std::lock_guard<std::mutex>;

// A constraints file that does not exist yet holds nothing: a save creates it.
std::string DiskBytes(const std::string& path) {
    // stat only tells a missing file from one that cannot be read: a missing file gives an empty
    // text, and any other case goes to ReadText.
    struct stat status;
    std::string bytes, reason;
    if (stat(path.c_str(), &status) != 0 && errno == ENOENT)
        return bytes;
    // If the read fails, whatever bytes holds is dropped, so the file reads as empty and will show
    // as modified against the engine's text.
    if (!Port::RegularFile::ReadText(path, "constraints file", bytes, reason))
        bytes.clear();
    return bytes;
}

ApiAnswer Ok(std::string json) {
    return {200, std::move(json)};
}

// Wraps message as {"error": message} under the given status.
ApiAnswer Refused(int status, const std::string& message) {
    return {status, ErrorJson(message)};
}

// After a revert that could not read the files again.
ApiAnswer NotOpen() {
    return Refused(503, "the design is not open: it could not be read again; restart the editor");
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// Each diagnostic is rendered by its own Format, in the order given.
std::vector<std::string> Texts(const std::vector<Diagnostic>& diagnostics) {
    std::vector<std::string> texts;
    for (const auto& d : diagnostics)
        texts.push_back(d.Format());
    return texts;
}

// The engine's own reasons when there are any, else the general one.
std::string Reason(const std::vector<Diagnostic>& diagnostics, const std::string& general) {
    // Two diagnostics formatting as "a" and "b" give "a; b"; with none, the loop adds nothing and
    // general is returned.
    std::string reason;
    for (const auto& text : Texts(diagnostics))
        reason += (reason.empty() ? "" : "; ") + text;
    return reason.empty() ? general : reason;
}

} // namespace

std::string ErrorJson(const std::string& message) {
    return JsonObject({{"error", JsonString(message)}});
}

// source_ is declared before session_ and so is built first, which is why session_ can read
// source_.verbose after the move.
EditorDesign::EditorDesign(DesignSource source)
    : source_(std::move(source)), session_(source_.verbose) {}

EditorDesign::~EditorDesign() {
    // The engine is closed only when one is open and the session has a manager, so a design whose
    // opening failed or never started is destroyed without touching either.
    if (engine_ && session_.Manager())
        session_.Manager()->CloseEngine(engine_, false);
}

bool EditorDesign::Open(std::vector<Diagnostic>& problems) {
    // The lock is held through the whole opening, so no request sees a half-read design.
    Lock lock(mutex_);
    std::string error;
    // The distinct-files check runs only for a netlist with its constraints files; with a project
    // the files come from the engine's opening instead.
    if (source_.project.empty() && !CheckFilesDistinct(source_.constraintsFiles, error)) {
        problems.push_back(HostError(error));
        return false;
    }
    if (!session_.Start()) {
        problems.push_back(HostError("the engine library libVorC_Engine could not be loaded"));
        return false;
    }
    return OpenLocked(problems);
}

// The caller must hold mutex_; Open and Revert both do.
bool EditorDesign::OpenLocked(std::vector<Diagnostic>& problems) {
    engine_ = source_.project.empty() ? session_.Open(source_.netlist, source_.constraintsFiles)
                                      : session_.OpenProject(source_.project);
    // The opening's diagnostics are kept in opening_ so that each later Problems check can include
    // them.
    opening_ = session_.TakeDiagnostics();
    // An engine that has no constraints engine is handled like a failed opening.
    auto* ece = engine_ ? ConstraintsEngineOf(*engine_) : nullptr;
    if (!ece) {
        // The engine's own reasons are returned when it gave any; the generic message is used only
        // when it said nothing.
        problems = opening_;
        const std::string& shown = source_.project.empty() ? source_.netlist : source_.project;
        if (problems.empty())
            problems.push_back(HostError("cannot open the design '" + shown + "'"));
        // Resetting engine_ makes every later request that needs the design answer 503 through
        // NotOpen.
        engine_.reset();
        return false;
    }
    // Both lists are rebuilt from the engine, so after a Revert they follow whatever files the
    // reopened design names; disk_[i] always belongs to files_[i].
    files_.clear();
    disk_.clear();
    problemsRevision_ = 0; // a design read anew counts its revisions anew
    for (int i = 0; i < ece->GetConstraintsFileCount(); ++i) {
        files_.push_back(ece->GetConstraintsFile(i).str());
        disk_.push_back(DiskBytes(files_.back()));
    }
    return true;
}

// The caller must hold the lock and have checked engine_, since the constraints engine is used
// without a null check.
std::vector<EditorDesign::FileState> EditorDesign::Files() {
    std::vector<FileState> states;
    auto* ece = ConstraintsEngineOf(*engine_);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const std::string& file = files_[i];
        FileState state{file, disk_[i], {}};
        // When the engine gives no text for a file, its disk copy stands in, so that file does not
        // count as modified.
        if (!ece->GetConstraintsFileText(Port::StringBase<char>(file.c_str()), state.saved))
            state.saved = state.disk;
        states.push_back(std::move(state));
    }
    return states;
}

// Answers an empty list instead of failing when no engine is open, so nothing counts as unsaved
// then.
std::vector<std::string> EditorDesign::ModifiedFiles() {
    Lock lock(mutex_);
    std::vector<std::string> modified;
    if (!engine_)
        return modified;
    for (const auto& state : Files())
        if (state.Modified())
            modified.push_back(state.file);
    return modified;
}

ApiAnswer EditorDesign::Design() {
    Lock lock(mutex_);
    if (!engine_)
        return NotOpen();
    std::vector<std::string> files;
    bool modified = false;
    for (const auto& state : Files()) {
        modified = modified || state.Modified();
        files.push_back(
            JsonObject({{"file", JsonString(state.file)}, {"modified", Bool(state.Modified())}}));
    }
    // A project's path is reported under the "netlist" key when one was given.
    const std::string& netlist = source_.project.empty() ? source_.netlist : source_.project;
    return Ok(JsonObject({{"netlist", JsonString(netlist)},
                          {"files", JsonArray(files, false)},
                          {"modified", Bool(modified)}}));
}

ApiAnswer EditorDesign::Pins() {
    Lock lock(mutex_);
    if (!engine_)
        return NotOpen();
    std::vector<std::string> pins;
    for (const auto& pin : PinTable(*engine_))
        pins.push_back(PinJson(pin));
    return Ok(JsonObject({{"pins", JsonArray(pins, false)}}));
}

ApiAnswer EditorDesign::Constraints(const std::string& file, const std::string& kind,
                                    const std::string& target) {
    Lock lock(mutex_);
    if (!engine_)
        return NotOpen();
    // File and kind narrow the engine's own selection; target is filtered here, and an empty
    // target keeps every view.
    EceI::ConstraintSelection selection;
    selection.file = file;
    selection.kind = kind;
    std::vector<std::string> constraints;
    for (const auto& view : ConstraintViews(*engine_, selection))
        if (target.empty() || view.target == target)
            constraints.push_back(ConstraintJson(view));
    return Ok(JsonObject({{"constraints", JsonArray(constraints, false)}}));
}

ApiAnswer EditorDesign::Names(bool nets, const std::string& pattern, std::size_t limit) {
    Lock lock(mutex_);
    if (!engine_)
        return NotOpen();
    const StringBase none(""), selector(pattern.c_str());
    const auto found = nets ? engine_->GetNetNames(none, selector, none)
                            : engine_->GetBlockNames(none, selector, none);
    // A null result counts as no names.
    const int total = found ? found->Size() : 0;
    std::vector<std::string> names;
    // Stops at limit while total still counts every match: with 500 matches and limit 200, names
    // holds 200 and total says 500; a limit of 0 gives only the total.
    for (int i = 0; i < total && names.size() < limit; ++i)
        names.push_back(found->Get(i).str());
    return Ok(JsonObject({{"names", JsonArray(names)}, {"total", std::to_string(total)}}));
}

ApiAnswer EditorDesign::Matches(const std::string& kind, const std::string& pattern) {
    // Arguments are checked before the lock is taken, so a bad request answers 400 even when the
    // design is not open.
    if (kind != "net" && kind != "inst")
        return Refused(400, "kind must be net or inst, not \"" + kind + "\"");
    if (pattern.empty())
        return Refused(400, "pattern is missing: give the names to match, with * and ?");
    Lock lock(mutex_);
    if (!engine_)
        return NotOpen();
    return Ok(MatchesJson(pattern, kind, Vorpal::Matches(*engine_, kind, pattern)));
}

ApiAnswer EditorDesign::Problems() {
    Lock lock(mutex_);
    if (!engine_)
        return NotOpen();
    // The check of a large design takes a while; the page asks for it after every step, and
    // its answer holds while the constraints stay as they are.
    const std::uint64_t revision = ConstraintsEngineOf(*engine_)->GetRevision();
    // Revision 0 is never trusted as cached, because problemsRevision_ uses 0 for none; any other
    // revision reruns the check only when it has moved.
    if (revision == 0 || revision != problemsRevision_) {
        CheckOptions options;
        options.netlist = source_.netlist;
        options.constraintsFiles = files_;
        const CheckResult result = CheckOpenDesign(*engine_, opening_, options);
        // Diagnostics the check left in the session are dropped here.
        session_.TakeDiagnostics();
        problems_ = JsonObject({{"summary", JsonString(CheckSummary(result))},
                                {"diagnostics", DiagnosticsJson(result.diagnostics)}});
        problemsRevision_ = revision;
    }
    return Ok(problems_);
}

ApiAnswer EditorDesign::Commands() {
    std::vector<std::string> commands;
    for (const auto& command : CommandDescriptions())
        commands.push_back(CommandJson(command));
    return Ok(JsonObject({{"commands", JsonArray(commands, false)}}));
}

ApiAnswer EditorDesign::Edit(const std::string& line) {
    Lock lock(mutex_);
    if (!engine_)
        return NotOpen();
    // Clears what earlier calls left, so said below holds only this command's diagnostics.
    session_.TakeDiagnostics();
    std::string error;
    std::vector<std::string> notes;
    bool ok = false;
    // Attribute lines run directly on the engine and bring their own notes; any other line goes to
    // RunEditCommand with the session.
    if (IsAttributeCommand(line)) {
        const AttributeCommandResult result = RunAttributeLine(*engine_, line, false);
        notes = AttributeNotes(result);
        ok = result.ok;
        error = result.error;
    } else {
        const EditFiles files{files_, files_};
        ok = RunEditCommand(session_, engine_, line, &files, error);
    }
    const std::vector<Diagnostic> said = session_.TakeDiagnostics();
    // A refused command answers 422: its own error wins, then the engine's diagnostics joined by
    // Reason, then a general text.
    if (!ok)
        return {422, JsonObject({{"ok", "false"},
                                 {"error",
                                  JsonString(error.empty() ? Reason(said, "the command was refused")
                                                           : error)}})};
    // On success the engine's diagnostics follow any attribute notes.
    for (const auto& text : Texts(said))
        notes.push_back(text);
    return Ok(JsonObject({{"ok", "true"}, {"notes", JsonArray(notes)}}));
}

ApiAnswer EditorDesign::Changes() {
    Lock lock(mutex_);
    if (!engine_)
        return NotOpen();
    std::vector<std::string> files;
    // Only modified files are listed, each with a diff from the disk copy to the text a save would
    // write.
    for (const auto& state : Files())
        if (state.Modified())
            files.push_back(JsonObject(
                {{"file", JsonString(state.file)},
                 {"diff", JsonString(UnifiedDiff(state.file, state.disk, state.saved))}}));
    return Ok(JsonObject({{"files", JsonArray(files, false)}}));
}

ApiAnswer EditorDesign::Save() {
    Lock lock(mutex_);
    if (!engine_)
        return NotOpen();
    // The states are read before saving, so saved lists the files that differed and disk_ can be
    // updated by the same index.
    const std::vector<FileState> states = Files();
    std::vector<std::string> saved;
    for (const auto& state : states)
        if (state.Modified())
            saved.push_back(state.file);
    session_.TakeDiagnostics();
    // Saving is skipped when no file differs and the engine reports no change; any result other
    // than 1 is a failure, and disk_ is left as it was so the files still show modified.
    if ((!saved.empty() || engine_->IsModified()) &&
        session_.Manager()->SaveEngine(Ref<CitI::IInterface>(engine_)) != 1)
        return Refused(500,
                       Reason(session_.TakeDiagnostics(), "the constraints could not be saved"));
    // Each disk copy becomes the text just written, so every file now compares equal.
    for (std::size_t i = 0; i < states.size(); ++i)
        disk_[i] = states[i].saved;
    return Ok(JsonObject({{"ok", "true"}, {"saved", JsonArray(saved)}}));
}

ApiAnswer EditorDesign::Revert() {
    Lock lock(mutex_);
    // The engine is closed and reset first; if the reopen fails, engine_ stays empty and later
    // requests answer 503.
    session_.Manager()->CloseEngine(engine_, false);
    engine_.reset();
    std::vector<Diagnostic> problems;
    if (!OpenLocked(problems))
        return Refused(500, Reason(problems, "the design could not be opened again"));
    return Ok(JsonObject({{"ok", "true"}}));
}

} // namespace Vorpal
