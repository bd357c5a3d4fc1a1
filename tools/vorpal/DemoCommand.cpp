#include "DemoCommand.h"

#include "Output.h"
#include "Session.h"

#include "Cs/Cs_Kinds.h"
#include "PM/Families.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#ifndef VORPAL_EXAMPLES_DIR
#define VORPAL_EXAMPLES_DIR "examples"
#endif

namespace Vorpal {

namespace {

void PrintFamilies(const Session& session) {
    std::printf("supported device families:");
    for (const auto& family : PM::kFamilies)
        if (session.Factory()->IsFamilySupported(family.name))
            std::printf(" %s", family.name);
    std::printf("\n");
}

void PrintList(const char* title, const Ref<VorI::Engine::IStringArray>& names) {
    const int n = names ? names->Size() : 0;
    std::printf("%s (%d):", title, n);
    for (int i = 0; i < n && i < 12; ++i)
        std::printf(" %s", names->Get(i).c_str());
    std::printf("%s\n", n > 12 ? " ..." : "");
}

} // namespace

void AddDemoCommand(CLI::App& app, DemoOptions& o, int& exitCode) {
    auto* demo = app.add_subcommand("demo", "Open the bundled example design and query it");
    demo->add_option("--examples", o.exampleFolder, "Folder holding demo.json and demo.ucf");
    demo->callback([&] { exitCode = RunDemo(o); });
}

int RunDemo(const DemoOptions& o) {
    Session session(o.verbose);
    if (!session.Start())
        return 1;
    std::printf("engine factory is live\n");
    PrintFamilies(session);
    const std::string folder =
        o.exampleFolder.empty() ? std::string(VORPAL_EXAMPLES_DIR) + "/demo" : o.exampleFolder;
    auto engine = session.Open(folder + "/demo.json", {folder + "/demo.ucf"});
    if (!engine) {
        ReportOpenFailure(session, folder + "/demo.json");
        return 1;
    }
    session.FlushDiagnostics();
    std::printf("opened %s/demo.json with demo.ucf\n", folder.c_str());
    PrintList("nets", engine->GetNetNames("", "", ""));
    PrintList("flip-flops", engine->GetBlockNames("FF", "", ""));
    PrintList("pads", engine->GetNetNames("PAD", "", ""));
    std::printf("PERIOD of clk: %s\n", ConstraintText(engine->GetGlobalPeriod("clk")).c_str());
    std::printf("OFFSET IN on clk: %s\n", ConstraintText(engine->GetGlobalOffsetIn("clk")).c_str());
    session.Manager()->CloseEngine(engine, false);
    return 0;
}

} // namespace Vorpal
