// Each stored input of inputs/<target>/ goes through the check of fuzz_<target> again; a
// folder that names no target is an error, so an input cannot be stored where it never runs.
#include "FuzzChecks.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using VorT::ReadFile;

// Returns the regular files in the target's folder, skipping names that begin with a dot, sorted
// so failures come in a stable order; if the folder is missing the list is empty, so a target with
// no stored inputs passes.
std::vector<fs::path> Inputs(const std::string& target) {
    std::vector<fs::path> inputs;
    const fs::path folder = fs::path(VORPAL_FUZZ_INPUTS) / target;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class FuzzRegressionTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzRegressionTest, EveryStoredInputKeepsTheTargetsProperties) {
    const VorF::Target* target = VorF::FindTarget(GetParam());
    // Stops the test if the parameter names no registered target.
    ASSERT_NE(target, nullptr);
    for (const fs::path& input : Inputs(target->name))
        EXPECT_EQ(target->check(ReadFile(input)), "") << "input " << input.string();
}

std::vector<const char*> TargetNames() {
    std::vector<const char*> names;
    for (const VorF::Target& target : VorF::Targets())
        names.push_back(target.name);
    return names;
}

// Each target becomes its own test case, named by the lambda after the target, so target names
// must be valid test names.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// Only folders are checked; loose files at the top level of the inputs folder are ignored.
TEST(FuzzRegressionFolders, EveryFolderNamesAFuzzTarget) {
    for (const auto& entry : fs::directory_iterator(VORPAL_FUZZ_INPUTS)) {
        if (entry.is_directory()) {
            EXPECT_NE(VorF::FindTarget(entry.path().filename().string()), nullptr)
                << "folder " << entry.path().string();
        }
    }
}

} // namespace
