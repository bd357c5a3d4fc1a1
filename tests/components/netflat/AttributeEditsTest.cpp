// Attribute edits through the constraints engine, checked on the saved file byte for byte.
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

// The demo netlist with a constraints file of the test's own.
struct Design {
    // Writes the test's constraints into its own fresh folder before opening, so no case sees
    // another's edits. With netlist false, only the constraints are opened. If Open fails, ece
    // stays null, and the tests assert on it before use.
    explicit Design(const std::string& text, bool netlist = true) {
        path = dir.path + "/edit.ucf";
        WriteFile(path, text);
        NetlistEngine::Inputs inputs;
        if (netlist)
            inputs.netlist = Repo() + "/examples/demo/demo";
        inputs.constraints = {path};
        ene = Ref<EneI::IExpandedNetlistEngine>(NetlistEngine::Open(inputs));
        if (ene)
            ece = static_cast<EceI::IExpandedConstraintsEngine*>(
                ene->GetInterface(EceI::IExpandedConstraintsEngine::IID));
    }
    // Saves through the engine and reads the file back, so tests compare the bytes on disk. A
    // failed save returns a marker that cannot equal any expected text.
    std::string Saved() {
        if (!ece->SaveConstraints())
            return "(save failed)";
        return ReadFile(path);
    }
    // dir is declared first, so it exists before the constructor body uses dir.path, and it is
    // destroyed last, after the engine has been released.
    VorT::TempDir dir;
    std::string path;
    Ref<EneI::IExpandedNetlistEngine> ene;
    EceI::IExpandedConstraintsEngine* ece = nullptr;
};

// set chooses SetAttribute or UnsetAttribute; value is ignored when unsetting.
struct Edit {
    bool set;
    EceI::ObjectKind kind;
    const char* name;
    const char* key;
    const char* value;
};

// Always passes "" as SetAttribute's last argument.
EceI::AttributeEdit Apply(EceI::IExpandedConstraintsEngine& ece, const Edit& e) {
    return e.set ? ece.SetAttribute(e.kind, e.name, e.key, e.value, "")
                 : ece.UnsetAttribute(e.kind, e.name, e.key);
}

// before is the whole file as written; after is the exact bytes expected once saved.
struct EditCase {
    const char* what;
    const char* before;
    Edit edit;
    const char* after;
};

constexpr auto NET = EceI::OBJECT_NET;
constexpr auto INST = EceI::OBJECT_INST;

// Each case opens a new Design and checks the outcome, the modified flag and the saved bytes.
// Together the cases fix these rules: the spacing, quoting and CRLF endings of untouched text stay
// as they were; keys match case-insensitively ("loc"); "led<1>" finds "led[1]"; a new attribute
// joins with " | " before the ";" and any comment; a flag has no "="; a new statement uses the
// file's line ending; a value containing "|" gets quoted; a wildcard statement is not edited;
// removal closes up the list, and removing the last attribute drops its line.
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
        // Created before the Design, so messages emitted while opening are captured too; NotDebug
        // drops debug messages.
        VorT::MessageLog messages(VorT::NotDebug);
        Design d(c.before);
        ASSERT_TRUE(d.ece) << c.what;
        const EceI::AttributeEdit edit = Apply(*d.ece, c.edit);
        EXPECT_EQ(edit.outcome, EceI::EDIT_CHANGED) << c.what << ": " << edit.message;
        EXPECT_TRUE(d.ece->IsModified()) << c.what;
        EXPECT_EQ(d.Saved(), c.after) << c.what;
    }
}

// A new attribute that is set and then unset must give the original bytes back, including for an
// empty file, a missing final line ending and a CRLF file.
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
        VorT::MessageLog messages(VorT::NotDebug);
        Design d(c.text);
        ASSERT_TRUE(d.ece) << c.what;
        ASSERT_EQ(Apply(*d.ece, c.edit).outcome, EceI::EDIT_CHANGED) << c.what;
        // Same key on the same object, now as an unset.
        Edit undo = c.edit;
        undo.set = false;
        const auto removed = Apply(*d.ece, undo);
        EXPECT_EQ(removed.outcome, EceI::EDIT_CHANGED) << c.what << ": " << removed.message;
        EXPECT_EQ(d.Saved(), c.text) << c.what;
    }
}

TEST(AttributeEdits, TheSameValueChangesNothingAndWritesNothing) {
    VorT::MessageLog messages(VorT::NotDebug);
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

// Each case opens a fresh design and checks that the refusal message contains the given part and
// that the file is not marked modified. Misspelt keys get a suggestion; names are checked against
// the netlist; wildcard names, values with a quote, and OFFSET values the engine cannot read are
// refused.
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
        VorT::MessageLog messages(VorT::NotDebug);
        Design d("NET \"clk\" LOC = P80;\n");
        ASSERT_TRUE(d.ece);
        const auto edit = Apply(*d.ece, c.edit);
        EXPECT_EQ(edit.outcome, EceI::EDIT_REFUSED) << c.message;
        EXPECT_NE(edit.message.find(c.message), std::string::npos) << edit.message;
        EXPECT_FALSE(d.ece->IsModified()) << c.message;
    }
}

TEST(AttributeEdits, TellsWhereTheEditStandsAndReadsTheFileAnew) {
    VorT::MessageLog messages(VorT::NotDebug);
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

// With no netlist, names are not checked against a design. In an empty file the first statement
// ends with "\n".
TEST(AttributeEdits, WithoutANetlistAnyNameMayBeEdited) {
    VorT::MessageLog messages(VorT::NotDebug);
    Design d("", false);
    ASSERT_TRUE(d.ece);
    EXPECT_EQ(d.ece->SetAttribute(NET, "anything", "LOC", "P1", "").outcome, EceI::EDIT_CHANGED);
    EXPECT_EQ(d.Saved(), "NET \"anything\" LOC = P1;\n");
}

// The nearest-keyword column is checked only for unknown rows. Known keys include case variants
// and members of indexed families such as "Init_3f" and "INITP_0A". "INIT_xx" itself and the
// non-hex "INIT_G0" are unknown, and both lead to "INIT_xx".
TEST(AttributeEdits, KeywordsAndTheNearestOne) {
    VorT::MessageLog messages(VorT::NotDebug);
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

// The rows show that sites match case-insensitively (the file's "p81" is found by "P81"), that
// quotes around the asked-for site are ignored, that except skips the named net, and that a line
// starting with "#DISABLED#" holds no site. An empty name means no net was found.
TEST(AttributeEdits, FindsTheNetThatHoldsASite) {
    VorT::MessageLog messages(VorT::NotDebug);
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
