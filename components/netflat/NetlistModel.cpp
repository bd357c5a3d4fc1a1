/*
 * Stores and finds the parts of an expanded design. Readers append each full name piecewise into
 * the names arena and seal it with AddBlock, AddNet or AddNetAlias. Types and property names are
 * interned into the strings arena through open-addressing tables, while property values are
 * appended as given and grouped into numbered sets. Finish trims the arrays, sorts the aliases and
 * builds hash indexes of blocks and nets, where '[' and ']' hash like '<' and '>', so a lookup can
 * fall back from the exact name to another bit spelling.
 */
#include "NetlistModel.h"
#include "CellKinds.h"

#include "Port/NamePattern.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <limits>
#include <numeric>

namespace NetFlat {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint32_t kFree = 0xFFFFFFFFu;

// High bit set in each byte of word that is zero; exact, unlike the cheaper test.
uint64_t ZeroBytes(uint64_t word) {
    // After the mask each byte is at most 0x7F, so adding 0x7F never carries into the next byte
    // and sets bit 7 exactly when the low seven bits are nonzero; OR-ing in the word covers bytes
    // with bit 7 set. Only a zero byte keeps bit 7 clear, and the NOT makes it 0x80: 0x00 gives
    // 0x80, while 0x01 and 0x80 give 0x00.
    return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// '[' and ']' become '<' and '>' (each 0x1F lower), so both bit spellings hash alike.
uint64_t Canonical(uint64_t word) {
    const uint64_t marks = ZeroBytes(word ^ (kOnes * '[')) | ZeroBytes(word ^ (kOnes * ']'));
    // Shifted down, each 0x80 mark becomes 0x01 in its own byte, and times 0x1F it becomes 0x1F
    // there. No borrow crosses bytes, because a bracket byte is larger than 0x1F.
    return word - (marks >> 7) * 0x1F;
}

uint64_t MixWord(uint64_t hash, uint64_t word) {
    // The multiply spreads bits upward, and folding the top half back in makes the low bits, which
    // pick the slot through the mask, depend on them.
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 32);
}

// Eight bytes at a time: the name arena holds a few hundred megabytes of names.
uint64_t HashName(std::string_view name) {
    // Seeding with the length tells apart names that differ only by trailing zero bytes, since the
    // tail word is zero-padded. The tail copy takes the last size % 8 bytes, which is none for an
    // empty name.
    uint64_t hash = 0xC2B2AE3D27D4EB4Full ^ name.size();
    size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, name.data() + at, 8);
        hash = MixWord(hash, Canonical(word));
    }
    uint64_t tail = 0;
    std::memcpy(&tail, name.data() + at, name.size() - at);
    return MixWord(hash, Canonical(tail));
}

bool SameBits(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Port::AngledBit(a[i]) != Port::AngledBit(b[i]))
            return false;
    return true;
}

std::vector<uint32_t> FreeSlots(size_t count) {
    // The size is a power of two, so a mask replaces the modulo. It is at least 16 and at least
    // twice count, so at most half the slots fill and probe runs stay short; count 100 gives 256.
    size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    return std::vector<uint32_t>(size, kFree);
}

// Gives the first id below checked whose name an earlier id has already, or kFree when all
// of those differ. Ids from checked on may repeat a name: an earlier id is found first.
template <class NameOf>
uint32_t FillSlots(std::vector<uint32_t>& slots, size_t count, size_t checked, NameOf nameOf) {
    slots = FreeSlots(count);
    const size_t mask = slots.size() - 1;
    std::vector<uint32_t> homes(count);
    for (size_t id = 0; id < count; ++id)
        homes[id] = static_cast<uint32_t>(HashName(nameOf(uint32_t(id))) & mask);
    // The slots are far apart in memory; fetching a few ahead overlaps the misses.
    constexpr size_t kAhead = 16;
    uint32_t duplicate = kFree;
    for (size_t id = 0; id < count; ++id) {
        if (id + kAhead < count)
            __builtin_prefetch(&slots[homes[id + kAhead]], 1);
        size_t at = homes[id];
        // Linear probing walks the whole run of taken slots, so every earlier id with this home is
        // met. An exact duplicate has the same hash and so the same home, and comparing homes
        // first skips most string compares. The id reported is the later one of the pair.
        while (slots[at] != kFree) {
            if (duplicate == kFree && id < checked && homes[slots[at]] == homes[id] &&
                nameOf(slots[at]) == nameOf(uint32_t(id)))
                duplicate = static_cast<uint32_t>(id);
            at = (at + 1) & mask;
        }
        slots[at] = static_cast<uint32_t>(id);
    }
    return duplicate;
}

// Gives back reserved room that was not used, when it is worth a copy.
template <class Container> void Trim(Container& c) {
    // Shrinks only when more than an eighth is spare: size 800 with capacity 1000 is trimmed, but
    // with capacity 900 it is not.
    if (c.capacity() > c.size() + c.size() / 8)
        c.shrink_to_fit();
}

void Insert(std::vector<uint32_t>& slots, uint64_t hash, uint32_t id) {
    const size_t mask = slots.size() - 1;
    size_t at = hash & mask;
    // Nothing checks for duplicates here; Intern looks the text up first and keeps the table at
    // most half full, so a free slot is found.
    while (slots[at] != kFree)
        at = (at + 1) & mask;
    slots[at] = id;
}

// The exact name if present, else the first of its other bit spellings.
template <class NameOf>
std::optional<uint32_t> Lookup(const std::vector<uint32_t>& slots, std::string_view name,
                               NameOf nameOf) {
    if (slots.empty())
        return std::nullopt;
    const size_t mask = slots.size() - 1;
    std::optional<uint32_t> spelled;
    // Both spellings of a name hash alike and share one probe run. The walk goes to the free end
    // of that run, so an exact match later in the run still beats a spelled one met earlier.
    for (size_t at = HashName(name) & mask; slots[at] != kFree; at = (at + 1) & mask) {
        const std::string_view candidate = nameOf(slots[at]);
        if (candidate == name)
            return slots[at];
        if (!spelled && SameBits(candidate, name))
            spelled = slots[at];
    }
    return spelled;
}

template <class T> size_t BytesOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

} // namespace

// With no parts, Finish can neither hit the size check nor find duplicate names, so its error is
// dropped; the result still has built indexes and a serial.
Design Design::Empty() {
    Design design;
    std::string unused;
    design.Finish(unused);
    return design;
}

int64_t Design::BlockParent(uint32_t block) const {
    const uint32_t parent = blocks_[block].parent;
    return parent == kNone ? -1 : static_cast<int64_t>(parent);
}

std::pair<const uint32_t*, const uint32_t*> Design::BlockChildren(uint32_t block) const {
    const BlockRecord& record = blocks_[block];
    // blockIds_ holds 0..n-1, so this gives the id range [firstChild, endChild) as pointers, and a
    // block's children need consecutive ids. Before Finish it is empty.
    const uint32_t* ids = blockIds_.data();
    return {ids + record.firstChild, ids + record.endChild};
}

std::optional<std::string_view> Design::NetProperty(uint32_t net, std::string_view name) const {
    if (name == "PAD_DIRECTION" && nets_[net].direction != PadDirection::None)
        return DirectionText(nets_[net].direction);
    return StoredProperty(nets_[net].properties, name);
}

std::optional<std::string_view> Design::BlockProperty(uint32_t block, std::string_view name) const {
    // CELL_TYPE and KIND are always derived, so a stored property with either name is never
    // returned.
    if (auto derived = DerivedBlockProperty(block, DerivedOf(name)))
        return derived;
    return StoredProperty(blocks_[block].properties, name);
}

Design::PropertyKey Design::FindPropertyKey(std::string_view name) const {
    PropertyKey key;
    key.derived = DerivedOf(name);
    // Until the first property is added there is no table, and stored stays kNone, which matches
    // no stored name id.
    if (propertyNameSlots_.empty())
        return key;
    const size_t mask = propertyNameSlots_.size() - 1;
    for (size_t at = HashName(name) & mask; propertyNameSlots_[at] != kFree; at = (at + 1) & mask)
        if (PropertyName(propertyNameSlots_[at]) == name) {
            key.stored = propertyNameSlots_[at];
            break;
        }
    return key;
}

std::optional<std::string_view> Design::NetProperty(uint32_t net, PropertyKey key) const {
    if (key.derived == Derived::PadDirection && nets_[net].direction != PadDirection::None)
        return DirectionText(nets_[net].direction);
    return StoredProperty(nets_[net].properties, key.stored);
}

Design::Derived Design::DerivedOf(std::string_view name) {
    if (name == "CELL_TYPE")
        return Derived::CellType;
    if (name == "KIND")
        return Derived::Kind;
    if (name == "PAD_DIRECTION")
        return Derived::PadDirection;
    return name == "USER_VISIBLE" ? Derived::UserVisible : Derived::None;
}

// Pad direction and user visibility are derived only where the block has them; elsewhere a
// stored property of that name answers.
std::optional<std::string_view> Design::DerivedBlockProperty(uint32_t block,
                                                             Derived derived) const {
    const BlockRecord& record = blocks_[block];
    switch (derived) {
    case Derived::CellType:
        return BlockType(block);
    case Derived::Kind:
        return KindName(record.kind);
    case Derived::PadDirection:
        if (record.direction != PadDirection::None)
            return DirectionText(record.direction);
        break;
    case Derived::UserVisible:
        if (record.userVisible)
            return std::string_view("TRUE");
        break;
    case Derived::None:
        break;
    }
    return std::nullopt;
}

std::optional<std::string_view> Design::StoredProperty(uint32_t set, std::string_view name) const {
    for (uint32_t p = propertySetStart_[set]; p < propertySetStart_[set + 1]; ++p)
        if (PropertyName(properties_[p].name) == name)
            return TextAt(strings_, properties_[p].value);
    return std::nullopt;
}

std::optional<std::string_view> Design::StoredProperty(uint32_t set, uint32_t name) const {
    for (uint32_t p = propertySetStart_[set]; p < propertySetStart_[set + 1]; ++p)
        if (properties_[p].name == name)
            return TextAt(strings_, properties_[p].value);
    return std::nullopt;
}

std::string_view Design::DirectionText(PadDirection direction) {
    switch (direction) {
    case PadDirection::In:
        return "IN";
    case PadDirection::Out:
        return "OUT";
    case PadDirection::InOut:
        return "INOUT";
    case PadDirection::None:
        break;
    }
    return "";
}

std::string_view Design::NetLookupName(uint32_t id) const {
    return id < nets_.size() ? NetName(id) : TextAt(names_, aliases_[id - nets_.size()].name);
}

std::optional<uint32_t> Design::FindNet(std::string_view fullName) const {
    auto found = Lookup(netIndex_, fullName, [this](uint32_t id) { return NetLookupName(id); });
    // An alias hit is turned into its net, so callers never see alias ids.
    if (found && *found >= nets_.size())
        return aliases_[*found - nets_.size()].net;
    return found;
}

std::pair<uint32_t, uint32_t> Design::NetAliases(uint32_t net) const {
    const auto byNet = [](const AliasRecord& alias, uint32_t id) { return alias.net < id; };
    // After Finish the aliases are sorted by net, so a binary search finds this net's first alias
    // and the rest follow it. A net with no aliases gives an empty range.
    const auto first = std::lower_bound(aliases_.begin(), aliases_.end(), net, byNet);
    auto end = first;
    while (end != aliases_.end() && end->net == net)
        ++end;
    return {static_cast<uint32_t>(first - aliases_.begin()),
            static_cast<uint32_t>(end - aliases_.begin())};
}

std::optional<uint32_t> Design::FindBlock(std::string_view fullName) const {
    return Lookup(blockIndex_, fullName, [this](uint32_t id) { return BlockName(id); });
}

size_t Design::MemoryBytes() const {
    return sizeof(*this) + names_.capacity() + strings_.capacity() + BytesOf(blocks_) +
           BytesOf(nets_) + BytesOf(aliases_) + BytesOf(types_) + BytesOf(propertyNames_) +
           BytesOf(properties_) + BytesOf(propertySetStart_) + BytesOf(blockIds_) +
           BytesOf(typeSlots_) + BytesOf(propertyNameSlots_) + BytesOf(blockIndex_) +
           BytesOf(netIndex_);
}

void Design::SetTopName(std::string_view name) {
    // Discards any text appended since the last taken name, so it does not prefix the top name.
    DropPendingName();
    AppendName(name);
    top_ = TakePendingName();
}

uint32_t Design::Intern(std::vector<Span>& table, Slots& slots, std::string_view text) {
    // Rebuilds and rehashes every entry when there are fewer than twice (entries + 1) slots. An
    // empty table gets 16 slots, and the call made with eight entries already present rebuilds to
    // 64.
    if (slots.size() < 2 * (table.size() + 1)) {
        slots = FreeSlots(2 * (table.size() + 1));
        for (uint32_t id = 0; id < table.size(); ++id)
            Insert(slots, HashName(TextAt(strings_, table[id])), id);
    }
    const size_t mask = slots.size() - 1;
    const uint64_t hash = HashName(text);
    for (size_t at = hash & mask; slots[at] != kFree; at = (at + 1) & mask)
        if (TextAt(strings_, table[slots[at]]) == text)
            return slots[at];
    table.push_back({static_cast<uint32_t>(strings_.size()), static_cast<uint32_t>(text.size())});
    strings_.append(text);
    // Offsets are stored in 32 bits; this flag makes Finish refuse a design whose arena outgrows
    // them.
    tooLarge_ |= strings_.size() > std::numeric_limits<uint32_t>::max();
    const auto id = static_cast<uint32_t>(table.size() - 1);
    Insert(slots, hash, id);
    return id;
}

uint32_t Design::InternType(std::string_view type) {
    return Intern(types_, typeSlots_, type);
}

void Design::AddProperty(std::string_view name, std::string_view value) {
    // Only the name is interned; each value is appended as given, even when it repeats.
    const uint32_t id = Intern(propertyNames_, propertyNameSlots_, name);
    properties_.push_back(
        {id, {static_cast<uint32_t>(strings_.size()), static_cast<uint32_t>(value.size())}});
    strings_.append(value);
    tooLarge_ |= strings_.size() > std::numeric_limits<uint32_t>::max();
}

uint32_t Design::ClosePropertySet() {
    // If no property was added since the last close, the empty set 0 answers. Otherwise the new
    // end is pushed: closing a first set of three properties makes the starts {0, 0, 3} and
    // returns 1, which is [0, 3).
    if (properties_.size() == propertySetStart_.back())
        return 0;
    propertySetStart_.push_back(static_cast<uint32_t>(properties_.size()));
    return static_cast<uint32_t>(propertySetStart_.size() - 2);
}

void Design::AppendName(std::string_view text) {
    names_.append(text);
}

void Design::AppendBlockName(uint32_t block) {
    const Span name = blocks_[block].name;
    // Copies a block's full name from the arena onto its own pending end, so a child's name can
    // begin with its parent's.
    names_.append(names_, name.first, name.count);
}

void Design::AppendBitIndex(int64_t index) {
    // 24 characters hold any int64 in decimal with its sign; index 3 appends "<3>".
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    names_.push_back('<');
    names_.append(digits, end);
    names_.push_back('>');
}

Span Design::TakePendingName() {
    tooLarge_ |= names_.size() > std::numeric_limits<uint32_t>::max();
    // The pending name runs from the end of the last taken name to the end of the arena. Moving
    // pendingName_ starts the next name empty.
    const Span range{static_cast<uint32_t>(pendingName_),
                     static_cast<uint32_t>(names_.size() - pendingName_)};
    pendingName_ = names_.size();
    return range;
}

uint32_t Design::AddBlock(const BlockSpec& spec) {
    const uint32_t parent = spec.parent < 0 ? kNone : static_cast<uint32_t>(spec.parent);
    blocks_.push_back({TakePendingName(), spec.type, parent, 0, 0, spec.propertySet, spec.kind,
                       spec.direction, spec.userVisible});
    return static_cast<uint32_t>(blocks_.size() - 1);
}

uint32_t Design::AddNet(uint8_t kindFlags, PadDirection direction, uint32_t propertySet) {
    nets_.push_back({TakePendingName(), propertySet, kindFlags, direction});
    return static_cast<uint32_t>(nets_.size() - 1);
}

void Design::AddNetAlias(uint32_t net) {
    aliases_.push_back({TakePendingName(), net});
}

void Design::SetBlockChildren(uint32_t block, uint32_t first, uint32_t end) {
    blocks_[block].firstChild = first;
    blocks_[block].endChild = end;
}

void Design::Reserve(size_t blocks, size_t nets, size_t aliases, size_t nameBytes) {
    blocks_.reserve(blocks);
    nets_.reserve(nets);
    aliases_.reserve(aliases);
    names_.reserve(nameBytes);
}

// By net, then by name; a name a net has twice, or that is its own name, is kept once.
void Design::SortAliases() {
    const auto nameOf = [this](const AliasRecord& alias) { return TextAt(names_, alias.name); };
    std::sort(aliases_.begin(), aliases_.end(), [&](const AliasRecord& a, const AliasRecord& b) {
        return a.net != b.net ? a.net < b.net : nameOf(a) < nameOf(b);
    });
    size_t kept = 0;
    for (size_t i = 0; i < aliases_.size(); ++i) {
        const AliasRecord& alias = aliases_[i];
        // After the sort, equal names of one net sit side by side, so comparing with the last kept
        // alias is enough.
        const bool repeated = kept > 0 && aliases_[kept - 1].net == alias.net &&
                              nameOf(aliases_[kept - 1]) == nameOf(alias);
        if (!repeated && nameOf(alias) != NetName(alias.net))
            aliases_[kept++] = alias;
    }
    aliases_.resize(kept);
}

std::string Design::BuildIndexes() {
    const uint32_t block = FillSlots(blockIndex_, blocks_.size(), blocks_.size(),
                                     [this](uint32_t id) { return BlockName(id); });
    // Nets come before aliases in the index, so a net's own name wins over another net's
    // second name; only two nets of one name leave one of them unreachable.
    const uint32_t net = FillSlots(netIndex_, nets_.size() + aliases_.size(), nets_.size(),
                                   [this](uint32_t id) { return NetLookupName(id); });
    if (block != kFree)
        return "two blocks are named \"" + std::string(BlockName(block)) + "\"";
    if (net != kFree)
        return "two nets are named \"" + std::string(NetName(net)) + "\"";
    return {};
}

bool Design::Finish(std::string& error) {
    // Ids are 32 bits and kNone marks a free slot, so blocks, nets and aliases together must stay
    // below kNone.
    if (tooLarge_ || blocks_.size() + nets_.size() + aliases_.size() >= kNone) {
        error = "the design is too large: its names exceed 4 GiB";
        return false;
    }
    DropPendingName();
    Trim(names_);
    Trim(strings_);
    Trim(blocks_);
    Trim(nets_);
    // Sorted before its trim, because removing repeats shrinks it.
    SortAliases();
    Trim(aliases_);
    Trim(properties_);
    blockIds_.resize(blocks_.size());
    std::iota(blockIds_.begin(), blockIds_.end(), 0u);
    // Names find blocks and nets, so two of one name would make one of them unreachable.
    error = BuildIndexes();
    // The counter is shared by the whole process, so each design gets a distinct serial, even one
    // whose indexes found duplicate names.
    static std::atomic<uint64_t> finished{0};
    serial_ = ++finished;
    return error.empty();
}

} // namespace NetFlat
