/*
 * Starts the browser constraints editor: it opens the design, binds a local port, prints the
 * address and serves on a second thread. SIGINT and SIGTERM are blocked before that thread exists,
 * so it inherits the mask. The main thread then polls every 200 ms for a signal, a quit from the
 * page, or the server ending, and reaps finished child processes as it goes. Exit is 1 on open,
 * bind or serving failure, or when a signal ends the run with unsaved changes.
 */
#include "ServeCommand.h"

#include "EditorServer.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

extern char** environ;

namespace Vorpal {

namespace {

// The default browser, when the session has a display to show it on.
void OpenBrowser(const std::string& address) {
    // Without an X or Wayland display, nothing is launched and no note is printed.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The launcher's output goes to /dev/null so it does not mix with the printed address.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open", argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The child is not waited for here; the polling loop in RunServe reaps it.
    if (posix_spawnp(&child, "xdg-open", &actions, nullptr, argv, environ) != 0)
        std::fprintf(stderr, "vorpal: note: no browser could be started; open the address above\n");
    posix_spawn_file_actions_destroy(&actions);
}

std::string Joined(const std::vector<std::string>& files) {
    std::string text;
    for (const auto& file : files)
        text += (text.empty() ? "" : ", ") + file;
    return text;
}

} // namespace

void AddServeCommand(CLI::App& app, ServeOptions& o, Runner& run) {
    auto* serve = app.add_subcommand("serve", "Edit the constraints in the browser");
    serve->add_option("netlist", o.netlist, "The design's netlist (Yosys JSON)");
    serve->add_option("ucf", o.constraintsFiles, "Constraints files");
    serve->add_option("--project", o.project, "A project file naming the netlist and files");
    serve->add_option("--port", o.port, "The port on 127.0.0.1; 0 for a free one")
        ->check(CLI::Range(0, 65535));
    serve->add_flag("--no-browser", o.noBrowser, "Only print the address; open no browser");
    serve->footer("Examples:\n"
                  "  vorpal serve design.json design.ucf\n"
                  "  vorpal serve --project design.prj --port 8080 --no-browser");
    // Accepts either NETLIST with at least one UCF, or --project without NETLIST.
    serve->callback([&o, &run] {
        if (o.project.empty() && (o.netlist.empty() || o.constraintsFiles.empty()))
            throw CLI::ValidationError("give NETLIST and at least one UCF, or --project");
        if (!o.project.empty() && !o.netlist.empty())
            throw CLI::ValidationError("--project names the netlist and files; give "
                                       "no NETLIST or UCF with it");
        run = [&o] { return RunServe(o); };
    });
}

int RunServe(const ServeOptions& o) {
    // Ctrl-C is waited for below; no thread of the server may take it.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // Blocked before any thread starts, so only sigtimedwait below receives these signals.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    EditorDesign design({o.netlist, o.constraintsFiles, o.project, o.verbose});
    std::vector<Diagnostic> problems;
    if (!design.Open(problems)) {
        RunPrinter().Print(problems);
        return 1;
    }
    // Warnings from a successful open are printed too.
    RunPrinter().Print(problems);
    EditorServer server(design);
    std::string error;
    if (!server.Bind(o.port, error)) {
        RunPrinter().Print(HostError(error));
        return 1;
    }
    std::printf("%s\n", server.Address().c_str());
    // Flushed so the address reaches a pipe at once.
    std::fflush(stdout);
    std::atomic<bool> ended{false}, failed{false};
    std::thread serving([&server, &ended, &failed] {
        failed = !server.Run();
        ended = true;
    });
    if (!o.noBrowser)
        OpenBrowser(server.Address());
    int stoppedBy = 0;
    const timespec tick{0, 200 * 1000 * 1000};
    // sigtimedwait returns the signal number when a signal arrives and -1 on timeout, so a
    // positive stoppedBy ends the loop.
    while (!server.QuitAsked() && !ended && stoppedBy <= 0) {
        stoppedBy = sigtimedwait(&stops, nullptr, &tick);
        // Reaps every exited child without blocking.
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
    server.Stop();
    serving.join();
    if (failed) {
        std::fprintf(stderr, "vorpal: error: the editor stopped answering on 127.0.0.1:%d\n",
                     server.Port());
        return 1;
    }
    // A quit from the page exits 0 without the unsaved check; only a signal, or the server ending
    // without failure, reaches it.
    if (server.QuitAsked())
        return 0;
    const std::vector<std::string> modified = design.ModifiedFiles();
    if (modified.empty())
        return 0;
    std::fprintf(stderr, "vorpal: unsaved changes in %s, not saved\n", Joined(modified).c_str());
    return 1;
}

} // namespace Vorpal
