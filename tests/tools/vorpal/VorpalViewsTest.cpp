// The host's views and attribute commands run as a user would: the rows printed, the JSON read
// back with its shapes pinned, and the edited files byte for byte.
#include "RunVorpal.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using VorT::Outcome;
using VorT::ReadFile;
using VorT::WriteFile;
using Keys = std::vector<std::string>;

// Splits at '\n' and keeps empty lines. Text after the last newline is dropped: "a\n\nb" gives
// {"a", ""}, and "" gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Lists an object's keys in document order, so a shape check also fixes the key order. A
// non-object gives a one-entry marker that fails the comparison with readable text.
Keys KeysOf(simdjson::dom::element element) {
    Keys keys;
    simdjson::dom::object object;
    if (element.get(object) != simdjson::SUCCESS)
        return {"(not an object)"};
    for (auto field : object)
        keys.emplace_back(field.key);
    return keys;
}

// Views fixture. Each test copies the demo constraints to pins.ucf in its own folder. design is
// "NETLIST UCF", so it joins a command line as two arguments.
class VorpalViews : public ::testing::Test {
protected:
    void SetUp() override {
        // The destination is new in each test's fresh folder. copy_file with default options would
        // throw if it already existed.
        fs::copy_file(fs::path(VorT::Repo()) / "examples/demo/demo.ucf", ucf);
        netlist = (fs::path(VorT::Repo()) / "examples/demo/demo.json").string();
        design = netlist + " " + ucf.string();
    }
    // Writes text as the design's constraints file.
    void Constraints(const std::string& text) { WriteFile(ucf.string(), text); }
    Outcome Host(const std::string& line) { return VorT::RunVorpalLine(line, temp.path); }
    // Keeps the run in last and parses its output with the fixture's parser. The returned element
    // points into the parser's buffer, so it is only valid until the next Json call.
    simdjson::dom::element Json(const std::string& args) {
        last = Host(args);
        simdjson::dom::element root;
        // EXPECT rather than ASSERT, so a parse failure is reported and an empty element is
        // returned.
        EXPECT_EQ(parser.parse(last.out).get(root), simdjson::SUCCESS) << args << last.out;
        return root;
    }
    VorT::TempDir temp;
    fs::path ucf = fs::path(temp.path) / "pins.ucf";
    std::string netlist, design;
    simdjson::dom::parser parser;
    Outcome last;
};

TEST_F(VorpalViews, ListPinsPrintsOneRowPerPortBit) {
    const Outcome text = Host("list pins " + design);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const auto lines = Lines(text.out);
    // One header line plus 31 port bits, one row each.
    ASSERT_EQ(lines.size(), 1u + 31);
    EXPECT_EQ(lines[0].rfind("NAME", 0), 0u);
    const std::string file = ucf.string();
    // Each value is followed by the file:line of the statement that set it.
    EXPECT_EQ(lines[1], "clk       in         P80 (" + file + ":4)  LVCMOS33 (" + file +
                            ":4)  TNM_NET=clk_grp (" + file + ":9)");
    // A pin with no LOC shows "-" in that column.
    EXPECT_EQ(lines[3].rfind("din_a<0>  in         -", 0), 0u) << lines[3];

    const Outcome csv = Host("list pins " + design + " --csv");
    const auto rows = Lines(csv.out);
    ASSERT_EQ(rows.size(), 1u + 31);
    EXPECT_EQ(rows[0], "name,direction,loc,loc_file,loc_line,iostandard,iostandard_file,"
                       "iostandard_line,attributes");
    EXPECT_EQ(rows[2], "rst,in,P81," + file + ",5,LVCMOS33," + file + ",5,TIG");
    // A pin with nothing set gives eight empty fields after its name and direction.
    EXPECT_EQ(rows[30], "led<2>,out,,,,,,,");
}

// For each view, a JSON pointer picks an element, and its keys are compared in order. An empty
// pointer means the root.
TEST_F(VorpalViews, EveryJsonShapeIsPinned) {
    // One warning for check; the other views read the same file.
    Constraints("NET \"clk\" LOC = P80 | IOSTANDARD = LVCMOS33;\nNET \"led<9>\" LOC = P1;\n"
                "NET \"clk\" TNM_NET = \"clk_grp\";\n");
    const struct {
        const char* what;
        std::string args;
        const char* pointer;
        Keys keys;
    } shapes[] = {
        {"pin",
         "list pins " + design + " --json",
         "/0",
         {"name", "direction", "loc", "iostandard", "attributes"}},
        {"pin attribute value",
         "list pins " + design + " --json",
         "/0/loc",
         {"value", "file", "line"}},
        {"pin other attribute",
         "list pins " + design + " --json",
         "/0/attributes/0",
         {"key", "value", "file", "line"}},
        {"constraint",
         "list constraints " + design + " --json",
         "/1",
         {"file", "line", "column", "kind", "target", "attributes", "enabled", "text"}},
        {"constraint target",
         "list constraints " + design + " --json",
         "/1/target",
         {"type", "name"}},
        {"group",
         "query " + design + " group clk_grp --json",
         "",
         {"name", "definitions", "count", "members", "unresolved"}},
        {"group definition",
         "query " + design + " group clk_grp --json",
         "/definitions/0",
         {"file", "line", "column", "kind", "target", "attributes", "enabled", "text"}},
        {"matches",
         "query " + design + " matches 'led<*>' --json",
         "",
         {"pattern", "kind", "count", "names"}},
        {"command", "commands --json", "/0", {"name", "keys", "description", "example"}},
        {"diagnostic",
         "check --netlist " + netlist + " " + ucf.string() + " --json",
         "/0",
         {"file", "line", "column", "severity", "code", "message"}},
        {"command key", "commands set --json", "/keys/0", {"name", "required", "takes"}},
    };
    for (const auto& s : shapes) {
        const auto root = Json(s.args);
        simdjson::dom::element at;
        // A pointer that does not resolve stops the test, naming the shape.
        ASSERT_EQ(root.at_pointer(s.pointer).get(at), simdjson::SUCCESS) << s.what;
        EXPECT_EQ(KeysOf(at), s.keys) << s.what;
    }
}

TEST_F(VorpalViews, JsonValuesReadBack) {
    auto pins = Json("list pins " + design + " --json");
    EXPECT_EQ(std::string(pins.at_pointer("/1/name").get_string().value()), "rst");
    EXPECT_EQ(std::string(pins.at_pointer("/1/loc/value").get_string().value()), "P81");
    EXPECT_EQ(pins.at_pointer("/1/loc/line").get_int64().value(), 5);
    // A pin without a LOC gives null rather than an object.
    EXPECT_TRUE(pins.at_pointer("/30/loc").is_null());

    auto loc = Json("list constraints " + design + " --net clk --kind LOC --json");
    // The whole record is compared in minified form: attributes split out from the "|" list, and
    // the statement text kept as written.
    EXPECT_EQ(simdjson::minify(loc),
              "[{\"file\":\"" + ucf.string() +
                  "\",\"line\":4,\"column\":1,\"kind\":\"LOC\",\"target\":{\"type\":\"NET\","
                  "\"name\":\"clk\"},\"attributes\":{\"LOC\":\"P80\"},\"enabled\":true,\"text\":"
                  "\"NET \\\"clk\\\" LOC = \\\"P80\\\" | IOSTANDARD = LVCMOS33;\"}]");
    auto global = Json("list constraints " + design + " --kind OFFSET --json");
    // A constraint with no object target gives a null target.
    EXPECT_TRUE(global.at_pointer("/0/target").is_null());

    auto group = Json("query " + design + " group core_regs --json");
    // 58 is the count of objects the demo's core_regs group holds.
    EXPECT_EQ(group.at_pointer("/count").get_int64().value(), 58);
    EXPECT_TRUE(group.at_pointer("/members").is_null()) << "members only when asked";
    group = Json("query " + design + " group core_regs --members --json");
    EXPECT_EQ(group.at_pointer("/members").get_array().size(), 58u);

    auto matches = Json("query " + design + " matches 'u_core' --kind inst --json");
    EXPECT_EQ(simdjson::minify(matches),
              "{\"pattern\":\"u_core\",\"kind\":\"inst\",\"count\":1,\"names\":[\"u_core\"]}");
}

// The statements cover a two-attribute line, a disabled line, an instance wildcard and a net
// wildcard. A line with two attributes prints one row per attribute. --net 'led[3]' matches the
// "led<*>" statement. A selector that matches nothing still exits 0 with no lines.
TEST_F(VorpalViews, ConstraintsAreSelectedByNetBlockKindAndFile) {
    Constraints("NET \"clk\" LOC = P80 | IOSTANDARD = LVCMOS33;\n"
                "#DISABLED# NET \"clk\" SLEW = FAST;\n"
                "INST \"u_core/*\" TNM = \"core\";\n"
                "NET \"led<*>\" IOSTANDARD = LVCMOS25;\n");
    const std::string file = ucf.string();
    const struct {
        std::string options;
        std::vector<std::string> lines;
    } cases[] = {
        {"--net clk",
         {file + ":1: NET \"clk\" LOC = P80;", file + ":1: NET \"clk\" IOSTANDARD = LVCMOS33;",
          file + ":2: #DISABLED# NET \"clk\" SLEW = FAST;"}},
        {"--net 'led[3]'", {file + ":4: NET \"led<*>\" IOSTANDARD = LVCMOS25;"}},
        {"--block u_core/x", {file + ":3: INST \"u_core/*\" TNM = \"core\";"}},
        {"--kind iostandard",
         {file + ":1: NET \"clk\" IOSTANDARD = LVCMOS33;",
          file + ":4: NET \"led<*>\" IOSTANDARD = LVCMOS25;"}},
        {"--file other.ucf", {}},
        {"--file pins.ucf --kind TNM", {file + ":3: INST \"u_core/*\" TNM = \"core\";"}},
    };
    for (const auto& c : cases) {
        const Outcome out = Host("list constraints " + design + " " + c.options);
        EXPECT_EQ(out.exitCode, 0) << c.options;
        EXPECT_EQ(Lines(out.out), c.lines) << c.options;
    }
}

// A missing group or a pattern matching nothing exits 1, while an unknown --kind is a usage error
// and exits 2.
TEST_F(VorpalViews, QueryGroupAndMatchesPrintRows) {
    Outcome out = Host("query " + design + " group clk_grp --members");
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(
        Lines(out.out),
        (std::vector<std::string>{
            "group clk_grp: 1 member",
            "  defined at " + ucf.string() + ":9: NET \"clk\" TNM_NET = \"clk_grp\";", "  clk"}));
    out = Host("query " + design + " group nothing");
    EXPECT_EQ(out.exitCode, 1) << "a group nothing defines is not found";
    out = Host("query " + design + " matches 'din_?<7>'");
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(Lines(out.out), (std::vector<std::string>{"din_a<7>", "din_b<7>"}));
    EXPECT_EQ(Host("query " + design + " matches 'nothing*'").exitCode, 1);
    EXPECT_EQ(Host("query " + design + " matches 'x' --kind wire").exitCode, 2);
}

// One edit case: a label, the file before, the command, and the exact bytes expected after it.
struct FileEdit {
    const char* what;
    const char* before;
    const char* command;
    const char* after;
};

// Each case checks a layout that must survive: padded columns and quotes, CRLF endings, removing
// one item from a "|" list, appending a new statement, starting from an empty file, and a flag
// with no value.
TEST_F(VorpalViews, EditSetsAndUnsetsAttributesByteForByte) {
    const FileEdit cases[] = {
        {"aligned columns", "NET \"clk\"      LOC = \"P80\"  |  IOSTANDARD = LVCMOS33 ;\n",
         "set net=clk LOC=P82 IOSTANDARD=LVCMOS25",
         "NET \"clk\"      LOC = \"P82\"  |  IOSTANDARD = LVCMOS25 ;\n"},
        {"CRLF", "NET \"rst\" LOC = P81;\r\nNET \"clk\" LOC = P80;\r\n", "set net=clk SLEW=FAST",
         "NET \"rst\" LOC = P81;\r\nNET \"clk\" LOC = P80 | SLEW = FAST;\r\n"},
        {"| list", "NET \"led<0>\" LOC = P12 | IOSTANDARD = LVCMOS33 | SLEW = FAST;\n",
         "unset net=led<0> attr=IOSTANDARD", "NET \"led<0>\" LOC = P12 | SLEW = FAST;\n"},
        {"new statement", "# pins\n", "set net=rst LOC=P81 IOSTANDARD=LVCMOS33",
         "# pins\nNET \"rst\" LOC = P81 | IOSTANDARD = LVCMOS33;\n"},
        {"instance", "", "set inst=u_core AREA_GROUP=AG_core",
         "INST \"u_core\" AREA_GROUP = AG_core;\n"},
        {"a flag", "NET \"rst\" LOC = P81;\n", "set net=rst PULLUP",
         "NET \"rst\" LOC = P81 | PULLUP;\n"},
    };
    // Constraints rewrites pins.ucf for every case, so cases do not see each other's edits.
    for (const auto& c : cases) {
        Constraints(c.before);
        const Outcome out = Host("edit " + design + " -e '" + c.command + "'");
        EXPECT_EQ(out.exitCode, 0) << c.what << ": " << out.err;
        EXPECT_EQ(ReadFile(ucf.string()), c.after) << c.what;
    }
}

TEST_F(VorpalViews, SetThenUnsetGivesTheFileBackAndTheSameValueWritesNothing) {
    const char* text = "NET \"clk\"   LOC = P80 ;   # osc\r\nNET \"rst\" LOC = P81;\r\n";
    Constraints(text);
    // Set and unset in one run must restore the spacing, the comment and the CRLF endings exactly.
    Outcome out =
        Host("edit " + design + " -e 'set net=clk DRIVE=8' -e 'unset net=clk attr=DRIVE'");
    EXPECT_EQ(out.exitCode, 0) << out.err;
    EXPECT_EQ(ReadFile(ucf.string()), text);

    struct stat before {};
    stat(ucf.c_str(), &before);
    // A file written anew would get a new inode from the atomic rename.
    out = Host("edit " + design + " -e 'set net=clk LOC=P80' --diff");
    EXPECT_EQ(out.exitCode, 0) << out.err;
    // Setting the value a net already has gives only a note and no diff.
    EXPECT_NE(out.err.find("note: net \"clk\" LOC = P80 already"), std::string::npos) << out.err;
    EXPECT_EQ(out.out.find("+++"), std::string::npos) << "no diff: nothing changed";
    struct stat after {};
    stat(ucf.c_str(), &after);
    // An unchanged inode shows that no new file replaced pins.ucf.
    EXPECT_EQ(before.st_ino, after.st_ino) << "the file was written";
    EXPECT_EQ(ReadFile(ucf.string()), text);
}

// Each refused edit exits 1, names its cause, and leaves the file's bytes as they were.
TEST_F(VorpalViews, RefusalsNameTheProblemAndChangeNothing) {
    Constraints("NET \"clk\" LOC = P80;\nNET \"rst\" LOC = P81;\n");
    const std::string text = ReadFile(ucf.string());
    const struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"set net=clk LOC=P81", "LOC P81 is taken by net \"rst\"; use --force"},
        {"set net=clk IOSTANDART=LVCMOS33",
         "unknown attribute \"IOSTANDART\"; did you mean \"IOSTANDARD\"?"},
        {"set net=nosuch LOC=P1", "no net \"nosuch\" in the netlist"},
        {"set LOC=P1", "name the object with net=NAME"},
        {"set net=clk", "no attribute given"},
        {"unset net=clk SLEW", "unset takes net=NAME attr=KEY"},
    };
    for (const auto& c : cases) {
        const Outcome out = Host("edit " + design + " -e '" + c.command + "'");
        EXPECT_EQ(out.exitCode, 1) << c.command;
        EXPECT_NE(out.err.find(c.message), std::string::npos) << c.command << ": " << out.err;
        EXPECT_EQ(ReadFile(ucf.string()), text) << c.command;
    }
    // --force allows one LOC to be given to two nets.
    const Outcome forced = Host("edit " + design + " --force -e 'set net=clk LOC=P81'");
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(ReadFile(ucf.string()), "NET \"clk\" LOC = P81;\nNET \"rst\" LOC = P81;\n");
    // Setting the LOC a net already holds is no conflict, even while another net shares it.
    EXPECT_EQ(Host("edit " + design + " -e 'set net=clk LOC=P81'").exitCode, 0)
        << "the net's own LOC again is no conflict";
}

// The first and last lines of "commands set" are pinned: the synopsis and an indented example. Key
// 0 of period is required, and key 3 is not.
TEST_F(VorpalViews, HelpDescribesEachCommandWithAnExample) {
    const Outcome set = Host("commands set");
    EXPECT_EQ(set.exitCode, 0);
    const auto lines = Lines(set.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "set net|inst|pin= KEY=VALUE... [file=]");
    EXPECT_EQ(lines.back(),
              "  vorpal edit design.json design.ucf -e 'set net=clk LOC=P82 IOSTANDARD=LVCMOS33'");
    auto period = Json("commands period --json");
    EXPECT_EQ(std::string(period.at_pointer("/keys/0/name").get_string().value()), "group");
    EXPECT_TRUE(period.at_pointer("/keys/0/required").get_bool().value());
    EXPECT_FALSE(period.at_pointer("/keys/3/required").get_bool().value()) << "unit";
    EXPECT_EQ(Host("commands nosuch").exitCode, 2);
    // Every editing command has a description and an example.
    auto all = Json("commands --json");
    // Every command in the JSON list must have a non-empty description and example.
    for (auto command : all.get_array()) {
        EXPECT_FALSE(command["description"].get_string().value().empty())
            << command["name"].get_string().value();
        EXPECT_FALSE(command["example"].get_string().value().empty())
            << command["name"].get_string().value();
    }
    // Every subcommand's --help must have a line starting with "Example" and must end with an
    // indented line.
    for (const char* sub : {"list", "query", "edit", "check", "shell", "demo", "commands"}) {
        const auto help = Lines(Host(std::string(sub) + " --help").out);
        bool examples = false;
        for (const auto& line : help)
            examples = examples || line.rfind("Example", 0) == 0;
        EXPECT_TRUE(examples) << sub;
        ASSERT_FALSE(help.empty()) << sub;
        EXPECT_EQ(help.back().rfind("  ", 0), 0u) << sub << ": " << help.back();
    }
}

} // namespace
