// The entry of every fuzzer: the target named at build time judges each input, and a broken
// property stops the run as a finding, with the reason on standard error.
#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const VorF::Target* target = VorF::FindTarget(VORPAL_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target named \"%s\"\n", VORPAL_FUZZ_TARGET);
        std::abort();
    }
    const std::string broken =
        target->check(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_%s: %s\n", target->name, broken.c_str());
        std::abort();
    }
    return 0;
}
