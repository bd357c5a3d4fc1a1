#include "EditCommand.h"

#include "EditCommands.h"
#include "Json.h"
#include "Output.h"
#include "Session.h"

#include "Port/RegularFile.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <utility>

namespace Vorpal {

namespace {

// A constraints file that does not exist yet reads as empty: the edit creates it.
bool ReadBytes(const std::string& path, std::string& bytes, std::string& error) {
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

std::string ReadAfter(const std::string& path) {
    std::string bytes, error;
    ReadBytes(path, bytes, error);
    return bytes;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A folder of its own for copies and diff inputs; removed when the edit ends.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/vorpal-edit-XXXXXX";
        if (mkdtemp(pattern))
            folder_ = pattern;
    }
    ~Scratch() {
        if (!folder_.empty())
            std::system(("rm -rf " + ShellQuoted(folder_)).c_str());
    }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    bool Ready() const { return !folder_.empty(); }

private:
    std::string folder_;
};

// The unified diff of before and after, labelled a/label and b/label; empty when they agree.
std::string DiffText(const Scratch& scratch, const std::string& label, const std::string& before,
                     const std::string& after) {
    if (before == after)
        return {};
    const std::string oldPath = scratch.Path("diff-old"), newPath = scratch.Path("diff-new");
    WriteBytes(oldPath, before);
    WriteBytes(newPath, after);
    const std::string separator = !label.empty() && label[0] == '/' ? "" : "/";
    const std::string command = "diff -u --label " + ShellQuoted("a" + separator + label) +
                                " --label " + ShellQuoted("b" + separator + label) + " " +
                                ShellQuoted(oldPath) + " " + ShellQuoted(newPath);
    FILE* diff = popen(command.c_str(), "r");
    if (!diff) {
        std::fprintf(stderr, "vorpal: error: diff could not be run\n");
        return {};
    }
    std::string text;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, diff)) > 0;)
        text.append(buffer, got);
    pclose(diff);
    return text;
}

// What an edit did to each file, printed as diffs or as one JSON object.
void Report(const EditOptions& o, const Scratch& scratch, const std::vector<std::string>& files,
            const std::vector<std::string>& before) {
    std::vector<std::string> entries;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string after = ReadAfter(files[i]);
        const std::string diff = DiffText(scratch, o.constraintsFiles[i], before[i], after);
        if (o.diff && !o.json)
            std::fputs(diff.c_str(), stdout);
        entries.push_back(JsonObject({{"file", JsonString(o.constraintsFiles[i])},
                                      {"changed", before[i] == after ? "false" : "true"},
                                      {"diff", JsonString(diff)}}));
    }
    if (o.json)
        std::printf("%s\n", JsonObject({{"written", o.dryRun ? "false" : "true"},
                                        {"files", JsonArray(entries, false)}})
                                .c_str());
}

bool CopyInto(const Scratch& scratch, size_t number, std::string& file, const std::string& bytes) {
    const std::string folder = scratch.Path(std::to_string(number));
    if (mkdir(folder.c_str(), 0700) != 0)
        return false;
    file = folder + "/" + BaseName(file);
    return WriteBytes(file, bytes);
}

int Fail(Session& session, const std::string& text) {
    session.FlushDiagnostics();
    std::fprintf(stderr, "vorpal: error: %s\n", text.c_str());
    return 1;
}

} // namespace

void AddEditCommand(CLI::App& app, EditOptions& o, int& exitCode) {
    auto* edit = app.add_subcommand("edit", "Create, change, enable or delete constraints");
    edit->add_option("netlist", o.netlist, "The design's netlist (Yosys JSON)")->required();
    edit->add_option("ucf", o.constraintsFiles, "Constraints files")->required();
    edit->add_option("-e,--command", o.commands, "One authoring command (see vorpal commands)")
        ->required();
    edit->add_flag("--dry-run", o.dryRun, "Write nothing");
    edit->add_flag("--diff", o.diff, "Print a unified diff of each changed file");
    edit->add_flag("--json", o.json, "Print JSON: each file, whether it changed, and its diff");
    edit->callback([&] { exitCode = RunEdit(o); });
    auto* commands = app.add_subcommand("commands", "List the authoring commands and their keys");
    commands->add_flag("--json", o.json, "Print JSON");
    commands->callback([&] {
        if (o.json)
            std::printf("%s\n", JsonArray(EditCommandHelp()).c_str());
        else
            for (const auto& line : EditCommandHelp())
                std::printf("%s\n", line.c_str());
        exitCode = 0;
    });
}

int RunEdit(const EditOptions& o) {
    Session session(o.verbose);
    Scratch scratch;
    if (!session.Start())
        return 1;
    if (!scratch.Ready())
        return Fail(session, "no temporary folder could be made");
    std::vector<std::string> files = o.constraintsFiles, before;
    for (auto& file : files) {
        std::string bytes, error;
        if (!ReadBytes(file, bytes, error))
            return Fail(session, error);
        before.push_back(std::move(bytes));
        // A dry run edits copies, so the files themselves are never written; each copy has a
        // folder of its own, so that two files of one name stay two.
        if (o.dryRun && !CopyInto(scratch, before.size(), file, before.back()))
            return Fail(session, "cannot copy " + file);
    }
    auto engine = session.Open(o.netlist, files);
    if (!engine) {
        ReportOpenFailure(session, o.netlist);
        return 1;
    }
    for (size_t i = 0; i < o.commands.size(); ++i) {
        std::string error;
        if (!RunEditCommand(session, engine, o.commands[i], error))
            return Fail(session, "command " + std::to_string(i + 1) + ": " + error);
    }
    if (engine->IsModified() && session.Manager()->SaveEngine(Ref<CitI::IInterface>(engine)) != 1)
        return Fail(session, "the constraints could not be saved");
    session.FlushDiagnostics();
    Report(o, scratch, files, before);
    return 0;
}

} // namespace Vorpal
