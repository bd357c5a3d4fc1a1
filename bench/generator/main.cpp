// bench_generate: writes a benchmark design, PREFIX.json and PREFIX.ucf.
#include "DesignGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_generate --cells N --statements M [--seed S] --out PREFIX\n");
    return 2;
}

// Accepts only a whole decimal string: an empty text fails, and so does any byte left after the
// digits, e.g. "12k" stops at 'k'.
bool ReadCount(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

} // namespace

int main(int argc, char** argv) {
    BenchDesign::DesignSize size;
    std::string prefix;
    // Arguments are read in option/value pairs; the bound i + 1 < argc stops before a last
    // argument that has no value after it.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::uint64_t value = 0;
        const char* option = argv[i];
        if (std::strcmp(option, "--out") == 0) {
            prefix = argv[i + 1];
            continue;
        }
        // Every option except --out must carry a number, and the number is checked before the
        // option name itself is looked at.
        if (!ReadCount(argv[i + 1], value))
            return Usage();
        // A seed keeps only its low 32 bits.
        if (std::strcmp(option, "--cells") == 0)
            size.cells = value;
        else if (std::strcmp(option, "--statements") == 0)
            size.statements = value;
        else if (std::strcmp(option, "--seed") == 0)
            size.seed = static_cast<std::uint32_t>(value);
        else
            return Usage();
    }
    // An even argc means an odd count of arguments after the program name, so one was left without
    // a value and skipped by the loop; e.g. argc 4 is three arguments.
    if (prefix.empty() || argc % 2 == 0)
        return Usage();
    BenchDesign::DesignFiles written;
    std::string error;
    if (!BenchDesign::WriteDesign(size, prefix, written, error)) {
        std::fprintf(stderr, "bench_generate: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s.json: %llu cells, %llu bytes; %s.ucf: %llu statements, %llu bytes\n",
                prefix.c_str(), static_cast<unsigned long long>(written.cells),
                static_cast<unsigned long long>(written.netlistBytes), prefix.c_str(),
                static_cast<unsigned long long>(written.statements),
                static_cast<unsigned long long>(written.constraintsBytes));
    return 0;
}
