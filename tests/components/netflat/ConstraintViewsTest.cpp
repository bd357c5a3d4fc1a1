// The constraints engine's views on the example designs: pins, constraint selections, groups
// and pattern matches.
#include "NetlistEngine.h"

#include "MessageLog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace NetFlat;
template <class T> using Ref = CommonI::RefCountPtr<T>;
using VorT::Repo;
using Names = std::vector<std::string>;

struct Example {
    explicit Example(const std::string& name) {
        NetlistEngine::Inputs inputs;
        inputs.netlist = Repo() + "/examples/" + name + "/" + name;
        inputs.constraints = {Repo() + "/examples/" + name + "/" + name + ".ucf"};
        ene = Ref<EneI::IExpandedNetlistEngine>(NetlistEngine::Open(inputs));
        if (ene)
            ece = static_cast<EceI::IExpandedConstraintsEngine*>(
                ene->GetInterface(EceI::IExpandedConstraintsEngine::IID));
    }
    VorT::MessageLog messages{VorT::NotDebug};
    Ref<EneI::IExpandedNetlistEngine> ene;
    EceI::IExpandedConstraintsEngine* ece = nullptr;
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
    VorT::MessageLog messages(VorT::NotDebug);
    VorT::TempDir dir;
    VorT::WriteFile(dir.path + "/g.ucf", "INST \"u_core\" TNM = FFS \"core_ffs\";\n"
                                         "INST \"u_core/*\" TNM = \"core_all\";\n"
                                         "TIMEGRP \"rest\" = \"core_all\" EXCEPT \"core_ffs\";\n"
                                         "TIMEGRP \"both\" = \"core_ffs\" \"missing\";\n"
                                         "TIMEGRP \"loop\" = \"loop\" FFS(\"u_core/*\");\n");
    NetlistEngine::Inputs inputs;
    inputs.netlist = Repo() + "/examples/demo/demo";
    inputs.constraints = {dir.path + "/g.ucf"};
    auto ene = Ref<EneI::IExpandedNetlistEngine>(NetlistEngine::Open(inputs));
    ASSERT_TRUE(ene);
    auto* ece = static_cast<EceI::IExpandedConstraintsEngine*>(
        ene->GetInterface(EceI::IExpandedConstraintsEngine::IID));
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

} // namespace
