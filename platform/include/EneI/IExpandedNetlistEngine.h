// The expanded netlist engine: one loaded design, flattened, with its nets, blocks and
// device; it also provides the design's constraints engine (EceI::IExpandedConstraintsEngine
// through GetInterface).
#pragma once
#include "EneI/IDesignBlock.h"
#include "EneI/IDesignObjectIterator.h"
#include "LcI/IPropertyHolderIterator.h"

class PM_PIC;

namespace EneI {

// Kinds of a block search (SearchBlocks).
enum BlockSearchKind : int {
    SEARCH_BY_NAME = 0,     // text is a name pattern; the value is not used
    SEARCH_BY_PROPERTY = 1, // text is a property name; the value its wanted value (empty: any)
    SEARCH_BY_KIND = 2,     // text is a block kind ("FF", "RAM", ...)
};

// Flags of a block search.
enum BlockSearchFlags : int {
    SEARCH_CASE_INSENSITIVE = 32,
    SEARCH_LEAF_BLOCKS_ONLY = 64, // hierarchical instances are left out
};

class IExpandedNetlistEngine : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x048045E2, 0x1056C0F1, 0x932B2949, 0xAC3D7D97};

    virtual Port::StringBase<char> GetNetlistFile() const = 0;
    virtual Port::StringBase<char> GetProjectFile() const = 0;
    virtual Port::StringBase<char> GetTopName() const = 0;
    virtual bool IsEmptyDesign() const = 0;
    // Empty when nothing matches.
    virtual CommonI::RefCountPtr<LcI::IPropertyHolderIterator>
    SearchBlocks(int kind, const Port::StringBase<char>& text,
                 const CommonI::RefCountPtr<LcI::IProperty>& value, int flags) = 0;
    virtual int GetNetCount() const = 0;
    // Drops the design; the engine answers as an empty design afterwards.
    virtual CitI::Status UnloadDesign() = 0;
    virtual int GetBlockCount() const = 0;
    virtual CommonI::RefCountPtr<LcI::IPropertyHolder>
    FindDesignNet(const Port::StringBase<char>& name) = 0;
    // Never null; its package is null when the device is not known.
    virtual PM_PIC* GetDevicePersonality() = 0;
    virtual Port::StringBase<char> GetPartName() const = 0;
    virtual int GetConstraintsFileCount() const = 0;
    virtual Port::StringBase<char> GetConstraintsFile(int index) const = 0;
    virtual bool IsDesignLoaded() const = 0;
    // selector1: a block kind ("" all, "FF", "LATCH", "RAM", "PAD", "MULT", "DSP", "MACRO");
    // selector2: a name pattern with '*' and '?' ("" all).
    virtual CommonI::RefCountPtr<IDesignObjectIterator>
    GetBlockIterator(const Port::StringBase<char>& selector1,
                     const Port::StringBase<char>& selector2) = 0;
    // The block holder (it answers IDesignBlock), or empty.
    virtual CommonI::RefCountPtr<IDesignBlock>
    FindDesignBlock(const Port::StringBase<char>& name) = 0;
    // selector1: "" all, "PAD", "CLOCK"; selector2: a name pattern.
    virtual CommonI::RefCountPtr<IDesignObjectIterator>
    GetNetIterator(const Port::StringBase<char>& selector1,
                   const Port::StringBase<char>& selector2) = 0;
};

} // namespace EneI
