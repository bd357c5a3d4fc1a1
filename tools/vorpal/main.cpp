// vorpal: the command-line host. It reaches the engine only as a front end would: by loading
// libVorC_Engine through the registry and calling its public interfaces.
#include "CheckCommand.h"
#include "DemoCommand.h"
#include "Diagnostics.h"
#include "EditCommand.h"
#include "ListCommand.h"
#include "QueryCommand.h"
#include "RoundtripCommand.h"
#include "ServeCommand.h"
#include "ShellCommand.h"
#include "Usage.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kUsageError = 2;

// Output that could not be written (a full disk, a closed pipe) is a failure of the run.
int FinishOutput(int exitCode) {
    Vorpal::RunPrinter().Finish();
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::fprintf(stderr, "vorpal: error: standard output could not be written: %s\n",
                     std::strerror(error ? error : EIO));
        return 1;
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    // A closed pipe shows as a failed write, reported like any other.
    std::signal(SIGPIPE, SIG_IGN);
    CLI::App app{"vorpal: timing and placement constraints of FPGA and CPLD designs"};
    app.set_version_flag("--version", "vorpal 0.1.0");
    app.require_subcommand(1);
    bool verbose = false, quiet = false;
    app.add_flag("-v,--verbose", verbose, "Show the engine's debug traces");
    app.add_flag("-q,--quiet", quiet, "Show errors only");

    Vorpal::Runner run;
    Vorpal::ListOptions list;
    Vorpal::QueryOptions query;
    Vorpal::ShellOptions shell;
    Vorpal::DemoOptions demo;
    Vorpal::EditOptions edit;
    Vorpal::CheckOptions check;
    Vorpal::RoundtripOptions roundtrip;
    Vorpal::ServeOptions serve;
    Vorpal::AddListCommand(app, list, run);
    Vorpal::AddQueryCommand(app, query, run);
    Vorpal::AddShellCommand(app, shell, run);
    Vorpal::AddDemoCommand(app, demo, run);
    Vorpal::AddEditCommand(app, edit, run);
    Vorpal::AddCheckCommand(app, check, run);
    Vorpal::AddRoundtripCommand(app, roundtrip, run);
    Vorpal::AddServeCommand(app, serve, run);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return FinishOutput(app.exit(e));
    } catch (const CLI::CallForAllHelp& e) {
        return FinishOutput(app.exit(e));
    } catch (const CLI::CallForVersion& e) {
        return FinishOutput(app.exit(e));
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "vorpal: error: %s\n",
                     Vorpal::UsageMessage(app, argc, argv, e).c_str());
        return kUsageError;
    }
    list.verbose = query.verbose = shell.verbose = demo.verbose = verbose;
    edit.verbose = check.verbose = roundtrip.verbose = serve.verbose = verbose;
    Vorpal::CurrentPrintPolicy().quiet = quiet;
    return FinishOutput(run ? run() : kUsageError);
}
