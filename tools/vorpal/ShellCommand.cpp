#include "ShellCommand.h"

#include "DesignViews.h"
#include "EditCommands.h"
#include "EventPrinter.h"
#include "LineReader.h"
#include "Session.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>

namespace Vorpal {

namespace {

std::string Trim(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool IsCommentOrBlank(const std::string& line) {
    return line.empty() || line[0] == '#';
}

class Shell {
public:
    Shell(Session& session, bool force) : session_(session), force_(force) {}

    // False when the line failed; the message names the line. Authoring commands act on the
    // active design; everything else goes to the engine manager unchanged.
    bool RunLine(const std::string& where, const std::string& line) {
        std::string error;
        const bool ok = IsEditCommand(line) || IsAttributeCommand(line) ? RunEdit(line, error)
                                                                        : RunManagerCommand(line);
        session_.FlushDiagnostics();
        if (!ok)
            std::fprintf(stderr, "vorpal: error: %s: %s: %s\n", where.c_str(),
                         error.empty() ? "command failed" : error.c_str(), line.c_str());
        return ok;
    }

private:
    bool RunManagerCommand(const std::string& line) {
        auto* executor = static_cast<VorI::Engine::ICmdExecutor*>(
            session_.Manager()->GetInterface(VorI::Engine::ICmdExecutor::IID));
        return executor && executor->Execute(StringBase(line.c_str()));
    }
    bool RunEdit(const std::string& line, std::string& error) {
        auto engine = session_.Manager()->GetActiveEngine();
        if (!engine) {
            error = "no design is open";
            return false;
        }
        if (!IsAttributeCommand(line))
            return RunEditCommand(session_, engine, line, nullptr, error);
        const AttributeCommandResult result = RunAttributeLine(*engine, line, force_);
        for (const auto& note : AttributeNotes(result))
            std::fprintf(stderr, "vorpal: note: %s\n", note.c_str());
        error = result.error;
        return result.ok;
    }

    Session& session_;
    bool force_;
};

// Runs each line next gives; a script stops at its first failing line, a terminal goes on.
template <class NextLine>
int RunLines(Shell& shell, NextLine next, const std::string& name, bool stopOnFailure) {
    std::string line;
    for (int number = 1; next(line); ++number) {
        const std::string command = Trim(line);
        const bool ok = IsCommentOrBlank(command) ||
                        shell.RunLine(name + ":" + std::to_string(number), command);
        if (!ok && stopOnFailure)
            return 1;
    }
    return 0;
}

int RunStream(Shell& shell, std::istream& in, const std::string& name) {
    return RunLines(
        shell, [&](std::string& line) { return bool(std::getline(in, line)); }, name, true);
}

int RunTerminal(Shell& shell) {
    LineReader reader("vorpal> ");
    const int result = RunLines(
        shell, [&](std::string& line) { return reader.Next(line); }, "<stdin>", false);
    std::printf("\n");
    return result;
}

} // namespace

void AddShellCommand(CLI::App& app, ShellOptions& o, Runner& run) {
    auto* shell = app.add_subcommand("shell", "Run commands one per line: authoring commands and "
                                              "new_file^, open_file^, save_file^, close_file^");
    shell->add_option("script", o.script, "Script file; standard input when absent");
    shell->add_flag("--force", o.force, "Let set place a LOC that another net holds");
    shell->footer("Examples:\n"
                  "  vorpal shell script.txt\n"
                  "  printf 'open_file^design.json|design.ucf\\nset net=clk LOC=P82\\n"
                  "save_file^design.json\\n' | vorpal shell");
    shell->callback([&] { run = [&o] { return RunShell(o); }; });
}

int RunShell(const ShellOptions& o) {
    Session session(o.verbose);
    if (!session.Start())
        return 1;
    EventPrinter printer;
    auto* sender = static_cast<CommonI::IEventSender2*>(
        session.Manager()->GetInterface(CommonI::IEventSender2::IID));
    CommonI::IEventListener2* listener = &printer;
    if (sender)
        sender->AddListener(listener);
    int result = 0;
    if (o.script.empty()) {
        Shell shell(session, o.force);
        result = isatty(STDIN_FILENO) ? RunTerminal(shell) : RunStream(shell, std::cin, "<stdin>");
    } else {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "vorpal: error: cannot read script '%s'\n", o.script.c_str());
            result = 1;
        } else {
            Shell shell(session, o.force);
            result = RunStream(shell, in, o.script);
        }
    }
    if (sender)
        sender->RemoveListener(listener);
    return result;
}

} // namespace Vorpal
