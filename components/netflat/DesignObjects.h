// The nets and blocks of a loaded design as components: property holders, block holders
// with their design-data-model view, and the walks over them. Holders are made on first use
// and kept by their netlist engine for as long as it lives; they share its reference count,
// so a counted reference to a holder keeps the engine (and the design) alive.
#pragma once
#include "CommonI/TRefCountHelper.h"
#include "EneI/IDesignBlock.h"
#include "EneI/IDesignObjectIterator.h"
#include "LcI/IPropertyHolderIterator.h"
#include "Ndm/Ndm.h"
#include "NetlistModel.h"

#include <forward_list>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace NetFlat {

class BlockHolder;
class NetHolder;

// What holders need of their netlist engine.
class DesignHost : public Ndm_Context {
public:
    // Null once the design is unloaded.
    virtual const Design* GetDesign() const = 0;
    // The engine's own view: holders pass counting and unknown identifiers to it.
    virtual CitI::IInterface* GetOwner() = 0;
    virtual BlockHolder* GetBlockHolder(uint32_t index) = 0;
    virtual NetHolder* GetNetHolder(uint32_t index) = 0;
    // Derived forms made so far, by block index.
    virtual Ndm_BlockDerived* const* GetDerivedTable() = 0;
    virtual Ndm_Block* GetBlockHandle(uint32_t index) = 0;
};

// A property of the design data model, owned by its holder.
class NdmProperty : public Ndm_Property {
public:
    NdmProperty(std::string name, std::string value)
        : name_(std::move(name)), value_(std::move(value)) {}
    const char* GetName() const override { return name_.c_str(); }
    const char* GetValue() const override { return value_.c_str(); }

private:
    std::string name_;
    std::string value_;
};

class NetHolder : public LcI::IPropertyHolder {
public:
    NetHolder(DesignHost* host, uint32_t index) : host_(host), index_(index) {}
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    Port::StringBase<char> GetName() const override;
    Port::StringBase<char> GetTypeName() const override { return "NET"; }
    int GetPropertyCount() const override;
    CommonI::RefCountPtr<LcI::IProperty> GetPropertyAt(int index) const override;
    CommonI::RefCountPtr<LcI::IProperty>
    GetProperty(const Port::StringBase<char>& name) const override;
    bool GetPropertyValue(const Port::StringBase<char>& name,
                          Port::StringBase<char>& value) const override;
    uint32_t GetIndex() const { return index_; }

    // Asked by name only, and not among the listed properties: the net's other names in name
    // order, separated by single spaces ("" when it has none). A stored attribute of that
    // name answers instead.
    static constexpr const char* kAliases = "ALIASES";

private:
    std::optional<std::string_view> Value(const std::string& name) const;
    std::optional<std::string> Aliases(const std::string& name) const;

    DesignHost* host_; // the engine that keeps this holder
    uint32_t index_;
};

// The design-data-model view of a block; part of its block holder.
class NdmBlock : public Ndm_PrimBlock {
public:
    NdmBlock(DesignHost* host, uint32_t index) : host_(host), index_(index) {}
    int GetObjectKind() const override { return 1; }
    unsigned GetIndex() const override { return index_; }
    Ndm_Property* GetPropertyByName(const char* name) override;
    unsigned GetNumProperties() const override;
    Ndm_Property* GetPropertyAt(unsigned index) override;
    Ndm_BlockDerived* GetParent() const override;
    unsigned GetNumBlocks() const override;
    bool IsPrimitive() const override;
    bool IsHierarchical() const override { return !IsPrimitive(); }
    const char* GetCellType() const override;
    const char* GetKindName() const override;
    unsigned GetDepth() const override;
    const char* GetFullName() const override;
    bool HasProperty(const char* name) const override;
    const char* GetPropertyValue(const char* name) const override;
    Ndm_Context* GetContext() const override { return host_; }
    const char* GetName() const override;

protected:
    Ndm_BlockItr MakeBlockItr() const override;

private:
    const Design* GetDesign() const { return host_->GetDesign(); }
    Ndm_Property* Keep(std::string name, std::string value);

    DesignHost* host_;
    uint32_t index_;
    mutable std::string fullName_;
    mutable std::string cellType_;
    // Handed out by pointer, so never moved; most blocks never make one, and an empty list,
    // unlike a deque, allocates nothing.
    std::forward_list<NdmProperty> properties_;
};

class BlockHolder : public LcI::IPropertyHolder, public EneI::IDesignBlock {
public:
    BlockHolder(DesignHost* host, uint32_t index) : host_(host), index_(index), ndm_(host, index) {}
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    Port::StringBase<char> GetName() const override;
    Port::StringBase<char> GetTypeName() const override { return GetCellType(); }
    int GetPropertyCount() const override;
    CommonI::RefCountPtr<LcI::IProperty> GetPropertyAt(int index) const override;
    CommonI::RefCountPtr<LcI::IProperty>
    GetProperty(const Port::StringBase<char>& name) const override;
    bool GetPropertyValue(const Port::StringBase<char>& name,
                          Port::StringBase<char>& value) const override;
    Port::StringBase<char> GetKindName() const override;
    Port::StringBase<char> GetCellType() const override;
    bool IsHierarchical() const override;
    Ndm_BlockDerived* GetDesignBlock() override { return &ndm_; }
    uint32_t GetIndex() const { return index_; }

private:
    std::optional<std::string_view> Value(const std::string& name) const;

    DesignHost* host_;
    uint32_t index_;
    NdmBlock ndm_;
};

// Where a walk over the nets or blocks for which keep is true stands, in design order. It
// holds one reference to the engine, so a walk keeps the design alive.
class WalkState {
public:
    using Keep = std::function<bool(const Design&, uint32_t)>;
    WalkState(DesignHost* host, bool blocks, Keep keep);
    ~WalkState();
    WalkState(const WalkState&) = delete;
    WalkState& operator=(const WalkState&) = delete;
    void First();
    bool Next();
    bool IsDone() const;
    int Count() const;
    // The current item's holder, borrowed; null past the end.
    LcI::IPropertyHolder* Current() const;
    // The current item's name and property values, read from the design without a holder.
    bool CurrentName(Port::StringBase<char>& name) const;
    // Borrowed from the design: valid while the design is loaded.
    std::optional<std::string_view> CurrentValue(const Port::StringBase<char>& property);
    // Moves to the first item from here whose property value test accepts.
    void SkipToAccepted(const Port::StringBase<char>& property, EneI::IPropertyTest& test);

private:
    uint32_t SizeOf(const Design* design) const;
    uint32_t Size() const { return SizeOf(host_->GetDesign()); }
    void SkipRejected(const Design* design, uint32_t size);
    const Design::PropertyKey& KeyOf(const Design& design, std::string_view property);

    DesignHost* host_;
    CommonI::RefCountPtr<CitI::IInterface> owner_;
    bool blocks_;
    Keep keep_;
    uint32_t position_ = 0;
    // The last property asked for, looked up in the design of that serial.
    std::string keyName_;
    uint64_t keySerial_ = 0;
    Design::PropertyKey key_;
};

// The netlist engine's walk: items are counted holder references.
class ObjectIterator : public EneI::IDesignObjectIterator {
public:
    ObjectIterator(DesignHost* host, bool blocks, WalkState::Keep keep);
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    CommonI::RefCountPtr<CitI::IInterface> GetCurrent() override;
    bool GetCurrentName(Port::StringBase<char>& name) override;
    bool GetCurrentPropertyValue(const Port::StringBase<char>& property,
                                 Port::StringBase<char>& value) override;
    bool GetCurrentPropertyText(const Port::StringBase<char>& property, std::string_view& text,
                                Port::StringBase<char>& scratch) override;
    void SkipToAccepted(const Port::StringBase<char>& property, EneI::IPropertyTest& test,
                        Port::StringBase<char>& scratch) override;
    CitI::Status First() override;
    CitI::Status Next() override;
    bool IsDone() const override { return walk_.IsDone(); }
    int GetCount() const override { return walk_.Count(); }

private:
    WalkState walk_;
    CommonI::TRefCountHelper<ObjectIterator> count_;
};

// A block search's walk: items are borrowed holders.
class HolderIterator : public LcI::IPropertyHolderIterator {
public:
    HolderIterator(DesignHost* host, WalkState::Keep keep);
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    LcI::IPropertyHolder* GetCurrent() override { return walk_.Current(); }
    CitI::Status First() override;
    CitI::Status Next() override;
    bool IsDone() const override { return walk_.IsDone(); }

private:
    WalkState walk_;
    CommonI::TRefCountHelper<HolderIterator> count_;
};

} // namespace NetFlat
