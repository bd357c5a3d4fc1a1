// A generated design through the registry as a front end reaches it, each operation beside
// the plain work that bounds it: opening against a bare JSON parse and a scan for ';', saving
// against a plain write of the same bytes, name lists against a copy of the same names, and
// lookups against one pass over the constraints collection at two constraint counts.
//
// The files come from bench_generate: VORPAL_BENCH_DESIGN is the prefix of the large design,
// VORPAL_BENCH_LOOKUP_1 and VORPAL_BENCH_LOOKUP_4 the prefixes of one netlist with N and 4N
// constraints statements.
#include "CitP/Factory.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/IEngineManager.h"
#include "VorI/Engine/IExtendable.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/IModelManipulator.h"
#include "VorI/Engine/Identifiers.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

Ref<IEngineManager> Manager() {
    static Ref<IEngineManager> manager =
        VorB::EngineFactory() ? VorB::EngineFactory()->GetEngineManager() : nullptr;
    return manager;
}

std::string Prefix(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A scratch folder removed at exit; it holds nothing of the engine's.
struct Scratch {
    fs::path folder;
    ~Scratch() {
        std::error_code ignored;
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }
};

// The large design, opened once on a scratch copy of its constraints file so that the save
// benchmark never writes over the generated one. Never freed: its engine must not be
// released after the library is gone.
struct Design {
    std::string netlist;
    std::string constraints;
    fs::path scratch;
    std::string scratchConstraints;
    Ref<IEngine> engine;
    std::string problem;
};

Design& Files() {
    static Design* design = [] {
        auto* d = new Design;
        const std::string prefix = Prefix("VORPAL_BENCH_DESIGN");
        if (prefix.empty()) {
            d->problem = "VORPAL_BENCH_DESIGN names no design";
            return d;
        }
        d->netlist = prefix + ".json";
        d->constraints = prefix + ".ucf";
        if (!fs::exists(d->netlist) || !fs::exists(d->constraints))
            d->problem = "no " + d->netlist + " or " + d->constraints;
        return d;
    }();
    return *design;
}

Design& OpenDesign() {
    static Scratch scratch;
    static Design& design = []() -> Design& {
        Design& d = Files();
        if (!d.problem.empty())
            return d;
        std::string pattern = (fs::temp_directory_path() / "vorpal-design-bench-XXXXXX").string();
        if (!mkdtemp(&pattern[0])) {
            d.problem = "cannot make a scratch folder";
            return d;
        }
        d.scratch = scratch.folder = pattern;
        d.scratchConstraints = (d.scratch / "design.ucf").string();
        fs::copy_file(d.constraints, d.scratchConstraints);
        d.engine = Manager()->OpenEngine((d.netlist + "|" + d.scratchConstraints).c_str());
        if (!d.engine)
            d.problem = "the design does not open";
        return d;
    }();
    return design;
}

bool Ready(benchmark::State& state, const Design& design) {
    if (design.problem.empty())
        return true;
    state.SkipWithError(design.problem.c_str());
    return false;
}

// Runs first: the shared engine is registered under the netlist's name, and opening that
// name again would hand it back instead of reading the files.
void BM_OpenDesign(benchmark::State& state) {
    const Design& files = Files();
    if (!Ready(state, files))
        return;
    if (Manager()->GetEngine(files.netlist.c_str())) {
        state.SkipWithError("the design is open already");
        return;
    }
    const std::string argument = files.netlist + "|" + files.constraints;
    for (auto _ : state) {
        auto engine = Manager()->OpenEngine(argument.c_str());
        state.PauseTiming();
        if (!engine) {
            state.SkipWithError("the design does not open");
            break;
        }
        Manager()->CloseEngine(engine, false);
        engine = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least an open must do: parse the netlist's JSON and find every statement's end.
void BM_ParseAndScan(benchmark::State& state) {
    const Design& files = Files();
    if (!Ready(state, files))
        return;
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.load(files.netlist).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("the netlist does not parse");
            break;
        }
        const std::string text = ReadFile(files.constraints);
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), ';'));
    }
}
BENCHMARK(BM_ParseAndScan)->Unit(benchmark::kMillisecond)->UseRealTime();

Ref<IModelManipulator> ManipulatorOf(const Ref<IEngine>& engine) {
    auto* extendable = static_cast<IExtendable*>(engine->GetInterface(IExtendable::IID));
    if (!extendable)
        return {};
    return Ref<IModelManipulator>(
        Ref<CitI::IInterface>(extendable->GetHelper(IModelManipulator::IID)));
}

// Each round disables every hundredth constraint, or enables them again, and saves.
void BM_SaveEdited(benchmark::State& state) {
    Design& design = OpenDesign();
    if (!Ready(state, design))
        return;
    auto manipulator = ManipulatorOf(design.engine);
    auto all = design.engine->GetAllConstraints(nullptr, true);
    if (!manipulator || !all || all->Size() < 100) {
        state.SkipWithError("no manipulator or too few constraints");
        return;
    }
    bool enable = false;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < all->Size(); i += 100)
            manipulator->EnableConstraint(all->Get(i), enable);
        enable = !enable;
        state.ResumeTiming();
        if (Manager()->SaveEngine(Ref<CitI::IInterface>(design.engine)) != 1) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * fs::file_size(design.scratchConstraints)));
}
BENCHMARK(BM_SaveEdited)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bytes the save wrote, written plainly; synced is the like-for-like floor of a save
// that syncs before it renames.
void PlainWrite(benchmark::State& state, bool sync) {
    Design& design = OpenDesign();
    if (!Ready(state, design))
        return;
    const std::string text = ReadFile(design.scratchConstraints);
    const std::string path = (design.scratch / "plain.ucf").string();
    for (auto _ : state)
        if (!VorB::WritePlain(path, text, sync)) {
            state.SkipWithError("the plain write failed");
            break;
        }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PlainWriteSaved(benchmark::State& state) {
    PlainWrite(state, false);
}
BENCHMARK(BM_PlainWriteSaved)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainWriteSavedSynced(benchmark::State& state) {
    PlainWrite(state, true);
}
BENCHMARK(BM_PlainWriteSavedSynced)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three name queries, each with the copy of the same names that bounds it.
Ref<IStringArray> NetNames(IEngine& engine) {
    return engine.GetNetNames("", "", "");
}

Ref<IStringArray> LutNames(IEngine& engine) {
    auto values = VorB::EngineFactory()->CreateStringArray();
    values->Add("$lut");
    return engine.GetBlockNamesWithProperty("", "", "", "CELL_TYPE",
                                            Ref<const IStringArray>(values));
}

Ref<IStringArray> FlipFlops(IEngine& engine) {
    return engine.FindBlocks(2, "FF", "", 0, "");
}

using Query = Ref<IStringArray> (*)(IEngine&);

void NameQuery(benchmark::State& state, Query query) {
    Design& design = OpenDesign();
    if (!Ready(state, design))
        return;
    int size = 0;
    for (auto _ : state) {
        auto names = query(*design.engine);
        size = names ? names->Size() : 0;
        benchmark::DoNotOptimize(size);
    }
    state.counters["names"] = size;
}

void NameCopy(benchmark::State& state, Query query) {
    Design& design = OpenDesign();
    if (!Ready(state, design))
        return;
    std::vector<std::string> names;
    if (auto array = query(*design.engine))
        for (int i = 0; i < array->Size(); ++i)
            names.push_back(array->Get(i).str());
    for (auto _ : state) {
        std::vector<std::string> copy;
        for (const auto& name : names)
            copy.push_back(name);
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["names"] = static_cast<double>(names.size());
}

BENCHMARK_CAPTURE(NameQuery, GetNetNames, NetNames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameCopy, GetNetNames, NetNames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameQuery, GetBlockNamesWithProperty, LutNames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameCopy, GetBlockNamesWithProperty, LutNames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameQuery, FindBlocks, FlipFlops)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameCopy, FindBlocks, FlipFlops)->Unit(benchmark::kMillisecond);

// The lookup designs, argument 1 or 4 for the smaller and the four times larger.
Ref<IEngine> LookupDesign(benchmark::State& state) {
    // Kept to the end, like the large design.
    static auto* designs = new Ref<IEngine>[5];
    const auto scale = static_cast<std::size_t>(state.range(0));
    if (!designs[scale]) {
        const std::string prefix =
            Prefix(scale == 1 ? "VORPAL_BENCH_LOOKUP_1" : "VORPAL_BENCH_LOOKUP_4");
        if (!prefix.empty())
            designs[scale] = Manager()->OpenEngine((prefix + ".json|" + prefix + ".ucf").c_str());
    }
    if (!designs[scale])
        state.SkipWithError("VORPAL_BENCH_LOOKUP_1 or _4 names no design that opens");
    return designs[scale];
}

// What every lookup does at least once: take the collection and visit each constraint.
void BM_CollectionPass(benchmark::State& state) {
    auto engine = LookupDesign(state);
    if (!engine)
        return;
    int size = 0;
    for (auto _ : state) {
        auto all = engine->GetAllConstraints(nullptr, false);
        size = all->Size();
        for (int i = 0; i < size; ++i)
            benchmark::DoNotOptimize(all->Get(i));
    }
    state.counters["constraints"] = size;
}

void BM_GetGlobalPeriod(benchmark::State& state) {
    auto engine = LookupDesign(state);
    if (!engine)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->GetGlobalPeriod("clk1"));
}

void BM_GetTNM(benchmark::State& state) {
    auto engine = LookupDesign(state);
    if (!engine)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->GetTNM("u_core1/u_stage2/r0"));
}

void BM_GetGlobalOffsetIn(benchmark::State& state) {
    auto engine = LookupDesign(state);
    if (!engine)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->GetGlobalOffsetIn("clk2"));
}

void BM_GetConstraint(benchmark::State& state) {
    auto engine = LookupDesign(state);
    if (!engine)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine->GetConstraint("INST \"u_core0/u_sync/s0\" ASYNC_REG = TRUE;"));
}

BENCHMARK(BM_CollectionPass)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetGlobalPeriod)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetTNM)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetGlobalOffsetIn)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetConstraint)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
