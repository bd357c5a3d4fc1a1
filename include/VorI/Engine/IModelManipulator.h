// Changes the constraints of one engine's design: enable, delete and create constraints.
#pragma once
#include "VorI/Engine/IConstraintArray.h"

namespace VorI {
namespace Engine {

class IModelManipulator : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0xF8ED4676, 0x2837C80D, 0x02F9CBEC, 0x91E739CA};

    virtual Status SetModel(const RefCountPtr<CitI::IInterface>& model) = 0;
    virtual bool DeleteConstraint(Cs_Constraint* constraint) = 0;
    virtual bool EnableConstraint(Cs_Constraint* constraint, bool enable) = 0;
};

} // namespace Engine
} // namespace VorI
