/*
 * Exposes the nets and blocks of a loaded Design through property-holder, design-block and
 * iterator interfaces, reading each answer from the design when asked instead of keeping copies.
 * NetHolder and BlockHolder answer name and property queries for one index, and return empty
 * results once the host reports no design. BlockHolder hands its kind, cell type and property
 * count to its embedded NdmBlock, which keeps the property objects it returns in a list so their
 * pointers stay valid. WalkState holds a position over nets or blocks filtered by a keep
 * predicate. ObjectIterator and HolderIterator wrap it, and ObjectIterator adds name and property
 * reads straight from the design.
 */
#include "DesignObjects.h"

#include "Lc/PropertyFactory.h"

namespace NetFlat {

namespace {

// Builds the string from pointer and length, so views into the design's text need no terminating
// null.
Port::StringBase<char> Text(std::string_view view) {
    return Port::StringBase<char>(view.data(), view.size());
}

// Adopt takes over the reference the factory returns instead of adding another one to it.
CommonI::RefCountPtr<LcI::IProperty> MakeProperty(std::string_view name, std::string_view value) {
    return CommonI::RefCountPtr<LcI::IProperty>::Adopt(
        Lc::Eng::PropertyFactory::CreateNamedStringProperty(Text(name), Text(value), true));
}

// Reuses value's storage: a walk asking every object for one property allocates once.
bool AssignFound(const std::optional<std::string_view>& found, Port::StringBase<char>& value) {
    // On a miss the caller's value is left as it was; only the return value tells hit from miss.
    if (found)
        value.Assign(found->data(), found->size());
    return found.has_value();
}

// The index-th property of an object, by its property walk.
template <class ForEach>
CommonI::RefCountPtr<LcI::IProperty> PropertyAt(ForEach forEach, int index) {
    // The walk has no early exit, so it runs to the end even after a match. An index that is
    // negative or past the count leaves found null. Example: index 2 over properties A, B, C sees
    // at = 0, 1, 2 and matches C.
    CommonI::RefCountPtr<LcI::IProperty> found;
    int at = 0;
    forEach([&](std::string_view name, std::string_view value) {
        if (at++ == index)
            found = MakeProperty(name, value);
    });
    return found;
}

} // namespace

// --- nets ----------------------------------------------------------------------------------

CitI::IInterface* NetHolder::GetInterface(const Port::Quid& iid) {
    // Only the property-holder and base identities answer as this object. Counting goes to the
    // engine's owner so every holder shares its count, and any other identifier gives null.
    if (iid == LcI::IPropertyHolder::IID || iid == CitI::IInterface::IID)
        return this;
    return iid == CommonI::IRefCount::IID ? host_->GetOwner()->GetInterface(iid) : nullptr;
}

Port::StringBase<char> NetHolder::GetName() const {
    const Design* design = host_->GetDesign();
    // A holder outlives an unloaded design and then reports an empty name.
    return design ? Text(design->NetName(index_)) : Port::StringBase<char>();
}

int NetHolder::GetPropertyCount() const {
    const Design* design = host_->GetDesign();
    int count = 0;
    // ALIASES is not counted, matching GetPropertyAt, which walks the same stored properties.
    if (design)
        design->ForEachNetProperty(index_, [&](std::string_view, std::string_view) { ++count; });
    return count;
}

CommonI::RefCountPtr<LcI::IProperty> NetHolder::GetPropertyAt(int index) const {
    const Design* design = host_->GetDesign();
    if (!design)
        return {};
    // The lambda adapts the design's two-argument walk to PropertyAt's form, so indices follow
    // walk order, as GetPropertyCount does.
    return PropertyAt([&](auto f) { design->ForEachNetProperty(index_, f); }, index);
}

std::optional<std::string_view> NetHolder::Value(const std::string& name) const {
    const Design* design = host_->GetDesign();
    // The view points into the design's storage and is valid only while the design stays loaded.
    return design ? design->NetProperty(index_, name) : std::nullopt;
}

std::optional<std::string> NetHolder::Aliases(const std::string& name) const {
    const Design* design = host_->GetDesign();
    // Answers only for exactly kAliases, and only when the net has no stored property of that
    // name; a stored one is left to Value.
    if (!design || name != kAliases || design->NetProperty(index_, name))
        return std::nullopt;
    std::string aliases;
    // Aliases form an index range [first, end). An empty range yields "" rather than nullopt.
    // Example: aliases a and b give "a b".
    const auto [first, end] = design->NetAliases(index_);
    for (uint32_t alias = first; alias < end; ++alias) {
        if (!aliases.empty())
            aliases += ' ';
        aliases += design->NetAliasName(alias);
    }
    return aliases;
}

CommonI::RefCountPtr<LcI::IProperty>
NetHolder::GetProperty(const Port::StringBase<char>& name) const {
    // ALIASES is tried first, but Aliases steps aside for a stored property of that name, so the
    // stored value still wins.
    if (const auto aliases = Aliases(name.str()))
        return MakeProperty(name.str(), *aliases);
    const auto value = Value(name.str());
    return value ? MakeProperty(name.str(), *value) : CommonI::RefCountPtr<LcI::IProperty>();
}

bool NetHolder::GetPropertyValue(const Port::StringBase<char>& name,
                                 Port::StringBase<char>& value) const {
    if (const auto aliases = Aliases(name.str())) {
        // The joined aliases are built fresh by this call, so they are assigned whole rather than
        // through AssignFound.
        value = Port::StringBase<char>(*aliases);
        return true;
    }
    return AssignFound(Value(name.str()), value);
}

// --- blocks --------------------------------------------------------------------------------

CitI::IInterface* BlockHolder::GetInterface(const Port::Quid& iid) {
    // With two interface bases, each identity is returned through a cast to its own base; the base
    // identity maps to the property holder.
    if (iid == LcI::IPropertyHolder::IID || iid == CitI::IInterface::IID)
        return static_cast<LcI::IPropertyHolder*>(this);
    if (iid == EneI::IDesignBlock::IID)
        return static_cast<EneI::IDesignBlock*>(this);
    return iid == CommonI::IRefCount::IID ? host_->GetOwner()->GetInterface(iid) : nullptr;
}

Port::StringBase<char> BlockHolder::GetName() const {
    const Design* design = host_->GetDesign();
    return design ? Text(design->BlockName(index_)) : Port::StringBase<char>();
}

int BlockHolder::GetPropertyCount() const {
    // Counted by the NdmBlock view, which walks the same block properties that GetPropertyAt
    // walks.
    return static_cast<int>(ndm_.GetNumProperties());
}

CommonI::RefCountPtr<LcI::IProperty> BlockHolder::GetPropertyAt(int index) const {
    const Design* design = host_->GetDesign();
    if (!design)
        return {};
    // Same index order as GetPropertyCount, since both walk ForEachBlockProperty.
    return PropertyAt([&](auto f) { design->ForEachBlockProperty(index_, f); }, index);
}

std::optional<std::string_view> BlockHolder::Value(const std::string& name) const {
    const Design* design = host_->GetDesign();
    return design ? design->BlockProperty(index_, name) : std::nullopt;
}

CommonI::RefCountPtr<LcI::IProperty>
BlockHolder::GetProperty(const Port::StringBase<char>& name) const {
    const auto value = Value(name.str());
    // Blocks have no made-up properties like ALIASES, so only stored values answer.
    return value ? MakeProperty(name.str(), *value) : CommonI::RefCountPtr<LcI::IProperty>();
}

bool BlockHolder::GetPropertyValue(const Port::StringBase<char>& name,
                                   Port::StringBase<char>& value) const {
    return AssignFound(Value(name.str()), value);
}

// These three go through the embedded NdmBlock, so the holder and its design-data-model view give
// the same answers.
Port::StringBase<char> BlockHolder::GetKindName() const {
    return ndm_.GetKindName();
}
Port::StringBase<char> BlockHolder::GetCellType() const {
    return ndm_.GetCellType();
}
bool BlockHolder::IsHierarchical() const {
    return ndm_.IsHierarchical();
}

// --- the design-data-model view ----------------------------------------------------------

Ndm_Property* NdmBlock::Keep(std::string name, std::string value) {
    // Returns the entry already kept under that name, so repeated lookups do not grow the list;
    // that entry keeps the value it was made with.
    for (auto& p : properties_)
        if (name == p.GetName())
            return &p;
    // Front insertion leaves the earlier elements, and the pointers handed out for them, where
    // they are.
    properties_.emplace_front(std::move(name), std::move(value));
    return &properties_.front();
}

Ndm_Property* NdmBlock::GetPropertyByName(const char* name) {
    const Design* design = GetDesign();
    if (!design || !name)
        return nullptr;
    // Null for an unloaded design, a null name or a missing property. Otherwise the value is
    // copied into an owned entry whose pointer lives as long as this block.
    const auto value = design->BlockProperty(index_, name);
    return value ? Keep(name, std::string(*value)) : nullptr;
}

unsigned NdmBlock::GetNumProperties() const {
    const Design* design = GetDesign();
    unsigned count = 0;
    if (design)
        design->ForEachBlockProperty(index_, [&](std::string_view, std::string_view) { ++count; });
    return count;
}

Ndm_Property* NdmBlock::GetPropertyAt(unsigned index) {
    const Design* design = GetDesign();
    if (!design)
        return nullptr;
    unsigned at = 0;
    std::string name;
    std::string value;
    // Name and value are copied into owned strings inside the walk before Keep takes them.
    design->ForEachBlockProperty(index_, [&](std::string_view n, std::string_view v) {
        if (at++ == index) {
            name = n;
            value = v;
        }
    });
    // After the walk, at equals the property count, so at > index holds only when index was in
    // range. Example: 3 properties and index 3 leave at = 3, giving null.
    return at > index ? Keep(name, value) : nullptr;
}

Ndm_BlockDerived* NdmBlock::GetParent() const {
    const Design* design = GetDesign();
    // A negative parent marks a top-level block.
    if (!design || design->BlockParent(index_) < 0)
        return nullptr;
    const auto parent = static_cast<uint32_t>(design->BlockParent(index_));
    // The parent's view comes through its block holder, got from the host by the parent's index.
    return host_->GetBlockHolder(parent)->GetDesignBlock();
}

unsigned NdmBlock::GetNumBlocks() const {
    const Design* design = GetDesign();
    if (!design)
        return 0;
    const auto children = design->BlockChildren(index_);
    // A block's children occupy a contiguous index range, so their count is the pointer
    // difference.
    return static_cast<unsigned>(children.second - children.first);
}

bool NdmBlock::IsPrimitive() const {
    const Design* design = GetDesign();
    // Only Macro blocks are non-primitive; with no design every block reads as primitive.
    return !design || design->GetBlockKind(index_) != BlockKind::Macro;
}

const char* NdmBlock::GetCellType() const {
    const Design* design = GetDesign();
    // Kept in a mutable member so the returned pointer stays valid until the next call on this
    // block.
    cellType_ = design ? std::string(design->BlockType(index_)) : std::string();
    return cellType_.c_str();
}

const char* NdmBlock::GetKindName() const {
    const Design* design = GetDesign();
    // An unloaded design gives an empty kind name instead of null.
    return design ? KindName(design->GetBlockKind(index_)) : "";
}

unsigned NdmBlock::GetDepth() const {
    const Design* design = GetDesign();
    unsigned depth = 0;
    // Counts parent links up to a root: a top-level block has depth 0 and its child depth 1. No
    // design gives 0.
    for (int64_t at = design ? design->BlockParent(index_) : -1; at >= 0;
         at = design->BlockParent(static_cast<uint32_t>(at)))
        ++depth;
    return depth;
}

const char* NdmBlock::GetFullName() const {
    const Design* design = GetDesign();
    fullName_ = design ? std::string(design->BlockName(index_)) : std::string();
    return fullName_.c_str();
}

bool NdmBlock::HasProperty(const char* name) const {
    const Design* design = GetDesign();
    return design && name && design->BlockProperty(index_, name).has_value();
}

const char* NdmBlock::GetPropertyValue(const char* name) const {
    // GetPropertyByName may add to properties_, hence the const_cast. The value pointer lives as
    // long as this block.
    auto* self = const_cast<NdmBlock*>(this);
    Ndm_Property* property = self->GetPropertyByName(name);
    return property ? property->GetValue() : nullptr;
}

const char* NdmBlock::GetName() const {
    // Returns the same string as GetFullName, held in the same member buffer.
    return GetFullName();
}

Ndm_BlockItr NdmBlock::MakeBlockItr() const {
    std::vector<Ndm_Block*> children;
    if (const Design* design = GetDesign()) {
        const auto range = design->BlockChildren(index_);
        // Each child index becomes the host's handle for that block; the iterator also receives
        // the host's derived table.
        for (const uint32_t* c = range.first; c != range.second; ++c)
            children.push_back(host_->GetBlockHandle(*c));
    }
    return Ndm_BlockItr(std::move(children), host_->GetDerivedTable());
}

// --- walks ---------------------------------------------------------------------------------

WalkState::WalkState(DesignHost* host, bool blocks, Keep keep)
    : host_(host), owner_(host->GetOwner()), blocks_(blocks), keep_(std::move(keep)) {
    // Starts on the first kept item, so a new walk needs no First call.
    First();
}

WalkState::~WalkState() = default;

uint32_t WalkState::SizeOf(const Design* design) const {
    if (!design)
        return 0;
    // One walk covers either blocks or nets, never both.
    return blocks_ ? design->BlockCount() : design->NetCount();
}

void WalkState::SkipRejected(const Design* design, uint32_t size) {
    if (!keep_)
        return;
    // With no predicate every item is kept; otherwise rejected items are skipped, stopping at
    // size.
    while (position_ < size && !keep_(*design, position_))
        ++position_;
}

void WalkState::First() {
    const Design* design = host_->GetDesign();
    position_ = 0;
    SkipRejected(design, SizeOf(design));
}

// Asks for the design once: a walk over every object moves a million times.
bool WalkState::Next() {
    const Design* design = host_->GetDesign();
    const uint32_t size = SizeOf(design);
    // At or past the end Next returns false without moving. Otherwise it steps once, then past
    // rejected items, and returns true even when that lands on the end.
    if (position_ >= size)
        return false;
    ++position_;
    SkipRejected(design, size);
    return true;
}

bool WalkState::IsDone() const {
    // The size is read afresh, so a walk over an unloaded design counts as done.
    return position_ >= Size();
}

int WalkState::Count() const {
    const Design* design = host_->GetDesign();
    int count = 0;
    for (uint32_t i = 0, size = SizeOf(design); i < size; ++i)
        count += !keep_ || keep_(*design, i);
    return count;
}

LcI::IPropertyHolder* WalkState::Current() const {
    if (IsDone())
        return nullptr;
    // The holder comes from the host by index and is borrowed, with no reference added.
    if (blocks_)
        return host_->GetBlockHolder(position_);
    return host_->GetNetHolder(position_);
}

bool WalkState::CurrentName(Port::StringBase<char>& name) const {
    const Design* design = host_->GetDesign();
    // An unloaded design has size 0, so past this check design is non-null.
    if (position_ >= SizeOf(design))
        return false;
    const std::string_view text =
        blocks_ ? design->BlockName(position_) : design->NetName(position_);
    name.Assign(text.data(), text.size());
    return true;
}

// A walk is asked for one property of every object: its name is looked up once per design.
const Design::PropertyKey& WalkState::KeyOf(const Design& design, std::string_view property) {
    // The cached key is reused only while both the design's serial and the property name match;
    // either change forces a fresh lookup.
    if (keySerial_ != design.Serial() || keyName_ != property) {
        key_ = design.FindPropertyKey(property);
        keyName_ = property;
        keySerial_ = design.Serial();
    }
    return key_;
}

std::optional<std::string_view> WalkState::CurrentValue(const Port::StringBase<char>& property) {
    const Design* design = host_->GetDesign();
    if (position_ >= SizeOf(design))
        return std::nullopt;
    const Design::PropertyKey& key =
        KeyOf(*design, std::string_view(property.c_str(), property.Length()));
    return blocks_ ? design->BlockProperty(position_, key) : design->NetProperty(position_, key);
}

// The design is asked for once: the test runs over up to a million items without a call
// through the walk's interface for each.
void WalkState::SkipToAccepted(const Port::StringBase<char>& property, EneI::IPropertyTest& test) {
    const Design* design = host_->GetDesign();
    const uint32_t size = SizeOf(design);
    if (position_ >= size)
        return;
    const Design::PropertyKey& key =
        KeyOf(*design, std::string_view(property.c_str(), property.Length()));
    // Starts at the current position, so an item that already passes stays current. With no match
    // the position ends at size and the walk is done.
    for (; position_ < size; ++position_) {
        if (keep_ && !keep_(*design, position_))
            continue;
        const auto value =
            blocks_ ? design->BlockProperty(position_, key) : design->NetProperty(position_, key);
        // An item without the property is never accepted.
        if (value && test.Accepts(*value, true))
            return;
    }
}

// count_ gives the iterator a reference count of its own; the walk's owner_ reference keeps the
// engine alive while it exists.
ObjectIterator::ObjectIterator(DesignHost* host, bool blocks, WalkState::Keep keep)
    : walk_(host, blocks, std::move(keep)), count_(this) {}

// A name query visits every object: making a holder for each would cost more than the query.
bool ObjectIterator::GetCurrentName(Port::StringBase<char>& name) {
    return walk_.CurrentName(name);
}

bool ObjectIterator::GetCurrentPropertyValue(const Port::StringBase<char>& property,
                                             Port::StringBase<char>& value) {
    return AssignFound(walk_.CurrentValue(property), value);
}

bool ObjectIterator::GetCurrentPropertyText(const Port::StringBase<char>& property,
                                            std::string_view& text, Port::StringBase<char>&) {
    // The text is a view into the design, so the scratch string is not used.
    const auto found = walk_.CurrentValue(property);
    if (found)
        text = *found;
    return found.has_value();
}

void ObjectIterator::SkipToAccepted(const Port::StringBase<char>& property,
                                    EneI::IPropertyTest& test, Port::StringBase<char>&) {
    walk_.SkipToAccepted(property, test);
}

CitI::IInterface* ObjectIterator::GetInterface(const Port::Quid& iid) {
    // Counting and the base identity are answered by the helper count_, not by this object.
    if (iid == EneI::IDesignObjectIterator::IID)
        return this;
    if (iid == CommonI::IRefCount::IID || iid == CitI::IInterface::IID)
        return &count_;
    return nullptr;
}

CommonI::RefCountPtr<CitI::IInterface> ObjectIterator::GetCurrent() {
    // Null past the end of the walk.
    return CommonI::RefCountPtr<CitI::IInterface>(walk_.Current());
}

CitI::Status ObjectIterator::First() {
    walk_.First();
    // First always reports 1, even for an empty walk; IsDone tells when nothing is left.
    return 1;
}

CitI::Status ObjectIterator::Next() {
    return walk_.Next() ? 1 : 0;
}

// A holder walk always covers blocks.
HolderIterator::HolderIterator(DesignHost* host, WalkState::Keep keep)
    : walk_(host, true, std::move(keep)), count_(this) {}

CitI::IInterface* HolderIterator::GetInterface(const Port::Quid& iid) {
    if (iid == LcI::IPropertyHolderIterator::IID)
        return this;
    if (iid == CommonI::IRefCount::IID || iid == CitI::IInterface::IID)
        return &count_;
    return nullptr;
}

CitI::Status HolderIterator::First() {
    walk_.First();
    return 1;
}

CitI::Status HolderIterator::Next() {
    return walk_.Next() ? 1 : 0;
}

} // namespace NetFlat
