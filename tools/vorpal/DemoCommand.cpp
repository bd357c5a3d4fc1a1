/*
 * Adds the demo subcommand and carries it out. RunDemo starts a session, lists the supported
 * device families and opens the example netlist with its constraints file. It then prints a sample
 * of names and two global constraints, and closes the engine. Last, it hands two edit commands to
 * RunEdit as a dry run with a diff, so the example files are never changed.
 */
#include "DemoCommand.h"
#include "EditCommand.h"

#include "Output.h"
#include "Session.h"

#include "Cs/Cs_Kinds.h"
#include "PM/Families.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef VORPAL_EXAMPLES_DIR
// Used only when the build does not define it. With this default the path is relative to the
// working directory.
#define VORPAL_EXAMPLES_DIR "examples"
#endif
#ifndef VORPAL_INSTALLED_EXAMPLES
// Relative to the folder that holds the program; ExampleFolder joins the two paths.
#define VORPAL_INSTALLED_EXAMPLES "../share/vorpal/examples"
#endif

namespace Vorpal {

namespace {

// Prints only the entries of PM::kFamilies that the session's factory reports as supported.
void PrintFamilies(const Session& session) {
    std::printf("supported device families:");
    for (const auto& family : PM::kFamilies)
        if (session.Factory()->IsFamilySupported(family.name))
            std::printf(" %s", family.name);
    std::printf("\n");
}

// A null array counts as zero names. At most twelve names are printed: for 20 nets this prints
// "nets (20):", then the first twelve names, then " ...".
void PrintList(const char* title, const Ref<VorI::Engine::IStringArray>& names) {
    const int n = names ? names->Size() : 0;
    std::printf("%s (%d):", title, n);
    for (int i = 0; i < n && i < 12; ++i)
        std::printf(" %s", names->Get(i).c_str());
    std::printf("%s\n", n > 12 ? " ..." : "");
}

// The example design installed beside the program (its data folder, reached from the
// program's own folder), else the one of the source tree the program was built from.
std::string ExampleFolder() {
    // The error_code overloads keep a missing /proc entry or folder from throwing; any failure
    // falls through to the source-tree path.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto installed =
            (program.parent_path() / VORPAL_INSTALLED_EXAMPLES / "demo").lexically_normal();
        // The installed folder counts only if it really contains demo.json.
        if (std::filesystem::exists(installed / "demo.json", error))
            return installed.string();
    }
    return std::string(VORPAL_EXAMPLES_DIR) + "/demo";
}

} // namespace

// The callback only stores a closure in run, so RunDemo runs later, when the caller calls run. The
// options o are captured by reference and must outlive that call.
void AddDemoCommand(CLI::App& app, DemoOptions& o, Runner& run) {
    auto* demo = app.add_subcommand("demo", "Open the bundled example design and query it");
    demo->add_option("--examples", o.exampleFolder, "Folder holding demo.json and demo.ucf");
    demo->footer("Example:\n  vorpal demo");
    demo->callback([&] { run = [&o] { return RunDemo(o); }; });
}

int RunDemo(const DemoOptions& o) {
    // When the session cannot start, the command exits with status 1.
    Session session(o.verbose);
    if (!session.Start())
        return 1;
    std::printf("engine factory is live\n");
    PrintFamilies(session);
    const std::string folder = o.exampleFolder.empty() ? ExampleFolder() : o.exampleFolder;
    auto engine = session.Open(folder + "/demo.json", {folder + "/demo.ucf"});
    if (!engine) {
        ReportOpenFailure(session, folder + "/demo.json");
        return 1;
    }
    // Diagnostics are flushed only after a successful open; when the open fails, ReportOpenFailure
    // reports instead.
    session.FlushDiagnostics();
    std::printf("opened %s/demo.json with demo.ucf\n", folder.c_str());
    PrintList("nets", engine->GetNetNames("", "", ""));
    PrintList("flip-flops", engine->GetBlockNames("FF", "", ""));
    PrintList("pads", engine->GetNetNames("PAD", "", ""));
    std::printf("PERIOD of clk: %s\n", ConstraintText(engine->GetGlobalPeriod("clk")).c_str());
    std::printf("OFFSET IN on clk: %s\n", ConstraintText(engine->GetGlobalOffsetIn("clk")).c_str());
    // The engine is closed before RunEdit, which opens the design again by itself.
    session.Manager()->CloseEngine(engine, false);
    // An edit on a copy of the constraints file, shown as a diff: the example stays as it is.
    EditOptions edit;
    edit.netlist = folder + "/demo.json";
    edit.constraintsFiles = {folder + "/demo.ucf"};
    edit.commands = {"period group=clk_grp name=TS_clk value=8",
                     "port-offset-out port=led<0> value=5 clock=clk"};
    // dryRun together with diff shows the change without writing demo.ucf.
    edit.dryRun = edit.diff = true;
    edit.verbose = o.verbose;
    std::printf("a faster clock and a new output delay, as a dry run:\n");
    // The demo's exit status is the one RunEdit returns.
    return RunEdit(edit);
}

} // namespace Vorpal
