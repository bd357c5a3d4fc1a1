// Netlists: the reader never crashes, a failure leaves the design as it was and says why,
// and every name of a design it reads finds its own net or block again.
#include "FuzzChecks.h"

#include "YosysReader.h"

namespace VorF {

std::string CheckNetlist(std::string_view input) {
    NetFlat::Design design = NetFlat::Design::Empty();
    std::string error;
    if (!NetFlat::ParseYosysJson(input, "fuzz.json", design, error)) {
        if (error.empty())
            return "a failed read gives no message";
        if (design.NetCount() != 0 || design.BlockCount() != 0)
            return "a failed read changed the design";
        return {};
    }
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
