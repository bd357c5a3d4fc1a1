// A large user constraints file of the kind a big board design carries: mostly pin
// placements, then groups, clock periods, offsets, paths and memory contents, with comments.
#pragma once
#include <cstddef>
#include <string>

// The same text for the same count on every run and every machine.
std::string GenerateUcfText(std::size_t statementCount);
