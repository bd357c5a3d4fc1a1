// Netlists: the reader never crashes, a failure leaves the design as it was and says why,
// reading module by module gives what reading the text whole gives, and every name of a design
// it reads finds its own net or block again.
#include "FuzzChecks.h"

#include "YosysReader.h"

namespace VorF {

namespace {

// Everything a reader puts in a design, as text.
std::string Describe(const NetFlat::Design& design) {
    // The text starts with the top name. Each net and block then gets a line, with its properties
    // appended as " name=value" and each block's parent index. The alias count comes last. Two
    // designs give equal text only when all of these match in the same order.
    std::string text(design.TopName());
    auto property = [&](std::string_view name, std::string_view value) {
        text.append(" ").append(name).append("=").append(value);
    };
    for (std::uint32_t net = 0; net < design.NetCount(); ++net) {
        text.append("\nnet ").append(design.NetName(net));
        design.ForEachNetProperty(net, property);
    }
    for (std::uint32_t block = 0; block < design.BlockCount(); ++block) {
        text.append("\nblock ").append(design.BlockName(block));
        text.append(" parent ").append(std::to_string(design.BlockParent(block)));
        design.ForEachBlockProperty(block, property);
    }
    return text + "\naliases " + std::to_string(design.NetAliasCount());
}

// Reads the input a second time with ParseYosysJsonWhole into a fresh empty design. Both readings
// must agree on success. When both fail, their messages must be identical; when both succeed,
// their Describe texts must be equal. The result is empty when they agree.
std::string CompareWithWholeReading(std::string_view input, bool read,
                                    const NetFlat::Design& design, const std::string& error) {
    NetFlat::Design whole = NetFlat::Design::Empty();
    std::string wholeError;
    // When only the module-by-module reading succeeded (read is true), the whole reading's message
    // is the one worth showing; otherwise the module reading's own message is shown.
    if (NetFlat::ParseYosysJsonWhole(input, "fuzz.json", whole, wholeError) != read)
        return read ? "only the module by module reading succeeds: " + wholeError
                    : "only the whole reading succeeds: " + error;
    if (!read)
        return error == wholeError ? "" : "the readings fail differently";
    return Describe(design) == Describe(whole) ? "" : "the readings give different designs";
}

} // namespace

std::string CheckNetlist(std::string_view input) {
    NetFlat::Design design = NetFlat::Design::Empty();
    std::string error;
    // Runs first, so a disagreement between the two readers is reported before any property of
    // this reading alone is checked.
    const bool read = NetFlat::ParseYosysJson(input, "fuzz.json", design, error);
    if (std::string problem = CompareWithWholeReading(input, read, design, error); !problem.empty())
        return problem;
    if (!read) {
        if (error.empty())
            return "a failed read gives no message";
        // The design started from Design::Empty(), so any net or block left after a failure is
        // partial output the reader did not undo.
        if (design.NetCount() != 0 || design.BlockCount() != 0)
            return "a failed read changed the design";
        return {};
    }
    // Each name must map back to its own index. For two nets named "clk" at 1 and 3, FindNet gives
    // one index, so the other one fails with "net 3 \"clk\" is found as 1".
    for (std::uint32_t net = 0; net < design.NetCount(); ++net) {
        const std::string_view name = design.NetName(net);
        const auto found = design.FindNet(name);
        if (!found || *found != net)
            return "net " + std::to_string(net) + " \"" + std::string(name) + "\" is found as " +
                   (found ? std::to_string(*found) : std::string("nothing"));
    }
    for (std::uint32_t block = 0; block < design.BlockCount(); ++block) {
        const std::string_view name = design.BlockName(block);
        const auto found = design.FindBlock(name);
        if (!found || *found != block)
            return "block " + std::to_string(block) + " \"" + std::string(name) +
                   "\" is found as " + (found ? std::to_string(*found) : std::string("nothing"));
    }
    return {};
}

} // namespace VorF
