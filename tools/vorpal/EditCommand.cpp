/*
 * Runs vorpal's edit and commands subcommands. Edit reads every constraints file into memory,
 * opens the design through a Session on those files (on a dry run, on copies in a scratch folder),
 * runs each authoring command in order, saves only if the engine reports a change, then rereads
 * the files and diffs them against the bytes read first. EditFiles keeps two aligned lists, the
 * names the user gave and the names the engine opened, and every message is mapped from the second
 * back to the first before it leaves. RunEdit and RunCommands print results; AddEditCommand only
 * wires them into the command line.
 */
#include "EditCommand.h"

#include "CommandDescriptions.h"
#include "ConstraintsFiles.h"
#include "DesignViews.h"
#include "Diff.h"
#include "EditCommands.h"
#include "Json.h"
#include "Output.h"
#include "Session.h"
#include "ViewFormats.h"

#include "Port/RegularFile.h"
#include "Ucf/Ucf_SavePolicy.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utility>

namespace Vorpal {

namespace {

// A constraints file that does not exist yet reads as empty: the edit creates it.
bool ReadBytes(const std::string& path, std::string& bytes, std::string& error) {
    // Only a missing file reads as empty; any other stat failure still goes on to ReadText, which
    // then gives the reason.
    struct stat status;
    bytes.clear();
    if (stat(path.c_str(), &status) != 0 && errno == ENOENT)
        return true;
    std::string reason;
    if (Port::RegularFile::ReadText(path, "constraints file", bytes, reason))
        return true;
    error = path + ": " + reason;
    return false;
}

// Rereads a file after the save to make its diff; a read error is dropped here, since the save has
// already happened when this runs.
std::string ReadAfter(const std::string& path) {
    std::string bytes, error;
    ReadBytes(path, bytes, error);
    return bytes;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    // Binary mode writes the bytes exactly as read, so a dry run's copy diffs cleanly against its
    // source; true when the stream is still good after the write.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// Everything after the last '/': "constr/top.ucf" gives "top.ucf", and a name without a slash
// comes back whole.
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A folder of its own for the copies a dry run edits; removed when the edit ends, on every
// path out of it.
class Scratch {
public:
    // mkdtemp replaces the XXXXXX in place, so pattern holds the new folder's name on success; on
    // failure folder_ stays empty and Ready is false. A temp_directory_path error falls back to
    // /tmp.
    Scratch() {
        std::error_code ec;
        const std::string base = std::filesystem::temp_directory_path(ec).string();
        std::string pattern = (ec ? std::string("/tmp") : base) + "/vorpal-edit-XXXXXX";
        if (mkdtemp(pattern.data()))
            folder_ = pattern;
    }
    // Errors go into ec so the destructor never throws; an empty folder_ means nothing was made.
    ~Scratch() {
        std::error_code ec;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    bool Ready() const { return !folder_.empty(); }

private:
    std::string folder_;
};

// Each copy has a folder of its own, so that two files of one name stay two.
bool CopyInto(const Scratch& scratch, size_t number, std::string& file, const std::string& bytes) {
    // number is the file's 1-based position in the list, so two files both named top.ucf go to
    // scratch/1/top.ucf and scratch/2/top.ucf. file is in-out: it leaves naming the copy, which is
    // what the engine is then given.
    const std::string folder = scratch.Path(std::to_string(number));
    // mkdir fails on an existing folder, so each number can be used only once per Scratch.
    if (mkdir(folder.c_str(), 0700) != 0)
        return false;
    file = folder + "/" + BaseName(file);
    return WriteBytes(file, bytes);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty from would match at every position and the loop would never end.
    if (from.empty())
        return;
    // The search resumes after the inserted text, so a to that contains from is not replaced
    // again: from "a" to "aa" turns "aba" into "aabaa".
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A dry run's messages name the user's files, not the copies the engine was given.
void NameUserFiles(std::vector<Diagnostic>& diagnostics, const EditFiles& files) {
    // On a run that is not dry, each opened name equals its user name and nothing changes. Both
    // the file field and any mention inside the text are rewritten, because engine messages can
    // carry their place in the text.
    for (auto& d : diagnostics)
        for (size_t i = 0; i < files.user.size(); ++i) {
            if (files.opened[i] == files.user[i])
                continue;
            if (d.file == files.opened[i])
                d.file = files.user[i];
            ReplaceAll(d.text, files.opened[i], files.user[i]);
        }
}

// result is taken by value and returned with the session's messages appended, so diagnostics
// already in it come first; an empty text adds no host error, leaving the session's own messages
// to explain.
EditResult Failed(EditResult result, Session& session, const EditFiles& files,
                  const std::string& text) {
    auto taken = session.TakeDiagnostics();
    result.diagnostics.insert(result.diagnostics.end(), taken.begin(), taken.end());
    if (!text.empty())
        result.diagnostics.push_back(HostError(text));
    NameUserFiles(result.diagnostics, files);
    result.ok = result.written = false;
    return result;
}

} // namespace

EditResult Edit(const EditOptions& o) {
    EditResult result;
    Session session(o.verbose);
    // Both lists start as the user's names; on a dry run CopyInto rewrites opened in place, so
    // index i names the same file in both lists.
    EditFiles files{o.constraintsFiles, o.constraintsFiles};
    std::string error;
    if (!CheckFilesDistinct(o.constraintsFiles, error))
        return Failed(result, session, files, error);
    if (!session.Start())
        return Failed(result, session, files, "");
    // Made on every run, though only a dry run uses it; its destructor removes the folder on each
    // return below.
    Scratch scratch;
    if (o.dryRun && !scratch.Ready())
        return Failed(result, session, files, "no temporary folder could be made");
    if (!o.dryRun && !o.force)
        for (const auto& file : files.user) {
            struct stat status;
            // 0222 covers the write bits of owner, group and others, so a file none of them may
            // write counts as read-only. A file that does not exist fails stat and passes this
            // check.
            if (stat(file.c_str(), &status) == 0 && (status.st_mode & 0222) == 0)
                return Failed(result, session, files,
                              file + " is read-only; give --force to replace it");
        }
    Ucf_SetReplaceReadOnly(o.force);
    std::vector<std::string> before;
    // file is a reference into files.opened, so CopyInto's rewrite is what the engine opens;
    // before keeps the original bytes at the same index, and its size after the push is this
    // file's 1-based number.
    for (auto& file : files.opened) {
        std::string bytes;
        if (!ReadBytes(file, bytes, error))
            return Failed(result, session, files, error);
        before.push_back(std::move(bytes));
        // A dry run edits copies, so the files themselves are never written.
        if (o.dryRun && !CopyInto(scratch, before.size(), file, before.back()))
            return Failed(result, session, files, "cannot copy " + file);
    }
    auto engine = session.Open(o.netlist, files.opened);
    // When the session already holds messages about the failure, no host error is added, so the
    // user does not get a second, vaguer one.
    if (!engine)
        return Failed(result, session, files,
                      session.Diagnostics().empty() ? "cannot open the design '" + o.netlist + "'"
                                                    : "");
    std::vector<Diagnostic> notes;
    // Commands run in order on the one engine. The first failure stops the edit before any save,
    // and its message numbers commands from 1.
    for (size_t i = 0; i < o.commands.size(); ++i) {
        // Attribute lines go to their own runner, which reports notes rather than diagnostics; the
        // notes are held back so they follow the session's messages.
        if (IsAttributeCommand(o.commands[i])) {
            const AttributeCommandResult edit = RunAttributeLine(*engine, o.commands[i], o.force);
            for (const auto& note : AttributeNotes(edit))
                notes.push_back(Diagnostic{"note", "", 0, 0, note});
            if (!edit.ok)
                return Failed(result, session, files,
                              "command " + std::to_string(i + 1) + ": " + edit.error);
        } else if (!RunEditCommand(session, engine, o.commands[i], &files, error)) {
            return Failed(result, session, files,
                          "command " + std::to_string(i + 1) + ": " + error);
        }
    }
    // Only a modified engine is saved, so an edit that changed nothing writes nothing; SaveEngine
    // counts as successful only when it returns 1.
    if (engine->IsModified() && session.Manager()->SaveEngine(Ref<CitI::IInterface>(engine)) != 1)
        return Failed(result, session, files, "the constraints could not be saved");
    result.diagnostics = session.TakeDiagnostics();
    result.diagnostics.insert(result.diagnostics.end(), notes.begin(), notes.end());
    NameUserFiles(result.diagnostics, files);
    // On a dry run opened names the copies, so the diff shows what a save would have done while
    // its label keeps the user's name; an unchanged file gets an empty diff.
    for (size_t i = 0; i < files.opened.size(); ++i) {
        const std::string after = ReadAfter(files.opened[i]);
        result.files.push_back({o.constraintsFiles[i], before[i] != after,
                                UnifiedDiff(o.constraintsFiles[i], before[i], after)});
    }
    result.ok = true;
    result.written = !o.dryRun;
    return result;
}

// The callbacks only store what to run. The stored lambdas hold o and run by reference, so both
// must outlive parsing and the later call. Both subcommands bind --json to the same o.json.
void AddEditCommand(CLI::App& app, EditOptions& o, Runner& run) {
    auto* edit = app.add_subcommand("edit", "Create, change, enable or delete constraints");
    edit->add_option("netlist", o.netlist, "The design's netlist (Yosys JSON)")->required();
    edit->add_option("ucf", o.constraintsFiles, "Constraints files")->required();
    edit->add_option("-e,--command", o.commands, "One authoring command (see vorpal commands)")
        ->required();
    edit->add_flag("--dry-run", o.dryRun, "Write nothing");
    edit->add_flag("--force", o.force,
                   "Replace read-only constraints files too, and let set place a LOC that another "
                   "net holds");
    edit->add_flag("--diff", o.diff, "Print a unified diff of each changed file");
    edit->add_flag("--json", o.json, "Print JSON: each file, whether it changed, and its diff");
    edit->footer(
        "Examples:\n"
        "  vorpal edit design.json design.ucf -e 'set net=clk LOC=P82 IOSTANDARD=LVCMOS33'\n"
        "  vorpal edit design.json design.ucf -e 'period group=clk_grp name=TS_clk "
        "value=8' --diff");
    edit->callback([&] { run = [&o] { return RunEdit(o); }; });
    auto* commands = app.add_subcommand(
        "commands", "List the editing commands and their keys, or describe one with an example");
    commands->add_option("name", o.command, "The command to describe");
    commands->add_flag("--json", o.json, "Print JSON");
    commands->footer("Examples:\n"
                     "  vorpal commands\n"
                     "  vorpal commands set --json");
    commands->callback([&] { run = [&o] { return RunCommands(o); }; });
}

// Without a name, one line per command: the first of its description lines, or its JSON object,
// with the objects gathered into one array. An unknown name exits 2, distinct from the 1 RunEdit
// returns on a failed edit.
int RunCommands(const EditOptions& o) {
    const std::vector<CommandDescription> all = CommandDescriptions();
    if (o.command.empty()) {
        std::vector<std::string> lines;
        for (const auto& command : all)
            lines.push_back(o.json ? CommandJson(command) : CommandLines(command).front());
        if (o.json)
            std::printf("%s\n", JsonArray(lines, false).c_str());
        else
            for (const auto& line : lines)
                std::printf("%s\n", line.c_str());
        return 0;
    }
    const CommandDescription* command = FindCommandDescription(all, o.command);
    if (!command) {
        std::fprintf(stderr, "vorpal: error: no command \"%s\"; vorpal commands lists them\n",
                     o.command.c_str());
        return 2;
    }
    if (o.json)
        std::printf("%s\n", CommandJson(*command).c_str());
    else
        for (const auto& line : CommandLines(*command))
            std::printf("%s\n", line.c_str());
    return 0;
}

int RunEdit(const EditOptions& o) {
    const EditResult result = Edit(o);
    // Messages are printed first, even when the edit failed, and through the run-wide printer so
    // its flood limit counts them together with the rest of the run.
    RunPrinter().Print(result.diagnostics);
    if (!result.ok)
        return 1;
    std::vector<std::string> entries;
    for (const auto& change : result.files) {
        // Diffs go to stdout only without --json, since the JSON carries them in its own field; an
        // unchanged file's empty diff prints nothing.
        if (o.diff && !o.json)
            std::fputs(change.diff.c_str(), stdout);
        entries.push_back(JsonObject({{"file", JsonString(change.file)},
                                      {"changed", change.changed ? "true" : "false"},
                                      {"diff", JsonString(change.diff)}}));
    }
    if (o.json)
        std::printf("%s\n", JsonObject({{"written", result.written ? "true" : "false"},
                                        {"files", JsonArray(entries, false)}})
                                .c_str());
    return 0;
}

} // namespace Vorpal
