/*
 * Runs the command shell. Lines come from a script file, from piped standard input, or from a
 * terminal line reader; they are trimmed and handed to a Shell that routes each one. Authoring and
 * attribute commands act on the manager's active design, while new_file, open_file, save_file and
 * close_file go through the manager's command executor. The Shell records what each design was
 * opened from, so it can refuse a reopen that names other files. Scripts stop at their first
 * failing line and fail when designs are left unsaved, whereas a terminal keeps going and asks
 * about saving before it leaves.
 */
#include "ShellCommand.h"

#include "AttributeCommands.h"
#include "CommandDescriptions.h"
#include "DesignViews.h"
#include "EditCommands.h"
#include "EventPrinter.h"
#include "LineReader.h"
#include "Session.h"

#include <CLI/CLI.hpp>

#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace Vorpal {

namespace {

// Spaces, tabs and carriage returns are removed from both ends; an all-blank line gives empty
// text.
std::string Trim(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool IsCommentOrBlank(const std::string& line) {
    // Expects trimmed text, so a '#' after leading blanks still starts a comment.
    return line.empty() || line[0] == '#';
}

// The word that names the command: up to the first blank or "^".
std::string FirstWord(const std::string& line) {
    return line.substr(0, line.find_first_of(" \t^"));
}

// The match ignores case, so OPEN_FILE is accepted too.
bool IsTextCommand(const std::string& word) {
    for (const char* known : {"new_file", "open_file", "save_file", "close_file"})
        if (strcasecmp(word.c_str(), known) == 0)
            return true;
    return false;
}

// The parts of a design argument, split at "|" outside quotes, quotes removed.
std::vector<std::string> DesignParts(const std::string& argument) {
    // Starts with one empty part so there is somewhere for the text before the first "|"; an empty
    // argument gives one empty part.
    std::vector<std::string> parts(1);
    char quote = 0;
    for (char c : argument) {
        // A quote opens only when none is open and closes only on the same character, so a '
        // inside "..." is kept. For example, "a|b"|c.ucf gives a|b and c.ucf.
        if (quote ? c == quote : c == '"' || c == '\'')
            quote = quote ? 0 : c;
        else if (c == '|' && !quote)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// What a design was opened from besides its name: the constraints files, each in its plain
// spelling, and the project file.
std::string OpenedFrom(const std::vector<std::string>& parts) {
    std::string from;
    if (parts.size() > 1) {
        // The trailing ';' lets the loop find the last file as well, and empty entries are
        // skipped. For example, " x/../a.ucf;;b.ucf" gives a.ucf;b.ucf.
        std::string files = parts[1] + ";";
        for (std::size_t start = 0, end; (end = files.find(';', start)) != std::string::npos;
             start = end + 1) {
            const std::string file = Trim(files.substr(start, end - start));
            if (!file.empty())
                from += (from.empty() ? "" : ";") +
                        std::filesystem::path(file).lexically_normal().string();
        }
    }
    if (parts.size() > 2 && !parts[2].empty())
        from += "|" + parts[2];
    return from;
}

enum class LineResult { Done, Failed, Quit };

class Shell {
public:
    Shell(Session& session, bool force) : session_(session), force_(force) {}

    // The message of a failing line names the line. Authoring commands act on the active
    // design, text commands go to the engine manager.
    LineResult RunLine(const std::string& where, const std::string& line) {
        const std::string word = FirstWord(line);
        // quit and help must be the whole trimmed line; with anything after them, they are unknown
        // commands.
        if (line == "quit")
            return LineResult::Quit;
        if (line == "help") {
            PrintHelp();
            return LineResult::Done;
        }
        const bool edit = IsEditCommand(line) || IsAttributeCommand(line);
        if (!edit && !IsTextCommand(word)) {
            std::fprintf(stderr,
                         "vorpal: error: %s: unknown command '%s'; type help for the commands\n",
                         where.c_str(), word.c_str());
            return LineResult::Failed;
        }
        std::string error;
        const bool ok = edit ? RunEdit(line, error) : RunTextCommand(line, error);
        // Engine messages print after every command, whether or not it worked, and before the
        // line's own error.
        session_.FlushDiagnostics();
        if (ok)
            return LineResult::Done;
        std::fprintf(stderr, "vorpal: error: %s: %s: %s\n", where.c_str(),
                     error.empty() ? "command failed" : error.c_str(), line.c_str());
        return LineResult::Failed;
    }

    // The names of the open designs that have changes no save has written.
    std::vector<std::string> Unsaved() const {
        std::vector<std::string> names;
        const auto& manager = session_.Manager();
        for (int i = 0; i < manager->GetEngineCount(); ++i) {
            auto engine = manager->GetEngine(i);
            if (engine && engine->IsModified())
                names.push_back(manager->GetFileName(engine).str());
        }
        return names;
    }

    // False, with the engine's messages printed, when a design could not be saved.
    bool SaveAll() {
        bool ok = true;
        const auto& manager = session_.Manager();
        for (int i = 0; i < manager->GetEngineCount(); ++i) {
            auto engine = manager->GetEngine(i);
            // A design counts as saved only when SaveEngine returns exactly 1. A failure does not
            // stop the loop, so the remaining designs are still tried.
            if (engine && engine->IsModified() &&
                manager->SaveEngine(CommonI::RefCountPtr<CitI::IInterface>(engine)) != 1)
                ok = false;
        }
        session_.FlushDiagnostics();
        return ok;
    }

private:
    static void PrintHelp() {
        std::printf(
            "text commands:\n"
            "  new_file^NAME       create an empty design registered as NAME\n"
            "  open_file^DESIGN    open NETLIST|UCF[;UCF...] or NAME||PROJECT and make it active\n"
            "  save_file^NAME      save the constraints files of the design NAME\n"
            "  close_file^NAME     close the design NAME without saving it\n"
            "  help                show this list\n"
            "  quit                end the shell (end of input does too)\n"
            "authoring commands, on the active design (vorpal commands NAME tells more):\n");
        for (const auto& command : CommandDescriptions()) {
            const auto lines = CommandLines(command);
            if (!lines.empty())
                std::printf("  %s\n", lines.front().c_str());
        }
        std::fflush(stdout);
    }

    bool RunTextCommand(const std::string& line, std::string& error) {
        const auto caret = line.find('^');
        const std::string word = FirstWord(line);
        // The argument is everything after the first caret, cut at any second caret before it is
        // split into parts.
        const std::string argument = caret == std::string::npos ? "" : line.substr(caret + 1);
        const auto parts = DesignParts(argument.substr(0, argument.find('^')));
        const bool opening = strcasecmp(word.c_str(), "open_file") == 0;
        if (opening && !CheckReopen(parts, error))
            return false;
        // The whole line, caret syntax included, goes to the executor; a missing executor counts
        // as failure.
        auto* executor = static_cast<VorI::Engine::ICmdExecutor*>(
            session_.Manager()->GetInterface(VorI::Engine::ICmdExecutor::IID));
        if (!executor || !executor->Execute(StringBase(line.c_str())))
            return false;
        // A record is made only the first time a name is opened, so a reopen by name alone keeps
        // the original origin. new_file records an empty origin, and close_file forgets the entry.
        if (opening && !openedFrom_.count(parts[0]))
            openedFrom_[parts[0]] = OpenedFrom(parts);
        else if (strcasecmp(word.c_str(), "new_file") == 0)
            openedFrom_[parts[0]] = "";
        else if (strcasecmp(word.c_str(), "close_file") == 0)
            openedFrom_.erase(parts[0]);
        return true;
    }

    // The manager finds an open design again by its name alone; naming other constraints
    // files for it would go unnoticed, so that is refused. The name alone finds it again.
    bool CheckReopen(const std::vector<std::string>& parts, std::string& error) const {
        // There is nothing to compare when the design is not open yet or when the name comes
        // alone.
        if (!session_.Manager()->GetEngine(StringBase(parts[0].c_str())) || parts.size() < 2)
            return true;
        const auto open = openedFrom_.find(parts[0]);
        const std::string from = open == openedFrom_.end() ? "" : open->second;
        // Both sides are in normalized form, so x/../a.ucf matches a.ucf.
        if (OpenedFrom(parts) == from)
            return true;
        error = "the design " + parts[0] + " is already open " +
                (from.empty() ? std::string("without constraints files") : "with " + from) +
                "; close_file^" + parts[0] + " first to open it with others";
        return false;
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
    std::map<std::string, std::string> openedFrom_; // design name: what it was opened from
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Runs each line next gives until the end or quit; a script stops at its first failing line
// (1), a terminal goes on.
template <class NextLine>
int RunLines(Shell& shell, NextLine next, const std::string& name, bool stopOnFailure,
             int& number) {
    std::string line;
    // number keeps counting across calls, because the terminal resumes RunLines with the same
    // counter after each save prompt.
    while (next(line)) {
        ++number;
        const std::string command = Trim(line);
        if (IsCommentOrBlank(command))
            continue;
        // Lines are named source:number, such as script.txt:7, and blank and comment lines are
        // counted too.
        const LineResult result = shell.RunLine(name + ":" + std::to_string(number), command);
        if (result == LineResult::Quit)
            return 0;
        if (result == LineResult::Failed && stopOnFailure)
            return 1;
    }
    return 0;
}

// A script cannot be asked: changes it leaves unsaved are lost, and it fails saying where.
int RunStream(Shell& shell, std::istream& in, const std::string& name) {
    int number = 0;
    const int result = RunLines(
        shell, [&](std::string& line) { return bool(std::getline(in, line)); }, name, true, number);
    // Checked after quit or a failing line as well, so unsaved changes turn any ending into exit
    // 1.
    const auto unsaved = shell.Unsaved();
    if (unsaved.empty())
        return result;
    std::fprintf(stderr,
                 "vorpal: error: %s: the script ended with unsaved changes in %s; end it with "
                 "save_file^NAME to keep them or close_file^NAME to drop them\n",
                 name.c_str(), Joined(unsaved).c_str());
    return 1;
}

enum class Answer { Yes, No, End };

Answer Ask(LineReader& reader, const std::string& question) {
    std::string answer;
    if (!reader.Ask(question + " [y/n] ", answer))
        return Answer::End;
    answer = Trim(answer);
    // Only an answer starting with y or Y is yes; an empty answer is no.
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y') ? Answer::Yes : Answer::No;
}

int RunTerminal(Shell& shell) {
    LineReader reader("vorpal> ");
    int number = 0;
    // Goes back to reading commands when a save fails or quitting is declined, with the changes
    // kept.
    for (;;) {
        RunLines(
            shell, [&](std::string& line) { return reader.Next(line); }, "<stdin>", false, number);
        const auto unsaved = shell.Unsaved();
        if (unsaved.empty())
            break;
        std::printf("\nunsaved changes in %s\n", Joined(unsaved).c_str());
        std::fflush(stdout);
        const Answer save = Ask(reader, "save?");
        if (save == Answer::Yes && shell.SaveAll())
            break;
        // End of input at the prompt leaves with 1 and the changes unsaved.
        if (save == Answer::End)
            return 1;
        if (save == Answer::Yes)
            continue; // the save failed and said why: the changes are still there
        const Answer quit = Ask(reader, "quit anyway?");
        if (quit == Answer::Yes)
            break;
        if (quit == Answer::End)
            return 1;
    }
    std::printf("\n");
    return 0;
}

} // namespace

void AddShellCommand(CLI::App& app, ShellOptions& o, Runner& run) {
    auto* shell = app.add_subcommand("shell", "Run commands one per line: authoring commands, "
                                              "new_file^, open_file^, save_file^, close_file^, "
                                              "help and quit");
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
    // When the manager offers an event sender, its events are printed while commands run, and the
    // listener is removed before the session ends.
    auto* sender = static_cast<CommonI::IEventSender2*>(
        session.Manager()->GetInterface(CommonI::IEventSender2::IID));
    CommonI::IEventListener2* listener = &printer;
    if (sender)
        sender->AddListener(listener);
    int result = 0;
    if (o.script.empty()) {
        Shell shell(session, o.force);
        // Standard input that is not a terminal runs like a script and stops at its first failing
        // line.
        result = isatty(STDIN_FILENO) ? RunTerminal(shell) : RunStream(shell, std::cin, "<stdin>");
    } else {
        std::ifstream in(o.script);
        // An unreadable script fails with 1 before any line runs.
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
