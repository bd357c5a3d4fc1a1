/*
 * Loads a design from a Yosys JSON netlist and answers questions about it through several
 * interfaces, with the constraints engine and the reference count handed out by GetInterface as
 * member objects. Open creates the engine and runs Load, which reads the netlist, builds the name
 * caches, loads the constraint files with name checks and suggestions bound to this design, adds
 * constraint attributes found in the netlist, and then picks the part. Blocks and nets are reached
 * by index, and holder objects for them are made only when first asked for and cached per index.
 * Iterators and searches take a keep predicate over the Design, and UnloadDesign detaches the
 * constraints and drops the name caches before the design itself.
 */
#include "NetlistEngine.h"
#include "Port/NamePattern.h"
#include "YosysReader.h"

#include "Port/MsgMan.h"

#include <sys/stat.h>

namespace NetFlat {

namespace {

constexpr const char* kComponent = "EneC_NetFlat";
constexpr const char* kSource = "components/netflat/NetlistEngine.cpp";
constexpr const char* kRevision = "1.0";

// Reports text as an error carrying the caller's line, so each failure points at its own place.
void Error(int line, const std::string& text) {
    Port_MsgManData::createObject(kComponent, kSource, line, kRevision)
        .issueError("%s\n", text.c_str());
}

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// True only when a dot follows the last "/": "out/top.json" has one, "out.d/top" has none.
bool HasExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// Netlist attributes that are constraints of the design.
bool IsConstraintAttribute(std::string_view name) {
    // Compared exactly and case-sensitively, so "loc" is not taken as a constraint.
    static const char* const keys[] = {"LOC",        "IOSTANDARD", "SLEW",    "DRIVE",     "IOB",
                                       "KEEP",       "TNM",        "TNM_NET", "ASYNC_REG", "RLOC",
                                       "AREA_GROUP", "PULLUP",     "PULLDOWN"};
    for (const char* key : keys)
        if (name == key)
            return true;
    return false;
}

// An unknown selector matches no kind, so it selects nothing rather than everything.
bool KindSelected(const std::string& selector, BlockKind kind) {
    static const std::pair<const char*, BlockKind> kinds[] = {
        {"FF", BlockKind::FF},      {"LATCH", BlockKind::Latch}, {"RAM", BlockKind::RAM},
        {"PAD", BlockKind::Pad},    {"MULT", BlockKind::Mult},   {"DSP", BlockKind::DSP},
        {"MACRO", BlockKind::Macro}};
    for (const auto& k : kinds)
        if (selector == k.first)
            return kind == k.second;
    return false;
}

bool KnownBlockSelector(const std::string& selector) {
    // An empty kind means no kind filter; any other text must be one of the kinds KindSelected
    // knows.
    return selector.empty() || selector == "FF" || selector == "LATCH" || selector == "RAM" ||
           selector == "PAD" || selector == "MULT" || selector == "DSP" || selector == "MACRO";
}

} // namespace

// Both member objects get this engine; the personality is replaced once Load knows the part.
NetlistEngine::NetlistEngine()
    : personality_(std::make_unique<PM_PIC>()), constraints_(this), count_(this) {}

NetlistEngine::~NetlistEngine() = default;

CommonI::RefCountPtr<CitI::IInterface> NetlistEngine::Open(const Inputs& inputs) {
    // When Load fails, an empty pointer is returned instead of the engine.
    auto engine = CommonI::RefCountPtr<NetlistEngine>::Adopt(new NetlistEngine);
    if (!engine->Load(inputs))
        return {};
    // Cast to the netlist interface first, the same pointer GetInterface gives for the generic
    // interface.
    return CommonI::RefCountPtr<CitI::IInterface>(
        static_cast<EneI::IExpandedNetlistEngine*>(engine.get()));
}

bool NetlistEngine::Load(const Inputs& inputs) {
    projectFile_ = inputs.project;
    netlistFile_ = inputs.netlist;
    // A name with no extension that does not exist as given gets ".json": "build/top" reads
    // "build/top.json" unless a file "build/top" exists.
    if (!netlistFile_.empty() && !Exists(netlistFile_) && !HasExtension(netlistFile_))
        netlistFile_ += ".json";
    // An empty design comes first, so that without a netlist name everything below still has a
    // design to use.
    design_ = std::make_unique<Design>(Design::Empty());
    std::string error;
    if (!netlistFile_.empty() && !ReadYosysJson(netlistFile_, *design_, error)) {
        Error(__LINE__, error);
        return false;
    }
    // Name lookups over the design just read; UnloadDesign resets them before the design they
    // refer to.
    names_ = std::make_unique<DesignNames>(*design_);
    constraints_.UseDesign(design_.get());
    // Names in constraints are checked against the design only when a netlist was named.
    const bool checkNames = !netlistFile_.empty();
    // Opening and the check ask about the same names: one cache answers both, so that each
    // pattern is matched against the design once per kind of object.
    if (checkNames)
        checkedNames_ = std::make_unique<NetlistNames>(
            *design_, [this](const std::string& keyword, const std::string& name) {
                return CheckName(keyword, name);
            });
    // Reads checkedNames_, which exists only when checkNames holds, and is passed to the
    // constraints only then.
    auto check = [this](const std::string& keyword, const std::string& name) {
        return checkedNames_->MatchesKeyword(keyword, name);
    };
    auto suggest = [this](const std::string& keyword, const std::string& name) {
        return SuggestName(keyword, name);
    };
    // Without a netlist the constraints load with a default NameCheck and no suggestions; a failed
    // load fails the whole opening.
    if (!checkNames ? !constraints_.Load(inputs.constraints, ConstraintsEngine::NameCheck())
                    : !constraints_.Load(inputs.constraints, check, suggest))
        return false;
    // Netlist attributes join the constraints after the constraint files are read.
    TakeNetlistConstraints();
    constraints_.SetDesign(design_.get());
    constraints_.SetCheckedDesign(checkedNames_.get(), netlistFile_, inputs.part);
    // A part given in the inputs wins over the one the constraints name.
    const std::string part = inputs.part.empty() ? constraints_.GetPart() : inputs.part;
    personality_ = std::make_unique<PM_PIC>(part);
    return true;
}

void NetlistEngine::TakeNetlistConstraints() {
    // Each listed attribute of a net becomes a NET constraint on that net's name: LOC on net "led"
    // gives ("NET", "led", "LOC", value).
    for (uint32_t i = 0; i < design_->NetCount(); ++i)
        design_->ForEachNetProperty(i, [&](std::string_view key, std::string_view value) {
            if (IsConstraintAttribute(key))
                constraints_.AddNetlistConstraint("NET", std::string(design_->NetName(i)),
                                                  std::string(key), std::string(value));
        });
    for (uint32_t i = 0; i < design_->BlockCount(); ++i) {
        if (design_->GetBlockKind(i) == BlockKind::Pad)
            continue; // a port's attributes are on its net
        design_->ForEachBlockProperty(i, [&](std::string_view key, std::string_view value) {
            if (IsConstraintAttribute(key))
                constraints_.AddNetlistConstraint("INST", std::string(design_->BlockName(i)),
                                                  std::string(key), std::string(value));
        });
    }
}

bool NetlistEngine::CheckName(const std::string& keyword, const std::string& name) const {
    // For PIN the text after the last "." is the pin: "u_core/r_q.D" checks block "u_core/r_q";
    // with no "." the whole name is the block.
    const std::string object = keyword == "PIN" ? name.substr(0, name.find_last_of('.')) : name;
    const bool nets = keyword == "NET";
    // Plain names are looked up directly; only patterns pay for matching against many names.
    if (!Port::HasWildcard(object))
        return nets ? design_->FindNet(object).has_value() : design_->FindBlock(object).has_value();
    if (!nets)
        return SomeBlockMatches(object);
    return names_->SomeNetMatches(object);
}

std::string NetlistEngine::SuggestName(const std::string& keyword, const std::string& name) const {
    if (keyword == "NET")
        return names_->SuggestNet(name);
    if (keyword != "PIN")
        return names_->SuggestBlock(name);
    // The instance part of "instance.pin" is what names nothing.
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return names_->SuggestBlock(name);
    const std::string meant = names_->SuggestBlock(name.substr(0, dot));
    // The pin goes back onto the suggested instance, "u_cor/r_q.D" giving for example
    // "u_core/r_q.D"; no instance suggestion gives no suggestion.
    return meant.empty() ? meant : meant + name.substr(dot);
}

// The fixed start of a pattern usually names the instance its matches live in, such as
// "u_core/u_stage3" for "u_core/u_stage3/r*": that instance's blocks are tried first, and every
// block of the design only when none of them matches.
bool NetlistEngine::SomeBlockMatches(const std::string& pattern) const {
    // The last "/" before the first wildcard ends the fixed scope: "u_core/u_stage3/r*" gives
    // "u_core/u_stage3"; a "/" at position 0 gives no scope.
    const size_t slash = pattern.rfind('/', pattern.find_first_of("*?"));
    if (slash != std::string::npos && slash > 0)
        if (const auto scope = design_->FindBlock(std::string_view(pattern).substr(0, slash)))
            if (SubtreeMatches(*scope, pattern))
                return true;
    // With no scope, no such block, or nothing matching in it, every block is tried.
    for (uint32_t i = 0; i < design_->BlockCount(); ++i)
        if (Port::MatchBitPattern(pattern, design_->BlockName(i)))
            return true;
    return false;
}

bool NetlistEngine::SubtreeMatches(uint32_t scope, const std::string& pattern) const {
    // Depth-first over the scope and all its descendants, the scope block included, with an
    // explicit stack instead of recursion.
    std::vector<uint32_t> pending{scope};
    while (!pending.empty()) {
        const uint32_t block = pending.back();
        pending.pop_back();
        if (Port::MatchBitPattern(pattern, design_->BlockName(block)))
            return true;
        const auto [first, end] = design_->BlockChildren(block);
        pending.insert(pending.end(), first, end);
    }
    return false;
}

CitI::IInterface* NetlistEngine::GetInterface(const Port::Quid& iid) {
    // The generic interface is the same pointer as the netlist interface; the other two are
    // members, living as long as the engine.
    if (iid == EneI::IExpandedNetlistEngine::IID || iid == CitI::IInterface::IID)
        return static_cast<EneI::IExpandedNetlistEngine*>(this);
    if (iid == EceI::IExpandedConstraintsEngine::IID)
        return &constraints_;
    if (iid == CommonI::IRefCount::IID)
        return &count_;
    return nullptr;
}

Port::StringBase<char> NetlistEngine::GetNetlistFile() const {
    return Port::StringBase<char>(netlistFile_);
}

Port::StringBase<char> NetlistEngine::GetProjectFile() const {
    return Port::StringBase<char>(projectFile_);
}

Port::StringBase<char> NetlistEngine::GetTopName() const {
    // design_ is null after UnloadDesign, so each query guards for it.
    if (!design_)
        return {};
    const auto top = design_->TopName();
    return Port::StringBase<char>(top.data(), top.size());
}

bool NetlistEngine::IsEmptyDesign() const {
    return !design_ || (design_->NetCount() == 0 && design_->BlockCount() == 0);
}

int NetlistEngine::GetNetCount() const {
    return design_ ? static_cast<int>(design_->NetCount()) : 0;
}

int NetlistEngine::GetBlockCount() const {
    return design_ ? static_cast<int>(design_->BlockCount()) : 0;
}

CitI::Status NetlistEngine::UnloadDesign() {
    // Constraints let go of the design, and both name caches, built over it, are reset before the
    // design itself.
    constraints_.Unload();
    constraints_.UseDesign(nullptr);
    checkedNames_.reset();
    names_.reset();
    design_.reset();
    return 1;
}

Port::StringBase<char> NetlistEngine::GetPartName() const {
    return Port::StringBase<char>(constraints_.GetPart());
}

int NetlistEngine::GetConstraintsFileCount() const {
    return constraints_.GetConstraintsFileCount();
}

Port::StringBase<char> NetlistEngine::GetConstraintsFile(int index) const {
    return constraints_.GetConstraintsFile(index);
}

// --- holders ---------------------------------------------------------------------------

BlockHolder* NetlistEngine::GetBlockHolder(uint32_t index) {
    if (!design_ || index >= design_->BlockCount())
        return nullptr;
    // Both tables follow the current block count: when it differs they are rebuilt all null,
    // forgetting every holder they pointed to, and new holders are made on demand.
    if (blockTable_.size() != design_->BlockCount()) {
        blockTable_.assign(design_->BlockCount(), nullptr);
        derivedTable_.assign(design_->BlockCount(), nullptr);
    }
    if (!blockTable_[index]) {
        // A holder is made once per index, and its design block is recorded in the derived table
        // at the same slot.
        blockHolders_.emplace_back(this, index);
        blockTable_[index] = &blockHolders_.back();
        derivedTable_[index] = blockHolders_.back().GetDesignBlock();
    }
    return blockTable_[index];
}

NetHolder* NetlistEngine::GetNetHolder(uint32_t index) {
    if (!design_ || index >= design_->NetCount())
        return nullptr;
    if (netTable_.size() != design_->NetCount())
        netTable_.assign(design_->NetCount(), nullptr);
    if (!netTable_[index]) {
        netHolders_.emplace_back(this, index);
        netTable_[index] = &netHolders_.back();
    }
    return netTable_[index];
}

// Slots stay null for blocks with no holder yet; the table is resized the same way GetBlockHolder
// does, so the two tables stay in step.
Ndm_BlockDerived* const* NetlistEngine::GetDerivedTable() {
    if (design_ && derivedTable_.size() != design_->BlockCount()) {
        blockTable_.assign(design_->BlockCount(), nullptr);
        derivedTable_.assign(design_->BlockCount(), nullptr);
    }
    return derivedTable_.data();
}

Ndm_Block* NetlistEngine::GetBlockHandle(uint32_t index) {
    if (!design_ || index >= design_->BlockCount())
        return nullptr;
    // All handles are made at once when the count changes; reserving first keeps the vector from
    // moving while it fills, so returned pointers hold until the count changes again.
    if (handles_.size() != design_->BlockCount()) {
        handles_.clear();
        handles_.reserve(design_->BlockCount());
        for (uint32_t i = 0; i < design_->BlockCount(); ++i)
            handles_.emplace_back(i);
    }
    return &handles_[index];
}

Ndm_BlockDerived* NetlistEngine::Specialize(Ndm_Block* block) {
    // Goes from a handle to its index and then to that block's holder, made if needed; a null
    // handle or an index out of range gives null.
    BlockHolder* holder = block ? GetBlockHolder(block->GetIndex()) : nullptr;
    return holder ? holder->GetDesignBlock() : nullptr;
}

// --- walks and lookups -------------------------------------------------------------------

CommonI::RefCountPtr<EneI::IDesignObjectIterator>
NetlistEngine::GetBlockIterator(const Port::StringBase<char>& selector1,
                                const Port::StringBase<char>& selector2) {
    const std::string kind = selector1.str();
    const std::string pattern = selector2.str();
    // An unknown kind gives no iterator at all, whereas an empty kind means any kind.
    if (!KnownBlockSelector(kind))
        return {};
    // Without selectors every block is kept, and the walk asks nothing per block.
    WalkState::Keep keep;
    if (!kind.empty() || !pattern.empty())
        keep = [kind, pattern](const Design& d, uint32_t i) {
            if (!kind.empty() && !KindSelected(kind, d.GetBlockKind(i)))
                return false;
            return pattern.empty() || Port::MatchBitPattern(pattern, d.BlockName(i));
        };
    return CommonI::RefCountPtr<EneI::IDesignObjectIterator>::Adopt(
        new ObjectIterator(this, true, std::move(keep)));
}

CommonI::RefCountPtr<EneI::IDesignObjectIterator>
NetlistEngine::GetNetIterator(const Port::StringBase<char>& selector1,
                              const Port::StringBase<char>& selector2) {
    const std::string kind = selector1.str();
    const std::string pattern = selector2.str();
    // Only PAD and CLOCK select nets; any other kind gives no iterator.
    if (!kind.empty() && kind != "PAD" && kind != "CLOCK")
        return {};
    WalkState::Keep keep;
    if (!kind.empty() || !pattern.empty())
        keep = [kind, pattern](const Design& d, uint32_t i) {
            if ((kind == "PAD" && !d.NetIsPad(i)) || (kind == "CLOCK" && !d.NetIsClock(i)))
                return false;
            return pattern.empty() || NetNameMatches(d, i, pattern);
        };
    return CommonI::RefCountPtr<EneI::IDesignObjectIterator>::Adopt(
        new ObjectIterator(this, false, std::move(keep)));
}

CommonI::RefCountPtr<LcI::IPropertyHolderIterator>
NetlistEngine::SearchBlocks(int kind, const Port::StringBase<char>& text,
                            const CommonI::RefCountPtr<LcI::IProperty>& value, int flags) {
    if (!design_)
        return {};
    const std::string key = text.str();
    const std::string wanted = value ? value->GetValueString().str() : std::string();
    // Leaf-only searches skip Macro blocks whatever the kind of search.
    const bool leavesOnly = (flags & EneI::SEARCH_LEAF_BLOCKS_ONLY) != 0;
    auto keep = [=](const Design& d, uint32_t i) {
        if (leavesOnly && d.GetBlockKind(i) == BlockKind::Macro)
            return false;
        switch (kind) {
        case EneI::SEARCH_BY_NAME:
            return Port::MatchBitPattern(key, d.BlockName(i));
        // Without a value, every block that has the property is kept; with one, only blocks whose
        // property text equals it.
        case EneI::SEARCH_BY_PROPERTY: {
            const auto found = d.BlockProperty(i, key);
            return found && (wanted.empty() || *found == wanted);
        }
        case EneI::SEARCH_BY_KIND:
            return KindSelected(key, d.GetBlockKind(i));
        // An unknown search kind keeps nothing, so the search below returns no iterator.
        default:
            return false;
        }
    };
    auto walk =
        CommonI::RefCountPtr<LcI::IPropertyHolderIterator>::Adopt(new HolderIterator(this, keep));
    // An iterator already done at its start means no block was kept, answered as an empty pointer.
    if (walk->IsDone())
        return {};
    return walk;
}

CommonI::RefCountPtr<LcI::IPropertyHolder>
NetlistEngine::FindDesignNet(const Port::StringBase<char>& name) {
    // No design or no such net gives an empty pointer, not an error.
    const auto index = design_ ? design_->FindNet(name.str()) : std::nullopt;
    return CommonI::RefCountPtr<LcI::IPropertyHolder>(index ? GetNetHolder(*index) : nullptr);
}

CommonI::RefCountPtr<EneI::IDesignBlock>
NetlistEngine::FindDesignBlock(const Port::StringBase<char>& name) {
    const auto index = design_ ? design_->FindBlock(name.str()) : std::nullopt;
    BlockHolder* holder = index ? GetBlockHolder(*index) : nullptr;
    return CommonI::RefCountPtr<EneI::IDesignBlock>(
        holder ? static_cast<EneI::IDesignBlock*>(holder) : nullptr);
}

} // namespace NetFlat
