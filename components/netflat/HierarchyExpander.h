// The netlist reader's second pass: from the top module down, blocks in the design as they are
// met and nets collected per module bit, then named once every level has offered its names.
// The naming rules are in docs/netlist-component.md.
#pragma once

#include "YosysTables.h"

#include <utility>

namespace NetFlat {
namespace Yosys {

// Which name a physical net gets: a visible name beats a hidden one, then a top-level port
// (an input before an output, so a clock passed through keeps its board name), then the
// higher level (smaller depth), then the first met.
struct NameChoice {
    uint32_t scope = kNone;   // the instance block the name lives in, kNone at top
    uint32_t netname = kNone; // kNone: a bit that no net name covers; position is its number
    uint32_t position = 0;    // bit position within the net name
    uint16_t depth = 0;
    uint8_t rank = 2; // as RawNetName::portRank
    bool hidden = true;
    bool port = false; // netname is a port of the top module, not a net name
};

struct TempNet {
    NameChoice name;
    uint32_t parent; // union-find: nets joined through ports are one net
    uint8_t flags = 0;
    PadDirection direction = PadDirection::None;
};

// The second pass: from the top module down, blocks in the design as they are met and nets
// collected per module bit, then named once every level has offered its names.
class HierarchyExpander {
public:
    HierarchyExpander(Netlist& netlist, Design& design, Failure& failure)
        : netlist_(netlist), design_(design), failure_(failure) {}

    bool Run();

private:
    bool Fail(uint32_t module, std::string text);
    void ClassifyTypes();
    bool ChooseTop(uint32_t& top);
    void ResolveConnections();
    void MarkTopPorts(RawModule& top);
    void ReserveDesign(uint32_t top);
    struct Expansion {
        size_t blocks = SIZE_MAX; // SIZE_MAX: not counted yet
        size_t bits = 0;
        size_t nameBytes = 0;
    };
    Expansion Expanded(uint32_t module, std::vector<Expansion>& memo) const;
    size_t NameLength(const NameChoice& name) const;
    bool Expand(uint32_t module, uint32_t scope, uint32_t depth);
    void NameNets(const RawModule& module, uint32_t scope, uint32_t depth);
    void OfferNetName(const RawModule& module, uint32_t index, uint32_t scope, uint32_t depth);
    void CoverConnectionBits(const RawModule& module, uint32_t scope, uint32_t depth);
    uint32_t CoverBit(const RawModule& module, uint32_t scope, uint32_t depth, int32_t bit);
    void AddPads(const RawModule& module);
    void AddCellBlock(RawCell& cell, uint32_t scope, const RawModule& module, uint32_t depth);
    void MapPorts(const RawCell& cell, const RawModule& parent, uint32_t depth);
    uint32_t& Slot(const RawModule& module, uint32_t depth, int32_t bit) {
        return locals_[depth][size_t(bit - module.bitMin)];
    }
    uint32_t NewNet(const NameChoice& name);
    uint32_t ConstantPortNet(uint32_t port, uint32_t position);
    uint32_t Find(uint32_t net);
    void Offer(uint32_t net, const NameChoice& name);
    void Join(uint32_t a, uint32_t b);
    void AppendLocalName(std::string_view name, uint32_t hdlname);
    void AppendName(const NameChoice& name);
    uint32_t CellProperties(RawCell& cell);
    uint32_t NetNameProperties(uint32_t netname);
    uint32_t NameProperties(const NameChoice& name);
    uint32_t PropertySet(Span properties);
    void EmitNets();
    int32_t Bit(Span bits, uint32_t k) const { return netlist_.bits[bits.first + k]; }
    bool IsInstance(const RawCell& cell) const { return typeModule_[cell.type] != kNone; }

    Netlist& netlist_;
    Design& design_;
    Failure& failure_;
    std::vector<uint32_t> typeModule_;          // type id -> module index, kNone for leaf types
    std::vector<BlockKind> typeKind_;           // type id -> kind of a leaf cell of that type
    std::vector<std::vector<uint32_t>> locals_; // per depth: module bit -> temporary net
    std::vector<bool> expanding_;               // modules on the current instance path
    std::vector<TempNet> nets_;
    std::vector<std::pair<NameChoice, uint32_t>> aliases_;
    uint32_t padType_ = 0;
};

} // namespace Yosys
} // namespace NetFlat
