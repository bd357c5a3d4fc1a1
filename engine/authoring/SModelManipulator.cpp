/*
 * Binds the manipulator to an engine and carries out the delete and enable operations. A change
 * that succeeds marks the engine's design modified through MarkModified, which needs a bound
 * engine. GetInterface of CModelManipulator hands out its reference-count face and its manipulator
 * face.
 */
#include "authoring/SModelManipulator.h"
#include "frame/OwnFactory.h"

namespace VorC {
namespace Engine {

using namespace VorI::Engine;

CitI::Status SModelManipulator::SetModel(const Ref<CitI::IInterface>& model) {
    // A null model unbinds; status 1 is returned either way.
    if (!model) {
        engine_ = nullptr;
        return 1;
    }
    // A model without the engine interface leaves any earlier binding in place.
    if (auto* engine = static_cast<IEngine*>(model->GetInterface(IEngine::IID)))
        engine_ = engine;
    return 1;
}

SModelManipulator::Ref<EceI::IExpandedConstraintsEngine>
SModelManipulator::GetConstraintsEngine() const {
    if (!engine_)
        return {};
    return Ref<EceI::IExpandedConstraintsEngine>(engine_->GetExpandedConstraintsEngine());
}

SModelManipulator::ConstraintsRef SModelManipulator::NewConstraintArray() {
    auto factory = GetOwnFactory();
    return factory ? factory->CreateConstraintArray() : ConstraintsRef();
}

// engine_ is used without a test; each shown caller reaches here only after checking engine_ or
// getting a constraints engine from it.
void SModelManipulator::MarkModified() const {
    engine_->SetModifiedFlag(true);
}

bool SModelManipulator::DeleteConstraint(Cs_Constraint* constraint) {
    auto ece = GetConstraintsEngine();
    if (!ece)
        return false;
    const bool removed = ece->RemoveConstraint(constraint);
    if (removed)
        MarkModified();
    return removed;
}

// Without a constraint or a bound engine nothing can change: false, and nothing is touched.
bool SModelManipulator::EnableConstraint(Cs_Constraint* constraint, bool enable) {
    if (!constraint || !engine_)
        return false;
    // Already in the asked state: true, but the design is not marked modified.
    if (constraint->IsEnabled() == enable)
        return true;
    constraint->SetEnabled(enable);
    MarkModified();
    return true;
}

// The reference-count ID gives the SRefCount base; the manipulator and base interface IDs give the
// SModelManipulator base; any other ID gives null.
CitI::IInterface* CModelManipulator::GetInterface(const Port::Quid& iid) {
    if (iid == CommonI::IRefCount::IID)
        return static_cast<SRefCount*>(this);
    if (iid == IModelManipulator::IID || iid == CitI::IInterface::IID)
        return static_cast<SModelManipulator*>(this);
    return nullptr;
}

} // namespace Engine
} // namespace VorC
