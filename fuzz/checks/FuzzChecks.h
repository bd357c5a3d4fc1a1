// The body of each fuzz target, shared by the fuzzers and the regression test so that a
// stored input is judged by exactly the logic that found it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace VorF {

// Empty when the input keeps every property the target checks, else what broke.
using Check = std::string (*)(std::string_view input);

struct Target {
    const char* name; // fuzz_<name> and the folder of its stored inputs
    Check check;
};

std::string CheckUcf(std::string_view input);
std::string CheckNetlist(std::string_view input);
std::string CheckProject(std::string_view input);
std::string CheckDesignArgument(std::string_view input);
std::string CheckExecute(std::string_view input);
std::string CheckStrings(std::string_view input);

const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

} // namespace VorF
