// Wildcard matching of object names and the bit spelling they are compared in.
#include "Port/NamePattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Port::MatchBitPattern;
using Port::MatchNamePattern;

TEST(NamePattern, MatchesStarsAndQuestionMarksCaseSensitively) {
    struct Row {
        const char* pattern;
        const char* name;
        bool matches;
    } rows[] = {
        {"", "anything/at<3>", true},
        {"", "", true},
        {"clk", "clk", true},
        {"clk", "CLK", false},
        {"clk", "clk2", false},
        {"*", "", true},
        {"*", "u_core/sum<3>", true},
        {"u_core/*", "u_core/sum<3>", true},
        {"u_core/*", "u_core", false},
        {"u_*/sum*", "u_core/deep/sum<8>", true},
        {"*sum<?>", "u_core/sum<3>", true},
        {"*sum<?>", "u_core/sum<10>", false},
        {"d<?>", "d<7>", true},
        {"d<?>", "d<>", false},
        {"?", "", false},
        {"a*b*c", "abc", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"a**c", "ac", true},
        {"*.Q", "u1/r.Q", true},
        {"in_*", "din_a<0>", false},
        {"*in_*", "din_a<0>", true},
        {"***", "x", true},
        {"x*", "", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MatchNamePattern(row.pattern, row.name), row.matches)
            << "pattern " << row.pattern << " name " << row.name;
}

TEST(NamePattern, ManyStarsOnALongNameFinishWithoutBacktrackingBlowUp) {
    const std::string name(4000, 'a');
    std::string failing;
    for (int i = 0; i < 40; ++i)
        failing += "*a";
    EXPECT_FALSE(MatchNamePattern(failing + "*b", name));
    EXPECT_TRUE(MatchNamePattern(failing + "*", name));
}

TEST(NamePattern, SquareAndAngledBitsMatchEitherWay) {
    struct Row {
        const char* pattern;
        const char* name;
        bool matches;
    } rows[] = {
        {"data[3]", "data<3>", true},
        {"data<3>", "data[3]", true},
        {"mem[2]<7>", "mem<2>[7]", true},
        {"din[*]", "din<12>", true},
        {"din<?>", "din[4]", true},
        {"din[3]", "din(3)", false},
        {"[", "<", true},
        {"data[3]", "data<4>", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MatchBitPattern(row.pattern, row.name), row.matches)
            << "pattern " << row.pattern << " name " << row.name;
    EXPECT_FALSE(MatchNamePattern("data[3]", "data<3>")) << "the plain match keeps them apart";
}

} // namespace
