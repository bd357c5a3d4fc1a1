// The reader on the example netlists made by yosys, on hand-written netlists that exercise the
// naming rules, and on bad input.
#include "YosysReader.h"
#include "CellKinds.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace NetFlat;
using VorT::Repo;

// A netlist of the examples, or of another folder of the source tree.
Design Load(const std::string& file, const std::string& folder = "/examples/") {
    // Reads from the source tree root given by Repo; a failed read fails the test but still
    // returns the design, so the caller can go on.
    Design design;
    std::string error;
    EXPECT_TRUE(ReadYosysJson(Repo() + folder + file, design, error)) << error;
    return design;
}

Design Parse(const std::string& json) {
    Design design;
    std::string error;
    // "inline.json" only serves as the file name in messages.
    EXPECT_TRUE(ParseYosysJson(json, "inline.json", design, error)) << error;
    return design;
}

// Takes any Design predicate on a net index and returns the names of the matching nets in index
// order.
std::vector<std::string> NetsWhere(const Design& d, bool (Design::*test)(uint32_t) const) {
    std::vector<std::string> names;
    for (uint32_t n = 0; n < d.NetCount(); ++n)
        if ((d.*test)(n))
            names.emplace_back(d.NetName(n));
    return names;
}

// Block indices of one kind, in index order.
std::vector<uint32_t> BlocksOfKind(const Design& d, BlockKind kind) {
    std::vector<uint32_t> blocks;
    for (uint32_t b = 0; b < d.BlockCount(); ++b)
        if (d.GetBlockKind(b) == kind)
            blocks.push_back(b);
    return blocks;
}

// Turns a lookup into the canonical name of the net it finds, or "(none)", so expected and found
// results compare as plain strings; a lookup of "clk_a" can give "clk".
std::string NetOf(const Design& d, const std::string& name) {
    const auto net = d.FindNet(name);
    return net ? std::string(d.NetName(*net)) : "(none)";
}

// Gives "(none)" both when the block is not found and when it lacks the property.
std::string Property(const Design& d, const std::string& block, const std::string& name) {
    const auto found = d.FindBlock(block);
    const auto value = found ? d.BlockProperty(*found, name) : std::nullopt;
    return value ? std::string(*value) : "(none)";
}

TEST(YosysReader, CounterHasPerBitPadsFlipFlopsAndOneClock) {
    const Design d = Load("counter/counter.json");
    EXPECT_EQ(d.TopName(), "counter");
    // Exactly one net, clk, is marked as a clock.
    EXPECT_EQ(NetsWhere(d, &Design::NetIsClock), std::vector<std::string>{"clk"});
    const std::vector<std::string> pads = {"clk",      "count<0>", "count<1>", "count<2>",
                                           "count<3>", "count<4>", "count<5>", "count<6>",
                                           "count<7>", "en",       "rst"};
    // NetsWhere lists nets in index order, so this comparison also fixes the order of the pad
    // nets.
    EXPECT_EQ(NetsWhere(d, &Design::NetIsPad), pads);
    // Each pad bit is also a top-level PAD block with the same name as its net.
    for (const std::string& pad : pads) {
        const auto block = d.FindBlock(pad);
        ASSERT_TRUE(block) << pad;
        EXPECT_EQ(d.GetBlockKind(*block), BlockKind::Pad) << pad;
        EXPECT_EQ(d.BlockType(*block), "PAD") << pad;
        EXPECT_EQ(d.BlockParent(*block), -1) << pad;
    }
    EXPECT_EQ(Property(d, "count<7>", "PAD_DIRECTION"), "OUT");
    EXPECT_EQ(Property(d, "en", "PAD_DIRECTION"), "IN");
    EXPECT_EQ(d.NetProperty(*d.FindNet("rst"), "PAD_DIRECTION"), std::string_view("IN"));
    // A bracketed lookup finds the angled canonical name.
    EXPECT_EQ(NetOf(d, "count[3]"), "count<3>");

    const auto ffs = BlocksOfKind(d, BlockKind::FF);
    ASSERT_EQ(ffs.size(), 8u);
    for (uint32_t ff : ffs) {
        // All eight flip-flops keep the netlist's cell type both as their type and as CELL_TYPE,
        // and carry the netlist's src text.
        EXPECT_EQ(d.BlockType(ff), "$_SDFFE_PP0P_");
        EXPECT_EQ(d.BlockProperty(ff, "KIND"), std::string_view("FF"));
        EXPECT_EQ(d.BlockProperty(ff, "CELL_TYPE"), std::string_view("$_SDFFE_PP0P_"));
        EXPECT_EQ(d.BlockProperty(ff, "src").value_or("").substr(0, 10), "counter.v:");
        EXPECT_FALSE(d.BlockProperty(ff, "USER_VISIBLE")) << "a $ name is not the user's";
    }
    EXPECT_FALSE(BlocksOfKind(d, BlockKind::Logic).empty());
    EXPECT_TRUE(BlocksOfKind(d, BlockKind::Macro).empty());
}

TEST(YosysReader, InstancesAreMacroBlocksOverTheirCellsAndPortNetsTakeTheUpperName) {
    const Design d = Load("submodule/submodule.json");
    const auto macros = BlocksOfKind(d, BlockKind::Macro);
    // The two instances are MACRO blocks, u_first before u_second in index order, typed with the
    // module name exactly as the netlist writes it.
    ASSERT_EQ(macros.size(), 2u);
    const char* names[] = {"u_first", "u_second"};
    for (size_t i = 0; i < 2; ++i) {
        const uint32_t macro = macros[i];
        EXPECT_EQ(d.BlockName(macro), names[i]);
        EXPECT_EQ(d.BlockType(macro),
                  "$paramod\\stage\\WIDTH=s32'00000000000000000000000000000100");
        EXPECT_EQ(d.BlockProperty(macro, "USER_VISIBLE"), std::string_view("TRUE"));
        EXPECT_EQ(d.BlockProperty(macro, "KIND"), std::string_view("MACRO"));
        EXPECT_EQ(d.BlockParent(macro), -1);
        const auto [first, last] = d.BlockChildren(macro);
        std::vector<std::string> types;
        // Each child points back to its macro and has a name that begins with the instance name
        // and a slash.
        for (const uint32_t* child = first; child != last; ++child) {
            EXPECT_EQ(d.BlockParent(*child), int64_t(macro));
            EXPECT_EQ(d.BlockName(*child).substr(0, d.BlockName(macro).size() + 1),
                      std::string(names[i]) + "/");
            types.emplace_back(d.BlockType(*child));
        }
        EXPECT_EQ(types, (std::vector<std::string>{"$_NOT_", "$_NOT_", "$_NOT_", "$_NOT_",
                                                   "$_DFF_P_", "$_DFF_P_", "$_DFF_P_", "$_DFF_P_"}))
            << "children in netlist order";
    }
    struct Row {
        const char* lookedUp;
        const char* net;
    } rows[] = {
        {"mid<2>", "mid<2>"},       {"u_first/q<2>", "mid<2>"},   {"u_second/d[2]", "mid<2>"},
        {"u_first/d<0>", "din<0>"}, {"u_second/q<3>", "dout<3>"}, {"clk_a", "clk"},
        {"u_first/clk_out", "clk"}, {"u_second/clk", "clk"},      {"u_first/nothing", "(none)"},
    };
    // A port bit inside an instance is another name for the net it connects to above, so the
    // lookup gives the top-level name: u_first/q<2> and u_second/d[2] both give mid<2>. A name
    // that no level defines gives "(none)".
    for (const Row& row : rows)
        EXPECT_EQ(NetOf(d, row.lookedUp), row.net) << row.lookedUp;
    std::vector<std::string> all;
    for (uint32_t n = 0; n < d.NetCount(); ++n)
        all.emplace_back(d.NetName(n));
    // These lower names must only ever be aliases, never a net's own name.
    for (const char* lower : {"clk_a", "u_first/q<0>", "u_second/clk"})
        EXPECT_EQ(std::count(all.begin(), all.end(), lower), 0) << lower << " is not a net name";
    // No two nets share a canonical name.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "one name each";
    EXPECT_EQ(NetsWhere(d, &Design::NetIsClock), std::vector<std::string>{"clk"});
    EXPECT_EQ(BlocksOfKind(d, BlockKind::FF).size(), 8u);
}

TEST(YosysReader, FlattenedNetlistsNameThroughHdlname) {
    // The same design flattened has no MACRO blocks, yet its hdlname paths give it the same number
    // of nets and the same answers to the path lookups.
    const Design hierarchical = Load("submodule/submodule.json");
    const Design d = Load("submodule/submodule_flat.json");
    EXPECT_TRUE(BlocksOfKind(d, BlockKind::Macro).empty());
    EXPECT_EQ(d.NetCount(), hierarchical.NetCount());
    EXPECT_EQ(NetOf(d, "u_first/q<1>"), "mid<1>");
    EXPECT_EQ(NetOf(d, "u_second/q<1>"), "dout<1>");
    EXPECT_EQ(NetsWhere(d, &Design::NetIsClock), std::vector<std::string>{"clk"});
    EXPECT_EQ(BlocksOfKind(d, BlockKind::FF).size(), 8u);
}

TEST(YosysReader, MemoryStaysOneRamBlockWithItsParametersAsText) {
    const Design d = Load("bram/bram.json");
    // The memory stays one RAM block rather than being split up.
    const auto rams = BlocksOfKind(d, BlockKind::RAM);
    ASSERT_EQ(rams.size(), 1u);
    EXPECT_EQ(d.BlockName(rams[0]), "mem");
    EXPECT_EQ(d.BlockType(rams[0]), "$mem_v2");
    struct Row {
        const char* name;
        const char* value;
    } rows[] = {
        {"WIDTH", "00000000000000000000000000001000"},
        {"SIZE", "00000000000000000000000100000000"},
        {"MEMID", "\\mem"},
        {"RD_CLK_ENABLE", "1"},
        {"src", "bram.v:11.15-11.18"},
        {"USER_VISIBLE", "TRUE"},
        {"KIND", "RAM"},
        {"CELL_TYPE", "$mem_v2"},
    };
    // Parameters keep the netlist's text: binary strings stay binary and MEMID keeps its leading
    // backslash, with the derived properties beside them.
    for (const Row& row : rows)
        EXPECT_EQ(Property(d, "mem", row.name), row.value) << row.name;
    EXPECT_EQ(NetsWhere(d, &Design::NetIsClock), std::vector<std::string>{"clk"})
        << "RD_CLK and WR_CLK are clock pins";
    EXPECT_EQ(NetOf(d, "rdata[0]"), "rdata<0>");
}

TEST(YosysReader, BusBitsFollowTheirDeclaredRangeAndDirection) {
    const Design d = Load("buses/buses.json");
    struct Row {
        const char* name;
        bool exists;
        bool pad;
    } rows[] = {
        {"a<0>", true, true},      {"a<7>", true, true},      {"sel<0>", true, true},
        {"sel<3>", true, true},    {"sel<4>", false, false},  {"y<4>", true, true},
        {"y<11>", true, true},     {"y<3>", false, false},    {"y<0>", false, false},
        {"stage<0>", true, false}, {"stage[7]", true, false}, {"stage<8>", false, false},
        {"clk", true, true},
    };
    // sel has bits 0 to 3, y runs from 4 to 11 because of its offset, and stage is internal, a net
    // but not a pad; FindBlock finds a block under the same name exactly for the pad bits.
    for (const Row& row : rows) {
        const auto net = d.FindNet(row.name);
        EXPECT_EQ(net.has_value(), row.exists) << row.name;
        EXPECT_EQ(net && d.NetIsPad(*net), row.pad) << row.name;
        EXPECT_EQ(d.FindBlock(row.name).has_value(), row.pad) << row.name << " as a pad block";
    }
    const auto sel0 = d.FindBlock("sel<0>");
    const auto sel3 = d.FindBlock("sel<3>");
    ASSERT_TRUE(sel0 && sel3);
    EXPECT_GT(*sel0, *sel3) << "an ascending bus lists its highest index first";
}

// Naming rules a synthesised example does not show on its own: a blackbox leaf, a port that
// feeds through, a hidden level name, hdlname paths, an uncovered bit, offsets and upto.
const char* kRules = R"({
  "modules": {
    "leafbox": {"attributes": {"blackbox": "00000000000000000000000000000001"},
                "ports": {"I": {"direction": "input", "bits": [2]}}},
    "sub": {
      "ports": {"a": {"direction": "input", "bits": [2, 3]},
                "y": {"direction": "output", "bits": [2, 4]},
                "ck": {"direction": "input", "bits": [5]}},
      "cells": {
        "$ff": {"hide_name": 1, "type": "$_DFF_P_", "connections": {"C": [5], "D": [3], "Q": [4]}},
        "box": {"type": "leafbox", "connections": {"I": [6]}}
      },
      "netnames": {"a": {"bits": [2, 3]}, "y": {"bits": [2, 4]}, "ck": {"bits": [5]},
                   "$hidden": {"hide_name": 1, "bits": [6]}}
    },
    "t": {
      "attributes": {"top": 1},
      "ports": {"x": {"direction": "input", "upto": 1, "bits": [2, 3]},
                "clock": {"direction": "input", "bits": [4]},
                "q": {"direction": "output", "offset": 4, "bits": [5, 6]}},
      "cells": {
        "u1": {"type": "sub", "parameters": {"W": "00000000000000000000000000000010"},
               "attributes": {"keep": 1}, "connections": {"a": [2, 3], "y": [7, 5], "ck": [4]}},
        "$and": {"hide_name": 1, "type": "$_AND_", "connections": {"A": [7], "B": [9], "Y": ["x"]}},
        "flat_cell": {"type": "$_NOT_", "attributes": {"hdlname": "u_old inv"},
                      "connections": {"A": [8], "Y": [6]}}
      },
      "netnames": {"x": {"upto": 1, "bits": [2, 3]}, "clock": {"bits": [4]},
                   "q": {"offset": 4, "bits": [5, 6]}, "$mid": {"hide_name": 1, "bits": [7]},
                   "flat": {"bits": [8], "attributes": {"hdlname": "u_old n"}}}
    }
  }
})";

TEST(YosysReader, NamesFollowTheVisibilityLevelAndPathRules) {
    const Design d = Parse(kRules);
    EXPECT_EQ(d.TopName(), "t");
    std::vector<std::string> nets;
    for (uint32_t n = 0; n < d.NetCount(); ++n)
        nets.emplace_back(d.NetName(n));
    std::sort(nets.begin(), nets.end());
    // Eight nets: bit 9 has no name anywhere and is called "$bit$9"; $mid joins x<1> through the
    // feed-through port; "flat" becomes u_old/n through its hdlname; and $hidden, the only name of
    // bit 6 inside u1, keeps its path.
    EXPECT_EQ(nets, (std::vector<std::string>{"$bit$9", "clock", "q<4>", "q<5>", "u1/$hidden",
                                              "u_old/n", "x<0>", "x<1>"}));
    struct Row {
        const char* lookedUp;
        const char* net;
    } rows[] = {
        {"u1/a<0>", "x<1>"}, {"u1/y<0>", "x<1>"}, {"u1/a<1>", "x<0>"}, {"u1/y[1]", "q<4>"},
        {"u1/ck", "clock"},  {"$mid", "(none)"},  {"flat", "(none)"},  {"u_old/n", "u_old/n"},
    };
    // In sub, port y lists bit 2, the same bit as a<0>, so inside u1 the top bits 2 (x) and 7
    // ($mid) become one net. With upto set, x's first listed bit is x<1>, so u1/a<0> and u1/y<0>
    // give x<1>; q's offset of 4 makes its first bit q<4>, reached by u1/y[1]. Hidden names and
    // names replaced by hdlname are not found.
    for (const Row& row : rows)
        EXPECT_EQ(NetOf(d, row.lookedUp), row.net) << row.lookedUp;
    EXPECT_EQ(NetsWhere(d, &Design::NetIsClock), std::vector<std::string>{"clock"});

    EXPECT_EQ(Property(d, "u1/$ff", "KIND"), "FF");
    EXPECT_EQ(Property(d, "u1/box", "KIND"), "OTHER") << "a blackbox module is a leaf";
    EXPECT_EQ(Property(d, "u1/box", "CELL_TYPE"), "leafbox");
    EXPECT_EQ(Property(d, "u1/box", "USER_VISIBLE"), "TRUE");
    EXPECT_EQ(Property(d, "u_old/inv", "KIND"), "LOGIC");
    // The hdlname attribute also stays as a stored property after giving the block its path.
    EXPECT_EQ(Property(d, "u_old/inv", "hdlname"), "u_old inv");
    // Instance parameters and attributes become stored properties of the MACRO block, with their
    // text unchanged.
    EXPECT_EQ(Property(d, "u1", "W"), "00000000000000000000000000000010");
    EXPECT_EQ(Property(d, "u1", "keep"), "1");
    EXPECT_EQ(Property(d, "u1", "KIND"), "MACRO");
    EXPECT_EQ(Property(d, "x<1>", "PAD_DIRECTION"), "IN");
    EXPECT_EQ(Property(d, "q<5>", "PAD_DIRECTION"), "OUT");
    // Ten blocks: the five pad bits of x, clock and q, the instance u1 and its two cells, and the
    // two other top cells.
    EXPECT_EQ(d.BlockCount(), 10u);
}

TEST(YosysReader, BadInputFailsWithOneMessageNamingTheFileAndThePlace) {
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    // The sub folder exists so that reading it fails as a folder rather than as a missing file.
    mkdir((folder + "/sub").c_str(), 0700);
    // Each message must start with the full path, then line and column counted from 1 where a
    // position is given, then the text; a row's expected text may be only the start of the
    // message.
    struct Row {
        const char* file;
        const char* text; // nullptr: not written
        const char* expected;
    } rows[] = {
        {"missing.json", nullptr, "missing.json: cannot open the netlist"},
        {"sub", nullptr, "sub: is a folder"},
        {"empty.json", "", "empty.json: the file is empty"},
        {"blank.json", " \n\t\n", "blank.json: the file is empty"},
        {"cut.json", R"({"modules": {"top": {"cells": {)", "cut.json:1:32: the JSON ends"},
        {"text.json", "module top; endmodule", "text.json:1:1: not valid JSON"},
        {"trailing.json", R"({"modules": {}} x)", "trailing.json:1:17: unexpected text after"},
        {"unclosed.json", "{\"modules\": {\"t\": {\"cells\": {\"c\": {\"type\": \"x\n",
         "unclosed.json: a string is not closed"},
        {"utf8.json", "{\"modules\": {\"\xff\": {}}}", "utf8.json: the text is not valid UTF-8"},
        {"array.json", "[1, 2]", "array.json:1:1: expected a JSON object at the top level"},
        {"shape.json", R"({"creator": "x"})", R"(shape.json:1:1: the netlist has no "modules")"},
        {"none.json", R"({"modules": {}})", "none.json: the netlist has no modules"},
        {"modnum.json", "{\n \"modules\": 5\n}",
         R"(modnum.json:2:13: expected an object for "modules")"},
        {"module.json", R"({"modules":{"t": 3}})",
         R"(module.json:1:18: expected an object for module "t")"},
        {"notype.json",
         "{\n  \"modules\": {\n    \"t\": {\n      \"cells\": {\n        \"c\": {\n"
         "          \"connections\": {}\n        }\n      }\n    }\n  }\n}\n",
         R"(notype.json:5:14: cell "c" has no "type")"},
        {"typenum.json", R"({"modules":{"t":{"cells":{"c":{"type": 5}}}}})",
         R"(typenum.json:1:40: expected a string for the type of cell "c")"},
        {"float.json",
         R"({"modules":{"t":{"cells":{"c":{"type":"$_AND_","connections":{"A":[2, 3.5]}}}}}})",
         "float.json:1:71: expected a bit number"},
        {"bitstr.json",
         R"({"modules":{"t":{"cells":{"c":{"type":"$_AND_","connections":{"A":"2"}}}}}})",
         R"(bitstr.json:1:67: expected a list of bits for pin "A")"},
        {"bitq.json", R"({"modules":{"t":{"netnames":{"n":{"bits":[2, "q"]}}}}})",
         "bitq.json:1:46: expected a bit number or"},
        {"negative.json", R"({"modules":{"t":{"netnames":{"n":{"bits":[-3]}}}}})",
         "negative.json:1:43: bit number out of range"},
        {"nobits.json", R"({"modules":{"t":{"netnames":{"n":{"hide_name":0}}}}})",
         R"(nobits.json:1:34: net name "n" has no "bits")"},
        {"dir.json", R"({"modules":{"t":{"ports":{"p":{"direction":"sideways","bits":[2]}}}}})",
         R"(dir.json:1:44: unknown direction "sideways" of port "p")"},
        {"offset.json",
         R"({"modules":{"t":{"ports":{"p":{"direction":"input","bits":[2],"offset":"x"}}}}})",
         R"(offset.json:1:72: expected an integer for the offset of port "p")"},
        {"hide.json", R"({"modules":{"t":{"cells":{"c":{"type":"$_AND_","hide_name":{}}}}}})",
         R"(hide.json:1:60: expected 0 or 1 for the flag "hide_name")"},
        {"attr.json",
         R"({"modules":{"t":{"cells":{"c":{"type":"$_AND_","attributes":{"x":[1]}}}}}})",
         R"(attr.json:1:66: expected a string or a number for "x")"},
        {"tops.json",
         R"({"modules":{"a":{"attributes":{"top":1}},"b":{"attributes":{"top":)"
         R"("00000000000000000000000000000001"}}}})",
         R"(tops.json:1:46: two top modules: "a" and "b")"},
        {"which.json", R"({"modules":{"a":{},"b":{}}})",
         "which.json:1:24: cannot tell the top module"},
        {"loop.json", R"({"modules":{"a":{"cells":{"u":{"type":"a"}}}}})",
         "loop.json: no top module: every module is instantiated by another"},
        {"self.json", R"({"modules":{"a":{"attributes":{"top":1},"cells":{"u":{"type":"a"}}}}})",
         R"(self.json:1:17: module "a" instantiates itself)"},
        {"twice.json",
         R"({"modules":{"t":{"cells":{"c":{"type":"$_AND_"},"c":{"type":"$_OR_"}}}}})",
         R"(twice.json: two blocks are named "c")"},
        {"bit.json", R"({"modules":{"t":{"netnames":{"a":{"bits":[2,3]},"a<0>":{"bits":[4]}}}}})",
         R"(bit.json: two nets are named "a<0>")"},
    };
    // One design is reused for every row: each failed read must leave the loaded counter design as
    // it was, which the net count checks.
    Design kept = Load("counter/counter.json");
    const uint32_t keptNets = kept.NetCount();
    // The rows also fix how the top module is chosen: a top attribute counts whether it is written
    // as 1 or as a binary string, two of them fail, and without one, both two uninstantiated
    // modules and none at all fail.
    for (const Row& row : rows) {
        const std::string path = folder + "/" + row.file;
        // Rows without text are not written, so missing.json does not exist and sub is the folder
        // made above.
        if (row.text)
            VorT::WriteFile(path, row.text);
        std::string error;
        EXPECT_FALSE(ReadYosysJson(path, kept, error)) << row.file;
        // Comparing find with 0 demands a prefix; in cut.json the text has 31 characters, so the
        // end of the JSON is reported at 1:32, and in trailing.json the stray x is the 17th
        // character.
        EXPECT_EQ(error.find(folder + "/" + row.expected), 0u) << row.file << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << row.file << ": one line";
        EXPECT_EQ(kept.NetCount(), keptNets) << row.file << ": a failed read changes nothing";
    }
}

// Input far outside what a netlist looks like: each read fails or succeeds with its answer,
// never by running out of stack.
TEST(YosysReader, HostileShapesGiveAMessageOrTheirNames) {
    // The reader stops at 1024 levels, so a million opening brackets fail at column 1025, the
    // first bracket past the limit.
    const size_t levels = 1000000;
    const std::string deep = std::string(levels, '[') + std::string(levels, ']');
    // A 1 MiB name made of one repeated letter, which must read and then be found as a net.
    const std::string longName(1 << 20, 'n');
    struct Row {
        const char* what;
        std::string json;
        const char* expected; // a failure's message, or the net a read must find
        bool reads;
    } rows[] = {
        {"a million nested lists", deep, "h.json:1:1025: the JSON nests more than 1024", false},
        {"deep inside an attribute", R"({"modules":{"t":{"attributes":)" + deep + "}}}",
         "the JSON nests more", false},
        {"a string where the cells belong", R"({"modules":{"t":{"cells":"c"}}})",
         "expected an object for the cells", false},
        {"a number where a cell belongs", R"({"modules":{"t":{"cells":{"c":7}}}})",
         R"(expected an object for cell "c")", false},
        {"an object where bits belong", R"({"modules":{"t":{"netnames":{"n":{"bits":{"a":1}}}}}})",
         "expected a list of bits", false},
        {"invalid UTF-8 in a name",
         "{\"modules\":{\"t\":{\"netnames\":{\"n\xc3\x28\":{\"bits\":[2]}}}}}", "not valid UTF-8",
         false},
        {"a name of 1 MiB",
         R"({"modules":{"t":{"netnames":{")" + longName + R"(":{"bits":[2]}}}}})", longName.c_str(),
         true},
    };
    // Unlike the bad-input test, the expected text may sit anywhere in the message; a successful
    // read is checked by finding the expected net.
    for (const Row& row : rows) {
        Design d;
        std::string error;
        // Parsed from memory, with "h.json" as the file name the messages carry.
        const bool read = ParseYosysJson(row.json, "h.json", d, error);
        ASSERT_EQ(read, row.reads) << row.what << ": " << error;
        if (read)
            EXPECT_TRUE(d.FindNet(row.expected).has_value()) << row.what;
        else
            EXPECT_NE(error.find(row.expected), std::string::npos) << row.what << ": " << error;
    }
}

bool YosysOnPath() {
    // command -v exits with 0 only when yosys is found; its output is discarded.
    return std::system("command -v yosys >/dev/null 2>&1") == 0;
}

// Describes each net and block as one string of name, kind and type, in a multiset so that
// duplicates count and index order does not.
std::multiset<std::string> Objects(const Design& d) {
    std::multiset<std::string> objects;
    for (uint32_t n = 0; n < d.NetCount(); ++n)
        objects.insert("net " + std::string(d.NetName(n)));
    for (uint32_t b = 0; b < d.BlockCount(); ++b)
        objects.insert("block " + std::string(d.BlockName(b)) + " " + KindName(d.GetBlockKind(b)) +
                       " " + std::string(d.BlockType(b)));
    return objects;
}

// Runs the example's own regenerate.sh on a copy, so the stored netlist is what it makes.
TEST(YosysReader, RegeneratedCounterNetlistReadsTheSameAsTheStoredOne) {
    // Skipped rather than failed when yosys is missing.
    if (!YosysOnPath())
        GTEST_SKIP() << "yosys is not on PATH";
    const VorT::TempDir temp;
    const std::string& folder = temp.path;
    const std::string example = Repo() + "/examples/counter/";
    // The copied script runs in the temp folder, and the test then expects counter.json there.
    const std::string command = "cp " + example + "counter.v " + example + "regenerate.sh " +
                                folder + " && " + folder + "/regenerate.sh";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Design regenerated;
    std::string error;
    ASSERT_TRUE(ReadYosysJson(folder + "/counter.json", regenerated, error)) << error;
    // Equal multisets mean the same names, kinds and types, even if the indices differ.
    EXPECT_EQ(Objects(regenerated), Objects(Load("counter/counter.json")));
}

// Every name the netlist gives a net, on designs made by yosys from tests/data/netnames: constant
// and undriven output ports, two ports carrying one signal, a signal named at three levels, and
// the same design hierarchical and flattened.
const char* kNaming = "/tests/data/netnames/";

// Each visible name (canonical or alias) to the canonical name of its net.
std::map<std::string, std::string> VisibleNames(const Design& d) {
    // Names containing '$' are left out; every other name, canonical or alias, maps to its net's
    // canonical name, so two designs compare by names rather than by indices.
    std::map<std::string, std::string> names;
    for (uint32_t n = 0; n < d.NetCount(); ++n)
        d.ForEachNetName(n, [&](std::string_view name) {
            if (name.find('$') == std::string_view::npos)
                names[std::string(name)] = std::string(d.NetName(n));
        });
    return names;
}

TEST(NetNames, EveryTopPortBitIsANetOfItsOwnName) {
    const Design d = Load("naming.json", kNaming);
    // D is tied to a constant, U is undriven (yosys writes "x"), clk_out carries clk.
    const struct {
        const char* name;
        const char* canonical;
        PadDirection direction;
    } rows[] = {
        {"D<0>", "D<0>", PadDirection::Out},
        {"D[7]", "D<7>", PadDirection::Out},
        {"U<1>", "U<1>", PadDirection::Out},
        {"U<0>", "U<0>", PadDirection::Out},
        // One net with an input and an output pad.
        {"clk", "clk", PadDirection::InOut},
        {"clk_out", "clk", PadDirection::InOut},
        {"sum<7>", "sum<7>", PadDirection::Out},
    };
    for (const auto& row : rows) {
        // Each name, in either bit spelling, must find a pad net with the expected canonical name
        // and direction; clk_out finds clk, which reads InOut.
        const auto net = d.FindNet(row.name);
        ASSERT_TRUE(net) << row.name;
        EXPECT_EQ(d.NetName(*net), row.canonical) << row.name;
        EXPECT_TRUE(d.NetIsPad(*net)) << row.name;
        EXPECT_EQ(d.NetPadDirection(*net), row.direction) << row.name;
    }
    // Each constant bit is its own net, not one net for all of them.
    EXPECT_NE(*d.FindNet("D<0>"), *d.FindNet("D<1>"));
    EXPECT_TRUE(d.FindBlock("D<0>")) << "the pad itself";
}

TEST(NetNames, ASignalNamedAtThreeLevelsKeepsTheTopNameAndTheOthersAsAliases) {
    const Design d = Load("naming.json", kNaming);
    const auto net = d.FindNet("sum<7>");
    ASSERT_TRUE(net);
    std::vector<std::string> names;
    // ForEachNetName gives the canonical name first, then the aliases: here the top name, then one
    // name per level down.
    d.ForEachNetName(*net, [&](std::string_view name) { names.emplace_back(name); });
    const std::vector<std::string> expected{"sum<7>", "u_core/acc<7>", "u_core/u_reg/q<7>"};
    EXPECT_EQ(names, expected);
    // NetAliases is a half-open range of alias indices, and each alias in it must map back to this
    // net.
    const auto [first, end] = d.NetAliases(*net);
    for (uint32_t alias = first; alias < end; ++alias)
        EXPECT_EQ(d.NetOfAlias(alias), *net) << d.NetAliasName(alias);
    // The clock has one name per level and the output port that passes it on.
    std::set<std::string> clock;
    // A set, since only which names occur matters here.
    d.ForEachNetName(*d.FindNet("clk"), [&](std::string_view name) { clock.emplace(name); });
    EXPECT_EQ(clock, (std::set<std::string>{"clk", "clk_out", "u_core/clk", "u_core/u_reg/clk"}));
}

TEST(NetNames, HierarchicalAndFlattenedGiveTheSameVisibleNames) {
    const auto hierarchical = VisibleNames(Load("naming.json", kNaming));
    const auto flattened = VisibleNames(Load("naming_flat.json", kNaming));
    EXPECT_EQ(hierarchical, flattened);
    // The bit has no top-level name, so its canonical name is the one a level up, u_core/next<3>,
    // and the port name inside u_reg maps to it.
    EXPECT_EQ(hierarchical.count("u_core/u_reg/d<3>"), 1u);
    EXPECT_EQ(hierarchical.at("u_core/u_reg/d<3>"), "u_core/next<3>");
}

TEST(NetNames, AliasesAreSortedByNetAndNeverRepeatANetsOwnName) {
    const Design d = Load("naming_flat.json", kNaming);
    // Aliases are ordered by net and, within one net, strictly by name, so a net never holds the
    // same alias twice.
    for (uint32_t alias = 0; alias + 1 < d.NetAliasCount(); ++alias) {
        EXPECT_LE(d.NetOfAlias(alias), d.NetOfAlias(alias + 1)) << d.NetAliasName(alias);
        if (d.NetOfAlias(alias) == d.NetOfAlias(alias + 1)) {
            EXPECT_LT(d.NetAliasName(alias), d.NetAliasName(alias + 1));
        }
    }
    // No alias repeats the canonical name of its own net.
    for (uint32_t alias = 0; alias < d.NetAliasCount(); ++alias)
        EXPECT_NE(d.NetAliasName(alias), d.NetName(d.NetOfAlias(alias)));
}

} // namespace
