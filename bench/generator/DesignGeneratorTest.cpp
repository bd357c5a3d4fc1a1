// The generated designs open cleanly through the engine: the asked-for number of leaf
// cells, every constraints name found in the netlist, and the same bytes for the same seed.
#include "DesignGenerator.h"

#include "CitP/Factory.h"
#include "EceI/IExpandedConstraintsEngine.h"
#include "Port/MsgMan.h"
#include "VorI/Engine/IEngineManager.h"
#include "VorI/Engine/IFactory.h"
#include "VorI/Engine/Identifiers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace VorI::Engine;
template <class T> using Ref = CommonI::RefCountPtr<T>;

// Returns an empty string when the file cannot be opened, so a missing file shows up as a mismatch
// in the comparisons rather than as an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DesignGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs the tests of this file side by side.
        folder_ = fs::temp_directory_path() / ("vorpal-generator-test-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // EXPECT rather than ASSERT lets the test go on after a failed write; the prefix is returned
    // either way, and reads of its files then give empty strings.
    std::string Write(const BenchDesign::DesignSize& size, const std::string& name) {
        const std::string prefix = (folder_ / name).string();
        BenchDesign::DesignFiles written;
        std::string error;
        EXPECT_TRUE(BenchDesign::WriteDesign(size, prefix, written, error)) << error;
        return prefix;
    }

    // Loads the engine library before asking for the factory; gives null when the factory cannot
    // be created, which the caller asserts against.
    static Ref<IEngineManager> Manager() {
        CitP::Factory::LoadLibraryFactory(ENGINE_LIBRARY_NAME);
        Ref<IFactory> factory(CitP::Factory::CreateInstanceRef(CLSID_EngineLibrary));
        return factory ? factory->GetEngineManager() : nullptr;
    }

    fs::path folder_;
};

// -1 for a null list keeps it apart from an empty one, so the subtraction and the greater-than
// checks fail instead of passing on zero.
int Size(const Ref<IStringArray>& names) {
    return names ? names->Size() : -1;
}

TEST_F(DesignGeneratorTest, DesignsOpenWithEveryNameFoundAndTheCellsAskedFor) {
    struct Row {
        std::uint64_t cells;
        std::uint64_t statements;
        std::uint32_t seed;
    };
    // Each row is written under its own prefix, built from its cell count ("d100", "d2500",
    // "d30000"), so no row overwrites another's files.
    const Row rows[] = {{100, 40, 1}, {2500, 1200, 7}, {30000, 6000, 3}};
    auto manager = Manager();
    ASSERT_TRUE(manager);
    for (const Row& row : rows) {
        const std::string label =
            std::to_string(row.cells) + " cells, seed " + std::to_string(row.seed);
        const std::string prefix =
            Write({row.cells, row.statements, row.seed}, "d" + std::to_string(row.cells));
        const std::string text = ReadFile(prefix + ".ucf");
        // No ';' stands in a comment or a name, so each one ends a statement.
        EXPECT_EQ(std::count(text.begin(), text.end(), ';'), static_cast<long>(row.statements))
            << label;

        std::vector<std::string> messages;
        // The sink keeps everything the engine reports while opening; the lambda holds the local
        // vector by reference.
        auto previous =
            Port_MsgManData::SetSink([&](const Port_Message& m) { messages.push_back(m.text); });
        // The netlist and constraints paths travel to the engine as one string, joined by '|'.
        auto engine = manager->OpenEngine((prefix + ".json|" + prefix + ".ucf").c_str());
        // Restoring the old sink before the ASSERT means an early return cannot leave the sink
        // writing into a vector that is gone.
        Port_MsgManData::SetSink(previous);
        ASSERT_TRUE(engine) << label;
        EXPECT_TRUE(messages.empty()) << label << ": " << messages.front();
        // Every constraint is right: the check finds nothing to say either.
        const auto ece = engine->GetExpandedConstraintsEngine();
        auto* constraints = ece ? static_cast<EceI::IExpandedConstraintsEngine*>(
                                      ece->GetInterface(EceI::IExpandedConstraintsEngine::IID))
                                : nullptr;
        ASSERT_TRUE(constraints) << label;
        const auto found = constraints->CheckConstraints({});
        EXPECT_TRUE(found.empty())
            << label << ": " << found.front().file << ":" << found.front().line << ": "
            << found.front().message << " [" << found.front().code << "]";

        const int blocks = Size(engine->GetBlockNames("", "", ""));
        const int macros = Size(engine->GetBlockNames("MACRO", "", ""));
        const int pads = Size(engine->GetBlockNames("PAD", "", ""));
        // Leaf cells are all blocks less MACRO and PAD blocks: for the first row, blocks minus
        // macros minus pads must come to 100.
        EXPECT_EQ(blocks - macros - pads, static_cast<int>(row.cells)) << label;
        EXPECT_GT(Size(engine->GetBlockNames("FF", "", "")), 0) << label;
        EXPECT_GT(Size(engine->GetNetNames("CLOCK", "", "")), 0) << label;
        // Only the two larger rows must contain RAM blocks; the 100-cell design is not checked for
        // them.
        if (row.cells >= 2500) {
            EXPECT_GT(Size(engine->GetBlockNames("RAM", "", "")), 0) << label;
        }
        // Each row's engine is closed before the next row opens its own.
        manager->CloseEngine(engine, false);
    }
}

TEST_F(DesignGeneratorTest, TheSameSeedGivesTheSameBytesAndAnotherSeedOthers) {
    const std::string first = Write({5000, 1000, 11}, "first");
    const std::string again = Write({5000, 1000, 11}, "again");
    const std::string other = Write({5000, 1000, 12}, "other");
    for (const char* extension : {".json", ".ucf"}) {
        EXPECT_EQ(ReadFile(first + extension), ReadFile(again + extension)) << extension;
        EXPECT_NE(ReadFile(first + extension), ReadFile(other + extension)) << extension;
    }
    // The constraints are drawn after the netlist: more statements leave the netlist as it was.
    const std::string more = Write({5000, 4000, 11}, "more");
    // With the same seed and cell count but 4000 statements instead of 1000, the netlist bytes
    // must not move.
    EXPECT_EQ(ReadFile(first + ".json"), ReadFile(more + ".json"));
}

// At 99 cells the generator must return false and fill in a reason.
TEST_F(DesignGeneratorTest, TooSmallADesignIsRefused) {
    BenchDesign::DesignFiles written;
    std::string error;
    EXPECT_FALSE(
        BenchDesign::WriteDesign({99, 10, 1}, (folder_ / "tiny").string(), written, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
