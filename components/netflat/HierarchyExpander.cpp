/*
 * Flattens a parsed Yosys netlist into a Design: it picks the top module, then recursively expands
 * every instance into blocks named by their instance path, with a pad for each bit of the top
 * module's ports. Each module level keeps a slot per bit in locals_ that points into nets_, a
 * union-find of temporary nets merged whenever an instance port ties outer bits together. Every
 * merged net keeps the best name by Better and keeps other visible names as aliases. Run fixes the
 * order: classify types, choose the top, resolve pins, rank top ports, reserve storage, expand,
 * then emit nets with names sized beforehand.
 */
#include "HierarchyExpander.h"
#include "CellKinds.h"

#include <charconv>
#include <unordered_map>

namespace NetFlat {
namespace Yosys {

namespace {

// Visible beats hidden, then lower rank wins, then shallower depth; ties are not better, so the
// current name keeps them. Example: a visible rank-2 name beats a hidden rank-0 one.
bool Better(const NameChoice& a, const NameChoice& b) {
    if (a.hidden != b.hidden)
        return !a.hidden;
    if (a.rank != b.rank)
        return a.rank < b.rank;
    return a.depth < b.depth;
}

// Counts decimal characters, minus sign included. Example: -45 starts at 2, -45/10 = -4 adds one,
// -4/10 = 0 stops, giving 3; 0 gives 1.
size_t Digits(int64_t value) {
    size_t digits = value < 0 ? 2 : 1;
    for (value /= 10; value != 0; value /= 10)
        ++digits;
    return digits;
}

// With upto the HDL indices run down from offset + width - 1, otherwise up from offset. Example:
// offset 0, width 4, position 1 gives 2 with upto and 1 without.
int64_t HdlIndex(int64_t offset, bool upto, uint32_t width, uint32_t position) {
    return upto ? offset + width - 1 - position : offset + position;
}

} // namespace

// At the module's place in the file, or nowhere when module is kNone.
bool HierarchyExpander::Fail(uint32_t module, std::string text) {
    // Only a module failure sets a path into the file; otherwise the path and placed are left as
    // they were.
    if (module != kNone) {
        failure_.path = {"modules", netlist_.modules[module].name};
        failure_.placed = true;
    }
    failure_.text = std::move(text);
    return false;
}

bool HierarchyExpander::Run() {
    // ChooseTop and ResolveConnections read typeModule_ and typeKind_, so classification comes
    // first.
    ClassifyTypes();
    uint32_t top = 0;
    if (!ChooseTop(top))
        return false;
    ResolveConnections();
    // Before Expand, since NameNets' first pass takes the ranks set here and AddPads reads each
    // port's netname.
    MarkTopPorts(netlist_.modules[top]);
    ReserveDesign(top);
    design_.SetTopName(netlist_.modules[top].name);
    padType_ = design_.InternType("PAD");
    // Depths 0 to kMaxDepth may expand, and MapPorts at the deepest one still fills the next
    // table, hence kMaxDepth + 2 tables.
    locals_.resize(kMaxDepth + 2);
    expanding_.assign(netlist_.modules.size(), false);
    // No instance binds the top's ports, so every top bit starts unbound.
    locals_[0].assign(netlist_.modules[top].BitSpan(), kNone);
    if (!Expand(top, kNone, 0))
        return false;
    // Nets are emitted only after every block, when all joins are done and each net's final name
    // is known.
    EmitNets();
    return true;
}

void HierarchyExpander::ClassifyTypes() {
    // Types interned earlier start as non-modules; interning a module name can add types, so the
    // table is grown per module.
    typeModule_.assign(design_.TypeCount(), kNone);
    for (uint32_t m = 0; m < netlist_.modules.size(); ++m) {
        // Blackbox modules stay leaf cell types, never expanded.
        if (netlist_.modules[m].blackbox)
            continue;
        const uint32_t type = design_.InternType(netlist_.modules[m].name);
        typeModule_.resize(std::max<size_t>(typeModule_.size(), type + 1), kNone);
        typeModule_[type] = m;
    }
    typeKind_.resize(typeModule_.size());
    // A type defined by a module is a Macro; any other gets what CellKindOf makes of its name.
    for (uint32_t type = 0; type < typeKind_.size(); ++type)
        typeKind_[type] =
            typeModule_[type] != kNone ? BlockKind::Macro : CellKindOf(design_.TypeName(type));
}

bool HierarchyExpander::ChooseTop(uint32_t& top) {
    const auto& modules = netlist_.modules;
    std::vector<uint32_t> marked;
    for (uint32_t m = 0; m < modules.size(); ++m)
        if (modules[m].top)
            marked.push_back(m);
    // More than one top attribute fails, placed at the second marked module.
    if (marked.size() > 1)
        return Fail(marked[1], "two top modules:" + Quoted(modules[marked[0]].name) + " and" +
                                   Quoted(modules[marked[1]].name) +
                                   " both have the \"top\" attribute");
    if (marked.size() == 1) {
        top = marked[0];
        return true;
    }
    std::vector<bool> instantiated(modules.size(), false);
    // Any module an instance refers to cannot be the top.
    for (const RawCell& cell : netlist_.cells)
        if (IsInstance(cell))
            instantiated[typeModule_[cell.type]] = true;
    std::vector<uint32_t> roots;
    for (uint32_t m = 0; m < modules.size(); ++m)
        if (!instantiated[m] && !modules[m].blackbox)
            roots.push_back(m);
    // Exactly one never-instantiated, non-blackbox module is taken as the top.
    if (roots.size() == 1) {
        top = roots[0];
        return true;
    }
    // No roots at all means either no modules or every module instantiated by another.
    if (roots.empty())
        return Fail(kNone, modules.empty()
                               ? "the netlist has no modules"
                               : "no top module: every module is instantiated by another");
    return Fail(roots[1], "cannot tell the top module:" + Quoted(modules[roots[0]].name) + " and" +
                              Quoted(modules[roots[1]].name) +
                              " are both never instantiated and neither has the \"top\" attribute");
}

// Instance pins to the ports of their module, and the clock pins of leaf cells, once per cell.
void HierarchyExpander::ResolveConnections() {
    for (const RawCell& cell : netlist_.cells) {
        const uint32_t module = typeModule_[cell.type];
        for (uint32_t c = 0; c < cell.connections.count; ++c) {
            RawConnection& connection = netlist_.connections[cell.connections.first + c];
            // A leaf cell has no ports to match; only its clock pins are flagged.
            if (module == kNone) {
                connection.clock = IsClockPin(typeKind_[cell.type], connection.pin);
                continue;
            }
            const Span ports = netlist_.modules[module].ports;
            // Pins match ports by name in a linear scan; a pin naming no port leaves
            // connection.port as it was.
            for (uint32_t p = ports.first; p < ports.first + ports.count; ++p)
                if (netlist_.ports[p].name == connection.pin)
                    connection.port = p;
        }
    }
}

// The top module's ports name its pads and their nets, before any other name of those bits.
void HierarchyExpander::MarkTopPorts(RawModule& top) {
    std::unordered_map<std::string_view, uint32_t> ports;
    for (uint32_t p = top.ports.first; p < top.ports.first + top.ports.count; ++p)
        ports.emplace(netlist_.ports[p].name, p);
    for (uint32_t n = top.netnames.first; n < top.netnames.first + top.netnames.count; ++n) {
        RawNetName& net = netlist_.netnames[n];
        const auto found = ports.find(net.name);
        if (found == ports.end())
            continue;
        const RawPort& port = netlist_.ports[found->second];
        // Outputs rank 1, other directions 0; both fall in NameNets' first pass, which takes ranks
        // below 2.
        net.portRank = port.direction == PadDirection::Out ? 1 : 0;
        // The port remembers its net name so its pads take that name's properties.
        netlist_.ports[found->second].netname = n;
    }
}

// Blocks, module bits (which bound the nets from above) and block name bytes once expanded.
HierarchyExpander::Expansion HierarchyExpander::Expanded(uint32_t module,
                                                         std::vector<Expansion>& memo) const {
    // An entry whose blocks is SIZE_MAX has not been computed yet.
    if (memo[module].blocks != SIZE_MAX)
        return memo[module];
    // Set before recursing, so a module met again inside its own expansion counts zero instead of
    // looping.
    memo[module] = {0, 0, 0}; // an instantiation cycle counts nothing; Expand reports it
    const RawModule& raw = netlist_.modules[module];
    // Own cells and own bits first; each instance then adds its subtree's blocks and bits.
    Expansion count{raw.cells.count, raw.BitSpan(), 0};
    for (uint32_t c = raw.cells.first; c < raw.cells.first + raw.cells.count; ++c) {
        const RawCell& cell = netlist_.cells[c];
        count.nameBytes += cell.name.size();
        if (!IsInstance(cell))
            continue;
        const Expansion child = Expanded(typeModule_[cell.type], memo);
        count.blocks += child.blocks;
        count.bits += child.bits;
        // Each block under the instance gets the instance name and '/' before its own name.
        // Example: instance u over a 3-block child adds 3 * (1 + 1) = 6 bytes.
        count.nameBytes += child.nameBytes + child.blocks * (cell.name.size() + 1);
    }
    return memo[module] = count;
}

void HierarchyExpander::ReserveDesign(uint32_t top) {
    std::vector<Expansion> memo(netlist_.modules.size());
    const Expansion expansion = Expanded(top, memo);
    const RawModule& module = netlist_.modules[top];
    size_t pads = 0;
    size_t padNames = 0;
    for (uint32_t p = module.ports.first; p < module.ports.first + module.ports.count; ++p) {
        const RawPort& port = netlist_.ports[p];
        pads += port.bits.count;
        // Each pad name is the port name plus two characters and the digit count of the port
        // width.
        padNames += port.bits.count * (port.name.size() + 2 + Digits(port.bits.count));
    }
    // Net and alias counts stay 0 here; EmitNets reserves them once the merges are known.
    design_.Reserve(expansion.blocks + pads, 0, 0,
                    module.name.size() + expansion.nameBytes + padNames);
    // One temporary net per expanded module bit is the expected size before merging.
    nets_.reserve(expansion.bits);
}

bool HierarchyExpander::Expand(uint32_t moduleIndex, uint32_t scope, uint32_t depth) {
    RawModule& module = netlist_.modules[moduleIndex];
    // Depth is checked before the cycle guard, so a deep but acyclic hierarchy fails with the
    // depth message.
    if (depth > kMaxDepth)
        return Fail(moduleIndex,
                    "the hierarchy is more than 256 levels deep at" + Quoted(module.name));
    // expanding_ marks the modules on the current instance path; meeting one again is an
    // instantiation cycle.
    if (expanding_[moduleIndex])
        return Fail(moduleIndex, "module" + Quoted(module.name) + " instantiates itself");
    expanding_[moduleIndex] = true;
    // Names come first so named bits claim their slots before CoverConnectionBits makes bit-named
    // nets for the rest.
    NameNets(module, scope, depth);
    CoverConnectionBits(module, scope, depth);
    // Only the top, which has no enclosing block, gets pads.
    if (scope == kNone)
        AddPads(module);
    // Cells take consecutive block indices, so cell c is block first + c and the scope's children
    // are [first, BlockCount()).
    const uint32_t first = design_.BlockCount();
    for (uint32_t c = 0; c < module.cells.count; ++c)
        AddCellBlock(netlist_.cells[module.cells.first + c], scope, module, depth);
    if (scope != kNone)
        design_.SetBlockChildren(scope, first, design_.BlockCount());
    // Instances expand only after all their siblings' blocks are added, which keeps each scope's
    // children contiguous.
    for (uint32_t c = 0; c < module.cells.count; ++c) {
        const RawCell& cell = netlist_.cells[module.cells.first + c];
        if (!IsInstance(cell))
            continue;
        // Binding the child's port bits to this level's nets first makes the child's names join
        // those outer nets.
        MapPorts(cell, module, depth);
        if (!Expand(typeModule_[cell.type], first + c, depth + 1))
            return false;
    }
    expanding_[moduleIndex] = false;
    return true;
}

// Port names of the top first, then the other visible names, then the hidden ones, so a bit
// takes a hidden name only when no visible one covers it.
void HierarchyExpander::NameNets(const RawModule& module, uint32_t scope, uint32_t depth) {
    const Span names = module.netnames;
    auto pass = [&](auto wanted) {
        for (uint32_t n = names.first; n < names.first + names.count; ++n)
            if (wanted(netlist_.netnames[n]))
                OfferNetName(module, n, scope, depth);
    };
    // Top-port names (ranks 0 and 1), then other visible names, then hidden ones.
    pass([](const RawNetName& n) { return !n.hidden && n.portRank < 2; });
    pass([](const RawNetName& n) { return !n.hidden && n.portRank == 2; });
    pass([](const RawNetName& n) { return n.hidden; });
}

void HierarchyExpander::OfferNetName(const RawModule& module, uint32_t index, uint32_t scope,
                                     uint32_t depth) {
    const RawNetName& net = netlist_.netnames[index];
    NameChoice name;
    name.scope = scope;
    name.netname = index;
    // The name's depth adds net.hdlDepth to the instance depth.
    name.depth = static_cast<uint16_t>(depth + net.hdlDepth);
    name.hidden = net.hidden;
    name.rank = net.portRank;
    for (uint32_t k = 0; k < net.bits.count; ++k) {
        const int32_t bit = Bit(net.bits, k);
        if (bit == kConstantBit)
            continue;
        name.position = k;
        // A free slot gets a new net carrying this name; a bound slot offers the name to the net
        // it already holds.
        uint32_t& slot = Slot(module, depth, bit);
        if (slot == kNone)
            slot = NewNet(name);
        else
            Offer(slot, name);
    }
}

// A bit no net name covers becomes a net of its own, named after the bit.
uint32_t HierarchyExpander::CoverBit(const RawModule& module, uint32_t scope, uint32_t depth,
                                     int32_t bit) {
    uint32_t& slot = Slot(module, depth, bit);
    if (slot == kNone) {
        NameChoice name;
        name.scope = scope;
        // With no net name, position holds the raw bit number, which AppendName prints after
        // "$bit$".
        name.position = static_cast<uint32_t>(bit);
        name.depth = static_cast<uint16_t>(depth);
        slot = NewNet(name);
    }
    return slot;
}

void HierarchyExpander::CoverConnectionBits(const RawModule& module, uint32_t scope,
                                            uint32_t depth) {
    for (uint32_t c = module.cells.first; c < module.cells.first + module.cells.count; ++c) {
        const Span connections = netlist_.cells[c].connections;
        for (uint32_t i = connections.first; i < connections.first + connections.count; ++i) {
            const Span bits = netlist_.connections[i].bits;
            for (uint32_t k = 0; k < bits.count; ++k) {
                const int32_t bit = Bit(bits, k);
                if (bit != kConstantBit)
                    CoverBit(module, scope, depth, bit);
            }
        }
    }
}

void HierarchyExpander::AddPads(const RawModule& module) {
    for (uint32_t p = module.ports.first; p < module.ports.first + module.ports.count; ++p) {
        const RawPort& port = netlist_.ports[p];
        // Every pad of a port shares the property set of the port's net name, or 0 when it has
        // none.
        const uint32_t properties = port.netname == kNone ? 0 : NetNameProperties(port.netname);
        for (uint32_t k = 0; k < port.bits.count; ++k) {
            const int32_t bit = Bit(port.bits, k);
            // A port bit need not be named by any net nor reach any cell; one tied to a
            // constant (or left undriven) is a net of its own under the port's name.
            const uint32_t id =
                bit != kConstantBit ? Find(CoverBit(module, kNone, 0, bit)) : ConstantPortNet(p, k);
            TempNet& net = nets_[id];
            net.flags |= static_cast<uint8_t>(NetKind::Pad);
            net.direction = Merged(net.direction, port.direction);
            design_.AppendName(port.name);
            if (port.bits.count > 1)
                design_.AppendBitIndex(HdlIndex(port.offset, port.upto, port.bits.count, k));
            // Pads have parent -1 and are added before any cell block of the top.
            design_.AddBlock({BlockKind::Pad, padType_, -1, properties, true, port.direction});
        }
    }
}

void HierarchyExpander::AddCellBlock(RawCell& cell, uint32_t scope, const RawModule& module,
                                     uint32_t depth) {
    // A block name is the scope block's full name, '/', then the cell's local name.
    if (scope != kNone) {
        design_.AppendBlockName(scope);
        design_.AppendNameChar('/');
    }
    AppendLocalName(cell.name, cell.hdlname);
    const BlockKind kind = typeKind_[cell.type];
    // Cells marked hidden, empty-named or starting with '$' are not visible.
    const bool visible = !cell.hidden && !cell.name.empty() && cell.name[0] != '$';
    const int64_t parent = scope == kNone ? -1 : int64_t(scope);
    design_.AddBlock({kind, cell.type, parent, CellProperties(cell), visible, PadDirection::None});
    // Only flip-flops, latches and RAMs mark clock nets.
    if (kind != BlockKind::FF && kind != BlockKind::Latch && kind != BlockKind::RAM)
        return;
    for (uint32_t i = cell.connections.first; i < cell.connections.first + cell.connections.count;
         ++i) {
        const RawConnection& connection = netlist_.connections[i];
        // connection.clock was set by ResolveConnections. The flag goes on the root, and Join ORs
        // flags into the kept root, so no later merge drops it.
        for (uint32_t k = 0; connection.clock && k < connection.bits.count; ++k)
            if (Bit(connection.bits, k) != kConstantBit)
                nets_[Find(Slot(module, depth, Bit(connection.bits, k)))].flags |=
                    static_cast<uint8_t>(NetKind::Clock);
    }
}

// The instance's module starts with its port bits bound to the nets of the level above.
void HierarchyExpander::MapPorts(const RawCell& cell, const RawModule& parent, uint32_t depth) {
    const RawModule& child = netlist_.modules[typeModule_[cell.type]];
    // One table per level is reused; resetting it here is safe because the previous sibling's
    // expansion has already finished.
    locals_[depth + 1].assign(child.BitSpan(), kNone);
    for (uint32_t i = cell.connections.first; i < cell.connections.first + cell.connections.count;
         ++i) {
        const RawConnection& connection = netlist_.connections[i];
        if (connection.port == kNone)
            continue;
        const Span portBits = netlist_.ports[connection.port].bits;
        // Differing widths connect only the positions both sides have.
        const uint32_t width = std::min(connection.bits.count, portBits.count);
        for (uint32_t k = 0; k < width; ++k) {
            const int32_t outer = Bit(connection.bits, k);
            const int32_t inner = Bit(portBits, k);
            if (outer == kConstantBit || inner == kConstantBit)
                continue;
            // CoverConnectionBits has already given this outer bit a net.
            const uint32_t net = Slot(parent, depth, outer);
            uint32_t& slot = Slot(child, depth + 1, inner);
            // Two outer bits bound to one inner bit, as when a module ties its ports together,
            // merge into one net.
            if (slot == kNone)
                slot = net;
            else
                Join(slot, net);
        }
    }
}

uint32_t HierarchyExpander::NewNet(const NameChoice& name) {
    const auto id = static_cast<uint32_t>(nets_.size());
    TempNet net;
    net.name = name;
    // A new net is its own union-find root.
    net.parent = id;
    nets_.push_back(net);
    return id;
}

uint32_t HierarchyExpander::ConstantPortNet(uint32_t port, uint32_t position) {
    NameChoice name;
    // Here netname holds a port index, marked by port = true.
    name.netname = port;
    name.position = position;
    name.rank = netlist_.ports[port].direction == PadDirection::Out ? 1 : 0;
    name.hidden = false;
    name.port = true;
    return NewNet(name);
}

uint32_t HierarchyExpander::Find(uint32_t net) {
    // Path halving: each visited net is pointed at its grandparent, shortening chains while the
    // root is found.
    while (nets_[net].parent != net) {
        nets_[net].parent = nets_[nets_[net].parent].parent;
        net = nets_[net].parent;
    }
    return net;
}

void HierarchyExpander::Offer(uint32_t net, const NameChoice& name) {
    const uint32_t root = Find(net);
    NameChoice& current = nets_[root].name;
    // The better name becomes the net's and the other one becomes an alias unless hidden. Example:
    // offering visible a to a net named hidden h replaces h, and h is dropped.
    const NameChoice loser = Better(name, current) ? std::exchange(current, name) : name;
    if (!loser.hidden)
        aliases_.push_back({loser, root});
}

// Two nets of a level found to be one, through a module that connects two of its ports.
void HierarchyExpander::Join(uint32_t a, uint32_t b) {
    uint32_t keep = Find(a);
    uint32_t gone = Find(b);
    if (keep == gone)
        return;
    // The lower index stays root, so a merged net keeps the id of whichever was made first.
    if (gone < keep)
        std::swap(keep, gone);
    nets_[gone].parent = keep;
    nets_[keep].flags |= nets_[gone].flags;
    nets_[keep].direction = Merged(nets_[keep].direction, nets_[gone].direction);
    // The absorbed net's name competes for the root's name; the loser becomes an alias unless
    // hidden.
    Offer(keep, nets_[gone].name);
}

// A flattened netlist keeps the instance path in hdlname ("u_core sub reg").
void HierarchyExpander::AppendLocalName(std::string_view name, uint32_t hdlname) {
    if (hdlname == kNone) {
        design_.AppendName(name);
        return;
    }
    std::string_view path = netlist_.properties[hdlname].value;
    // Every part but the last is followed by '/'. Example: "u_core sub reg" becomes
    // u_core/sub/reg.
    for (size_t space; (space = path.find(' ')) != std::string_view::npos;
         path.remove_prefix(space + 1)) {
        design_.AppendName(path.substr(0, space));
        design_.AppendNameChar('/');
    }
    design_.AppendName(path);
}

void HierarchyExpander::AppendName(const NameChoice& name) {
    if (name.scope != kNone) {
        design_.AppendBlockName(name.scope);
        design_.AppendNameChar('/');
    }
    if (name.netname == kNone) {
        char digits[16];
        // Sixteen characters hold any 32-bit unsigned value in decimal.
        const auto end = std::to_chars(digits, digits + sizeof digits, name.position).ptr;
        design_.AppendName("$bit$");
        design_.AppendName(std::string_view(digits, size_t(end - digits)));
        return;
    }
    if (name.port) {
        const RawPort& port = netlist_.ports[name.netname];
        design_.AppendName(port.name);
        if (port.bits.count > 1)
            design_.AppendBitIndex(
                HdlIndex(port.offset, port.upto, port.bits.count, name.position));
        return;
    }
    const RawNetName& net = netlist_.netnames[name.netname];
    AppendLocalName(net.name, net.hdlname);
    if (net.bits.count > 1)
        design_.AppendBitIndex(HdlIndex(net.offset, net.upto, net.bits.count, name.position));
}

// The length AppendName gives, so the names fit in one allocation.
size_t HierarchyExpander::NameLength(const NameChoice& name) const {
    // Must stay in step with AppendName: scope name plus '/', then the local part.
    size_t length = name.scope == kNone ? 0 : design_.BlockName(name.scope).size() + 1;
    if (name.netname == kNone)
        return length + 5 + Digits(name.position);
    if (name.port) {
        const RawPort& port = netlist_.ports[name.netname];
        if (port.bits.count > 1)
            length += 2 + Digits(HdlIndex(port.offset, port.upto, port.bits.count, name.position));
        return length + port.name.size();
    }
    const RawNetName& net = netlist_.netnames[name.netname];
    length +=
        net.hdlname == kNone ? net.name.size() : netlist_.properties[net.hdlname].value.size();
    if (net.bits.count > 1)
        length += 2 + Digits(HdlIndex(net.offset, net.upto, net.bits.count, name.position));
    return length;
}

uint32_t HierarchyExpander::PropertySet(Span properties) {
    for (uint32_t p = properties.first; p < properties.first + properties.count; ++p)
        design_.AddProperty(netlist_.properties[p].name, netlist_.properties[p].value);
    // Properties are added in order and closed into one set whose id is returned.
    return design_.ClosePropertySet();
}

uint32_t HierarchyExpander::CellProperties(RawCell& cell) {
    // A cell's set is made once and cached in the cell, so its every instance shares one set.
    if (cell.propertySet == kNone)
        cell.propertySet = PropertySet(cell.properties);
    return cell.propertySet;
}

uint32_t HierarchyExpander::NameProperties(const NameChoice& name) {
    if (name.netname == kNone)
        return 0;
    if (!name.port)
        return NetNameProperties(name.netname);
    // A constant port net takes the properties of the port's net name, if MarkTopPorts found one.
    const uint32_t netname = netlist_.ports[name.netname].netname;
    return netname == kNone ? 0 : NetNameProperties(netname);
}

uint32_t HierarchyExpander::NetNameProperties(uint32_t netname) {
    RawNetName& net = netlist_.netnames[netname];
    if (net.propertySet == kNone)
        net.propertySet = PropertySet(net.properties);
    return net.propertySet;
}

void HierarchyExpander::EmitNets() {
    size_t roots = 0;
    size_t nameBytes = design_.NameBytes();
    // The first pass counts roots and sums their name lengths, so the second pass appends into one
    // reservation.
    for (uint32_t t = 0; t < nets_.size(); ++t)
        if (Find(t) == t) {
            ++roots;
            nameBytes += NameLength(nets_[t].name);
        }
    for (const auto& alias : aliases_)
        nameBytes += NameLength(alias.first);
    design_.Reserve(0, roots, aliases_.size(), nameBytes);
    // finalId maps a root temporary net to its design net id.
    std::vector<uint32_t> finalId(nets_.size(), kNone);
    // Roots are added in temporary-net order, so design net ids follow creation order.
    for (uint32_t t = 0; t < nets_.size(); ++t) {
        if (Find(t) != t)
            continue;
        const TempNet& net = nets_[t];
        AppendName(net.name);
        const uint32_t properties = NameProperties(net.name);
        finalId[t] = design_.AddNet(net.flags, net.direction, properties);
    }
    // Aliases follow every net; the net recorded with an alias may have been merged since, so Find
    // gives its root's id.
    for (const auto& [name, net] : aliases_) {
        AppendName(name);
        design_.AddNetAlias(finalId[Find(net)]);
    }
}
} // namespace Yosys
} // namespace NetFlat
