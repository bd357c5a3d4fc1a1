// Wildcard matching of object names and the bit spelling they are compared in.
#include "Port/NamePattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Port::MatchBitPattern;
using Port::MatchNamePattern;

// The plain match compares names as written; the bit match also takes either bit spelling, so
// it matches wherever the plain one does.
TEST(NamePattern, MatchesStarsAndQuestionMarksCaseSensitivelyAndBitsEitherWay) {
    // Each row checks both matchers on the same pattern and name. The plain and bits columns
    // differ only where one side writes a bit index in square brackets and the other in angle
    // brackets at the same place, as "data[3]" against "data<3>" or even "[" against "<".
    // Parentheses are not a bit spelling: "din[3]" against "din(3)" fails for both.
    struct Row {
        const char* pattern;
        const char* name;
        bool plain; // MatchNamePattern
        bool bits;  // MatchBitPattern
    } rows[] = {
        {"", "anything/at<3>", true, true},
        {"", "", true, true},
        {"clk", "clk", true, true},
        {"clk", "CLK", false, false},
        {"clk", "clk2", false, false},
        {"*", "", true, true},
        {"*", "u_core/sum<3>", true, true},
        {"u_core/*", "u_core/sum<3>", true, true},
        {"u_core/*", "u_core", false, false},
        {"u_*/sum*", "u_core/deep/sum<8>", true, true},
        {"*sum<?>", "u_core/sum<3>", true, true},
        {"*sum<?>", "u_core/sum<10>", false, false},
        {"d<?>", "d<7>", true, true},
        {"d<?>", "d<>", false, false},
        {"?", "", false, false},
        {"a*b*c", "abc", true, true},
        {"a*b*c", "axxbyyc", true, true},
        {"a*b*c", "axxbyy", false, false},
        {"a**c", "ac", true, true},
        {"*.Q", "u1/r.Q", true, true},
        {"in_*", "din_a<0>", false, false},
        {"*in_*", "din_a<0>", true, true},
        {"***", "x", true, true},
        {"x*", "", false, false},
        {"data[3]", "data<3>", false, true},
        {"data<3>", "data[3]", false, true},
        {"mem[2]<7>", "mem<2>[7]", false, true},
        {"din[*]", "din<12>", false, true},
        {"din<?>", "din[4]", false, true},
        {"din[3]", "din(3)", false, false},
        {"[", "<", false, true},
        {"data[3]", "data<4>", false, false},
    };
    for (const Row& row : rows) {
        // The trace adds this row's pattern and name to any failure from either EXPECT below, so a
        // failure in the table loop names its row.
        SCOPED_TRACE(std::string("pattern ") + row.pattern + " name " + row.name);
        EXPECT_EQ(MatchNamePattern(row.pattern, row.name), row.plain);
        EXPECT_EQ(MatchBitPattern(row.pattern, row.name), row.bits);
    }
}

// Forty "*a" pairs and then "*b" against 4000 letters a cannot match, because no b exists. A
// matcher that retried every way of sharing the name among the stars would face far more tries
// with each star added, so the test finishes only if the matcher avoids that search.
TEST(NamePattern, ManyStarsOnALongNameFinishWithoutBacktrackingBlowUp) {
    const std::string name(4000, 'a');
    std::string failing;
    for (int i = 0; i < 40; ++i)
        failing += "*a";
    EXPECT_FALSE(MatchNamePattern(failing + "*b", name));
    // With a bare final star, each of the forty pairs takes one a and the last star takes the
    // remaining 3960, so the match succeeds.
    EXPECT_TRUE(MatchNamePattern(failing + "*", name));
}

} // namespace
