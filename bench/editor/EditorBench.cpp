// The answers of the editor's API after the open, over loopback as the pages ask for them, on
// the design VORPAL_BENCH_DESIGN names (the prefix of bench_generate's .json and .ucf). Each
// answer is timed one request at a time; p95_ms is the 95th percentile of them.
#include "EditorServer.h"

#include "Port/MsgMan.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The design opened once, on a scratch copy of its constraints file, and served until the
// program ends. Never freed: its engine must not be released after the library is gone.
struct Served {
    Vorpal::EditorDesign* design = nullptr;
    Vorpal::EditorServer* server = nullptr;
    std::string problem;
};

Served& Serve() {
    static Served served = [] {
        Served s;
        const char* prefix = std::getenv("VORPAL_BENCH_DESIGN");
        if (!prefix || !fs::exists(std::string(prefix) + ".json")) {
            s.problem = "VORPAL_BENCH_DESIGN names no design";
            return s;
        }
        const fs::path scratch = fs::temp_directory_path() / "vorpal-editor-bench.ucf";
        fs::copy_file(std::string(prefix) + ".ucf", scratch, fs::copy_options::overwrite_existing);
        s.design = new Vorpal::EditorDesign(
            {std::string(prefix) + ".json", {scratch.string()}, "", false});
        std::vector<Vorpal::Diagnostic> problems;
        std::string error;
        s.server = new Vorpal::EditorServer(*s.design);
        if (!s.design->Open(problems) || !s.server->Bind(0, error)) {
            s.problem = "the design could not be served " + error;
            return s;
        }
        std::thread([server = s.server] { server->Run(); }).detach();
        return s;
    }();
    return served;
}

// before: run ahead of each timed request, untimed (an edit, so that no answer is kept).
void Answer(
    benchmark::State& state, const std::string& path,
    const std::function<void(httplib::Client&, const httplib::Headers&, int)>& before = {}) {
    Served& s = Serve();
    if (!s.problem.empty()) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    httplib::Client client("127.0.0.1", s.server->Port());
    client.set_read_timeout(60);
    const httplib::Headers token{{"X-Vorpal-Token", s.server->Token()}};
    // The first answer may fill the engine's caches; the pages ask again and again.
    auto first = client.Get(path.c_str(), token);
    if (!first || first->status != 200) {
        state.SkipWithError(("no answer to " + path).c_str());
        return;
    }
    std::vector<double> times;
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (before) {
            state.PauseTiming();
            before(client, token, int(times.size()));
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        auto res = client.Get(path.c_str(), token);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (!res || res->status != 200) {
            state.SkipWithError(("no answer to " + path).c_str());
            return;
        }
        bytes = res->body.size();
        times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    state.counters["answer_bytes"] = double(bytes);
}

void BM_ApiPins(benchmark::State& state) {
    Answer(state, "/api/pins");
}
void BM_ApiProblems(benchmark::State& state) {
    Answer(state, "/api/problems");
}
// The check after each edit: the answer the page waits for once a value is changed.
void BM_ApiProblemsAfterEdit(benchmark::State& state) {
    Answer(state, "/api/problems",
           [](httplib::Client& client, const httplib::Headers& token, int n) {
               const std::string value = n % 2 ? "10" : "8";
               client.Post("/api/edit", token,
                           "{\"line\": \"period group=clk0_grp name=TS_clk0 value=" + value + "\"}",
                           "application/json");
           });
}
void BM_ApiNetSearch(benchmark::State& state) {
    Answer(state, "/api/nets?pattern=u_core1/u_stage1*&limit=200");
}
void BM_ApiMatches(benchmark::State& state) {
    Answer(state, "/api/matches?kind=net&pattern=u_core1/u_stage1/*");
}

BENCHMARK(BM_ApiPins)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApiProblems)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApiProblemsAfterEdit)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApiNetSearch)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ApiMatches)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Benchmarks time the work, not the printing of warnings.
    Port_MsgManData::SetSink([](const Port_Message&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
