// The string array against the standard containers it stands in for: keep-sorted adds
// against a multiset, and plain adds then reads against a vector.
#include "VorI/Engine/IFactory.h"
#include "frame/OwnFactory.h"

#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using VorI::Engine::IStringComparator;
using VorI::Engine::StringBase;

// Net-like names in random order, the same sequence on every run.
const std::vector<std::string>& Names(std::size_t count) {
    // The list is rebuilt only when a different count is asked for. The sorted benchmarks ask for
    // 100000 names and the plain ones for 1000000, so moving between them regenerates it, but
    // every timed loop reuses the vector already built.
    static std::vector<std::string> names;
    if (names.size() != count) {
        // A fixed seed gives the same sequence on every run, so the string array and its standard
        // counterpart of the same count insert the same names in the same order.
        std::mt19937 random(20261207);
        // Each name takes two draws from 0..99999, so duplicates can occur; the multiset keeps
        // each one.
        std::uniform_int_distribution<int> part(0, 99999);
        names.clear();
        names.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            names.push_back("u" + std::to_string(part(random)) + "/net" +
                            std::to_string(part(random)));
    }
    return names;
}

// Texts mirrors Names as engine strings, built outside the timed loops so that conversion from
// std::string is not timed. It calls Names with the same count, so the two caches change together.
const std::vector<StringBase>& Texts(std::size_t count) {
    static std::vector<StringBase> texts;
    // Comparing sizes is enough: the contents always come from Names(count), which is
    // deterministic for a given count.
    if (texts.size() != count) {
        texts.clear();
        for (const auto& name : Names(count))
            texts.emplace_back(name);
    }
    return texts;
}

constexpr std::size_t kSortedCount = 100000;
constexpr std::size_t kPlainCount = 1000000;

// Each iteration builds a fresh array with the NATURAL comparator and the third argument true, so
// every one of the 100000 keep-sorted adds is timed from an empty array.
void BM_KeepSortedAdd_StringArray(benchmark::State& state) {
    auto factory = VorC::Engine::GetOwnFactory();
    const auto& texts = Texts(kSortedCount);
    for (auto _ : state) {
        auto array = factory->CreateStringArray(
            "", factory->CreateStringComparator(IStringComparator::NATURAL), true);
        for (const auto& text : texts)
            array->Add(text);
        // Reading element 0 keeps the built array from being optimised away.
        benchmark::DoNotOptimize(array->Get(0));
    }
}
BENCHMARK(BM_KeepSortedAdd_StringArray)->Unit(benchmark::kMillisecond);

// The counterpart inserts the same 100000 names into a multiset ordered by plain string
// comparison, not the natural comparator.
void BM_KeepSortedAdd_Multiset(benchmark::State& state) {
    const auto& names = Names(kSortedCount);
    for (auto _ : state) {
        std::multiset<std::string> set;
        for (const auto& name : names)
            set.insert(name);
        benchmark::DoNotOptimize(*set.begin());
    }
}
BENCHMARK(BM_KeepSortedAdd_Multiset)->Unit(benchmark::kMillisecond);

// A default array with no comparator: 1000000 plain appends, then every element read back by
// index.
void BM_AddThenGet_StringArray(benchmark::State& state) {
    auto factory = VorC::Engine::GetOwnFactory();
    const auto& texts = Texts(kPlainCount);
    for (auto _ : state) {
        auto array = factory->CreateStringArray();
        for (const auto& text : texts)
            array->Add(text);
        const int size = array->Size();
        for (int i = 0; i < size; ++i)
            benchmark::DoNotOptimize(array->Get(i));
    }
}
BENCHMARK(BM_AddThenGet_StringArray)->Unit(benchmark::kMillisecond);

void BM_AddThenGet_Vector(benchmark::State& state) {
    const auto& names = Names(kPlainCount);
    for (auto _ : state) {
        std::vector<std::string> vector;
        for (const auto& name : names)
            vector.push_back(name);
        const std::size_t size = vector.size();
        for (std::size_t i = 0; i < size; ++i) {
            // Copying each element into its own string makes each read build a string, not just
            // reach one in place.
            std::string copy = vector[i];
            benchmark::DoNotOptimize(copy);
        }
    }
}
BENCHMARK(BM_AddThenGet_Vector)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
