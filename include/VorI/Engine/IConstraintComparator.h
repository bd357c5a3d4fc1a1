// Ordering of constraints, by name (type 0) or by identity (any other type, 3 by default).
#pragma once
#include "VorI/Engine/Types.h"

namespace VorI {
namespace Engine {

class IConstraintComparator : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xDC9B4FE7, 0x07977873, 0xB45DB598, 0xA87218B6};
    enum CompareType : std::int32_t { BY_NAME = 0, BY_IDENTITY = 3 };

    virtual bool IsLess(const Cs_Constraint* a, const Cs_Constraint* b) const = 0;
    virtual bool IsEqual(const Cs_Constraint* a, const Cs_Constraint* b) const = 0;
    virtual bool IsGreater(const Cs_Constraint* a, const Cs_Constraint* b) const = 0;
    virtual int Compare(const Cs_Constraint* a, const Cs_Constraint* b) const = 0;
    virtual bool IsReverseMode() const = 0;
    virtual Status SetReverseMode(bool reverse) = 0;
    virtual Status SetCompareType(CompareType type) = 0;
    virtual CompareType GetCompareType() const = 0;
};

} // namespace Engine
} // namespace VorI
