#include "NetlistModel.h"

#include <functional>

namespace NetFlat {

namespace {

// name[3] and name<3> are one bit.
std::string AngledBits(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = c == '[' ? '<' : c == ']' ? '>' : c;
    return out;
}

size_t HashOf(std::string_view text) {
    return std::hash<std::string_view>()(text);
}

} // namespace

Design::Span Design::Store(std::string_view text) {
    Span span{static_cast<uint32_t>(arena_.size()), static_cast<uint32_t>(text.size())};
    arena_.append(text.data(), text.size());
    return span;
}

uint32_t Design::Intern(std::vector<std::string>& table,
                        std::unordered_map<std::string, uint32_t>& index, std::string_view text) {
    auto found = index.find(std::string(text));
    if (found != index.end())
        return found->second;
    const auto id = static_cast<uint32_t>(table.size());
    table.emplace_back(text);
    index.emplace(table.back(), id);
    return id;
}

uint32_t Design::AddNet(std::string_view name, PadDirection pad) {
    nets_.push_back({Store(name), static_cast<uint32_t>(netProperties_.size()), pad, false});
    return static_cast<uint32_t>(nets_.size() - 1);
}

uint32_t Design::AddBlock(std::string_view name, BlockKind kind, std::string_view type,
                          int64_t parent, bool visible, PadDirection pad) {
    BlockRecord record{Store(name),
                       static_cast<uint32_t>(blockProperties_.size()),
                       Intern(types_, typeIndex_, type),
                       parent < 0 ? kNoParent : static_cast<uint32_t>(parent),
                       kind,
                       pad,
                       visible};
    blocks_.push_back(record);
    return static_cast<uint32_t>(blocks_.size() - 1);
}

void Design::AddNetProperty(std::string_view name, std::string_view value) {
    netProperties_.push_back({Intern(names_, nameIndex_, name), Store(value)});
}

void Design::AddBlockProperty(std::string_view name, std::string_view value) {
    blockProperties_.push_back({Intern(names_, nameIndex_, name), Store(value)});
}

uint32_t Design::PropertyEnd(const std::vector<Property>&, uint32_t, size_t next) const {
    return static_cast<uint32_t>(next);
}

int64_t Design::BlockParent(uint32_t block) const {
    const uint32_t parent = blocks_[block].parent;
    return parent == kNoParent ? -1 : static_cast<int64_t>(parent);
}

std::pair<const uint32_t*, const uint32_t*> Design::BlockChildren(uint32_t block) const {
    if (childBegin_.size() != blocks_.size() + 1)
        return {nullptr, nullptr};
    const uint32_t* base = children_.data();
    return {base + childBegin_[block], base + childBegin_[block + 1]};
}

std::optional<std::string_view> Design::NetProperty(uint32_t net, std::string_view name) const {
    std::optional<std::string_view> found;
    ForEachNetProperty(net, [&](std::string_view n, std::string_view v) {
        if (!found && n == name)
            found = v;
    });
    return found;
}

std::optional<std::string_view> Design::BlockProperty(uint32_t block, std::string_view name) const {
    std::optional<std::string_view> found;
    ForEachBlockProperty(block, [&](std::string_view n, std::string_view v) {
        if (!found && n == name)
            found = v;
    });
    return found;
}

std::string_view Design::ObjectName(bool nets, uint32_t index) const {
    return nets ? NetName(index) : BlockName(index);
}

// Open addressing over the bit-normalised names; entries are index + 1, 0 is empty.
std::vector<uint32_t> Design::BuildIndex(bool nets) const {
    const size_t count = nets ? nets_.size() : blocks_.size();
    size_t size = 16;
    while (size < count * 2)
        size *= 2;
    std::vector<uint32_t> table(size, 0);
    for (uint32_t i = 0; i < count; ++i) {
        const std::string_view name = ObjectName(nets, i);
        const bool plain = name.find('[') == std::string_view::npos;
        size_t slot = (plain ? HashOf(name) : HashOf(AngledBits(name))) & (size - 1);
        while (table[slot] != 0)
            slot = (slot + 1) & (size - 1);
        table[slot] = i + 1;
    }
    return table;
}

std::optional<uint32_t> Design::Find(const std::vector<uint32_t>& table, std::string_view name,
                                     bool nets) const {
    if (table.empty())
        return std::nullopt;
    const std::string key = AngledBits(name);
    const size_t mask = table.size() - 1;
    for (size_t slot = HashOf(key) & mask; table[slot] != 0; slot = (slot + 1) & mask) {
        const uint32_t index = table[slot] - 1;
        const std::string_view candidate = ObjectName(nets, index);
        if (candidate == key || AngledBits(candidate) == key)
            return index;
    }
    return std::nullopt;
}

std::optional<uint32_t> Design::FindNet(std::string_view name) const {
    return Find(netTable_, name, true);
}

std::optional<uint32_t> Design::FindBlock(std::string_view name) const {
    return Find(blockTable_, name, false);
}

void Design::Finish() {
    childBegin_.assign(blocks_.size() + 1, 0);
    for (const BlockRecord& b : blocks_)
        if (b.parent != kNoParent)
            ++childBegin_[b.parent + 1];
    for (size_t i = 1; i < childBegin_.size(); ++i)
        childBegin_[i] += childBegin_[i - 1];
    children_.assign(childBegin_.back(), 0);
    std::vector<uint32_t> next(childBegin_.begin(), childBegin_.end() - 1);
    for (uint32_t i = 0; i < blocks_.size(); ++i)
        if (blocks_[i].parent != kNoParent)
            children_[next[blocks_[i].parent]++] = i;
    netTable_ = BuildIndex(true);
    blockTable_ = BuildIndex(false);
}

size_t Design::MemoryBytes() const {
    size_t bytes = arena_.capacity() + nets_.capacity() * sizeof(NetRecord) +
                   blocks_.capacity() * sizeof(BlockRecord) +
                   (netProperties_.capacity() + blockProperties_.capacity()) * sizeof(Property) +
                   (childBegin_.capacity() + children_.capacity() + netTable_.capacity() +
                    blockTable_.capacity()) *
                       sizeof(uint32_t);
    for (const auto& t : types_)
        bytes += t.capacity() + 64;
    for (const auto& n : names_)
        bytes += n.capacity() + 64;
    return bytes;
}

} // namespace NetFlat
