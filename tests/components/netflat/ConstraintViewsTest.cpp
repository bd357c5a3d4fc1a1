// The constraints engine on the example designs and on files of the tests' own: pins,
// constraint selections, groups, pattern matches, and attribute edits checked on the saved file
// byte for byte.
#include "NetlistEngine.h"

#include "MessageLog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace NetFlat;
template <class T> using Ref = CommonI::RefCountPtr<T>;
using VorT::ReadFile;
using VorT::Repo;
using VorT::WriteFile;
using Names = std::vector<std::string>;

// An opened netlist engine and its constraints engine; messages other than traces are kept.
struct Opened {
    Opened() = default;
    Opened(const std::string& netlist, const std::string& ucf) { Open(netlist, ucf); }
    void Open(const std::string& netlist, const std::string& ucf) {
        NetlistEngine::Inputs inputs;
        inputs.netlist = netlist;
        inputs.constraints = {ucf};
        ene = Ref<EneI::IExpandedNetlistEngine>(NetlistEngine::Open(inputs));
        if (ene)
            ece = static_cast<EceI::IExpandedConstraintsEngine*>(
                ene->GetInterface(EceI::IExpandedConstraintsEngine::IID));
    }
    VorT::MessageLog messages{VorT::NotDebug};
    Ref<EneI::IExpandedNetlistEngine> ene;
    EceI::IExpandedConstraintsEngine* ece = nullptr;
};

// One of the examples with its own constraints.
struct Example : Opened {
    explicit Example(const std::string& name)
        : Opened(Repo() + "/examples/" + name + "/" + name,
                 Repo() + "/examples/" + name + "/" + name + ".ucf") {}
};

// The demo netlist (or none) with a constraints file of the test's own.
struct Design : Opened {
    explicit Design(const std::string& text, bool netlist = true) {
        WriteFile(path, text);
        Open(netlist ? Repo() + "/examples/demo/demo" : "", path);
    }
    std::string Saved() {
        if (!ece->SaveConstraints())
            return "(save failed)";
        return ReadFile(path);
    }
    VorT::TempDir dir;
    std::string path = dir.path + "/edit.ucf";
};

const EceI::PinRow* Row(const std::vector<EceI::PinRow>& rows, const std::string& name) {
    for (const auto& r : rows)
        if (r.name == name)
            return &r;
    return nullptr;
}

TEST(ConstraintViews, ThePinTableHasEveryPortBitWithItsAttributes) {
    Example demo("demo");
    ASSERT_TRUE(demo.ece);
    const auto rows = demo.ece->GetPinTable();
    EXPECT_EQ(rows.size(), 1u + 1 + 8 + 8 + 9 + 4);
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
        const EceI::PinRow* row = Row(rows, e.name);
        ASSERT_TRUE(row) << e.name;
        EXPECT_EQ(row->direction, e.direction) << e.name;
        EXPECT_EQ(row->loc.value, e.loc) << e.name;
        EXPECT_EQ(row->loc.place.line, e.locLine) << e.name;
        EXPECT_EQ(row->ioStandard.value, e.standard) << e.name;
        Names others;
        for (const auto& a : row->others)
            others.push_back(a.key + "=" + a.value);
        EXPECT_EQ(others, e.others) << e.name;
        if (*e.loc) {
            EXPECT_NE(row->loc.place.file.find("demo.ucf"), std::string::npos) << e.name;
        }
    }
}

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

std::vector<int> Lines(const std::vector<EceI::ConstraintView>& views) {
    std::vector<int> lines;
    for (const auto& v : views)
        lines.push_back(v.place.line);
    return lines;
}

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
    for (const auto& c : cases)
        EXPECT_EQ(Lines(demo.ece->DescribeConstraints(c.selection)), c.lines) << c.what;
}

TEST(ConstraintViews, AConstraintViewHasNamedFields) {
    Example demo("demo");
    ASSERT_TRUE(demo.ece);
    const auto loc = demo.ece->DescribeConstraints({"clk", "", "LOC", "", true});
    ASSERT_EQ(loc.size(), 1u);
    EXPECT_EQ(loc[0].kind, "LOC");
    EXPECT_EQ(loc[0].targetType, "NET");
    EXPECT_EQ(loc[0].target, "clk");
    EXPECT_EQ(loc[0].place.column, 1);
    EXPECT_EQ(loc[0].attributes,
              (std::vector<std::pair<std::string, std::string>>{{"LOC", "P80"}}));
    EXPECT_TRUE(loc[0].enabled);
    EXPECT_FALSE(loc[0].fromNetlist);
    EXPECT_EQ(loc[0].text, "NET \"clk\" LOC = \"P80\" | IOSTANDARD = LVCMOS33;");
    const auto period = demo.ece->DescribeConstraints({"", "", "PERIOD", "", true});
    ASSERT_EQ(period.size(), 1u);
    EXPECT_EQ(period[0].targetType, "TIMEGRP");
    EXPECT_EQ(period[0].target, "clk_grp");
    EXPECT_EQ(period[0].attributes.at(0).second, "PERIOD \"clk_grp\" 10 ns HIGH 50%");
    const auto path = demo.ece->DescribeConstraints({"", "", "MAXDELAY", "", true});
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].targetType, "PATH");
    EXPECT_EQ(path[0].target, "FROM io_regs TO core_regs");
}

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
        EXPECT_TRUE(std::is_sorted(group.members.begin(), group.members.end())) << c.group;
    }
}

TEST(ConstraintViews, GroupsOfGroupsTypedMembersAndExceptions) {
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
    EXPECT_EQ(rest.size(), all.size() - ffs.size());
    for (const auto& m : ffs)
        EXPECT_FALSE(std::binary_search(rest.begin(), rest.end(), m)) << m;
    const auto both = ece->DescribeGroup("both");
    EXPECT_EQ(both.members, ffs);
    EXPECT_EQ(both.unresolved, Names{"missing"});
    EXPECT_EQ(ece->DescribeGroup("loop").members, ffs) << "a group naming itself adds nothing";
}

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

struct Edit {
    bool set;
    EceI::ObjectKind kind;
    const char* name;
    const char* key;
    const char* value;
};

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

constexpr auto NET = EceI::OBJECT_NET;
constexpr auto INST = EceI::OBJECT_INST;

TEST(AttributeEdits, EachEditChangesOnlyTheBytesItMust) {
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
    for (const auto& c : cases) {
        Design d(c.before);
        ASSERT_TRUE(d.ece) << c.what;
        const EceI::AttributeEdit edit = Apply(*d.ece, c.edit);
        EXPECT_EQ(edit.outcome, EceI::EDIT_CHANGED) << c.what << ": " << edit.message;
        EXPECT_TRUE(d.ece->IsModified()) << c.what;
        EXPECT_EQ(d.Saved(), c.after) << c.what;
    }
}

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
    EXPECT_EQ(Apply(*d.ece, {false, NET, "rst", "LOC", ""}).outcome, EceI::EDIT_UNCHANGED);
    EXPECT_FALSE(d.ece->IsModified());
    EXPECT_EQ(d.ece->GetRevision(), revision);
}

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

TEST(AttributeEdits, WithoutANetlistAnyNameMayBeEdited) {
    Design d("", false);
    ASSERT_TRUE(d.ece);
    EXPECT_EQ(d.ece->SetAttribute(NET, "anything", "LOC", "P1", "").outcome, EceI::EDIT_CHANGED);
    EXPECT_EQ(d.Saved(), "NET \"anything\" LOC = P1;\n");
}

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

} // namespace
