// The did-you-mean search on its own: which close names it finds, and in which order.
#include "NameSuggester.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NetFlat::NameSuggester;

// Bundles the names with a suggester built from them. AddNames gets the count and an accessor that
// returns name i as a view into this object's vector, so the names live in the same object as the
// suggester that reads them.
struct Names {
    explicit Names(std::vector<std::string> all) : names(std::move(all)) {
        suggester.AddNames(static_cast<uint32_t>(names.size()),
                           [this](uint32_t i) { return std::string_view(names[i]); });
    }
    std::vector<std::string> names;
    NameSuggester suggester;
};

// Joins suggestions with ", " so a whole ordered list compares as one string. For example,
// {"u_core/mix", "u_io/mix"} gives "u_core/mix, u_io/mix", and an empty list gives "", as the rows
// expecting nothing need.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The rows cover changed case and bracket spelling, a missing or extra leading level, one letter
// off in a level or a leaf, a different bit and swapped letters. They also cover a leaf shared by
// two nets, where both come back in the listed order, and inputs that get nothing: a name far from
// every candidate and a pattern.
TEST(NameSuggester, FindsTheCloseNamesClosestFirst) {
    Names design({"clk", "rst", "data<0>", "data<1>", "u_core/r_state", "u_core/u_alu/acc<3>",
                  "u_core/mix", "u_io/mix", "top_led"});
    struct Case {
        const char* wanted;
        const char* expected;
    } cases[] = {
        {"CLK", "clk"},
        {"Data[1]", "data<1>"},
        {"data_0", "data<0>"},
        {"r_state", "u_core/r_state"},
        {"u_alu/acc<3>", "u_core/u_alu/acc<3>"},
        {"top/u_core/r_state", "u_core/r_state"},
        {"u_core/r_stat", "u_core/r_state"},
        {"u_cor/r_state", "u_core/r_state"},
        {"u_core/u_alu/acc<4>", "u_core/u_alu/acc<3>"},
        {"rts", "rst"},
        {"mix", "u_core/mix, u_io/mix"},
        {"nothing_like_it", ""},
        {"u_core/*", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(design.suggester.Suggest(c.wanted)), c.expected) << c.wanted;
}

TEST(NameSuggester, GivesUpPastItsBound) {
    // Ten thousand names share one leaf: a question about that leaf looks at a few of them.
    std::vector<std::string> names;
    for (int i = 0; i < 10000; ++i)
        names.push_back("u" + std::to_string(i) + "/q");
    Names design(names);
    // The second argument caps the count. Asking for 3 gives 3, but asking for 20 gives only 16 of
    // the 10000 equally close names, so the search stops at a limit of its own rather than
    // returning every tie.
    EXPECT_EQ(design.suggester.Suggest("q", 3).size(), 3u);
    EXPECT_EQ(design.suggester.Suggest("q", 20).size(), 16u);
}

// Past its bound, Distance stops counting and reports bound plus one. With bound 2, "abcdef"
// against "uvwxyz" (six changes) and "a" against "abcdef" (five insertions) both give 3. The swap
// "clk" to "ckl" counts as one edit, not two replacements.
TEST(NameSuggester, DistanceStopsPastItsBound) {
    struct Case {
        const char* a;
        const char* b;
        int bound;
        int expected;
    } cases[] = {
        {"clk", "clk", 2, 0},  {"clk", "clkk", 2, 1},  {"clk", "ckl", 2, 1},
        {"clk", "cl", 2, 1},   {"abcd", "xbcy", 2, 2}, {"abcdef", "uvwxyz", 2, 3},
        {"a", "abcdef", 2, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameSuggester::Distance(c.a, c.b, c.bound), c.expected) << c.a << " / " << c.b;
}

} // namespace
