// The splitter on texts whose pieces it must find exactly, and on texts it must leave to a
// whole reading; each text is fed whole and one byte per read, across every block boundary.
#include "ModuleSplitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using NetFlat::ModuleSplitter;

// The modules, one per line, then "frame: " and the frame, or "unsure" where it gives up.
std::string Split(const std::string& text, size_t bytesPerRead, bool failReading = false) {
    size_t offset = 0;
    ModuleSplitter splitter([&](char* to, size_t room, size_t& got) {
        if (failReading && offset > 0)
            return false;
        got = std::min({room, bytesPerRead, text.size() - offset});
        std::memcpy(to, text.data() + offset, got);
        offset += got;
        return true;
    });
    std::string pieces;
    for (;;) {
        switch (splitter.Next()) {
        case ModuleSplitter::Step::Module:
            pieces += std::string(splitter.ModuleText()) + "\n";
            break;
        case ModuleSplitter::Step::Done:
            return pieces + "frame: " + splitter.Frame();
        case ModuleSplitter::Step::Unsure:
            return pieces + "unsure";
        }
    }
}

TEST(ModuleSplitterTest, FindsEachModuleAndTheFrameAroundThem) {
    struct Case {
        std::string text;
        std::string pieces;
    };
    const std::vector<Case> cases = {
        {R"({"modules": {"a": {"cells": {}}, "b" : {}}})",
         "{\"a\": {\"cells\": {}}}\n{\"b\" : {}}\nframe: {\"modules\":{}}"},
        {" \n{\"creator\": \"x}\", \"modules\":{} }\n",
         "frame: {\"creator\": \"x}\", \"modules\":{} }\n"},
        // Braces and quotes inside strings, escaped keys of modules.
        {R"({"modules": {"a\"{": {"s": "}\\", "t": "{\""}}})",
         "{\"a\\\"{\": {\"s\": \"}\\\\\", \"t\": \"{\\\"\"}}\nframe: {\"modules\":{}}"},
        // Only the outermost object's first "modules" is split; nested and later ones stay.
        {R"({"models": {"modules": {"m": {}}}, "modules": {"a": {}}, "modules": {"b": {}}})",
         "{\"a\": {}}\nframe: {\"models\": {\"modules\": {\"m\": {}}}, \"modules\":{}, "
         "\"modules\": {\"b\": {}}}"},
        {R"({"list": ["modules", {"modules": 1}], "modules": {"a": {}}})",
         "{\"a\": {}}\nframe: {\"list\": [\"modules\", {\"modules\": 1}], \"modules\":{}}"},
        // What the parser must judge is handed to it as it is.
        {R"({"modules": {"a": {[}}} trailing)", "{\"a\": {[}}\nframe: {\"modules\":{}} trailing"},
        {R"({"creator": "no modules"})", "frame: {\"creator\": \"no modules\"}"},
        {R"({"modules": {"a": {}, "b": {"x": "unclosed}})", "{\"a\": {}}\nunsure"},
        // Left to a whole reading.
        {"", "unsure"},
        {"[]", "unsure"},
        {R"({"modul\u0065s": {}, "modules": {"a": {}}})", "unsure"},
        {R"({"modules": {"a": []}})", "unsure"},
        {R"({"modules": {"a": {} "b": {}}})", "{\"a\": {}}\nunsure"},
        {R"({"modules": {"a": {},}})", "{\"a\": {}}\nunsure"},
        {R"({"modules": {, "a": {}}})", "unsure"},
        {R"({"modules": [{"a": {}}]})", "unsure"},
        {R"({"modules" {"a": {}}})", "unsure"},
        {R"({"modules": {"a": {"b": {})", "unsure"},
        {R"({"modules": {"a" {}}})", "unsure"},
    };
    for (const Case& c : cases)
        for (size_t bytesPerRead : {size_t(1), size_t(3), c.text.size() + 1})
            EXPECT_EQ(Split(c.text, bytesPerRead), c.pieces)
                << c.text << " read " << bytesPerRead << " bytes at a time";
}

TEST(ModuleSplitterTest, AFailedReadIsNeverTheEnd) {
    EXPECT_EQ(Split(R"({"modules": {"a": {}}})", 4, true), "unsure");
}

TEST(ModuleSplitterTest, AModuleLargerThanAReadBlockComesOutWhole) {
    std::string cells;
    for (int i = 0; cells.size() < 3u << 20; ++i)
        cells += (i ? ", \"c" : "\"c") + std::to_string(i) + "\": {\"type\": \"$lut\"}";
    const std::string module = "\"big\": {\"cells\": {" + cells + "}}";
    const std::string text = "{\"modules\": {\"small\": {}, " + module + "}}";
    EXPECT_EQ(Split(text, size_t(1) << 16),
              "{\"small\": {}}\n{" + module + "}\nframe: {\"modules\":{}}");
}

} // namespace
