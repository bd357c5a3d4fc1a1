// Ordering of strings for string arrays and any caller.
#pragma once
#include "VorI/Engine/Types.h"

namespace VorI {
namespace Engine {

class IStringComparator : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xB4F04C6A, 0x3ECBE195, 0x0930A878, 0x94FCC83C};
    // Passed unchanged to StringBase::Compare as its comparison mode; 3 by default.
    enum CompareType : std::int32_t {
        EXACT = Port::CT_EXACT,
        NOCASE = Port::CT_NOCASE,
        NATURAL_NOCASE = Port::CT_NATURAL_NOCASE,
        NATURAL = Port::CT_NATURAL,
    };

    virtual bool IsLess(const StringBase& a, const StringBase& b) const = 0;
    virtual bool IsEqual(const StringBase& a, const StringBase& b) const = 0;
    virtual bool IsGreater(const StringBase& a, const StringBase& b) const = 0;
    virtual int Compare(const StringBase& a, const StringBase& b) const = 0;
    virtual bool IsReverseMode() const = 0;
    virtual Status SetReverseMode(bool reverse) = 0;
    virtual Status SetCompareType(CompareType type) = 0;
    virtual CompareType GetCompareType() const = 0;
};

} // namespace Engine
} // namespace VorI
