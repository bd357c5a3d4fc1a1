/*
 * Keeps objects attached under interface identifiers in a heap Record: extenders, stored as their
 * IExtender view plus the raw object, and helpers, held by counted reference, alongside a borrowed
 * composer pointer. Attaching an extender hands it the composer current at that moment, so
 * SetComposer should come before SetExtender, because a later change does not reach extenders
 * already attached. Replacing an extender or destroying the component first detaches the old view
 * with a null composer.
 */
#include "frame/SExtendable.h"

namespace VorC {
namespace Engine {

SExtendable::SExtendable() : record_(std::make_unique<Record>()) {}

SExtendable::SExtendable(CitI::IInterface* composer) : SExtendable() {
    record_->composer = composer;
}

SExtendable::~SExtendable() {
    // Extenders are detached before the maps are cleared, so none is left pointing at a composer
    // that is going away.
    for (auto& entry : record_->extenders)
        if (entry.second.view)
            entry.second.view->AttachComposer(nullptr);
    record_->helpers.clear();
    record_->extenders.clear();
}

void SExtendable::SetComposer(CitI::IInterface* composer) {
    record_->composer = composer;
}

CitI::Status SExtendable::SetExtender(const Port::Quid& iid, CitI::IInterface* extender) {
    auto existing = record_->extenders.find(iid);
    if (existing != record_->extenders.end()) {
        if (existing->second.view)
            existing->second.view->AttachComposer(nullptr);
        // The key stays mapped to an empty entry, which GetExtender reports as null, so a null or
        // non-extender argument only removes the old one and returns 0.
        existing->second = ExtenderEntry{};
    }
    auto* view = extender ? static_cast<VorI::Engine::IExtender*>(
                                extender->GetInterface(VorI::Engine::IExtender::IID))
                          : nullptr;
    if (!view)
        return 0;
    view->AttachComposer(record_->composer);
    record_->extenders[iid] = ExtenderEntry{view, extender};
    return 1;
}

CitI::Status SExtendable::SetHelper(const Port::Quid& iid, CitI::IInterface* helper) {
    // A null helper erases the entry and drops its reference; the result is 1 either way.
    if (helper)
        record_->helpers[iid] = CommonI::RefCountPtr<CitI::IInterface>(helper);
    else
        record_->helpers.erase(iid);
    return 1;
}

CitI::IInterface* SExtendable::GetHelper(const Port::Quid& iid) {
    auto it = record_->helpers.find(iid);
    return it == record_->helpers.end() ? nullptr : it->second.get();
}

CitI::IInterface* SExtendable::GetExtender(const Port::Quid& iid) const {
    auto it = record_->extenders.find(iid);
    return it == record_->extenders.end() ? nullptr : it->second.extender;
}

CommonI::RefCountPtr<CitI::IInterface> SExtendable::GetManagedHelper(const Port::Quid& iid) const {
    auto it = record_->helpers.find(iid);
    return it == record_->helpers.end() ? nullptr : it->second;
}

} // namespace Engine
} // namespace VorC
