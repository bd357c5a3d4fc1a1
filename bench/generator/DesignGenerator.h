// Synthetic designs for the benchmarks: a netlist in the shape the open synthesis tool's
// write_json gives, and a constraints file whose names all exist in it.
#pragma once
#include <cstdint>
#include <string>

namespace BenchDesign {

struct DesignSize {
    std::uint64_t cells = 20000;     // leaf cells of the expanded design
    std::uint64_t statements = 4000; // constraints statements, comments not counted
    std::uint32_t seed = 1;
};

struct DesignFiles {
    std::uint64_t cells = 0;
    std::uint64_t statements = 0;
    std::uint64_t netlistBytes = 0;
    std::uint64_t constraintsBytes = 0;
};

// Writes PREFIX.json and PREFIX.ucf; the same size and seed give the same bytes everywhere.
// False, with the reason in error, when a file cannot be written.
bool WriteDesign(const DesignSize& size, const std::string& prefix, DesignFiles& written,
                 std::string& error);

} // namespace BenchDesign
