// The engine's lookups as the design grows, and its net-name list against a plain copy of the
// same names, through the registry as a front end reaches them.
#include "CitP/Factory.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/IEngineManager.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

Ref<IEngineManager> Manager() {
    // The constraints name nets the benchmark's netlist does not have: no warnings.
    static Ref<IEngineManager> manager =
        VorB::EngineFactory() ? VorB::EngineFactory()->GetEngineManager() : nullptr;
    return manager;
}

std::string TempPath(const std::string& name) {
    return "/tmp/vorpal-bench-" + name;
}

// A constraints file with one net TNM and one PERIOD per clock.
Ref<IEngine> DesignWithClocks(int clocks) {
    static std::map<int, Ref<IEngine>> designs;
    auto& design = designs[clocks];
    if (design)
        return design;
    const std::string path = TempPath("clocks-" + std::to_string(clocks) + ".ucf");
    std::ofstream out(path);
    for (int i = 0; i < clocks; ++i)
        out << "NET \"clk" << i << "\" TNM_NET = \"grp" << i << "\";\nTIMESPEC \"TS_" << i
            << "\" = PERIOD \"grp" << i << "\" 10 ns HIGH 50%;\n";
    out.close();
    const std::string netlist = TempPath("clocks-" + std::to_string(clocks));
    std::ofstream(netlist + ".json") << "{\"modules\": {\"top\": {}}}\n";
    design = Manager()->OpenEngine((netlist + "|" + path).c_str());
    return design;
}

// The first lookup after opening passes over the constraints and the second builds the
// index; the loops measure the lookups after them, as a front end repeats them. How long
// those two take depends on the run's length, which would make short runs meaningless.
template <class Lookup> void WarmUp(Lookup lookup) {
    lookup();
    lookup();
}

void BM_GetGlobalPeriod(benchmark::State& state) {
    auto engine = DesignWithClocks(static_cast<int>(state.range(0)));
    const std::string clock = "clk" + std::to_string(state.range(0) / 2);
    WarmUp([&] { return engine->GetGlobalPeriod(clock.c_str()); });
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->GetGlobalPeriod(clock.c_str()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GetGlobalPeriod)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_GetTNM(benchmark::State& state) {
    auto engine = DesignWithClocks(static_cast<int>(state.range(0)));
    const std::string clock = "clk" + std::to_string(state.range(0) / 2);
    WarmUp([&] { return engine->GetTNM(clock.c_str()); });
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->GetTNM(clock.c_str()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GetTNM)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

constexpr int kNets = 1000000;

std::vector<std::string> NetNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kNets; ++i)
        names.push_back("u" + std::to_string(i % 100) + "/n" + std::to_string(i));
    return names;
}

// A netlist of one module holding kNets one-bit nets.
Ref<IEngine> DesignWithNets() {
    static Ref<IEngine> design = [] {
        const std::string path = TempPath("nets.json");
        std::ofstream out(path);
        out << "{\"modules\": {\"top\": {\"attributes\": {\"top\": 1}, \"netnames\": {";
        const auto names = NetNames();
        for (int i = 0; i < kNets; ++i)
            out << (i ? ",\n" : "\n") << "\"" << names[i] << "\": {\"hide_name\": 0, \"bits\": ["
                << i + 2 << "]}";
        out << "}}}}\n";
        out.close();
        return Manager()->OpenEngine(path.c_str());
    }();
    return design;
}

void BM_GetNetNames(benchmark::State& state) {
    auto engine = DesignWithNets();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->GetNetNames("", "", "")->Size());
}
BENCHMARK(BM_GetNetNames)->Unit(benchmark::kMillisecond);

void BM_CopyNamesLoop(benchmark::State& state) {
    const auto names = NetNames();
    for (auto _ : state) {
        std::vector<std::string> copy;
        for (const auto& n : names)
            copy.push_back(n);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyNamesLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
