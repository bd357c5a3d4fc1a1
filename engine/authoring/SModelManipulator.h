// The model manipulator: changes the constraints of the engine it is bound to. It points at
// that engine without a reference (the engine keeps the manipulator as its helper, and unbinds
// it before it goes).
#pragma once
#include "EceI/IExpandedConstraintsEngine.h"
#include "VorI/Engine/IEngine.h"
#include "VorI/Engine/IModelManipulator.h"
#include "frame/SRefCount.h"

namespace VorC {
namespace Engine {

class SModelManipulator : public VorI::Engine::IModelManipulator {
public:
    using StringBase = VorI::Engine::StringBase;
    template <class T> using Ref = CommonI::RefCountPtr<T>;

    CitI::Status SetModel(const Ref<CitI::IInterface>& model) override;
    bool DeleteConstraint(Cs_Constraint* constraint) override;
    bool EnableConstraint(Cs_Constraint* constraint, bool enable) override;

protected:
    // The bound engine's constraints engine, or empty.
    Ref<EceI::IExpandedConstraintsEngine> GetConstraintsEngine() const;
    VorI::Engine::IEngine* GetEngine() const { return engine_; }

private:
    VorI::Engine::IEngine* engine_ = nullptr; // borrowed: the engine outlives its binding
};

class CModelManipulator : public SModelManipulator, public SRefCount {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
};

} // namespace Engine
} // namespace VorC
