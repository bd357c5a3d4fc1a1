// The netlist engine's walk over nets or blocks.
#pragma once
#include "CommonI/RefCountPtr.h"

namespace EneI {

class IDesignObjectIterator : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x5C434E9A, 0x07FE4408, 0xEF1EBACA, 0xA865314D};

    // The current item (it answers LcI::IPropertyHolder), or empty past the end.
    virtual CommonI::RefCountPtr<CitI::IInterface> GetCurrent() = 0;
    virtual CitI::Status First() = 0;
    virtual CitI::Status Next() = 0;
    // True past the last item, at once when there are none.
    virtual bool IsDone() const = 0;
    virtual int GetCount() const = 0;
};

} // namespace EneI
