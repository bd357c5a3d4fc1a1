// vorpal: the command-line host. It reaches the engine only as a front end would: by loading
// libVorC_Engine through the registry and calling its public interfaces.
#include "CheckCommand.h"
#include "DemoCommand.h"
#include "EditCommand.h"
#include "ListCommand.h"
#include "QueryCommand.h"
#include "ShellCommand.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"vorpal: timing and placement constraints of FPGA and CPLD designs"};
    app.set_version_flag("--version", "vorpal 0.1.0");
    app.require_subcommand(1);
    bool verbose = false;
    app.add_flag("-v,--verbose", verbose, "Show the engine's debug traces");

    int exitCode = 0;
    Vorpal::ListOptions list;
    Vorpal::QueryOptions query;
    Vorpal::ShellOptions shell;
    Vorpal::DemoOptions demo;
    Vorpal::EditOptions edit;
    Vorpal::CheckOptions check;
    Vorpal::AddListCommand(app, list, exitCode);
    Vorpal::AddQueryCommand(app, query, exitCode);
    Vorpal::AddShellCommand(app, shell, exitCode);
    Vorpal::AddDemoCommand(app, demo, exitCode);
    Vorpal::AddEditCommand(app, edit, exitCode);
    Vorpal::AddCheckCommand(app, check, exitCode);
    app.parse_complete_callback([&] {
        list.verbose = query.verbose = shell.verbose = demo.verbose = verbose;
        edit.verbose = check.verbose = verbose;
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Usage errors exit 2; --help and --version are successes.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return exitCode;
}
