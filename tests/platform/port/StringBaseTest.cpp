/*
 * Tests Port's character string: Compare in its modes, the token scanner and Split, ranges,
 * appending and index search, and strnicmp, plus the FileName and Quid helpers. Most tests are
 * tables of rows run through one loop, and each failure message names the row. Compare results are
 * cut down to their sign, since only the order is checked.
 */
#include "Port/StringBase.h"
#include "Port/FileName.h"
#include "Port/Quid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Port::StringBase;
using S = StringBase<char>;

namespace {

// Cuts a comparison result down to -1, 0 or 1, so rows can state the expected sign and
// antisymmetry can be checked by negating it.
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

TEST(StringBaseTest, CompareModesOrderAsDocumented) {
    struct Row {
        const char* a;
        const char* b;
        int type;
        int expected;
    };
    // By the rows, mode 0 is exact, with uppercase before lowercase. Mode 1 ignores case, and a
    // prefix orders first. Mode 2 compares digit runs by value, ignoring case and leading zeros,
    // so "a007" equals "a7". Mode 3 does the same but breaks ties, putting "D<2>" before "d<2>"
    // and "a007" before "a7". Mode 42 answers as mode 0 does for its pair.
    const Row rows[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 0, 1},
        {"abc", "ABC", 1, 0},
        {"ab", "abc", 1, -1},
        {"d<2>", "d<10>", 0, 1},
        {"d<2>", "d<10>", 2, -1},
        {"d<2>", "d<10>", 3, -1},
        {"D<2>", "d<2>", 2, 0},
        {"D<2>", "d<2>", 3, -1},
        {"a007", "a7", 2, 0},
        {"a007", "a7", 3, -1},
        {"x10y", "x9y", 2, 1},
        {"", "", 3, 0},
        {"", "a", 3, -1},
        {"abc", "ABC", 42, 1},
        {"net_2", "net_10", 3, -1},
        {"bus[3]", "bus[03]", 2, 0},
        {"z", "a1", 3, 1},
    };
    for (const auto& r : rows) {
        const int got = Sign(S(r.a).Compare(r.b, static_cast<Port::CompareType>(r.type)));
        EXPECT_EQ(got, r.expected) << r.a << " vs " << r.b << " mode " << r.type;
        // Swapping the operands, and passing the first as a StringBase rather than a C string,
        // must negate the sign.
        const int back = Sign(S(r.b).Compare(S(r.a), static_cast<Port::CompareType>(r.type)));
        EXPECT_EQ(back, -r.expected) << "antisymmetry " << r.a << " vs " << r.b;
    }
}

TEST(StringBaseTest, NaturalModeThreeIsATotalOrder) {
    const std::vector<std::string> names = {"a",   "A", "a1", "a01", "a001", "A1",  "a2",
                                            "a10", "b", "B",  "",    "a 1",  "a1b", "a1B"};
    auto less = [](const std::string& x, const std::string& y) {
        return S(x.c_str()).Compare(y.c_str(), Port::CT_NATURAL) < 0;
    };
    // The set keeps one element for each group of keys that compare equal. Its size matching the
    // input therefore shows that no two distinct names compare equal under CT_NATURAL, even names
    // that differ only in case, leading zeros or a space.
    std::set<std::string, decltype(less)> ordered(less);
    for (const auto& n : names)
        ordered.insert(n);
    EXPECT_EQ(ordered.size(), names.size()) << "equal only when identical";
}

TEST(StringBaseTest, TokenizerCollapsesOrKeepsEmptyFields) {
    struct Row {
        const char* text;
        Port::ParseType type;
        std::vector<std::string> tokens;
    };
    // With PT_KEEP_EMPTY every separator splits, so n separators give n+1 tokens: "^" gives two
    // empty tokens and "" gives one. PT_COLLAPSE drops empty tokens, so text made only of
    // separators gives none, while spaces stay part of a token.
    const Row rows[] = {
        {"a^b^c", Port::PT_KEEP_EMPTY, {"a", "b", "c"}},
        {"a^^b", Port::PT_KEEP_EMPTY, {"a", "", "b"}},
        {"^a^", Port::PT_KEEP_EMPTY, {"", "a", ""}},
        {"^^", Port::PT_KEEP_EMPTY, {"", "", ""}},
        {"^", Port::PT_KEEP_EMPTY, {"", ""}},
        {"", Port::PT_KEEP_EMPTY, {""}},
        {"a^^b", Port::PT_COLLAPSE, {"a", "b"}},
        {"^^a^ b^^", Port::PT_COLLAPSE, {"a", " b"}},
        {"", Port::PT_COLLAPSE, {}},
        {"^^^", Port::PT_COLLAPSE, {}},
    };
    for (const auto& r : rows) {
        const S text(r.text);
        Port_Range range;
        std::vector<std::string> got;
        // The range starts at its default, which names nothing before the first token, and
        // NextTokenRange moves it forward; the size cap ends the loop if the scanner never returns
        // false.
        while (text.NextTokenRange(range, "^", r.type) && got.size() < 100)
            got.push_back(S(text, range).str());
        EXPECT_EQ(got, r.tokens) << "text '" << r.text << "' type " << r.type;
    }
}

TEST(StringBaseTest, SplitHonoursQuotesAndEmptyParts) {
    struct Row {
        const char* text;
        bool keepEmpty;
        std::vector<std::string> pieces;
    };
    const Row rows[] = {
        {"top|top.ucf|", true, {"top", "top.ucf", ""}},
        {"|a|", true, {"", "a", ""}},
        {"\"a|b\"|c", true, {"a|b", "c"}},
        {"'x|y'|\"z\"", true, {"x|y", "z"}},
        {"a||b", false, {"a", "b"}},
        {"", true, {""}},
        {"\"unclosed|rest", true, {"unclosed|rest"}},
    };
    for (const auto& r : rows) {
        std::vector<std::string> got;
        // Both quote arguments list double and single quotes. A separator inside a quoted part
        // does not split, and the quotes are dropped. An unclosed quote runs to the end of the
        // text, and keepEmpty false drops empty parts.
        for (const auto& piece : S::Split(r.text, "|", r.keepEmpty, "\"'", "\"'"))
            got.push_back(piece.str());
        EXPECT_EQ(got, r.pieces) << "text '" << r.text << "'";
    }
}

TEST(StringBaseTest, RangesAppendingAndSearching) {
    const S text("clk_in");
    EXPECT_EQ(S(text, Port_Range(0, 2)).str(), "clk");
    // Both ends of a Port_Range are inclusive, so 0 to 2 gives three characters, and an end past
    // the string is clipped to it.
    EXPECT_EQ(S(text, Port_Range(4, 99)).str(), "in") << "range clipped to the string";
    EXPECT_EQ(S(text, Port_Range()).str(), "") << "the before-first range names nothing";
    EXPECT_EQ(text.Compare(Port_Range(0, 2), "clk", Port::CT_EXACT), 0);
    S built;
    built += "a";
    built += S("b");
    built += 'c';
    // Append adds the character the given number of times, here three dashes.
    built.Append('-', 3);
    EXPECT_EQ(built.str(), "abc---");
    // GetIndexOfString returns the index of the first match or -1; CT_NOCASE lets "period" match
    // "Period" at 0.
    EXPECT_EQ(S("Period PERIOD").GetIndexOfString("period", Port::CT_NOCASE), 0);
    EXPECT_EQ(S("x PERIOD").GetIndexOfString("period", Port::CT_EXACT), -1);
    EXPECT_EQ(S("x PERIOD").GetIndexOfString("PERIOD", Port::CT_EXACT), 2);
    EXPECT_EQ(Port::strnicmp("INIT_00", "init_", 5), 0);
    EXPECT_NE(Port::strnicmp("INIX", "init", 4), 0);
    // strnicmp compares at most n characters ignoring case; "in" runs out before "init" does, so
    // it orders first.
    EXPECT_EQ(Port::strnicmp("in", "init", 4) < 0, true);
}

TEST(StringBaseTest, FileNamePartsAndQuidOrder) {
    struct Row {
        const char* path;
        const char* base;
        const char* extension;
    };
    // The base drops the folders and only the last extension. A dot in a folder name, or a name's
    // leading dot, is not taken as an extension.
    const Row rows[] = {{"a/b/top.ucf", "top", "ucf"},
                        {"top", "top", ""},
                        {"dir.d/top", "top", ""},
                        {".hidden", ".hidden", ""},
                        {"x.tar.gz", "x.tar", "gz"}};
    for (const auto& r : rows) {
        const Port::FileName f(r.path);
        EXPECT_EQ(f.GetBase().str(), r.base) << r.path;
        EXPECT_EQ(f.GetExtension().str(), r.extension) << r.path;
        EXPECT_EQ(f.HasExtension(), r.extension[0] != '\0') << r.path;
    }
    // From these pairs, words 1 and 0 form the first key, with word 1 higher, and words 3 and 2
    // the second, with word 3 higher; any difference in the first key decides before the second is
    // looked at.
    const Port::Quid a(1, 0, 0, 0), b(0, 1, 0, 0), c(0, 0, 1, 0), d(0, 0, 0, 1);
    EXPECT_TRUE(a < b) << "word 1 is the high half of the first key";
    EXPECT_TRUE(d < a) << "words 3:2 only break ties";
    EXPECT_TRUE(c < d);
    EXPECT_FALSE(a == b);
    EXPECT_EQ(Port::Quid(1, 2, 3, 4), Port::Quid(1, 2, 3, 4));
}

} // namespace
