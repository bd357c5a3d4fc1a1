// The constraints engine on the example designs and on files of the tests' own: pins,
// constraint selections, groups, pattern matches, attribute edits checked on the saved file
// byte for byte, and the check rule by rule: a file with the mistake gives the message at its
// place with its code, and the same file without the mistake gives nothing.
#include "NetlistEngine.h"

#include "MessageLog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace NetFlat;
// The alias only shortens the spelling of CommonI's reference-counted pointer, which holds the
// engine below.
template <class T> using Ref = CommonI::RefCountPtr<T>;
using EceI::Diagnostic;
using EceI::Severity;
using VorT::ReadFile;
using VorT::Repo;
using VorT::WriteFile;
using Names = std::vector<std::string>;

// An opened netlist engine and its constraints engine; messages other than traces are kept.
struct Opened {
    // Leaves both handles empty so a derived type such as Design can first write its constraints
    // file and then call Open itself.
    Opened() = default;
    Opened(const std::string& netlist, const std::string& ucf) { Open(netlist, ucf); }
    // Opens the netlist with exactly one constraints file. If NetlistEngine::Open gives nothing,
    // ece stays nullptr, and every test checks ece with ASSERT_TRUE before using it. Otherwise ece
    // is the constraints interface looked up on ene by its IID and cast to that type.
    void Open(const std::string& netlist, const std::string& ucf) {
        NetlistEngine::Inputs inputs;
        inputs.netlist = netlist;
        inputs.constraints = {ucf};
        ene = Ref<EneI::IExpandedNetlistEngine>(NetlistEngine::Open(inputs));
        if (ene)
            ece = static_cast<EceI::IExpandedConstraintsEngine*>(
                ene->GetInterface(EceI::IExpandedConstraintsEngine::IID));
    }
    // Declared before ene, so it is built before the engine and destroyed after it, because
    // members are destroyed in reverse order of declaration.
    VorT::MessageLog messages{VorT::NotDebug};
    Ref<EneI::IExpandedNetlistEngine> ene;
    // A plain pointer taken from ene and never released here; tests use it only while this object
    // still holds ene.
    EceI::IExpandedConstraintsEngine* ece = nullptr;
};

// One of the examples with its own constraints.
struct Example : Opened {
    // For the name "demo" it opens the netlist examples/demo/demo under the repository root with
    // examples/demo/demo.ucf as its constraints.
    explicit Example(const std::string& name)
        : Opened(Repo() + "/examples/" + name + "/" + name,
                 Repo() + "/examples/" + name + "/" + name + ".ucf") {}
};

// The demo netlist (or none) with a constraints file of the test's own.
struct Design : Opened {
    // Writes text to design.ucf in a fresh temporary directory and only then opens it, because
    // Open reads that file. Passing an empty netlist opens the constraints without any design,
    // which the no-netlist tests rely on.
    explicit Design(const std::string& text,
                    const std::string& netlist = Repo() + "/examples/demo/demo") {
        WriteFile(path, text);
        Open(netlist, path);
    }
    // Asks the engine to write its constraints back to path and returns the file's bytes, so edits
    // can be compared byte for byte. A failed save returns a marker text, so the comparison fails
    // with a readable value. It does not check ece; callers assert it first.
    std::string Saved() {
        if (!ece->SaveConstraints())
            return "(save failed)";
        return ReadFile(path);
    }
    VorT::TempDir dir;
    // Its initializer reads dir.path, which works only because dir is declared first and members
    // are initialized in declaration order.
    std::string path = dir.path + "/design.ucf";
};

// A linear search by exact name that returns the first matching row. It returns nullptr when no
// row matches, which is why callers assert the result before dereferencing it.
const EceI::PinRow* Row(const std::vector<EceI::PinRow>& rows, const std::string& name) {
    for (const auto& r : rows)
        if (r.name == name)
            return &r;
    return nullptr;
}

// Expects one row per port bit, all taken from the demo example and its own demo.ucf.
TEST(ConstraintViews, ThePinTableHasEveryPortBitWithItsAttributes) {
    Example demo("demo");
    ASSERT_TRUE(demo.ece);
    const auto rows = demo.ece->GetPinTable();
    // The sum is written as one term per port and comes to 31 rows.
    EXPECT_EQ(rows.size(), 1u + 1 + 8 + 8 + 9 + 4);
    // An empty loc with locLine 0 stands for a bit that has no LOC; the table still lists such a
    // bit, with empty values. A flag such as TIG shows as "TIG=", because its value is empty.
    const struct {
        const char* name;
        const char* direction;
        const char* loc;
        int locLine;
        const char* standard;
        Names others;
    } expected[] = {
        {"clk", "in", "P80", 4, "LVCMOS33", {"TNM_NET=clk_grp"}},
        {"rst", "in", "P81", 5, "LVCMOS33", {"TIG="}},
        {"led<0>", "out", "P12", 6, "LVCMOS33", {"SLEW=FAST"}},
        {"led<3>", "out", "", 0, "", {}},
        {"din_a<7>", "in", "", 0, "", {}},
        {"dout<8>", "out", "", 0, "", {}},
    };
    for (const auto& e : expected) {
        // Only a few bits of each bus are spot-checked here; the row count above covers the rest.
        const EceI::PinRow* row = Row(rows, e.name);
        ASSERT_TRUE(row) << e.name;
        EXPECT_EQ(row->direction, e.direction) << e.name;
        EXPECT_EQ(row->loc.value, e.loc) << e.name;
        EXPECT_EQ(row->loc.place.line, e.locLine) << e.name;
        EXPECT_EQ(row->ioStandard.value, e.standard) << e.name;
        Names others;
        // Joins each extra attribute as key=value so the whole list compares in one step, order
        // included.
        for (const auto& a : row->others)
            others.push_back(a.key + "=" + a.value);
        EXPECT_EQ(others, e.others) << e.name;
        // *e.loc is true for a non-empty C string, so only rows that have a LOC must name demo.ucf
        // as their file.
        if (*e.loc) {
            EXPECT_NE(row->loc.place.file.find("demo.ucf"), std::string::npos) << e.name;
        }
    }
}

// Rows are always looked up by the angle-bracket spelling, whatever spelling the example's file
// uses.
TEST(ConstraintViews, PinsTakeTheirBusPatternsAndEitherBitSpelling) {
    Example buses("buses");
    ASSERT_TRUE(buses.ece);
    const auto rows = buses.ece->GetPinTable();
    const EceI::PinRow* sel = Row(rows, "sel<3>");
    ASSERT_TRUE(sel);
    EXPECT_EQ(sel->loc.value, "P9");
    for (const char* name : {"y<4>", "y<11>"}) {
        const EceI::PinRow* y = Row(rows, name);
        ASSERT_TRUE(y) << name;
        EXPECT_EQ(y->ioStandard.value, "LVCMOS25") << name;
        EXPECT_EQ(y->ioStandard.place.line, 6) << name;
    }
    EXPECT_EQ(Row(rows, "y<11>")->loc.value, "P20");
    EXPECT_EQ(Row(rows, "a<3>")->others.at(0).key, "OFFSET");
}

// Keeps the views' order, so the comparison checks which constraints were selected and also the
// order they come in.
std::vector<int> Lines(const std::vector<EceI::ConstraintView>& views) {
    std::vector<int> lines;
    for (const auto& v : views)
        lines.push_back(v.place.line);
    return lines;
}

// The selection is given positionally as net, block, kind, file and a final flag; an empty field
// does not narrow the selection.
TEST(ConstraintViews, SelectionsByNetBlockKindAndFile) {
    Example demo("demo");
    ASSERT_TRUE(demo.ece);
    const struct {
        const char* what;
        EceI::ConstraintSelection selection;
        std::vector<int> lines;
    } cases[] = {
        {"all", {}, {2, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 9, 10, 12, 13, 15, 16, 18, 19}},
        {"net clk", {"clk", "", "", "", true}, {4, 4, 9}},
        {"net led[0], other spelling", {"led[0]", "", "", "", true}, {6, 6, 6}},
        {"block under a pattern", {"", "u_core/sum_reg", "", "", true}, {12}},
        {"kind keyword", {"", "", "loc", "", true}, {4, 5, 6, 7}},
        {"kind", {"", "", "TIMEGRP", "", true}, {13}},
        {"file by its name", {"", "", "PERIOD", "demo.ucf", true}, {10}},
        {"another file", {"", "", "", "other.ucf", true}, {}},
        {"net and kind", {"rst", "", "TIG", "", true}, {19}},
    };
    // Each case queries the same opened example; selecting does not change the engine.
    for (const auto& c : cases)
        EXPECT_EQ(Lines(demo.ece->DescribeConstraints(c.selection)), c.lines) << c.what;
}

// Looks at three views: a LOC on a net, a PERIOD timespec and a MAXDELAY path.
TEST(ConstraintViews, AConstraintViewHasNamedFields) {
    Example demo("demo");
    ASSERT_TRUE(demo.ece);
    const auto loc = demo.ece->DescribeConstraints({"clk", "", "LOC", "", true});
    ASSERT_EQ(loc.size(), 1u);
    EXPECT_EQ(loc[0].kind, "LOC");
    EXPECT_EQ(loc[0].targetType, "NET");
    EXPECT_EQ(loc[0].target, "clk");
    // Columns count from 1, so a statement at the start of its line is at column 1.
    EXPECT_EQ(loc[0].place.column, 1);
    EXPECT_EQ(loc[0].attributes,
              (std::vector<std::pair<std::string, std::string>>{{"LOC", "P80"}}));
    EXPECT_TRUE(loc[0].enabled);
    EXPECT_FALSE(loc[0].fromNetlist);
    // text is the whole statement, even though this view holds only its LOC attribute.
    EXPECT_EQ(loc[0].text, "NET \"clk\" LOC = \"P80\" | IOSTANDARD = LVCMOS33;");
    const auto period = demo.ece->DescribeConstraints({"", "", "PERIOD", "", true});
    ASSERT_EQ(period.size(), 1u);
    EXPECT_EQ(period[0].targetType, "TIMEGRP");
    EXPECT_EQ(period[0].target, "clk_grp");
    // For a PERIOD, the one attribute's value is the whole timing text, not just the number.
    EXPECT_EQ(period[0].attributes.at(0).second, "PERIOD \"clk_grp\" 10 ns HIGH 50%");
    const auto path = demo.ece->DescribeConstraints({"", "", "MAXDELAY", "", true});
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].targetType, "PATH");
    EXPECT_EQ(path[0].target, "FROM io_regs TO core_regs");
}

// The cases cover a group with members, a defined group with none, and a name that is never
// defined.
TEST(ConstraintViews, GroupsShowTheirDefinitionsAndMembers) {
    Example demo("demo");
    ASSERT_TRUE(demo.ece);
    const struct {
        const char* group;
        std::vector<int> definitions;
        bool members;
        const char* prefix; // of every member
        Names unresolved;
    } cases[] = {
        {"core_regs", {12}, true, "u_core/", {}},
        {"io_regs", {13}, false, "", {}},
        {"clk_grp", {9}, true, "clk", {}},
        {"nothing", {}, false, "", {"nothing"}},
    };
    for (const auto& c : cases) {
        const EceI::GroupView group = demo.ece->DescribeGroup(c.group);
        EXPECT_EQ(group.name, c.group);
        EXPECT_EQ(Lines(group.definitions), c.definitions) << c.group;
        EXPECT_EQ(group.unresolved, c.unresolved) << c.group;
        EXPECT_EQ(!group.members.empty(), c.members) << c.group;
        for (const auto& m : group.members)
            EXPECT_EQ(m.rfind(c.prefix, 0), 0u) << c.group << ": " << m;
        // Members come back in sorted order; the next test depends on this when it uses
        // binary_search on them.
        EXPECT_TRUE(std::is_sorted(group.members.begin(), group.members.end())) << c.group;
    }
}

TEST(ConstraintViews, GroupsOfGroupsTypedMembersAndExceptions) {
    // Uses the demo netlist. core_ffs takes only the flip-flops under u_core, and core_all takes
    // every instance under it. "rest" is the first group with the second excluded. "both" names
    // one real group and one undefined group, and "loop" names itself and adds flip-flops by
    // pattern.
    Design d("INST \"u_core\" TNM = FFS \"core_ffs\";\n"
             "INST \"u_core/*\" TNM = \"core_all\";\n"
             "TIMEGRP \"rest\" = \"core_all\" EXCEPT \"core_ffs\";\n"
             "TIMEGRP \"both\" = \"core_ffs\" \"missing\";\n"
             "TIMEGRP \"loop\" = \"loop\" FFS(\"u_core/*\");\n");
    ASSERT_TRUE(d.ece);
    auto* ece = d.ece;
    const auto ffs = ece->DescribeGroup("core_ffs").members;
    const auto all = ece->DescribeGroup("core_all").members;
    const auto rest = ece->DescribeGroup("rest").members;
    EXPECT_EQ(ffs.size(), 9u) << "the nine sum bits";
    // Equal sizes together with the disjointness loop below show that EXCEPT removed exactly the
    // core_ffs members, given that they all lie in core_all.
    EXPECT_EQ(rest.size(), all.size() - ffs.size());
    for (const auto& m : ffs)
        EXPECT_FALSE(std::binary_search(rest.begin(), rest.end(), m)) << m;
    const auto both = ece->DescribeGroup("both");
    EXPECT_EQ(both.members, ffs);
    // An undefined member group adds no members and is reported by name in unresolved.
    EXPECT_EQ(both.unresolved, Names{"missing"});
    EXPECT_EQ(ece->DescribeGroup("loop").members, ffs) << "a group naming itself adds nothing";
}

// "*" matches any run of characters and "?" matches one character. "led[1]" matches the
// angle-bracket name led<1>, results come in ascending order, and a pattern that matches nothing
// gives an empty list.
TEST(ConstraintViews, PatternsMatchAsTheReaderMatchesThem) {
    Example demo("demo");
    ASSERT_TRUE(demo.ece);
    const struct {
        EceI::ObjectKind kind;
        const char* pattern;
        Names names;
    } cases[] = {
        {EceI::OBJECT_NET, "led<*>", {"led<0>", "led<1>", "led<2>", "led<3>"}},
        {EceI::OBJECT_NET, "led[1]", {"led<1>"}},
        {EceI::OBJECT_NET, "din_?<7>", {"din_a<7>", "din_b<7>"}},
        {EceI::OBJECT_NET, "nothing*", {}},
        {EceI::OBJECT_INST, "u_core", {"u_core"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(demo.ece->MatchNames(c.kind, c.pattern), c.names) << c.pattern;
}

// set chooses SetAttribute over UnsetAttribute. An unset ignores value, and a set with an empty
// value writes a bare flag such as KEEPER.
struct Edit {
    bool set;
    EceI::ObjectKind kind;
    const char* name;
    const char* key;
    const char* value;
};

// Always passes an empty final argument to SetAttribute.
EceI::AttributeEdit Apply(EceI::IExpandedConstraintsEngine& ece, const Edit& e) {
    return e.set ? ece.SetAttribute(e.kind, e.name, e.key, e.value, "")
                 : ece.UnsetAttribute(e.kind, e.name, e.key);
}

struct EditCase {
    const char* what;
    const char* before;
    Edit edit;
    const char* after;
};

// Shorthands that keep the edit tables readable.
constexpr auto NET = EceI::OBJECT_NET;
constexpr auto INST = EceI::OBJECT_INST;

TEST(AttributeEdits, EachEditChangesOnlyTheBytesItMust) {
    // Each edit must leave every other byte alone. A changed value keeps its quotes and padding,
    // the key "loc" finds LOC, and CRLF endings stay. An added attribute goes in as " | KEY =
    // value" just before the statement's own " ;". A value containing "|" is written quoted. A new
    // statement copies the file's line ending, or when the last line lacks one it gets a leading
    // "\n" and no trailing one. A statement whose target is a pattern is left as it stands, and
    // the new value is appended for the single net.
    const EditCase cases[] = {
        {"changed value, aligned columns, quotes kept",
         "NET \"clk\"    LOC = \"P80\"   | IOSTANDARD = LVCMOS33 ;\n",
         {true, NET, "clk", "LOC", "P82"},
         "NET \"clk\"    LOC = \"P82\"   | IOSTANDARD = LVCMOS33 ;\n"},
        {"changed value in a CRLF file",
         "NET \"rst\" LOC = P81;\r\nNET \"clk\"\tLOC=P80;\r\n",
         {true, NET, "clk", "loc", "P10"},
         "NET \"rst\" LOC = P81;\r\nNET \"clk\"\tLOC=P10;\r\n"},
        {"changed value of a list's last attribute",
         "NET \"led<0>\" LOC = \"P12\" | IOSTANDARD = LVCMOS33 | SLEW = FAST; # led\n",
         {true, NET, "led<0>", "SLEW", "SLOW"},
         "NET \"led<0>\" LOC = \"P12\" | IOSTANDARD = LVCMOS33 | SLEW = SLOW; # led\n"},
        {"the other bit spelling",
         "NET \"led[1]\" LOC = P13;\n",
         {true, NET, "led<1>", "LOC", "P14"},
         "NET \"led[1]\" LOC = P14;\n"},
        {"added to the object's statement, before its comment",
         "NET \"clk\"  LOC = P80 ;  # osc\n",
         {true, NET, "clk", "IOSTANDARD", "LVCMOS33"},
         "NET \"clk\"  LOC = P80 | IOSTANDARD = LVCMOS33 ;  # osc\n"},
        {"a flag added",
         "NET \"rst\" LOC = P81;\n",
         {true, NET, "rst", "KEEPER", ""},
         "NET \"rst\" LOC = P81 | KEEPER;\n"},
        {"appended as a statement",
         "NET \"clk\" LOC = P80;\n",
         {true, NET, "rst", "LOC", "P81"},
         "NET \"clk\" LOC = P80;\nNET \"rst\" LOC = P81;\n"},
        {"appended after a last line without its ending",
         "NET \"clk\" LOC = P80;",
         {true, NET, "rst", "LOC", "P81"},
         "NET \"clk\" LOC = P80;\nNET \"rst\" LOC = P81;"},
        {"appended in a CRLF file",
         "NET \"clk\" LOC = P80;\r\n",
         {true, INST, "u_core", "AREA_GROUP", "AG_core"},
         "NET \"clk\" LOC = P80;\r\nINST \"u_core\" AREA_GROUP = AG_core;\r\n"},
        {"a value that needs quotes",
         "NET \"clk\" LOC = P80;\n",
         {true, NET, "clk", "LOC", "P80|P81"},
         "NET \"clk\" LOC = \"P80|P81\";\n"},
        {"a pattern's statement is left alone",
         "NET \"led<*>\" IOSTANDARD = LVCMOS25;\n",
         {true, NET, "led<2>", "IOSTANDARD", "LVCMOS33"},
         "NET \"led<*>\" IOSTANDARD = LVCMOS25;\nNET \"led<2>\" IOSTANDARD = LVCMOS33;\n"},
        {"removed from the middle of a list",
         "NET \"led<0>\" LOC = \"P12\"  |  IOSTANDARD = LVCMOS33 | SLEW = FAST;\n",
         {false, NET, "led<0>", "IOSTANDARD", ""},
         "NET \"led<0>\" LOC = \"P12\" | SLEW = FAST;\n"},
        {"removed from the front of a list",
         "NET \"led<0>\" LOC = \"P12\" | IOSTANDARD = LVCMOS33;\n",
         {false, NET, "led<0>", "LOC", ""},
         "NET \"led<0>\" IOSTANDARD = LVCMOS33;\n"},
        {"the last attribute takes its line",
         "# pins\nNET \"rst\" LOC = P81;\r\nNET \"clk\" LOC = P80;\r\n",
         {false, NET, "rst", "LOC", ""},
         "# pins\nNET \"clk\" LOC = P80;\r\n"},
        {"a statement sharing its line leaves the rest",
         "NET \"rst\" LOC = P81; NET \"clk\" LOC = P80;\n",
         {false, NET, "rst", "LOC", ""},
         "NET \"clk\" LOC = P80;\n"},
        {"removed from every statement of the object",
         "NET \"clk\" LOC = P80;\nNET \"clk\" SLEW = FAST | LOC = P81;\n",
         {false, NET, "clk", "LOC", ""},
         "NET \"clk\" SLEW = FAST;\n"},
    };
    // Each case gets a fresh Design with the demo netlist. The file on disk stays as written until
    // Saved writes it, so IsModified must be true after a CHANGED edit.
    for (const auto& c : cases) {
        Design d(c.before);
        ASSERT_TRUE(d.ece) << c.what;
        const EceI::AttributeEdit edit = Apply(*d.ece, c.edit);
        EXPECT_EQ(edit.outcome, EceI::EDIT_CHANGED) << c.what << ": " << edit.message;
        EXPECT_TRUE(d.ece->IsModified()) << c.what;
        EXPECT_EQ(d.Saved(), c.after) << c.what;
    }
}

// A set followed by an unset of the same new attribute must give back the exact bytes. For
// example, the empty file gains one line and then loses it again, leaving "".
TEST(AttributeEdits, SetThenUnsetOfANewAttributeGivesTheFileBack) {
    const struct {
        const char* what;
        const char* text;
        Edit edit;
    } cases[] = {
        {"into a statement",
         "NET \"clk\"   LOC = P80 ;   # osc\nNET \"rst\" LOC = P81;\n",
         {true, NET, "clk", "SLEW", "FAST"}},
        {"as a statement", "NET \"clk\" LOC = P80;\n", {true, NET, "rst", "LOC", "P81"}},
        {"after a last line without its ending",
         "NET \"clk\" LOC = P80;",
         {true, NET, "rst", "LOC", "P81"}},
        {"in a CRLF file", "NET \"clk\" LOC = P80;\r\n# end\r\n", {true, NET, "rst", "PULLUP", ""}},
        {"in an empty file", "", {true, NET, "rst", "LOC", "P81"}},
    };
    for (const auto& c : cases) {
        Design d(c.text);
        ASSERT_TRUE(d.ece) << c.what;
        ASSERT_EQ(Apply(*d.ece, c.edit).outcome, EceI::EDIT_CHANGED) << c.what;
        // A copy with set turned off; the unset ignores the value that is kept in it.
        Edit undo = c.edit;
        undo.set = false;
        const auto removed = Apply(*d.ece, undo);
        EXPECT_EQ(removed.outcome, EceI::EDIT_CHANGED) << c.what << ": " << removed.message;
        EXPECT_EQ(d.Saved(), c.text) << c.what;
    }
}

TEST(AttributeEdits, TheSameValueChangesNothingAndWritesNothing) {
    Design d("NET \"clk\" LOC = \"P80\" | KEEPER;\n");
    ASSERT_TRUE(d.ece);
    const std::uint64_t revision = d.ece->GetRevision();
    for (const Edit& e :
         {Edit{true, NET, "clk", "LOC", "P80"}, Edit{true, NET, "clk", "LOC", "\"P80\""},
          Edit{true, NET, "clk", "keeper", ""}}) {
        const auto edit = Apply(*d.ece, e);
        EXPECT_EQ(edit.outcome, EceI::EDIT_UNCHANGED) << e.key << e.value << ": " << edit.message;
        EXPECT_EQ(edit.place.line, 1) << e.key;
    }
    // Unsetting an attribute that rst never had is also UNCHANGED, not a refusal.
    EXPECT_EQ(Apply(*d.ece, {false, NET, "rst", "LOC", ""}).outcome, EceI::EDIT_UNCHANGED);
    EXPECT_FALSE(d.ece->IsModified());
    // Neither the revision counter nor the modified flag may move when nothing changed.
    EXPECT_EQ(d.ece->GetRevision(), revision);
}

// Each case starts from a fresh one-line file and matches only a part of the refusal message, so
// the rest of its wording may vary. A refused edit must not mark the constraints modified.
TEST(AttributeEdits, RefusesWhatItCannotWriteOrDoesNotKnow) {
    const struct {
        Edit edit;
        const char* message; // a part of the refusal
    } cases[] = {
        {{true, NET, "clk", "IOSTANDART", "LVCMOS33"}, "did you mean \"IOSTANDARD\""},
        {{false, NET, "clk", "SLWE", ""}, "did you mean \"SLEW\""},
        {{true, NET, "no_such_net", "LOC", "P1"}, "no net \"no_such_net\" in the netlist"},
        {{true, INST, "u_nothing", "IOB", "TRUE"}, "no instance \"u_nothing\""},
        {{true, NET, "led<*>", "LOC", "P1"}, "without wildcards"},
        {{true, NET, "clk", "LOC", "P\"1"}, "quote or a line break"},
        {{true, NET, "clk", "OFFSET", "fast"}, "cannot read the OFFSET attribute"},
    };
    for (const auto& c : cases) {
        Design d("NET \"clk\" LOC = P80;\n");
        ASSERT_TRUE(d.ece);
        const auto edit = Apply(*d.ece, c.edit);
        // The wanted text goes into the failure message, so a failing case shows which refusal it
        // expected.
        EXPECT_EQ(edit.outcome, EceI::EDIT_REFUSED) << c.message;
        EXPECT_NE(edit.message.find(c.message), std::string::npos) << edit.message;
        EXPECT_FALSE(d.ece->IsModified()) << c.message;
    }
}

TEST(AttributeEdits, TellsWhereTheEditStandsAndReadsTheFileAnew) {
    Design d("# pins\nNET \"clk\" LOC = P80;\n\nNET \"rst\" LOC = P81;\n");
    ASSERT_TRUE(d.ece);
    auto edit = d.ece->SetAttribute(NET, "rst", "LOC", "P90", "");
    EXPECT_EQ(edit.place.line, 4);
    EXPECT_EQ(edit.place.file, d.path);
    edit = d.ece->SetAttribute(NET, "led<3>", "LOC", "P15", "");
    EXPECT_EQ(edit.place.line, 5);
    // What the engine now holds is what the file says.
    const auto views = d.ece->DescribeConstraints({"led<3>", "", "LOC", "", true});
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].place.line, 5);
    EXPECT_EQ(views[0].attributes.at(0).second, "P15");
}

// With an empty netlist path nothing names a net, so no name is refused. Appending to the empty
// file uses "\n", because the file has no line ending to copy.
TEST(AttributeEdits, WithoutANetlistAnyNameMayBeEdited) {
    Design d("", "");
    ASSERT_TRUE(d.ece);
    EXPECT_EQ(d.ece->SetAttribute(NET, "anything", "LOC", "P1", "").outcome, EceI::EDIT_CHANGED);
    EXPECT_EQ(d.Saved(), "NET \"anything\" LOC = P1;\n");
}

// Checks that the keyword list includes common keywords, and how unknown keys find their nearest
// keyword.
TEST(AttributeEdits, KeywordsAndTheNearestOne) {
    Design d("");
    ASSERT_TRUE(d.ece);
    const auto keywords = d.ece->GetAttributeKeywords();
    for (const char* k : {"LOC", "IOSTANDARD", "SLEW", "DRIVE", "PULLUP", "PULLDOWN", "KEEPER",
                          "IOB", "KEEP", "TNM_NET", "AREA_GROUP"})
        EXPECT_NE(std::find(keywords.begin(), keywords.end(), k), keywords.end()) << k;
    const struct {
        const char* key;
        bool known;
        const char* nearest;
    } rows[] = {{"loc", true, "LOC"},           {"Init_3f", true, "INIT"},
                {"INITP_0A", true, "INITP_xx"}, {"INIT_xx", false, "INIT_xx"},
                {"INIT_G0", false, "INIT_xx"},  {"IOSTD", false, "IOSTANDARD"},
                {"PULUP", false, "PULLUP"},     {"keepr", false, "KEEPER"}};
    for (const auto& r : rows) {
        EXPECT_EQ(d.ece->IsAttributeKeyword(r.key), r.known) << r.key;
        if (!r.known) {
            EXPECT_EQ(d.ece->GetNearestAttributeKeyword(r.key).str(), r.nearest) << r.key;
        }
    }
}

TEST(AttributeEdits, FindsTheNetThatHoldsASite) {
    // The third line starts with "#", so led<0>'s LOC there is not a constraint and P12 belongs to
    // no net.
    Design d("NET \"clk\" LOC = \"P80\";\nNET \"rst\" LOC = p81;\n#DISABLED# NET \"led<0>\" LOC = "
             "P12;\n");
    ASSERT_TRUE(d.ece);
    const struct {
        const char* site;
        const char* except;
        const char* net;
    } rows[] = {{"P80", "", "clk"},        {"P80", "clk", ""}, {"P81", "led<0>", "rst"},
                {"\"P80\"", "rst", "clk"}, {"P12", "", ""},    {"P99", "", ""}};
    for (const auto& r : rows)
        EXPECT_EQ(d.ece->FindNetWithLoc(r.site, r.except).str(), r.net)
            << r.site << " " << r.except;
}

// The netlist every check test runs against.
std::string Netlist() {
    return VorT::Repo() + "/tests/data/check/check.json";
}

// Opens the test design with text as its one constraints file and checks it.
std::vector<Diagnostic> Check(const std::string& text, const EceI::CheckOptions& options = {},
                              const std::string& netlist = Netlist()) {
    // A new design file in its own temporary directory on each call, so cases cannot see each
    // other's text.
    Design d(text, netlist);
    // A failed open turns into a single Error with code OPEN. RunTable's one-message assertion
    // then fails with a description instead of using a null engine.
    if (!d.ece)
        return {{"", 0, 0, Severity::Error, "OPEN", "the design did not open"}};
    return d.ece->CheckConstraints(options);
}

// Formats each diagnostic as "  line:column: severity: message [code]" for failure output. An
// empty list prints "(nothing)", so a missing message is visible.
std::string Describe(const std::vector<Diagnostic>& found) {
    std::string text;
    for (const Diagnostic& d : found)
        text += "  " + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                EceI::SeverityName(d.severity) + ": " + d.message + " [" + d.code + "]\n";
    return text.empty() ? "  (nothing)\n" : text;
}

// The constraints with the mistake and without it, in one text: "{wrong|right}" marks where
// the two differ.
struct RuleCase {
    // The rule code the one expected diagnostic must carry.
    const char* code;
    const char* what;
    std::string text;
    // Line and column count from 1 and point at the start of the offending text. In NET "CLK",
    // column 5 is the name's opening quote, after the four characters of "NET ".
    int line;
    int column;
    Severity severity;
    // Compared exactly, not as a part of the message.
    const char* message; // the whole message
};

// One-letter severities keep the rule tables compact.
constexpr auto W = Severity::Warning;
constexpr auto E = Severity::Error;
constexpr auto N = Severity::Note;

// The text with the mistake (first) or without it.
std::string Variant(const std::string& text, bool wrong) {
    // Finds the first '{', then the first '|' after it, then the first '}' after that. A '|' used
    // earlier as an attribute separator is therefore never taken for the mark. With no '{' every
    // search starts at npos and gives npos, so the marker text comes back.
    const auto open = text.find('{'), bar = text.find('|', open), close = text.find('}', bar);
    if (close == std::string::npos)
        return "(no {wrong|right} mark)";
    // For "NET \"{CLK|clk}\"" the wrong side gives NET "CLK" and the right side gives NET "clk".
    // An empty side, as in "{|u_core/}", drops the text altogether.
    return text.substr(0, open) +
           (wrong ? text.substr(open + 1, bar - open - 1) : text.substr(bar + 1, close - bar - 1)) +
           text.substr(close + 1);
}

// Each row is checked twice with the same options. The text with the mistake must give exactly one
// diagnostic, matching in code, place, severity, exact message and file. The text without it must
// give none. ASSERT_EQ returns from RunTable, so a wrong count stops the rows after it.
void RunTable(const std::vector<RuleCase>& cases, const EceI::CheckOptions& options = {}) {
    for (const RuleCase& row : cases) {
        const auto found = Check(Variant(row.text, true), options);
        ASSERT_EQ(found.size(), 1u) << row.what << ": expected one message, got\n"
                                    << Describe(found);
        const Diagnostic& d = found[0];
        EXPECT_EQ(d.code, row.code) << row.what;
        EXPECT_EQ(d.line, row.line) << row.what;
        EXPECT_EQ(d.column, row.column) << row.what;
        EXPECT_EQ(d.severity, row.severity) << row.what;
        EXPECT_EQ(d.message, row.message) << row.what;
        EXPECT_NE(d.file.find("design.ucf"), std::string::npos) << row.what << ": " << d.file;
        const auto clean = Check(Variant(row.text, false), options);
        EXPECT_TRUE(clean.empty()) << row.what << " without the mistake:\n" << Describe(clean);
    }
}

TEST(ConstraintCheck, EachRuleGivesItsMessageAtItsPlaceAndNothingWithoutTheMistake) {
    // Shared openings that define what later rows refer to. tnm defines clk_grp and a defines
    // core_grp. groups defines group "a" and the THRU point rst_tp.
    const std::string tnm = "NET \"clk\" TNM_NET = \"clk_grp\";\n";
    const std::string a = "INST \"u_core\" TNM = \"core_grp\";\n";
    const std::string groups = "INST \"u_core\" TNM = \"a\";\nNET \"rst\" TPTHRU = \"rst_tp\";\n";

    // base defines group g and timespec TS_clk. other adds a second group g2, so a relative PERIOD
    // has something to constrain.
    const std::string base =
        "NET \"clk\" TNM_NET = \"g\";\nTIMESPEC \"TS_clk\" = PERIOD \"g\" 10 ns;\n";
    const std::string other = base + "NET \"rst\" TNM_NET = \"g2\";\n";

    // Group and timespec references point at the opening quote of the name. In TIMESPEC "TS_clk" =
    // PERIOD "clk_gpr" the quote is at column 28. Statement-wide rules such as TEMPERATURE and
    // VOLTAGE point at column 1. The part's grade decides the temperature range: 90 C fails for -2
    // but passes for -1. 212 F is reported as 100 C. Pins compare without case, so "p80" clashes
    // with P80. din[0] and din<0> are one net.
    RunTable(
        {{"V101", "letter case", "NET \"{CLK|clk}\" LOC = \"P80\";\n", 1, 5, W,
          "NET \"CLK\" matches no net of the design; did you mean \"clk\"?"},
         {"V101", "bit spelling", "NET \"din{_2|[2]}\" LOC = \"P21\";\n", 1, 5, W,
          "NET \"din_2\" matches no net of the design; did you mean \"din<2>\"?"},
         {"V101", "missing hierarchy prefix", "NET \"{|u_core/}mix<1>\" KEEP = TRUE;\n", 1, 5, W,
          "NET \"mix<1>\" matches no net of the design; did you mean \"u_core/mix<1>\"?"},
         {"V101", "an edit away, on a later line", "# pins\n\nNET \"r{ts|st}\" LOC = \"P81\";\n", 3,
          5, W, "NET \"rts\" matches no net of the design; did you mean \"rst\"?"},
         {"V101", "instance", "INST \"u_cor{|e}\" KEEP = TRUE;\n", 1, 6, W,
          "INST \"u_cor\" matches no instance of the design; did you mean \"u_core\"?"},
         {"V101", "pattern, no suggestion", "NET \"{nothing|din}*\" KEEP = TRUE;\n", 1, 5, W,
          "NET \"nothing*\" matches no net of the design"},
         {"V101", "pattern under a misspelt instance", "INST \"u_cor{|e}/*\" TNM = \"core\";\n", 1,
          6, W, "INST \"u_cor/*\" matches no instance of the design; did you mean \"u_core/*\"?"},
         {"V101", "TNM target", "NET \"clk{k|}\" TNM_NET = \"clk_grp\";\n", 1, 5, W,
          "NET \"clkk\" matches no net of the design; did you mean \"clk\"?"},
         {"V101", "two attributes, one message",
          "NET \"clk{x|}\" LOC = \"P80\" | IOSTANDARD = LVCMOS33;\n", 1, 5, W,
          "NET \"clkx\" matches no net of the design; did you mean \"clk\"?"},
         {"V102", "no flip-flop", "TIMEGRP \"regs\" = FFS(\"u_{k|c}ore/*\");\n", 1, 22, W,
          "FFS(\"u_kore/*\") in group \"regs\" matches no flip-flop of the design"},
         {"V102", "no memory", "TIMEGRP \"mems\" = {RAMS(\"r_state|FFS(\"u_core/}*\");\n", 1, 23, W,
          "RAMS(\"r_state*\") in group \"mems\" matches no memory of the design"},
         {"V102", "a register by its net", "TIMEGRP \"ins\" = FFS(\"din{n|}*\");\n", 1, 21, W,
          "FFS(\"dinn*\") in group \"ins\" matches no flip-flop of the design"},
         {"V201", "PERIOD", tnm + "TIMESPEC \"TS_clk\" = PERIOD \"clk_g{pr|rp}\" 10 ns;\n", 2, 28,
          E, "PERIOD names group \"clk_gpr\", which is never defined; did you mean \"clk_grp\"?"},
         {"V201", "FROM", a + "TIMESPEC \"TS_p\" = FROM \"{nogroup|PADS}\" TO \"core_grp\" 5 ns;\n",
          2, 24, E, "FROM names group \"nogroup\", which is never defined"},
         {"V201", "TO", a + "TIMESPEC \"TS_p\" = FROM \"core_grp\" TO \"{core_gr|FFS}\" TIG;\n", 2,
          38, E, "TO names group \"core_gr\", which is never defined; did you mean \"core_grp\"?"},
         {"V201", "OFFSET group", a + "TIMEGRP \"cor{|e}_grp\" OFFSET = IN 2 ns BEFORE \"clk\";\n",
          2, 9, E,
          "OFFSET names group \"cor_grp\", which is never defined; did you mean \"core_grp\"?"},
         {"V201", "TIMEGRP member",
          a + "TIMEGRP \"both\" = \"core_grp\" {\"other|EXCEPT \"core}_grp\";\n", 2, 29, E,
          "TIMEGRP \"both\" names group \"other_grp\", which is never defined"},
         {"V202", "THRU",
          groups + "TIMESPEC \"TS_t\" = FROM \"a\" THRU \"rst_{pt|tp}\" TO \"a\" 5 ns;\n", 3, 33, E,
          "THRU point \"rst_pt\" is never defined (by a TPTHRU); did you mean \"rst_tp\"?"},
         {"V203", "relative PERIOD",
          other + "TIMESPEC \"TS_2\" = PERIOD \"g2\" \"TS_cl{|k}\" * 2;\n", 4, 31, E,
          "relative PERIOD names timespec \"TS_cl\", which is never defined; did you mean "
          "\"TS_clk\"?"},
         {"V203", "TIG", base + "NET \"rst\" TIG = \"TS_clk{k|}\";\n", 3, 17, E,
          "TIG names timespec \"TS_clkk\", which is never defined; did you mean \"TS_clk\"?"},
         {"V203", "relative FROM:TO",
          base + "TIMESPEC \"TS_3\" = FROM \"g\" TO \"g\" \"TS_c{kl|lk}\" / 2;\n", 3, 35, E,
          "relative delay names timespec \"TS_ckl\", which is never defined; did you mean "
          "\"TS_clk\"?"},
         {"V204", "global", "OFFSET = IN 2 ns BEFORE \"cl{oc|}k\";\n", 1, 25, W,
          "OFFSET clock net \"clock\" does not exist in the design"},
         {"V204", "on a port", "NET \"din<0>\" OFFSET = OUT 3 ns AFTER \"{C|c}lk\";\n", 1, 38, W,
          "OFFSET clock net \"Clk\" does not exist in the design; did you mean \"clk\"?"},
         {"V301", "attribute", "NET \"clk\" LOC{C|} = \"P80\";\n", 1, 11, W,
          "unknown attribute \"LOCC\"; did you mean \"LOC\"?"},
         {"V301", "second attribute", "NET \"clk\" LOC = \"P80\" | IOSTAND{|A}RD = LVCMOS33;\n", 1,
          25, W, "unknown attribute \"IOSTANDRD\"; did you mean \"IOSTANDARD\"?"},
         {"V301", "nothing near", "INST \"u_core\" {FROBNICATE = 1|KEEP = TRUE};\n", 1, 15, W,
          "unknown attribute \"FROBNICATE\""},
         {"V301", "CONFIG", "CONFIG P{RA|AR}T = \"aurelia-cg196-2\";\n", 1, 8, W,
          "unknown CONFIG keyword \"PRAT\"; did you mean \"PART\"?"},
         {"V301", "lower case is known", "NET \"clk\" l{co|oc} = P80;\n", 1, 11, W,
          "unknown attribute \"lco\"; did you mean \"LOC\"?"},
         {"V302", "LOC = ;", "NET \"clk\" LOC = {|P80};\n", 1, 11, E,
          "LOC has no value; write LOC = <value>"},
         {"V302", "no equals", "NET \"clk\" IOSTANDARD{| = LVCMOS33};\n", 1, 11, E,
          "IOSTANDARD has no value; write IOSTANDARD = <value>"},
         {"V302", "empty quotes", "NET \"clk\" LOC = \"{|P80}\";\n", 1, 11, E,
          "LOC has no value; write LOC = <value>"},
         {"V401", "two nets", "NET \"clk\" LOC = P80;\nNET \"rst\" LOC = \"{p80|P81}\";\n", 2, 17,
          E, "pin \"p80\" is given to net \"rst\" and to net \"clk\" at design.ucf:1"},
         {"V402", "two statements", "NET \"clk\" LOC = P80;\nNET \"clk\" LOC = P8{1|0};\n", 2, 11,
          E, "net \"clk\" is given LOC \"P81\" here and LOC \"P80\" at design.ucf:1"},
         {"V402", "two bit spellings", "NET \"din[0]\" LOC = P20;\nNET \"din<{0|1}>\" LOC = P21;\n",
          2, 14, E, "net \"din<0>\" is given LOC \"P21\" here and LOC \"P20\" at design.ucf:1"},
         {"V501", "package typo", "CONFIG PART = aurelia-cg19{7|6}-2;\n", 1, 15, E,
          "unknown part \"aurelia-cg197-2\"; did you mean \"aurelia-cg196-2\"?"},
         {"V501", "nothing near", "CONFIG PART = \"{nosuchpart|AURELIA-CG196}\";\n", 1, 15, E,
          "unknown part \"nosuchpart\""},
         {"V502", "too hot for a commercial grade",
          "CONFIG PART = aurelia-cg196-{2|1};\nTEMPERATURE = 90 C;\n", 2, 1, E,
          "TEMPERATURE 90 C is outside the operating range of part aurelia-cg196-2 (0 to 85 C)"},
         {"V502", "in Fahrenheit", "CONFIG PART = aurelia-cg196-2;\nTEMPERATURE = {212|185} F;\n",
          2, 1, E,
          "TEMPERATURE 100 C is outside the operating range of part aurelia-cg196-2 (0 to 85 C)"},
         {"V502", "voltage", "CONFIG PART = aurelia-cg196-2;\nVOLTAGE = 1.{3|26} V;\n", 2, 1, E,
          "VOLTAGE 1.3 V is outside the operating range of part aurelia-cg196-2 (1.14 to 1.26 V)"},
         {"V502", "no part: any device", "VOLTAGE = {5|3.3} V;\n", 1, 1, E,
          "VOLTAGE 5 V is outside the operating range of any device (0.9 to 3.63 V)"},
         {"V001", "unknown statement", "NET \"clk\" LOC = P80;\n{FROB = 1;\n|}", 2, 1, W,
          "unknown statement 'FROB'; the statement is kept as written"}});
}

// With allowUnmatched, a name that matches nothing is reported as a Note instead of a Warning; the
// message and place stay the same.
TEST(ConstraintCheck, AllowUnmatchedMakesNamesNotes) {
    EceI::CheckOptions options;
    options.allowUnmatched = true;
    RunTable({{"V101", "net", "NET \"clk{k|}\" LOC = \"P80\";\n", 1, 5, N,
               "NET \"clkk\" matches no net of the design; did you mean \"clk\"?"}},
             options);
    // A misspelt keyword is no name: it still warns.
    const auto found = Check("NET \"clk\" LOCC = \"P80\";\n", options);
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].severity, Severity::Warning);
}

// The first value given is the reference; a repeat with the same value passes.
TEST(ConstraintCheck, TimingGivenTwiceWithDifferentValues) {
    const std::string period = "NET \"clk\" TNM_NET = \"g\";\n";
    RunTable({{"V403", "net MAXDELAY",
               "NET \"rst\" MAXDELAY = 2 ns;\nNET \"rst\" MAXDELAY = {3|2} ns;\n", 2, 1, W,
               "MAXDELAY on net \"rst\" is given again with another value (MAXDELAY = 3 ns; the "
               "first, at design.ucf:1, says MAXDELAY = 2 ns)"},
              {"V403", "group PERIOD",
               period + "TIMESPEC \"TS_a\" = PERIOD \"g\" 10 ns;\nTIMESPEC \"TS_b\" = PERIOD \"g\" "
                        "1{2|0} ns;\n",
               3, 10, W,
               "PERIOD of group \"g\" is given again with another value (PERIOD  12 ns HIGH 50%; "
               "the first, at design.ucf:2, says PERIOD  10 ns HIGH 50%)"}});
    // Three on one net: the second and the third are each reported once.
    const auto three = Check("NET \"rst\" MAXDELAY = 2 ns;\nNET \"rst\" MAXDELAY = 3 ns;\n"
                             "NET \"rst\" MAXDELAY = 4 ns;\n");
    ASSERT_EQ(three.size(), 2u) << Describe(three);
    EXPECT_EQ(three[0].line, 2);
    EXPECT_EQ(three[1].line, 3);
}

// A TNM also defines a group, so a TIMEGRP with the same name clashes with it. Naming the TIMEGRP
// "b" instead passes.
TEST(ConstraintCheck, GroupsAndTimespecsDefinedTwice) {
    const std::string members = "INST \"u_core\" TNM = \"a\";\n";
    RunTable(
        {{"V404", "TIMEGRP twice", members + "TIMEGRP \"g\" = \"a\";\nTIMEGRP \"{g|h}\" = \"a\";\n",
          3, 9, E, "group \"g\" is defined twice; first at design.ucf:2"},
         {"V404", "TNM and TIMEGRP", members + "TIMEGRP \"{a|b}\" = FFS(\"*\");\n", 2, 9, E,
          "group \"a\" is defined here and by a TNM at design.ucf:1"}});
    // Only the name matters here: the second timespec's body differs, yet reusing "TS_x" is still
    // an error.
    RunTable({{"V405", "timespec twice",
               members + "TIMESPEC \"TS_x\" = FROM \"a\" TO \"a\" TIG;\nTIMESPEC \"TS_{x|y}\" = "
                         "FROM \"a\" TO \"FFS\" TIG;\n",
               3, 10, E, "timespec \"TS_x\" is defined twice; first at design.ucf:2"}});
}

// Without the option, missing LOCs are not reported.
TEST(ConstraintCheck, RequiredLocsAndPeriodsAreOptIn) {
    const std::string pins =
        "NET \"clk\" LOC = P1;\nNET \"rst\" LOC = P2;\nNET \"din<*>\" LOC = P3;\n";
    const std::string allPins = pins + "NET \"dout<*>\" LOC = P4;\n";
    // The din<*> pattern gives LOCs to every din bit, so only the dout bits remain missing.
    EXPECT_TRUE(Check(pins).empty()) << "not asked for";
    EceI::CheckOptions loc;
    loc.requireLoc = true;
    const auto missing = Check(pins, loc);
    ASSERT_EQ(missing.size(), 4u) << Describe(missing);
    EXPECT_EQ(missing[0].code, "V601");
    EXPECT_EQ(missing[0].message, "port \"dout<0>\" has no LOC");
    EXPECT_EQ(missing[0].line, 0);
    EXPECT_NE(missing[0].file.find("check.json"), std::string::npos) << missing[0].file;
    // Adding the dout<*> pattern covers the remaining bits.
    EXPECT_TRUE(Check(allPins, loc).empty()) << Describe(Check(allPins, loc));

    EceI::CheckOptions period;
    period.requirePeriod = true;
    // An empty constraints file with requirePeriod gives exactly one V602, for clk.
    const auto unclocked = Check("", period);
    ASSERT_EQ(unclocked.size(), 1u) << Describe(unclocked);
    EXPECT_EQ(unclocked[0].code, "V602");
    EXPECT_EQ(unclocked[0].message, "clock net \"clk\" has no PERIOD");
    const char* viaGroup =
        "NET \"clk\" TNM_NET = \"g\";\nTIMESPEC \"TS_clk\" = PERIOD \"g\" 10 ns;\n";
    // A PERIOD reached through clk's TNM_NET group satisfies the requirement, and so does a PERIOD
    // on the net itself.
    EXPECT_TRUE(Check(viaGroup, period).empty()) << Describe(Check(viaGroup, period));
    EXPECT_TRUE(Check("NET \"clk\" PERIOD = 10 ns;\n", period).empty());
}

TEST(ConstraintCheck, WithoutANetlistNamesAreNotChecked) {
    // The netlist argument is empty, so no name can be looked up and none is reported.
    const auto found = Check("NET \"anything\" LOC = P1;\n", {}, "");
    EXPECT_TRUE(found.empty()) << Describe(found);
}

// The bundled examples' constraints are all right: not one message.
TEST(ConstraintCheck, TheExamplesAreClean) {
    // Each example opens with its own .ucf and is checked with default options.
    for (const char* name : {"bram", "buses", "counter", "demo", "submodule"}) {
        Example example(name);
        ASSERT_TRUE(example.ece) << name;
        const auto found = example.ece->CheckConstraints({});
        EXPECT_TRUE(found.empty()) << name << ":\n" << Describe(found);
    }
}

} // namespace
