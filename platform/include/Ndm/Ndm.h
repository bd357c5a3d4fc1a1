// The design data model: blocks of a design with their properties and children, as the
// netlist engine exposes them to callers that walk a design's hierarchy. Every object here
// is owned by its design's context; callers borrow plain pointers valid while the design is
// loaded.
#pragma once
#include <utility>
#include <vector>

class Ndm_Context;

class Ndm_Property {
public:
    virtual ~Ndm_Property() = default;
    virtual const char* GetName() const = 0;
    virtual const char* GetValue() const = 0;
};

// A child as its parent lists it: a handle to be specialised into its derived form.
class Ndm_Block {
public:
    explicit Ndm_Block(unsigned index) : index_(index) {}
    unsigned GetIndex() const { return index_; }

private:
    unsigned index_;
};

class Ndm_Object {
public:
    // The destructor takes positions 0 and 1 of the table; the block's name stands at 18.
    virtual ~Ndm_Object() = default;
    virtual int GetObjectKind() const = 0;
    virtual unsigned GetIndex() const = 0;
};

class Ndm_PropertyHolderDerived : public Ndm_Object {
public:
    // Null when the object has no property of that name.
    virtual Ndm_Property* GetPropertyByName(const char* name) = 0;
    virtual unsigned GetNumProperties() const = 0;
    virtual Ndm_Property* GetPropertyAt(unsigned index) = 0;
};

class Ndm_BlockDerived : public Ndm_PropertyHolderDerived {
public:
    virtual Ndm_BlockDerived* GetParent() const = 0;
    virtual unsigned GetNumBlocks() const = 0;
    virtual bool IsPrimitive() const = 0;
    virtual bool IsHierarchical() const = 0;
    virtual const char* GetCellType() const = 0;
    virtual const char* GetKindName() const = 0;
    virtual unsigned GetDepth() const = 0;
    virtual const char* GetFullName() const = 0;
    virtual bool HasProperty(const char* name) const = 0;
    virtual const char* GetPropertyValue(const char* name) const = 0;
    virtual Ndm_Context* GetContext() const = 0;
    // The block's name: its full hierarchical name, which is unique in the design.
    virtual const char* GetName() const = 0;
};

// The children of a block, with the derived forms already made, by block index (null where
// none has been made yet).
class Ndm_BlockItr {
public:
    Ndm_BlockItr(std::vector<Ndm_Block*> children, Ndm_BlockDerived* const* derivedByIndex)
        : children_(std::move(children)), derived_(derivedByIndex) {}
    std::vector<Ndm_Block*>::const_iterator begin() const { return children_.begin(); }
    std::vector<Ndm_Block*>::const_iterator end() const { return children_.end(); }
    Ndm_BlockDerived* Derived(const Ndm_Block* child) const { return derived_[child->GetIndex()]; }

private:
    std::vector<Ndm_Block*> children_;
    Ndm_BlockDerived* const* derived_;
};

// Tags that select a block model; this toolchain has one, of primitive blocks.
struct Ndh_PrimModel;
struct Ndh_PrimDesignMgr;
struct Ndh_PrimDesign;
struct Ndh_PrimView;
struct Ndh_PrimBlock;
struct Ndh_PrimPin;
struct Ndh_PrimSignal;
struct Ndh_PrimNetwork;

template <class Model, class DesignMgr, class Design, class View, class Block, class Pin,
          class Signal, class Network>
struct Ndm_Traits {};

template <class Traits> class Ndm_BlockT : public Ndm_BlockDerived {
public:
    Ndm_BlockItr GetBlockItr() const { return MakeBlockItr(); }

protected:
    virtual Ndm_BlockItr MakeBlockItr() const = 0;
};

using Ndm_PrimTraits = Ndm_Traits<Ndh_PrimModel, Ndh_PrimDesignMgr, Ndh_PrimDesign, Ndh_PrimView,
                                  Ndh_PrimBlock, Ndh_PrimPin, Ndh_PrimSignal, Ndh_PrimNetwork>;
using Ndm_PrimBlock = Ndm_BlockT<Ndm_PrimTraits>;

// Owns a design's derived blocks; makes them on demand.
class Ndm_Context {
public:
    virtual ~Ndm_Context() = default;
    virtual Ndm_BlockDerived* Specialize(Ndm_Block* block) = 0;
};
