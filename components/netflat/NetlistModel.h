// The expanded design: every net bit and every block of a netlist under its full hierarchical
// name, held in flat arrays and two character arenas so a million-cell design stays small.
#pragma once

#include "CellKinds.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NetFlat {

// No index: a free slot, a missing parent, a module or property not found.
constexpr uint32_t kNone = 0xFFFFFFFFu;

// count entries of a table, or characters of a text, from first on.
struct Span {
    uint32_t first = 0;
    uint32_t count = 0;
};

enum class PadDirection : uint8_t { None, In, Out, InOut };

// Flags of a net; a net may be both.
enum class NetKind : uint8_t { Pad = 1, Clock = 2 };

// What the reader tells the design about one block; the name is the pending name.
struct BlockSpec {
    BlockKind kind = BlockKind::Other;
    uint32_t type = 0;        // from InternType
    int64_t parent = -1;      // -1 at top
    uint32_t propertySet = 0; // from ClosePropertySet, 0 = none
    bool userVisible = false; // a public name the designer wrote
    PadDirection direction = PadDirection::None;
};

// A Design owns all its text; every string_view it returns points into it and lives as long as
// it does. Once Finish has run it is read-only and may be read from several threads.
class Design {
public:
    static Design Empty();

    std::string_view TopName() const { return TextAt(names_, top_); }

    uint32_t NetCount() const { return static_cast<uint32_t>(nets_.size()); }
    std::string_view NetName(uint32_t net) const { return TextAt(names_, nets_[net].name); }
    bool NetIs(uint32_t net, NetKind kind) const {
        return (nets_[net].flags & static_cast<uint8_t>(kind)) != 0;
    }
    bool NetIsPad(uint32_t net) const { return NetIs(net, NetKind::Pad); }
    bool NetIsClock(uint32_t net) const { return NetIs(net, NetKind::Clock); }
    PadDirection NetPadDirection(uint32_t net) const { return nets_[net].direction; }

    uint32_t BlockCount() const { return static_cast<uint32_t>(blocks_.size()); }
    std::string_view BlockName(uint32_t block) const { return TextAt(names_, blocks_[block].name); }
    BlockKind GetBlockKind(uint32_t block) const { return blocks_[block].kind; }
    std::string_view BlockType(uint32_t block) const {
        return TextAt(strings_, types_[blocks_[block].type]);
    }
    PadDirection BlockPadDirection(uint32_t block) const { return blocks_[block].direction; }
    bool BlockIsUserVisible(uint32_t block) const { return blocks_[block].userVisible; }
    int64_t BlockParent(uint32_t block) const;
    std::pair<const uint32_t*, const uint32_t*> BlockChildren(uint32_t block) const;

    std::optional<std::string_view> NetProperty(uint32_t net, std::string_view name) const;
    std::optional<std::string_view> BlockProperty(uint32_t block, std::string_view name) const;
    // A property name looked up once, for reading that property of many objects; it holds
    // ids of this design only (Serial tells which design).
    enum class Derived : uint8_t { None, CellType, Kind, PadDirection, UserVisible };
    struct PropertyKey {
        Derived derived = Derived::None;
        uint32_t stored = kNone; // the interned name; no id when no object stores it
    };
    PropertyKey FindPropertyKey(std::string_view name) const;
    std::optional<std::string_view> NetProperty(uint32_t net, PropertyKey key) const;
    std::optional<std::string_view> BlockProperty(uint32_t block, PropertyKey key) const {
        // Inline: a name query asks every block for its cell type.
        if (key.derived == Derived::CellType)
            return BlockType(block);
        if (auto derived = DerivedBlockProperty(block, key.derived))
            return derived;
        return StoredProperty(blocks_[block].properties, key.stored);
    }
    // Differs between any two finished designs of the process.
    uint64_t Serial() const { return serial_; }
    // Calls f(name, value) for each property: the derived ones first, then the stored ones.
    template <class F> void ForEachNetProperty(uint32_t net, F f) const;
    template <class F> void ForEachBlockProperty(uint32_t block, F f) const;

    // Exact name first; otherwise "a[3]" and "a<3>" are the same name. FindNet also finds a net
    // under the other visible names it has lower in the hierarchy (NetAliasCount of them).
    std::optional<uint32_t> FindNet(std::string_view fullName) const;
    std::optional<uint32_t> FindBlock(std::string_view fullName) const;
    uint32_t NetAliasCount() const { return static_cast<uint32_t>(aliases_.size()); }
    // The other names of a net: aliases [first, end), in name order. Aliases are held sorted
    // by net, so this is a search and costs no memory of its own.
    std::pair<uint32_t, uint32_t> NetAliases(uint32_t net) const;
    std::string_view NetAliasName(uint32_t alias) const {
        return TextAt(names_, aliases_[alias].name);
    }
    uint32_t NetOfAlias(uint32_t alias) const { return aliases_[alias].net; }
    // Calls f(name) for the net's own name, then for each of its aliases.
    template <class F> void ForEachNetName(uint32_t net, F f) const;

    size_t MemoryBytes() const;

    // "IN", "OUT" or "INOUT", as the PAD_DIRECTION property reads; "" for none.
    static std::string_view DirectionText(PadDirection direction);

    // Building, for readers. Text arrives piecewise into one pending name that the next
    // AddBlock, AddNet or AddNetAlias takes; properties go into an open set closed by
    // ClosePropertySet. Nothing may be read before Finish.
    void SetTopName(std::string_view name);
    uint32_t InternType(std::string_view type);
    uint32_t TypeCount() const { return static_cast<uint32_t>(types_.size()); }
    std::string_view TypeName(uint32_t type) const { return TextAt(strings_, types_[type]); }
    void AddProperty(std::string_view name, std::string_view value);
    uint32_t ClosePropertySet();
    void AppendName(std::string_view text);
    void AppendNameChar(char c) { names_.push_back(c); }
    void AppendBlockName(uint32_t block);
    void AppendBitIndex(int64_t index);
    void DropPendingName() { names_.resize(pendingName_); }
    uint32_t AddBlock(const BlockSpec& spec);
    uint32_t AddNet(uint8_t kindFlags, PadDirection direction, uint32_t propertySet);
    void AddNetAlias(uint32_t net);
    void SetBlockChildren(uint32_t block, uint32_t first, uint32_t end);
    void Reserve(size_t blocks, size_t nets, size_t aliases, size_t nameBytes);
    size_t NameBytes() const { return names_.size(); }
    // Builds the lookup indexes; false when the design is too large for its 32-bit offsets.
    bool Finish(std::string& error);

private:
    struct BlockRecord {
        Span name;
        uint32_t type;
        uint32_t parent;
        uint32_t firstChild;
        uint32_t endChild;
        uint32_t properties;
        BlockKind kind;
        PadDirection direction;
        bool userVisible;
    };
    struct NetRecord {
        Span name;
        uint32_t properties;
        uint8_t flags;
        PadDirection direction;
    };
    struct AliasRecord {
        Span name;
        uint32_t net;
    };
    struct Property {
        uint32_t name;
        Span value;
    };
    // Open-addressing table of ids; kNone marks a free slot.
    using Slots = std::vector<uint32_t>;

    static std::string_view TextAt(const std::string& arena, Span range) {
        return std::string_view(arena).substr(range.first, range.count);
    }
    Span TakePendingName();
    uint32_t Intern(std::vector<Span>& table, Slots& slots, std::string_view text);
    std::string_view PropertyName(uint32_t id) const {
        return TextAt(strings_, propertyNames_[id]);
    }
    template <class F> void ForEachStored(uint32_t set, F f) const;
    std::optional<std::string_view> StoredProperty(uint32_t set, std::string_view name) const;
    std::optional<std::string_view> StoredProperty(uint32_t set, uint32_t name) const;
    static Derived DerivedOf(std::string_view name);
    std::optional<std::string_view> DerivedBlockProperty(uint32_t block, Derived derived) const;
    std::string_view NetLookupName(uint32_t id) const;
    // Empty, or what makes a name ambiguous.
    std::string BuildIndexes();
    void SortAliases();

    std::string names_;   // full names of blocks, nets and aliases
    std::string strings_; // types, property names and property values
    Span top_;
    size_t pendingName_ = 0;
    bool tooLarge_ = false;
    uint64_t serial_ = 0;
    std::vector<BlockRecord> blocks_;
    std::vector<NetRecord> nets_;
    std::vector<AliasRecord> aliases_;
    std::vector<Span> types_;
    std::vector<Span> propertyNames_;
    std::vector<Property> properties_;
    std::vector<uint32_t> propertySetStart_{0u, 0u}; // set s: [start[s], start[s + 1])
    std::vector<uint32_t> blockIds_;                 // 0..n-1: children are contiguous id ranges
    Slots typeSlots_;
    Slots propertyNameSlots_;
    Slots blockIndex_;
    Slots netIndex_; // ids >= NetCount are aliases
};

template <class F> void Design::ForEachStored(uint32_t set, F f) const {
    for (uint32_t p = propertySetStart_[set]; p < propertySetStart_[set + 1]; ++p)
        f(PropertyName(properties_[p].name), TextAt(strings_, properties_[p].value));
}

template <class F> void Design::ForEachNetName(uint32_t net, F f) const {
    f(NetName(net));
    const auto [first, end] = NetAliases(net);
    for (uint32_t alias = first; alias < end; ++alias)
        f(NetAliasName(alias));
}

template <class F> void Design::ForEachNetProperty(uint32_t net, F f) const {
    if (nets_[net].direction != PadDirection::None)
        f(std::string_view("PAD_DIRECTION"), DirectionText(nets_[net].direction));
    ForEachStored(nets_[net].properties, f);
}

template <class F> void Design::ForEachBlockProperty(uint32_t block, F f) const {
    const BlockRecord& record = blocks_[block];
    f(std::string_view("CELL_TYPE"), BlockType(block));
    f(std::string_view("KIND"), std::string_view(KindName(record.kind)));
    if (record.direction != PadDirection::None)
        f(std::string_view("PAD_DIRECTION"), DirectionText(record.direction));
    if (record.userVisible)
        f(std::string_view("USER_VISIBLE"), std::string_view("TRUE"));
    ForEachStored(record.properties, f);
}

} // namespace NetFlat
