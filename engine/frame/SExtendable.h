// Objects attached to a component under interface identifiers. Helpers are kept alive by a
// counted reference; extenders and the composer are borrowed and must outlive their entry.
#pragma once
#include "VorI/Engine/IExtendable.h"

#include <map>
#include <memory>

namespace VorC {
namespace Engine {

class SExtendable : public VorI::Engine::IExtendable {
public:
    SExtendable();
    explicit SExtendable(CitI::IInterface* composer);
    ~SExtendable() override;

    void SetComposer(CitI::IInterface* composer);
    CitI::Status SetExtender(const Port::Quid& iid, CitI::IInterface* extender) override;
    CitI::Status SetHelper(const Port::Quid& iid, CitI::IInterface* helper) override;
    CitI::IInterface* GetHelper(const Port::Quid& iid) override;
    // The extender registered for iid, borrowed, or null.
    CitI::IInterface* GetExtender(const Port::Quid& iid) const;
    CommonI::RefCountPtr<CitI::IInterface> GetManagedHelper(const Port::Quid& iid) const;

private:
    struct ExtenderEntry {
        VorI::Engine::IExtender* view = nullptr;
        CitI::IInterface* extender = nullptr;
    };
    struct Record {
        std::map<Port::Quid, ExtenderEntry> extenders;
        std::map<Port::Quid, CommonI::RefCountPtr<CitI::IInterface>> helpers;
        CitI::IInterface* composer = nullptr;
    };
    std::unique_ptr<Record> record_;
};

} // namespace Engine
} // namespace VorC
