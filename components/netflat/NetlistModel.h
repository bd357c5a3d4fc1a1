// An expanded (flattened) design: every net bit and every block under its full hierarchical
// name, with properties. Compact: names and values live in one character arena, objects are
// small records of offsets, derived properties are computed when asked.
#pragma once
#include "CellKinds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace NetFlat {

enum class PadDirection : uint8_t { None, In, Out, InOut };

class Design {
public:
    static Design Empty() { return Design(); }

    uint32_t NetCount() const { return static_cast<uint32_t>(nets_.size()); }
    std::string_view NetName(uint32_t net) const { return Text(nets_[net].name); }
    bool NetIsPad(uint32_t net) const { return nets_[net].pad != PadDirection::None; }
    bool NetIsClock(uint32_t net) const { return nets_[net].clock; }

    uint32_t BlockCount() const { return static_cast<uint32_t>(blocks_.size()); }
    std::string_view BlockName(uint32_t block) const { return Text(blocks_[block].name); }
    BlockKind GetBlockKind(uint32_t block) const { return blocks_[block].kind; }
    // The cell type, the module of a hierarchical instance, or "PAD" for a port.
    std::string_view BlockType(uint32_t block) const { return types_[blocks_[block].type]; }
    int64_t BlockParent(uint32_t block) const;
    std::pair<const uint32_t*, const uint32_t*> BlockChildren(uint32_t block) const;

    // Stored properties first, then the derived ones (CELL_TYPE, KIND, PAD_DIRECTION,
    // USER_VISIBLE).
    template <class F> void ForEachNetProperty(uint32_t net, F f) const;
    template <class F> void ForEachBlockProperty(uint32_t block, F f) const;
    std::optional<std::string_view> NetProperty(uint32_t net, std::string_view name) const;
    std::optional<std::string_view> BlockProperty(uint32_t block, std::string_view name) const;

    // Both bit spellings, name<3> and name[3], find the same object.
    std::optional<uint32_t> FindNet(std::string_view name) const;
    std::optional<uint32_t> FindBlock(std::string_view name) const;
    std::string_view TopName() const { return top_; }
    size_t MemoryBytes() const;

    // Building, for the reader. Properties belong to the object made last.
    uint32_t AddNet(std::string_view name, PadDirection pad);
    uint32_t AddBlock(std::string_view name, BlockKind kind, std::string_view type, int64_t parent,
                      bool visible, PadDirection pad = PadDirection::None);
    void AddNetProperty(std::string_view name, std::string_view value);
    void AddBlockProperty(std::string_view name, std::string_view value);
    void MarkClock(uint32_t net) { nets_[net].clock = true; }
    void SetTop(std::string top) { top_ = std::move(top); }
    // Builds the child lists and the name indexes; call once, after the last Add.
    void Finish();

private:
    struct Span {
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    struct Property {
        uint32_t name; // into names_
        Span value;
    };
    struct NetRecord {
        Span name;
        uint32_t properties; // first index into netProperties_
        PadDirection pad;
        bool clock = false;
    };
    struct BlockRecord {
        Span name;
        uint32_t properties;
        uint32_t type;   // into types_
        uint32_t parent; // kNoParent at the top
        BlockKind kind;
        PadDirection pad;
        bool visible;
    };
    static constexpr uint32_t kNoParent = 0xFFFFFFFFu;

    std::string_view Text(Span span) const { return {arena_.data() + span.offset, span.length}; }
    Span Store(std::string_view text);
    uint32_t Intern(std::vector<std::string>& table,
                    std::unordered_map<std::string, uint32_t>& index, std::string_view text);
    template <class F> void ForEachDerived(uint32_t block, F f) const;
    std::optional<uint32_t> Find(const std::vector<uint32_t>& table, std::string_view name,
                                 bool nets) const;
    std::vector<uint32_t> BuildIndex(bool nets) const;
    std::string_view ObjectName(bool nets, uint32_t index) const;
    uint32_t PropertyEnd(const std::vector<Property>& all, uint32_t begin, size_t next) const;

    std::string arena_;
    std::vector<NetRecord> nets_;
    std::vector<BlockRecord> blocks_;
    std::vector<Property> netProperties_;
    std::vector<Property> blockProperties_;
    std::vector<std::string> names_; // property names
    std::unordered_map<std::string, uint32_t> nameIndex_;
    std::vector<std::string> types_;
    std::unordered_map<std::string, uint32_t> typeIndex_;
    std::vector<uint32_t> childBegin_; // by block, into children_; one extra at the end
    std::vector<uint32_t> children_;
    std::vector<uint32_t> netTable_; // open addressing, index+1, 0 empty
    std::vector<uint32_t> blockTable_;
    std::string top_;
};

template <class F> void Design::ForEachNetProperty(uint32_t net, F f) const {
    const uint32_t end =
        PropertyEnd(netProperties_, nets_[net].properties,
                    net + 1 < nets_.size() ? nets_[net + 1].properties : netProperties_.size());
    for (uint32_t p = nets_[net].properties; p < end; ++p)
        f(std::string_view(names_[netProperties_[p].name]), Text(netProperties_[p].value));
    static const char* const directions[] = {"", "IN", "OUT", "INOUT"};
    if (nets_[net].pad != PadDirection::None)
        f(std::string_view("PAD_DIRECTION"),
          std::string_view(directions[static_cast<int>(nets_[net].pad)]));
}

template <class F> void Design::ForEachBlockProperty(uint32_t block, F f) const {
    const BlockRecord& b = blocks_[block];
    const uint32_t end = PropertyEnd(blockProperties_, b.properties,
                                     block + 1 < blocks_.size() ? blocks_[block + 1].properties
                                                                : blockProperties_.size());
    for (uint32_t p = b.properties; p < end; ++p)
        f(std::string_view(names_[blockProperties_[p].name]), Text(blockProperties_[p].value));
    ForEachDerived(block, f);
}

template <class F> void Design::ForEachDerived(uint32_t block, F f) const {
    const BlockRecord& b = blocks_[block];
    f(std::string_view("CELL_TYPE"), BlockType(block));
    f(std::string_view("KIND"), std::string_view(KindName(b.kind)));
    static const char* const directions[] = {"", "IN", "OUT", "INOUT"};
    if (b.pad != PadDirection::None)
        f(std::string_view("PAD_DIRECTION"), std::string_view(directions[static_cast<int>(b.pad)]));
    if (b.visible)
        f(std::string_view("USER_VISIBLE"), std::string_view("TRUE"));
}

} // namespace NetFlat
