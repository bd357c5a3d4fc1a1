// The constraints document: every construct reads into its kind and writes back as it was,
// edits touch only their statement, and saves keep the file whole.
#include "Cs/Cs_Collections.h"
#include "UcfTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace VorT;

// One statement per row is parsed with no diagnostics, read as the given kind and, unless the name
// is null, the given name. It must format as the canonical text, still render as written, and have
// canonical text that reads back to itself. For example "net clk TNM_NET = \"clk_grp\";" reads as
// TNM clk_grp and formats as "NET \"clk\" TNM_NET = \"clk_grp\";", while Render still returns the
// lower-case original.
TEST(UcfDocumentTest, EveryConstructReadsAsItsKindAndWritesCanonically) {
    struct Row {
        const char* statement;
        const char* kind;
        const char* name;      // null: not checked
        const char* canonical; // null: the statement as written
    };
    // Canonical text upper-cases keywords, quotes names, splits a number from its unit ("1.14V"
    // becomes "1.14 V"), drops a needless ".0" ("2.0 ns" becomes "2 ns"), rewrites colon forms,
    // collapses whitespace and line breaks, and adds "HIGH 50%" to a PERIOD that gives no duty
    // cycle.
    const Row rows[] = {
        {"net clk TNM_NET = \"clk_grp\";", "TNM", "clk_grp", "NET \"clk\" TNM_NET = \"clk_grp\";"},
        {"NET \"c\" TNM_NET = FFS \"g\";", "TNM", "g", nullptr},
        {"NET c TNM_NET = FFS:g;", "TNM", "g", "NET \"c\" TNM_NET = FFS \"g\";"},
        {"INST \"u1/r*\" TNM = u1_regs;", "TNM", "u1_regs", "INST \"u1/r*\" TNM = \"u1_regs\";"},
        {"TIMEGRP \"both\" = \"a\" \"b\" EXCEPT \"c\";", "TIMEGRP", "both", nullptr},
        {"TIMEGRP \"two\" = \"a  b\"\r\n   \"c\";", "TIMEGRP", "two",
         "TIMEGRP \"two\" = \"a  b\" \"c\";"},
        {"NET \"d\" INIT_00 =\n  0F\t 1E;", "UNSUPPORTED", "d", "NET \"d\" INIT_00 = 0F 1E;"},
        {"timespec TS_clk = period clk_grp 10ns high 50%;", "PERIOD", "TS_clk",
         "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 10 ns HIGH 50%;"},
        {"TIMESPEC \"TS_b\" = PERIOD \"g\" 100 MHz LOW 40% INPUT_JITTER 200 ps PRIORITY 2;",
         "PERIOD", "TS_b", nullptr},
        {"TIMESPEC \"TS_2\" = PERIOD \"g2\" \"TS_clk\" * 2 PHASE 1.25 ns;", "PERIOD", "TS_2",
         "TIMESPEC \"TS_2\" = PERIOD \"g2\" \"TS_clk\" * 2 PHASE 1.25 ns HIGH 50%;"},
        {"TIMESPEC \"TS_a\" = FROM \"a\" TO \"b\" 5 ns;", "MAXDELAY", "TS_a", nullptr},
        {"TIMESPEC TS_old = FROM : a : TO : b = 5 ns;", "MAXDELAY", "TS_old",
         "TIMESPEC \"TS_old\" = FROM \"a\" TO \"b\" 5 ns;"},
        {"TIMESPEC \"TS_p\" = FROM \"FFS\" THRU \"t1\" TO \"PADS\" 7.5 ns DATAPATHONLY;",
         "MAXDELAY", "TS_p", nullptr},
        {"TIMESPEC \"TS_t\" = FROM \"a\" TO \"b\" TIG;", "TIG", "TS_t", nullptr},
        {"NET \"n\" TIG = \"TS_clk\";", "TIG", "", nullptr},
        {"NET \"n\" MAXDELAY = 2 ns DATAPATHONLY;", "MAXDELAY", "", nullptr},
        {"NET \"n\" MAXSKEW = 500 ps;", "MAXSKEW", "", nullptr},
        {"NET \"o\" FEEDBACK = 1.2 ns NET \"fb\";", "FEEDBACK", "", nullptr},
        {"OFFSET = IN 2 ns VALID 3 ns BEFORE clk;", "OFFSET", "",
         "OFFSET = IN 2 ns VALID 3 ns BEFORE \"clk\";"},
        {"NET \"din<*>\" OFFSET = IN 2 ns BEFORE \"clk\" RISING;", "OFFSET", "", nullptr},
        {"TIMEGRP \"g\" OFFSET = OUT 3 ns AFTER \"clk\" REFERENCE_PIN \"co\";", "OFFSET", "g",
         nullptr},
        {"TEMPERATURE = 85 C;", "TEMPERATURE", "", nullptr},
        {"VOLTAGE = 1.14V;", "VOLTAGE", "", "VOLTAGE = 1.14 V;"},
        {"INST \"u_io/r\" IOB = TRUE;", "UNSUPPORTED", "u_io/r", nullptr},
        {"NET \"d[3]\" LOC = \"P7\";", "UNSUPPORTED", "d[3]", nullptr},
        {"NET n5 USELOWSKEWLINES;", "UNSUPPORTED", "n5", "NET \"n5\" USELOWSKEWLINES;"},
        {"CONFIG PART = aurelia-cg196-2;", "UNSUPPORTED", "", nullptr},
        {"TIMESPEC TS01 = PERIOD : ref_grp : 31.25ns : PRIORITY 1;", "PERIOD", nullptr,
         "TIMESPEC \"TS01\" = PERIOD \"ref_grp\" 31.25 ns HIGH 50% PRIORITY 1;"},
        {"TIMESPEC \"TS02\" = PERIOD : \"clk_grp\" : 20 ns : HIGH : 10 ns;", "PERIOD", nullptr,
         "TIMESPEC \"TS02\" = PERIOD \"clk_grp\" 20 ns HIGH 10 ns;"},
        {"TIMESPEC \"TS03\" = PERIOD \"clk_grp\" 20 ns HIGH 10 ns;", "PERIOD", nullptr, nullptr},
        {"timespec ts04 = period clk 8 ns low 4;", "PERIOD", nullptr,
         "TIMESPEC \"ts04\" = PERIOD \"clk\" 8 ns LOW 4 ns;"},
        {"TIMESPEC TS05 = PERIOD : clk : 100MHz : LOW : 40%;", "PERIOD", nullptr,
         "TIMESPEC \"TS05\" = PERIOD \"clk\" 100 MHz LOW 40%;"},
        {"TIMESPEC TS06 = PERIOD : clk2 : TS05 * 2;", "PERIOD", nullptr,
         "TIMESPEC \"TS06\" = PERIOD \"clk2\" \"TS05\" * 2 HIGH 50%;"},
        {"NET \"clk\" PERIOD = 500ps HIGH 250 ps;", "PERIOD", nullptr,
         "NET \"clk\" PERIOD = 500 ps HIGH 250 ps;"},
        {"TIMESPEC TS07 = FROM : PADS : TO : FFS : 30;", "MAXDELAY", nullptr,
         "TIMESPEC \"TS07\" = FROM \"PADS\" TO \"FFS\" 30;"},
        {"TIMESPEC TS08 = FROM FFS TO PADS 2.5NS;", "MAXDELAY", nullptr,
         "TIMESPEC \"TS08\" = FROM \"FFS\" TO \"PADS\" 2.5 ns;"},
        {"NET n MAXDELAY = 1.5NS;", "MAXDELAY", nullptr, "NET \"n\" MAXDELAY = 1.5 ns;"},
        {"NET n MAXSKEW = 500ps;", "MAXSKEW", nullptr, "NET \"n\" MAXSKEW = 500 ps;"},
        {"NET dq<*> OFFSET = OUT 1.5 ns VALID 2.0 ns BEFORE \"mclk\" RISING;", "OFFSET", nullptr,
         "NET \"dq<*>\" OFFSET = OUT 1.5 ns VALID 2 ns BEFORE \"mclk\" RISING;"},
        {"NET \"din\" OFFSET = IN 1 ns AFTER \"clk\";", "OFFSET", nullptr, nullptr},
        {"OFFSET = OUT 3ns BEFORE clk;", "OFFSET", nullptr, "OFFSET = OUT 3 ns BEFORE \"clk\";"},
        {"OFFSET = IN 2 ns VALID 4 ns AFTER clk;", "OFFSET", nullptr,
         "OFFSET = IN 2 ns VALID 4 ns AFTER \"clk\";"},
        {"TIMEGRP \"rx\" OFFSET = IN 500ps VALID 1ns AFTER \"rxclk\" FALLING;", "OFFSET", nullptr,
         "TIMEGRP \"rx\" OFFSET = IN 500 ps VALID 1 ns AFTER \"rxclk\" FALLING;"},
        {"TEMPERATURE = 85C;", "TEMPERATURE", nullptr, "TEMPERATURE = 85 C;"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.statement);
        const std::string canonical = r.canonical ? r.canonical : r.statement;
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = ParseText(r.statement, &diagnostics);
        ASSERT_TRUE(doc);
        EXPECT_TRUE(diagnostics.empty()) << Describe(diagnostics);
        const auto constraints = doc->GetConstraints();
        ASSERT_EQ(constraints.size(), 1u);
        EXPECT_STREQ(constraints[0]->GetType().GetName(), r.kind);
        // A null expected name compares the constraint's name with itself, so the check passes.
        EXPECT_STREQ(constraints[0]->GetName(), r.name ? r.name : constraints[0]->GetName());
        EXPECT_EQ(constraints[0]->GetFormattedString("UCF"), canonical);
        // Render returns the source text, not the canonical form, for a statement that was not
        // edited.
        EXPECT_EQ(doc->Render(), r.statement) << "unedited text is kept";
        // The canonical form reads back as the same constraint.
        auto again = ParseText(canonical);
        ASSERT_TRUE(again);
        ASSERT_EQ(again->GetConstraints().size(), 1u);
        EXPECT_EQ(again->GetConstraints()[0]->GetFormattedString("UCF"), canonical);
    }
}

// Samples and files in the style of real projects read whole and write back unchanged, also
// after every constraint was disabled and enabled again.
TEST(UcfDocumentTest, FilesReadWholeAndRoundTripByteForByte) {
    // Expected counts for each file: diagnostics, all constraints, and how many are PERIOD and
    // OFFSET constraints.
    const struct {
        const char* file; // in the source tree
        std::size_t diagnostics, constraints, periods, offsets;
    } rows[] = {
        {"tests/data/ucf/constructs.ucf", 0, 42, 5, 5},
        {"tests/data/ucf/crlf-no-final-newline.ucf", 0, 4, 1, 0},
        {"tests/data/ucf/unknown-and-unterminated.ucf", 2, 2, 0, 0},
        {"tests/data/ucf/projects/carrier-board.ucf", 0, 33, 1, 2},
        {"tests/data/ucf/projects/legacy-timing-crlf.ucf", 0, 11, 4, 2},
        {"tests/data/ucf/projects/byte-order-mark.ucf", 0, 4, 0, 0},
        {"examples/demo/demo.ucf", 0, 19, 1, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        const std::string path = Repo() + "/" + r.file;
        const std::string text = ReadFile(path);
        // An empty read would let the round trip pass without checking anything, so an empty file
        // fails the row.
        ASSERT_FALSE(text.empty());
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = Ucf_Document::Read(path, diagnostics);
        ASSERT_TRUE(doc);
        EXPECT_EQ(diagnostics.size(), r.diagnostics) << Describe(diagnostics);
        const auto constraints = doc->GetConstraints();
        EXPECT_EQ(constraints.size(), r.constraints);
        // A constraint's kind is matched by the address of its type object, so each kind must have
        // one shared type object.
        const auto count = [&](const Cs_ConstraintType& type) {
            return std::size_t(
                std::count_if(constraints.begin(), constraints.end(),
                              [&](const Cs_Constraint* c) { return &c->GetType() == &type; }));
        };
        EXPECT_EQ(count(Cs_Constraint_Period::Type()), r.periods);
        EXPECT_EQ(count(Cs_Constraint_Offset::Type()), r.offsets);
        EXPECT_FALSE(doc->IsDirty());
        EXPECT_EQ(doc->Render(), text);
        // Disabling and then re-enabling every constraint must leave the document clean and its
        // text unchanged byte for byte, so toggling back cancels the edit instead of rewriting the
        // statement.
        for (Cs_Constraint* c : constraints)
            c->SetEnabled(false);
        for (Cs_Constraint* c : constraints)
            c->SetEnabled(true);
        EXPECT_FALSE(doc->IsDirty());
        EXPECT_EQ(doc->Render(), text);
    }
}

TEST(UcfDocumentTest, UnknownTextIsKeptAndReported) {
    std::vector<Ucf_Diagnostic> diagnostics;
    auto doc =
        ParseText(ReadFile(Repo() + "/tests/data/ucf/unknown-and-unterminated.ucf"), &diagnostics);
    ASSERT_TRUE(doc);
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(
        diagnostics[0].Format(),
        "t.ucf:1:1: warning: unknown statement 'FROBNICATE'; the statement is kept as written");
    EXPECT_EQ(diagnostics[1].line, 3);
    EXPECT_EQ(diagnostics[1].text, "missing ';' at the end of the statement");
    // The last statement lacks only its ";": it is read all the same.
    EXPECT_EQ(doc->GetConstraints().size(), 2u);
}

TEST(UcfDocumentTest, EditsRewriteOnlyTheirStatement) {
    const std::string text = "# pins\nNET \"led\" LOC = \"P12\" | IOSTANDARD = LVCMOS33 ;  # keep\n"
                             "NET \"clk\"   LOC=\"P80\";\nNET \"gone\" LOC = \"P1\";\n"
                             "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 10 ns HIGH 50%;\n"
                             "CONFIG PART = aurelia-cg196-2;\n";
    auto doc = ParseText(text);
    ASSERT_TRUE(doc);
    auto c = doc->GetConstraints();
    // The led line gives two constraints, LOC and IOSTANDARD, so the indices are 0 led LOC, 1 led
    // IOSTANDARD, 2 clk, 3 gone, 4 TS_clk and 5 CONFIG PART.
    ASSERT_EQ(c.size(), 6u);
    // A value edit replaces only the value, so the spacing before ";" and the trailing "# keep"
    // comment stay.
    static_cast<Cs_Constraint_Unsupported*>(c[1])->SetValueText("LVCMOS25");
    static_cast<Cs_Constraint_Unsupported*>(c[5])->SetValueText("wren-qf48-1");
    // Removing a statement removes its whole line, newline included.
    EXPECT_TRUE(doc->Remove(c[3]));
    static_cast<Cs_Constraint_Period*>(c[4])->SetValue(Cs_UnitValue(8, Cs_UnitValue::NS));
    // An added constraint is appended on a line of its own, in canonical form.
    auto added = doc->Add(
        std::make_unique<Cs_Constraint_Temperature>(Cs_UnitValue(85, Cs_UnitValue::CELSIUS)));
    // The clk line keeps its odd spacing because no edit touched it.
    EXPECT_EQ(doc->Render(), "# pins\nNET \"led\" LOC = \"P12\" | IOSTANDARD = LVCMOS25 ;  # keep\n"
                             "NET \"clk\"   LOC=\"P80\";\n"
                             "TIMESPEC \"TS_clk\" = PERIOD \"clk_grp\" 8 ns HIGH 50%;\n"
                             "CONFIG PART = wren-qf48-1;\n"
                             "TEMPERATURE = 85 C;\n");
    EXPECT_EQ(added->GetFormattedString("UCF"), "TEMPERATURE = 85 C;");
}

// A disabled line runs to the end of its line, so what shared the line moves to the next; the
// comment that ended the line stays with what is left of the statement.
TEST(UcfDocumentTest, DisablingKeepsTheRestOfTheLineReadable) {
    // Each row disables constraint `disable` and expects the given rendering. In the last row,
    // disabling SLEW (index 1) splits the "|" statement: LOC keeps the line with "; # pin", and
    // SLEW moves to a disabled line of its own.
    struct Row {
        const char* text;
        size_t disable;
        const char* rendered;
    } rows[] = {
        {"NET \"a\" KEEP = TRUE; NET \"b\" KEEP = TRUE;\n", 0,
         "#DISABLED# NET \"a\" KEEP = TRUE;\nNET \"b\" KEEP = TRUE;\n"},
        {"NET \"a\" KEEP = TRUE;NET \"b\" KEEP = TRUE;\n", 0,
         "#DISABLED# NET \"a\" KEEP = TRUE;\nNET \"b\" KEEP = TRUE;\n"},
        {"NET \"a\" KEEP = TRUE; NET \"b\" KEEP = TRUE;\n", 1,
         "NET \"a\" KEEP = TRUE; #DISABLED# NET \"b\" KEEP = TRUE;\n"},
        {"NET \"a\" LOC = \"P1\" | SLEW = FAST; # pin\n", 1,
         "NET \"a\" LOC = \"P1\"; # pin\n#DISABLED# NET \"a\" SLEW = FAST;\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto doc = ParseText(row.text);
        ASSERT_TRUE(doc);
        doc->GetConstraints()[row.disable]->SetEnabled(false);
        EXPECT_EQ(doc->Render(), row.rendered);
        // Reading the rendered text again must give the same number of constraints, with the
        // disabled one at the same index and still disabled, so a "#DISABLED# " line reads back as
        // a disabled constraint.
        auto again = ParseText(doc->Render());
        ASSERT_TRUE(again);
        ASSERT_EQ(again->GetConstraints().size(), doc->GetConstraints().size());
        EXPECT_FALSE(again->GetConstraints()[row.disable]->IsEnabled());
    }
}

// One edit of a save, as a letter and a constraint index: d(isable), e(nable), r(emove),
// a(dd a TNM_NET).
void Apply(Ucf_Document& doc, const std::string& op) {
    // The list is taken before the edit, so an index refers to the order as it stood then.
    const auto c = doc.GetConstraints();
    // A bare letter uses index 0, and "a" ignores the index; "d12", for example, disables
    // constraint 12.
    const std::size_t i = op.size() > 1 ? std::stoul(op.substr(1)) : 0;
    if (op[0] == 'd' || op[0] == 'e')
        c.at(i)->SetEnabled(op[0] == 'e');
    else if (op[0] == 'r')
        doc.Remove(c.at(i));
    else
        doc.Add(std::make_unique<Cs_Constraint_TNM>(
            "g", std::make_unique<Cs_ResSpec_TypeName>("NET", Cs_ResSpec_TypeName::NET, "n"),
            "TNM_NET"));
}

// After every save the document stands as a reopen of the file would: the next edits write
// the same bytes either way, so repeated saves neither add nor lose text.
TEST(UcfDocumentTest, SuccessiveSavesStandAsAReopenWould) {
    // Each inner list is one save's edits. In the third row the first save adds a constraint at
    // index 2 and the second disables it; the third adds another at index 3 and disables SLEW; the
    // fourth enables index 2 again and removes index 3. The empty row builds a file from nothing.
    struct Row {
        const char* text;
        std::vector<std::vector<std::string>> saves;
    } rows[] = {
        {"NET \"a\" LOC = \"P1\"; NET \"b\" LOC = \"P2\";\nNET \"c\" LOC = \"P3\";\n",
         {{"d0", "d1", "e1"}, {"d2"}, {"e0"}, {"r1"}, {"e1"}}},
        {"NET \"a\" TIG; NET \"b\" TIG; # both\r\nNET \"c\" TIG;\r\n",
         {{"d0"}, {"d1"}, {"e0"}, {"r2"}, {"d0", "r1"}}},
        {"NET \"a\" LOC = \"P1\" | SLEW = FAST;", {{"a"}, {"d2"}, {"a", "d1"}, {"e2", "r3"}}},
        {"", {{"a"}, {"a"}, {"d0"}, {"r1"}}},
        {"NET \"a\" LOC = \"P1\" | SLEW = FAST;\nNET \"b\" TIG;\n", {{"d1", "d2"}, {"e2"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        TempDir dir;
        const std::string path = dir.path + "/s.ucf";
        auto doc = Open(path, row.text);
        ASSERT_TRUE(doc);
        for (std::size_t n = 0; n < row.saves.size(); ++n) {
            SCOPED_TRACE("save " + std::to_string(n));
            // The reopen reads the file the previous save wrote, so any difference between the
            // saved document and a fresh read shows as a render mismatch once both get the same
            // edits.
            auto reopened = Open(path);
            ASSERT_TRUE(reopened);
            for (const std::string& op : row.saves[n]) {
                Apply(*doc, op);
                Apply(*reopened, op);
            }
            EXPECT_EQ(doc->Render(), reopened->Render());
            std::string error;
            ASSERT_TRUE(doc->Save(error)) << error;
            EXPECT_FALSE(doc->IsDirty());
            // The file written holds exactly what the document renders.
            EXPECT_EQ(ReadFile(path), doc->Render());
        }
        // A constraint the file no longer holds may still be edited through its pointer.
        Cs_Constraint* gone = doc->GetConstraints().at(0);
        doc->Remove(gone);
        std::string error;
        ASSERT_TRUE(doc->Save(error)) << error;
        // Editing a constraint that is no longer in the file must not mark the document dirty.
        gone->SetEnabled(!gone->IsEnabled());
        EXPECT_FALSE(doc->IsDirty());
    }
}

// An unchanged save writes only when the file no longer holds what the document does.
TEST(UcfDocumentTest, AnUnchangedSaveRewritesOnlyAFileThatDiffers) {
    // Each row changes or removes the file behind an unchanged document, then saves; the file must
    // end up holding the document's text again.
    const std::string original = "NET \"a\" LOC = \"P1\";\n";
    const struct {
        const char* what;
        const char* onDisk; // null: the file is gone
        bool rewritten;
    } rows[] = {
        {"as read", original.c_str(), false},
        {"edited outside, same size", "NET \"b\" LOC = \"P1\";\n", true},
        {"grown outside", "NET \"a\" LOC = \"P1\";\n\n", true},
        {"cut short outside", "NET \"a\"", true},
        {"removed outside", nullptr, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        const std::string path = dir.path + "/u.ucf";
        auto doc = Open(path, original.c_str());
        ASSERT_TRUE(doc);
        if (row.onDisk)
            WriteFile(path, row.onDisk);
        else
            unlink(path.c_str());
        // Zero-filled, so when the file was removed the failed stat leaves st_ino at 0.
        struct stat before {};
        stat(path.c_str(), &before);
        std::string error;
        ASSERT_TRUE(doc->Save(error)) << error;
        struct stat after {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(ReadFile(path), original);
        // A rewrite shows as a changed inode, which writing a new file and moving it into place
        // gives; for the removed file, the file existing again is enough.
        EXPECT_EQ(after.st_ino != before.st_ino || !row.onDisk, row.rewritten);
    }
}

// An OFFSET created with no target and a TNM_NET are added and saved; the file must hold them in
// canonical form after the original line, and a reopen must give the same constraints in the same
// order.
TEST(UcfDocumentTest, AddedConstraintsReadBackEqualAfterSave) {
    TempDir dir;
    const std::string path = dir.path + "/n.ucf";
    auto doc = Open(path, "NET \"clk\" LOC = \"P80\";");
    auto offset = std::make_unique<Cs_Constraint_Offset>(Cs_Constraint_Offset::IN, nullptr);
    offset->SetValue(Cs_UnitValue(2, Cs_UnitValue::NS));
    offset->SetClockResSpec("EXPANDED", 7, "clk");
    doc->Add(std::move(offset));
    doc->Add(std::make_unique<Cs_Constraint_TNM>(
        "clk_grp", std::make_unique<Cs_ResSpec_TypeName>("NET", Cs_ResSpec_TypeName::NET, "clk"),
        "TNM_NET"));
    std::string error;
    ASSERT_TRUE(doc->Save(error)) << error;
    // The OFFSET was created without a target, so its text has no NET prefix; only the clock's
    // name shows.
    EXPECT_EQ(ReadFile(path), "NET \"clk\" LOC = \"P80\";\nOFFSET = IN 2 ns BEFORE \"clk\";\n"
                              "NET \"clk\" TNM_NET = \"clk_grp\";\n");
    auto reopened = Open(path);
    ASSERT_TRUE(reopened);
    const auto a = doc->GetConstraints(), b = reopened->GetConstraints();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i]->GetFormattedString("UCF"), b[i]->GetFormattedString("UCF")) << i;
    // b[1] is the reopened OFFSET; a statement with no target reads back as a global constraint.
    EXPECT_TRUE(Cs_ResolutionHelper::ResolvesTo(b[1], Cs_ResolutionTypes::GLOBAL));
}

TEST(UcfDocumentTest, BadInputFailsWithPositionedDiagnostics) {
    struct Row {
        std::string text;
        int opens; // 1 opens, 0 fails, -1 either, as long as nothing crashes
        int line;
        int column;
    };
    std::string random;
    std::srand(7);
    for (int i = 0; i < 4096; ++i)
        random += static_cast<char>(1 + std::rand() % 255);
    const Row rows[] = {
        {"NET \"clk LOC = P1;\n", 0, 1, 5},
        {std::string("NET \"a\" LOC = P1;\nNET b\0 LOC;", 28), 0, 2, 6},
        {"", 1, 0, 0},
        {random, -1, 0, 0},
        {std::string(50 * 1024 * 1024, 'x'), 1, 1, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text.substr(0, 20));
        std::vector<Ucf_Diagnostic> diagnostics;
        auto doc = ParseText(r.text, &diagnostics);
        EXPECT_TRUE(r.opens < 0 || static_cast<bool>(doc) == (r.opens == 1));
        if (r.opens == 0) {
            ASSERT_FALSE(diagnostics.empty());
            EXPECT_EQ(diagnostics.back().severity, Ucf_Diagnostic::Severity::Error);
            EXPECT_EQ(diagnostics.back().line, r.line);
            EXPECT_EQ(diagnostics.back().column, r.column);
        } else if (doc && r.line) {
            EXPECT_EQ(doc->Render(), r.text) << "kept verbatim";
        }
    }
}

// Shapes no hand writes: each reads whole, writes back unchanged, and keeps every constraint.
TEST(UcfDocumentTest, HostileShapesReadWholeAndWriteBack) {
    // One LOC plus 99,999 IOSTANDARD attributes, 100,000 constraints in all.
    std::string attributes = "NET \"x\" LOC = P1";
    for (int i = 1; i < 100000; ++i)
        attributes += " | IOSTANDARD = LVCMOS33";
    attributes += ";\n";
    const std::string longName = "NET \"" + std::string(1 << 20, 'n') + "\" LOC = P1;\n";
    struct Row {
        const char* what;
        std::string text;
        size_t constraints;
    } rows[] = {
        {"100,000 attributes joined by |", attributes, 100000},
        {"a name of 1 MiB", longName, 1},
        {"invalid UTF-8 in a name and a comment", "NET \"a\xc3\x28\" LOC = P1;\n# \xff\xfe\n", 1},
        {"a NUL-free line of 8 MiB without a statement", "#" + std::string(8 << 20, '|') + "\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto doc = ParseText(row.text);
        ASSERT_TRUE(doc);
        const auto constraints = doc->GetConstraints();
        EXPECT_EQ(constraints.size(), row.constraints);
        if (!constraints.empty()) {
            // The last constraint's recorded source text must be the whole first line without its
            // newline, even for an attribute far along a joined line.
            EXPECT_EQ(
                constraints.back()->GetSourceInfo()->GetAttrib(Cs_ConstraintSourceInfo::SRC_TEXT),
                row.text.substr(0, row.text.find('\n')));
        }
        EXPECT_EQ(doc->Render(), row.text);
    }
}

// Save-as into a missing folder fails while creating the new file, and save-as onto a directory
// fails with a message about a folder. Each failure names the target, keeps the old path and
// leaves the document dirty and the old file unchanged. A save through a symlink then writes the
// link's target.
TEST(UcfDocumentTest, FailingSaveKeepsTheOldFileAndSaysWhy) {
    TempDir dir;
    const std::string path = dir.path + "/f.ucf";
    auto doc = Open(path, "NET \"clk\" LOC = \"P80\";\n");
    doc->GetConstraints()[0]->SetEnabled(false);
    struct Row {
        std::string target;
        const char* reason;
    };
    mkdir((dir.path + "/folder.ucf").c_str(), 0755);
    const Row rows[] = {{dir.path + "/missing/x.ucf", "creating the new file"},
                        {dir.path + "/folder.ucf", "folder"}};
    for (const auto& r : rows) {
        std::string error;
        EXPECT_FALSE(doc->SaveAs(r.target, error)) << r.target;
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
        EXPECT_NE(error.find(r.target), std::string::npos) << "names the file: " << error;
        EXPECT_EQ(doc->GetPath(), path) << "a failed save-as keeps the old path";
    }
    EXPECT_TRUE(doc->IsDirty());
    EXPECT_EQ(ReadFile(path), "NET \"clk\" LOC = \"P80\";\n");

    const std::string link = dir.path + "/link.ucf";
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    // The permissions are changed before the save, so the check below shows that the save keeps
    // the existing mode.
    chmod(path.c_str(), 0640);
    std::string error;
    ASSERT_TRUE(doc->SaveAs(link, error)) << error;
    struct stat st {};
    lstat(link.c_str(), &st);
    // The link must stay a link, so the save replaced the file it points to rather than the link
    // itself.
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "permissions are kept";
    // The target file holds the disabled statement saved through the link.
    EXPECT_EQ(ReadFile(path), "#DISABLED# NET \"clk\" LOC = \"P80\";\n");
}

} // namespace
