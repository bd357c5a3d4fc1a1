// Runs the vorpal host as a user would: exit codes, output, and the files it leaves.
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

// Splits at each newline and keeps only lines that end in one. For example, "a\n\nb\n" gives {"a",
// "", "b"}, while text after the last newline is dropped and "" gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Returns the object's keys in the order the document holds them, so comparing with an expected
// list pins that order too. A value that is not an object gives one marker entry, so the
// comparison fails with a readable message.
Keys KeysOf(simdjson::dom::element element) {
    Keys keys;
    simdjson::dom::object object;
    if (element.get(object) != simdjson::SUCCESS)
        return {"(not an object)"};
    for (auto field : object)
        keys.emplace_back(field.key);
    return keys;
}

// Each test copies the demo constraints into its own temp folder as pins.ucf, so editing commands
// never touch the repository's file.
class VorpalHost : public ::testing::Test {
protected:
    void SetUp() override { fs::copy_file(VorT::Repo() + "/examples/demo/demo.ucf", ucf); }
    Outcome Vorpal(const std::string& line) { return VorT::RunVorpalLine(line, folder); }
    // Writes text as the design's constraints file.
    void Constraints(const std::string& text) { VorT::WriteFile(ucf, text); }
    // Keeps the run in last so the caller can check its exit code. The shared parser reuses its
    // storage, so an element returned here is only good until the next Json call.
    simdjson::dom::element Json(const std::string& args) {
        last = Vorpal(args);
        simdjson::dom::element root;
        EXPECT_EQ(parser.parse(last.out).get(root), simdjson::SUCCESS) << args << last.out;
        return root;
    }
    // Members are initialized in declaration order; temp must come first because folder, ucf and
    // design are built from its path.
    VorT::TempDir temp;
    std::string folder = temp.path;
    std::string netlist = VorT::Repo() + "/examples/demo/demo.json";
    std::string ucf = folder + "/pins.ucf";
    // The netlist and constraints paths are joined by a blank, to be spliced into command lines as
    // two arguments.
    std::string design = netlist + " " + ucf;
    simdjson::dom::parser parser;
    Outcome last;
};

// The views and attribute commands: the rows printed, the JSON read back with its shapes
// pinned, and the edited files byte for byte.
class VorpalViews : public VorpalHost {};

// Each command's exit code, and a piece of what it prints.
TEST_F(VorpalHost, CommandsGiveTheConventionalExitCodesAndTheirAnswers) {
    // Rows cover the conventional codes: 0 for success, 1 for input the program cannot use, and 2
    // for a usage error such as an unknown list kind.
    const std::string naming = VorT::Repo() + "/tests/data/netnames/naming.json";
    const std::string fifo = folder + "/pipe.ucf";
    // A named pipe stands in for a constraints file. Opening a FIFO for reading waits for a
    // writer, so the program has to refuse it by its file type.
    mkfifo(fifo.c_str(), 0600);
    const std::string bad = folder + "/bad.ucf";
    VorT::WriteFile(bad, "NET \"clk\" LOC = P1;\nNET \"a LOC = P2;\n");
    struct Row {
        std::string args;
        int exitCode;
        const char* output;
    } rows[] = {
        {"--version", 0, "vorpal 0.1.0"},
        {"--help", 0, "Subcommands:"},
        {"list --help", 0, "--prefix"},
        {"demo", 0, "PERIOD of clk: TIMESPEC \"TS_clk\""},
        {"list things x.json", 2, ""},
        {"list nets " + folder + "/missing.json", 1, "cannot open the netlist file"},
        {"edit " + netlist + " " + fifo + " --dry-run -e 'tig from=a'", 1, "is a FIFO"},
        {"check " + fifo, 1, "is a FIFO, not a constraints file"},
        {"check " + bad, 1, "bad.ucf:2:5: error:"},
        {"list nets " + design + " --prefix din_b", 0, "din_b<7>\n"},
        {"list blocks " + design + " --kind MACRO", 0, "u_core\n"},
        {"list nets " + naming + " --aliases --pattern 'u_core/acc<7>'", 0,
         "sum<7>\tu_core/acc<7>\tu_core/u_reg/q<7>\n"},
        {"list constraints " + design, 0, "NET \"rst\" TIG;"},
        {"query " + design + " period clk", 0,
         "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 10 ns HIGH 50%;"},
        {"query " + design + " offset-out clk", 0, "OFFSET = OUT 6 ns AFTER \"clk\";"},
        {"query " + design + " ranges", 0, "temperature 0 C to 85 C"},
    };
    for (const auto& row : rows) {
        const Outcome outcome = Vorpal(row.args);
        // Answers and error messages may come on either stream, so both are searched together.
        const std::string output = outcome.out + outcome.err;
        EXPECT_EQ(outcome.exitCode, row.exitCode) << row.args << "\n" << output;
        // An empty expected string is always found, so the row for an unknown list kind checks
        // only its exit code of 2.
        EXPECT_NE(output.find(row.output), std::string::npos) << row.args << "\n" << output;
    }
}

// Each row names a JSON pointer into the output and the value found there; an empty pointer
// addresses the root.
TEST_F(VorpalHost, JsonOutputParsesBack) {
    const std::string naming = VorT::Repo() + "/tests/data/netnames/naming.json";
    struct Row {
        std::string args;
        const char* pointer; // a JSON pointer into the output
        const char* expected;
    } rows[] = {
        {"list nets " + design + " --kind CLOCK --json", "", "[\"clk\"]"},
        {"list nets " + naming + " --kind CLOCK --aliases --json", "/0/aliases/0", "clk_out"},
        {"list constraints " + design + " --json", "/0/text", "CONFIG PART = aurelia-cg196-2;"},
        {"query " + design + " period clk --json", "", ""},
        {"edit " + design + " --dry-run --json -e 'tig name=TS_x nets=rst'", "/files/0/changed",
         "true"},
    };
    for (const auto& row : rows) {
        const auto root = Json(row.args);
        EXPECT_EQ(last.exitCode, 0) << row.args;
        // An empty expected value means only that the output parses and the run exits 0 are
        // checked.
        if (!*row.expected)
            continue;
        simdjson::dom::element value;
        ASSERT_EQ(root.at_pointer(row.pointer).get(value), simdjson::SUCCESS) << row.args;
        // Strings are compared without their quotes and other values as minified JSON, so the
        // clock list reads ["clk"] and a boolean reads true.
        const std::string text =
            value.is_string() ? std::string(value.get_string().value()) : simdjson::minify(value);
        EXPECT_EQ(text, row.expected) << row.args;
    }
}

// One file goes through a dry run, a real edit of two commands, a failing edit, and then enabling
// the disabled line, with the file read back after each step.
TEST_F(VorpalHost, EditsWriteOnlyWhatChangedAndDryRunsWriteNothing) {
    const std::string original = ReadFile(ucf);
    const std::string clean = "19 constraints, 0 errors, 0 warnings\n";
    const Outcome before = Vorpal("check " + ucf);
    EXPECT_EQ(before.exitCode, 0);
    // The same check run before and after the edits must give the identical clean summary.
    EXPECT_EQ(before.err + before.out, clean) << "the example reads cleanly";
    // --diff prints the change that would be made, while --dry-run leaves the file byte for byte
    // as it was.
    const Outcome dry = Vorpal("edit " + design + " -e 'voltage value=1.2' --dry-run --diff");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_NE(dry.out.find("+VOLTAGE = 1.2 V;"), std::string::npos) << dry.out;
    EXPECT_EQ(ReadFile(ucf), original);

    // The arguments go as a vector because the disable command's text holds single quotes that
    // Words would strip.
    const Outcome edit =
        VorT::RunVorpal({"edit", netlist, ucf, "-e", "period group=clk_grp name=TS_clk value=8",
                         "-e", "disable text='NET \"rst\" TIG;'"},
                        folder);
    EXPECT_EQ(edit.exitCode, 0) << edit.err;
    const std::string edited = ReadFile(ucf);
    EXPECT_NE(edited.find("TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 8 ns HIGH 50%;"),
              std::string::npos)
        << edited;
    // Disabling keeps the line and marks it instead of deleting it, so enable can restore it.
    EXPECT_NE(edited.find("#DISABLED# NET \"rst\" TIG;"), std::string::npos) << edited;
    const Outcome again = Vorpal("check " + ucf);
    EXPECT_EQ(again.err + again.out, clean) << "the edited file reads back cleanly";

    // The failing -e is named by its 1-based position, here 2. The voltage from command 1 is not
    // saved either, so a run saves all its commands or none.
    const Outcome failed = Vorpal("edit " + design + " -e 'voltage value=1.2' -e 'nosuch x=1'");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("command 2"), std::string::npos) << failed.err;
    EXPECT_EQ(ReadFile(ucf), edited) << "a failed command saves nothing";

    // Listing shows the disabled constraint with its mark after the file:line prefix.
    EXPECT_NE(Vorpal("list constraints " + design).out.find(": #DISABLED# NET \"rst\" TIG;\n"),
              std::string::npos)
        << "a disabled constraint is listed with its mark";
    // The given text differs from the stored line in case, quoting and the closing semicolon, and
    // the test expects that line to be found anyway.
    const Outcome enabled =
        VorT::RunVorpal({"edit", netlist, ucf, "-e", "enable text='net rst TIG'"}, folder);
    EXPECT_EQ(enabled.exitCode, 0) << enabled.err;
    EXPECT_EQ(ReadFile(ucf).find("#DISABLED#"), std::string::npos)
        << "a disabled constraint is found";
}

// A script takes the editing commands, saves when told, and stops at its first failing line.
TEST_F(VorpalHost, AShellScriptStopsAtItsFirstFailingLine) {
    const std::string name = VorT::Repo() + "/examples/demo/demo";
    const std::string script = folder + "/script.vsh";
    VorT::WriteFile(ucf, "NET \"clk\" LOC = P80;\n");
    VorT::WriteFile(script, "# edits\nopen_file^" + name + "|" + ucf +
                                "\nset net=clk IOSTANDARD=LVCMOS33\nset net=rst LOC=P80 --force\n"
                                "unset net=clk attr=LOC\nvoltage value=1.2\nsave_file^" +
                                name + "\nset net=clk LOC=P80\nvoltage value=9\nsave_file^" + name +
                                "\n");
    const Outcome outcome = Vorpal("shell " + script);
    const std::string output = outcome.out + outcome.err;
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(output.find("event: engine opened: " + name), std::string::npos) << output;
    EXPECT_NE(output.find("script.vsh:8:"), std::string::npos) << output;
    EXPECT_NE(output.find("is taken by net \"rst\""), std::string::npos) << output;
    EXPECT_EQ(ReadFile(ucf),
              "NET \"clk\" IOSTANDARD = LVCMOS33;\nNET \"rst\" LOC = P80;\nVOLTAGE = 1.2 V;\n");
}

// At a terminal the shell prompts, goes on after a failing line, and recalls earlier lines
// with the arrow keys from a history kept in the home folder.
TEST_F(VorpalHost, TheTerminalShellEditsAndKeepsHistory) {
    // The keys type a failing line, press the up arrow (ESC [ A) to recall it, run it again and
    // end with Ctrl-D. HOME is the temp folder, so the history file lands there.
    const Outcome run = VorT::RunVorpalAtTerminal({"shell"}, "nosuch x=1\n\x1b[A\n\x04", folder);
    // Ctrl-D ends the interactive shell with 0 even after failing lines, unlike the script above.
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("vorpal> "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("<stdin>:2: unknown command 'nosuch'"), std::string::npos) << run.out;
    const std::string history = ReadFile(folder + "/.vorpal_history");
    const auto first = history.find("nosuch");
    // The recalled line is stored again, so "nosuch" must appear twice in the history.
    EXPECT_TRUE(first != std::string::npos &&
                history.find("nosuch", first + 1) != std::string::npos)
        << "both lines are in the history: " << history;
}

// Expects one header row and then 31 rows, one for each port bit, with each value followed by the
// file and line that gave it.
TEST_F(VorpalViews, ListPinsPrintsOneRowPerPortBit) {
    const Outcome text = Vorpal("list pins " + design);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    const auto lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 1u + 31);
    // rfind with position 0 can only match at the start, so this tests that the row begins with
    // NAME.
    EXPECT_EQ(lines[0].rfind("NAME", 0), 0u);
    const std::string file = ucf;
    EXPECT_EQ(lines[1], "clk       in         P80 (" + file + ":4)  LVCMOS33 (" + file +
                            ":4)  TNM_NET=clk_grp (" + file + ":9)");
    // A port with no LOC shows - in the loc column.
    EXPECT_EQ(lines[3].rfind("din_a<0>  in         -", 0), 0u) << lines[3];

    const Outcome csv = Vorpal("list pins " + design + " --csv");
    const auto rows = Lines(csv.out);
    ASSERT_EQ(rows.size(), 1u + 31);
    EXPECT_EQ(rows[0], "name,direction,loc,loc_file,loc_line,iostandard,iostandard_file,"
                       "iostandard_line,attributes");
    // In CSV each attribute's value, file and line take separate columns; a port without them
    // leaves those fields empty, as led<2> below.
    EXPECT_EQ(rows[2], "rst,in,P81," + file + ",5,LVCMOS33," + file + ",5,TIG");
    EXPECT_EQ(rows[30], "led<2>,out,,,,,,,");
}

// Each JSON output is parsed, and its keys are compared in order at one pointer. statement holds
// the keys shared by a constraint and a group definition.
TEST_F(VorpalViews, EveryJsonShapeIsPinned) {
    // One warning for check; the other views read the same file.
    Constraints("NET \"clk\" LOC = P80 | IOSTANDARD = LVCMOS33;\nNET \"led<9>\" LOC = P1;\n"
                "NET \"clk\" TNM_NET = \"clk_grp\";\n");
    const std::string pins = "list pins " + design + " --json",
                      constraints = "list constraints " + design + " --json",
                      group = "query " + design + " group clk_grp --json",
                      matches = "query " + design + " matches 'led<*>' --json",
                      check = "check --netlist " + netlist + " " + ucf + " --json";
    const Keys statement{"file",   "line",       "column",  "kind",
                         "target", "attributes", "enabled", "text"};
    const struct {
        const char* what;
        std::string args;
        const char* pointer;
        Keys keys;
    } shapes[] = {
        {"pin", pins, "/0", {"name", "direction", "loc", "iostandard", "attributes"}},
        {"pin attribute value", pins, "/0/loc", {"value", "file", "line"}},
        {"pin other attribute", pins, "/0/attributes/0", {"key", "value", "file", "line"}},
        {"constraint", constraints, "/1", statement},
        {"constraint target", constraints, "/1/target", {"type", "name"}},
        {"group", group, "", {"name", "definitions", "count", "members", "unresolved"}},
        {"group definition", group, "/definitions/0", statement},
        {"matches", matches, "", {"pattern", "kind", "count", "names"}},
        {"command", "commands --json", "/0", {"name", "keys", "description", "example"}},
        {"diagnostic", check, "/0", {"file", "line", "column", "severity", "code", "message"}},
        {"command key", "commands set --json", "/keys/0", {"name", "required", "takes"}},
    };
    // ASSERT stops at the first pointer that finds nothing, since comparing keys there would mean
    // nothing.
    for (const auto& s : shapes) {
        const auto root = Json(s.args);
        simdjson::dom::element at;
        ASSERT_EQ(root.at_pointer(s.pointer).get(at), simdjson::SUCCESS) << s.what;
        EXPECT_EQ(KeysOf(at), s.keys) << s.what;
    }
}

TEST_F(VorpalViews, JsonValuesReadBack) {
    auto pins = Json("list pins " + design + " --json");
    EXPECT_EQ(std::string(pins.at_pointer("/1/name").get_string().value()), "rst");
    EXPECT_EQ(std::string(pins.at_pointer("/1/loc/value").get_string().value()), "P81");
    EXPECT_EQ(pins.at_pointer("/1/loc/line").get_int64().value(), 5);
    EXPECT_TRUE(pins.at_pointer("/30/loc").is_null());

    // The attributes hold only the selected LOC, with its value unquoted. text keeps the whole
    // source line as written, with its quotes and the IOSTANDARD part.
    auto loc = Json("list constraints " + design + " --net clk --kind LOC --json");
    EXPECT_EQ(simdjson::minify(loc),
              "[{\"file\":\"" + ucf +
                  "\",\"line\":4,\"column\":1,\"kind\":\"LOC\",\"target\":{\"type\":\"NET\","
                  "\"name\":\"clk\"},\"attributes\":{\"LOC\":\"P80\"},\"enabled\":true,\"text\":"
                  "\"NET \\\"clk\\\" LOC = \\\"P80\\\" | IOSTANDARD = LVCMOS33;\"}]");
    auto global = Json("list constraints " + design + " --kind OFFSET --json");
    // This OFFSET applies to the whole design, so its target is null.
    EXPECT_TRUE(global.at_pointer("/0/target").is_null());

    auto group = Json("query " + design + " group core_regs --json");
    EXPECT_EQ(group.at_pointer("/count").get_int64().value(), 58);
    // Without --members the list is null while the count is still given; with it the array holds
    // all 58.
    EXPECT_TRUE(group.at_pointer("/members").is_null()) << "members only when asked";
    group = Json("query " + design + " group core_regs --members --json");
    EXPECT_EQ(group.at_pointer("/members").get_array().size(), 58u);

    auto matches = Json("query " + design + " matches 'u_core' --kind inst --json");
    EXPECT_EQ(simdjson::minify(matches),
              "{\"pattern\":\"u_core\",\"kind\":\"inst\",\"count\":1,\"names\":[\"u_core\"]}");
}

TEST_F(VorpalViews, ConstraintsAreSelectedByNetBlockKindAndFile) {
    Constraints("NET \"clk\" LOC = P80 | IOSTANDARD = LVCMOS33;\n"
                "#DISABLED# NET \"clk\" SLEW = FAST;\n"
                "INST \"u_core/*\" TNM = \"core\";\n"
                "NET \"led<*>\" IOSTANDARD = LVCMOS25;\n");
    const std::string file = ucf;
    // One source line with two attributes prints as two rows with the same file:line, and the
    // disabled line is listed with its mark.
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
        const Outcome out = Vorpal("list constraints " + design + " " + c.options);
        EXPECT_EQ(out.exitCode, 0) << c.options;
        EXPECT_EQ(Lines(out.out), c.lines) << c.options;
    }
}

// A group prints its count, then each defining line, then its members indented. A group or pattern
// that finds nothing exits 1, and an unknown kind is a usage error, 2.
TEST_F(VorpalViews, QueryGroupAndMatchesPrintRows) {
    Outcome out = Vorpal("query " + design + " group clk_grp --members");
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(Lines(out.out),
              (std::vector<std::string>{
                  "group clk_grp: 1 member",
                  "  defined at " + ucf + ":9: NET \"clk\" TNM_NET = \"clk_grp\";", "  clk"}));
    out = Vorpal("query " + design + " group nothing");
    EXPECT_EQ(out.exitCode, 1) << "a group nothing defines is not found";
    out = Vorpal("query " + design + " matches 'din_?<7>'");
    EXPECT_EQ(out.exitCode, 0);
    // ? stands for one character, so din_?<7> picks bit 7 of both din_a and din_b.
    EXPECT_EQ(Lines(out.out), (std::vector<std::string>{"din_a<7>", "din_b<7>"}));
    EXPECT_EQ(Vorpal("query " + design + " matches 'nothing*'").exitCode, 1);
    EXPECT_EQ(Vorpal("query " + design + " matches 'x' --kind wire").exitCode, 2);
}

// A single edit case: what labels failures, before is the file's text, command is the -e text, and
// after is the text expected byte for byte.
struct FileEdit {
    const char* what;
    const char* before;
    const char* command;
    const char* after;
};

// Edits keep the untouched bytes: column spacing, the quotes around a value and the blank before ;
// all survive. unset removes one attribute with its | separator, an empty file gains a new INST
// line, and a flag without a value is appended after " | ".
TEST_F(VorpalViews, EditSetsAndUnsetsAttributesByteForByte) {
    const FileEdit cases[] = {
        {"aligned columns", "NET \"clk\"      LOC = \"P80\"  |  IOSTANDARD = LVCMOS33 ;\n",
         "set net=clk LOC=P82 IOSTANDARD=LVCMOS25",
         "NET \"clk\"      LOC = \"P82\"  |  IOSTANDARD = LVCMOS25 ;\n"},
        {"| list", "NET \"led<0>\" LOC = P12 | IOSTANDARD = LVCMOS33 | SLEW = FAST;\n",
         "unset net=led<0> attr=IOSTANDARD", "NET \"led<0>\" LOC = P12 | SLEW = FAST;\n"},
        {"instance", "", "set inst=u_core AREA_GROUP=AG_core",
         "INST \"u_core\" AREA_GROUP = AG_core;\n"},
        {"a flag", "NET \"rst\" LOC = P81;\n", "set net=rst PULLUP",
         "NET \"rst\" LOC = P81 | PULLUP;\n"},
    };
    for (const auto& c : cases) {
        Constraints(c.before);
        // The command goes inside single quotes so Words passes it as one argument to -e.
        const Outcome out = Vorpal("edit " + design + " -e '" + c.command + "'");
        EXPECT_EQ(out.exitCode, 0) << c.what << ": " << out.err;
        EXPECT_EQ(ReadFile(ucf), c.after) << c.what;
    }
}

// CRLF endings, extra blanks and a trailing comment show that set then unset of the same key in
// one run gives back the exact bytes.
TEST_F(VorpalViews, SetThenUnsetGivesTheFileBackAndTheSameValueWritesNothing) {
    const char* text = "NET \"clk\"   LOC = P80 ;   # osc\r\nNET \"rst\" LOC = P81;\r\n";
    Constraints(text);
    Outcome out =
        Vorpal("edit " + design + " -e 'set net=clk DRIVE=8' -e 'unset net=clk attr=DRIVE'");
    EXPECT_EQ(out.exitCode, 0) << out.err;
    EXPECT_EQ(ReadFile(ucf), text);

    // The inode is compared because rewriting by rename gives a new one, so an unchanged inode
    // shows that nothing was written.
    struct stat before {};
    stat(ucf.c_str(), &before);
    // A file written anew would get a new inode from the atomic rename.
    out = Vorpal("edit " + design + " -e 'set net=clk LOC=P80' --diff");
    EXPECT_EQ(out.exitCode, 0) << out.err;
    // Setting a value the file already holds gives a note on stderr and no diff.
    EXPECT_NE(out.err.find("note: net \"clk\" LOC = P80 already"), std::string::npos) << out.err;
    EXPECT_EQ(out.out.find("+++"), std::string::npos) << "no diff: nothing changed";
    struct stat after {};
    stat(ucf.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino) << "the file was written";
    EXPECT_EQ(ReadFile(ucf), text);
}

// Each refusal must exit 1, name the problem on stderr and leave the file unchanged.
TEST_F(VorpalViews, RefusalsNameTheProblemAndChangeNothing) {
    Constraints("NET \"clk\" LOC = P80;\nNET \"rst\" LOC = P81;\n");
    const std::string text = ReadFile(ucf);
    const struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"set net=clk LOC=P81", "LOC P81 is taken by net \"rst\"; use --force"},
        {"set net=nosuch LOC=P1", "no net \"nosuch\" in the netlist"},
        {"set LOC=P1", "name the object with net=NAME"},
        {"set net=clk", "no attribute given"},
        {"unset net=clk SLEW", "unset takes net=NAME attr=KEY"},
    };
    for (const auto& c : cases) {
        const Outcome out = Vorpal("edit " + design + " -e '" + c.command + "'");
        EXPECT_EQ(out.exitCode, 1) << c.command;
        EXPECT_NE(out.err.find(c.message), std::string::npos) << c.command << ": " << out.err;
        EXPECT_EQ(ReadFile(ucf), text) << c.command;
    }
    // With --force a taken pin can be shared, and both nets then hold P81.
    const Outcome forced = Vorpal("edit " + design + " --force -e 'set net=clk LOC=P81'");
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(ReadFile(ucf), "NET \"clk\" LOC = P81;\nNET \"rst\" LOC = P81;\n");
    EXPECT_EQ(Vorpal("edit " + design + " -e 'set net=clk LOC=P81'").exitCode, 0)
        << "the net's own LOC again is no conflict";
}

// The usage line of set comes first and its example last. JSON key lists keep their order, so
// /keys/3 of period is its fourth key.
TEST_F(VorpalViews, HelpDescribesEachCommandWithAnExample) {
    const Outcome set = Vorpal("commands set");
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
    auto portOffset = Json("commands port-offset-in --json");
    EXPECT_FALSE(portOffset.at_pointer("/keys/3/required").get_bool().value())
        << "clock: the command runs without it";
    // An unknown command name is a usage error, 2.
    EXPECT_EQ(Vorpal("commands nosuch").exitCode, 2);
    // Every editing command has a description and an example.
    auto all = Json("commands --json");
    // get_string().value() throws if a command lacks the field, which fails the test.
    for (auto command : all.get_array()) {
        EXPECT_FALSE(command["description"].get_string().value().empty())
            << command["name"].get_string().value();
        EXPECT_FALSE(command["example"].get_string().value().empty())
            << command["name"].get_string().value();
    }
    // Each subcommand's help must hold a line starting with Example, and its last line must be
    // indented two spaces, as the example commands are.
    for (const char* sub : {"list", "query", "edit", "check", "shell", "demo", "commands"}) {
        const auto help = Lines(Vorpal(std::string(sub) + " --help").out);
        bool examples = false;
        for (const auto& line : help)
            examples = examples || line.rfind("Example", 0) == 0;
        EXPECT_TRUE(examples) << sub;
        // This is checked before back(), which is undefined on an empty vector.
        ASSERT_FALSE(help.empty()) << sub;
        EXPECT_EQ(help.back().rfind("  ", 0), 0u) << sub << ": " << help.back();
    }
}

} // namespace
