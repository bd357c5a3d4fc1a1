// Reading and unchanged writing of a large constraints file against the plain passes over
// the same bytes that bound them: a scan for ';' and a buffered file write.
#include "UcfSampleText.h"

#include "Ucf/Ucf_Document.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStatementCount = 200000;

// The generated file and a scratch folder, made once and removed at exit.
struct Corpus {
    fs::path folder;
    std::string path;
    std::string text;
    std::string problem; // why the benchmarks cannot run; empty when they can

    ~Corpus() {
        std::error_code ignored;
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }
    std::string Scratch(const char* name) const { return (folder / name).string(); }
};

// The generated text must read without a single diagnostic, or the timings would measure
// statements kept verbatim instead of parsed.
std::string Check(const std::string& path) {
    std::vector<Ucf_Diagnostic> diagnostics;
    const auto document = Ucf_Document::Read(path, diagnostics);
    if (!diagnostics.empty())
        return std::to_string(diagnostics.size()) +
               " diagnostics, the first: " + diagnostics.front().Format();
    return document ? "" : "the generated file does not read";
}

const Corpus& GetCorpus() {
    static Corpus corpus = [] {
        Corpus c;
        std::string pattern = (fs::temp_directory_path() / "vorpal-ucf-bench-XXXXXX").string();
        if (!mkdtemp(&pattern[0])) {
            c.problem = "cannot make a scratch folder";
            return c;
        }
        c.folder = pattern;
        c.path = c.Scratch("large.ucf");
        c.text = GenerateUcfText(kStatementCount);
        std::ofstream(c.path, std::ios::binary) << c.text;
        c.problem = Check(c.path);
        return c;
    }();
    return corpus;
}

bool Ready(benchmark::State& state, const Corpus& corpus) {
    if (corpus.problem.empty())
        return true;
    state.SkipWithError(corpus.problem.c_str());
    return false;
}

// Rates are taken over wall time (UseRealTime): a write's wait for the disk is its cost.
void Processed(benchmark::State& state, const Corpus& corpus) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.text.size()));
}

void BM_PlainScan(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    if (!Ready(state, corpus))
        return;
    for (auto _ : state) {
        auto count = std::count(corpus.text.begin(), corpus.text.end(), ';');
        benchmark::DoNotOptimize(count);
    }
    Processed(state, corpus);
}
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Read(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    if (!Ready(state, corpus))
        return;
    for (auto _ : state) {
        std::vector<Ucf_Diagnostic> diagnostics;
        auto document = Ucf_Document::Read(corpus.path, diagnostics);
        if (!document) {
            state.SkipWithError("the file did not read");
            break;
        }
        // Freeing the document is not part of reading it.
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    Processed(state, corpus);
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void PlainWrite(benchmark::State& state, bool sync) {
    const Corpus& corpus = GetCorpus();
    if (!Ready(state, corpus))
        return;
    const std::string path = corpus.Scratch("plain.ucf");
    for (auto _ : state)
        if (!VorB::WritePlain(path, corpus.text, sync)) {
            state.SkipWithError("the plain write failed");
            break;
        }
    Processed(state, corpus);
}

void BM_PlainWrite(benchmark::State& state) {
    PlainWrite(state, false);
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save also syncs the new file before renaming it, so this is its like-for-like floor.
void BM_PlainWriteSynced(benchmark::State& state) {
    PlainWrite(state, true);
}
BENCHMARK(BM_PlainWriteSynced)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteUnchanged(benchmark::State& state) {
    const Corpus& corpus = GetCorpus();
    if (!Ready(state, corpus))
        return;
    std::vector<Ucf_Diagnostic> diagnostics;
    auto document = Ucf_Document::Read(corpus.path, diagnostics);
    if (!document) {
        state.SkipWithError("the file did not read");
        return;
    }
    const std::string path = corpus.Scratch("saved.ucf");
    std::string error;
    for (auto _ : state)
        if (!document->SaveAs(path, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    Processed(state, corpus);
}
BENCHMARK(BM_WriteUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
