// A block of the expanded design, as the netlist engine's block items answer it.
#pragma once
#include "CommonI/RefCountPtr.h"
#include "Port/StringBase.h"

class Ndm_BlockDerived;

namespace EneI {

class IDesignBlock : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x83EA4B86, 0x94D43349, 0x830ED4F0, 0x99B7771D};

    // "FF", "LATCH", "RAM", "PAD", "MULT", "DSP", "MACRO", "LOGIC" or "OTHER".
    virtual Port::StringBase<char> GetKindName() const = 0;
    virtual Port::StringBase<char> GetCellType() const = 0;
    virtual bool IsHierarchical() const = 0;
    // The block in the design data model; borrowed, valid while the design is loaded.
    virtual Ndm_BlockDerived* GetDesignBlock() = 0;
};

} // namespace EneI
