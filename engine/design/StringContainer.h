// The string container that carries lists of texts to the constraints engine, its iterator,
// and the conversion from a string array. Both objects count themselves with an embedded
// helper; an iterator keeps its container alive.
#pragma once
#include "CommonI/TRefCountHelper.h"
#include "UtilI/IStringContainer.h"
#include "VorI/Engine/IStringArray.h"

#include <vector>

namespace VorC {
namespace Engine {

class StringContainer : public UtilI::IStringContainer {
public:
    using Texts = std::vector<Port::StringBase<char>>;

    StringContainer() : count_(this) {}
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    CitI::Status Add(const Port::StringBase<char>& text) override;
    CitI::Status Remove(const CommonI::RefCountPtr<UtilI::IStringIterator>& at) override;
    CitI::Status CreateIterator(CommonI::RefCountPtr<UtilI::IStringIterator>& out) override;
    int GetCount() const override { return static_cast<int>(texts_.size()); }
    CitI::Status Clear() override;
    CitI::Status Dump() const override;

private:
    Texts texts_;
    CommonI::TRefCountHelper<StringContainer> count_;
};

class StringContainerIterator : public UtilI::IStringIterator {
public:
    StringContainerIterator(StringContainer::Texts* texts, CommonI::IRefCount* container);
    ~StringContainerIterator() override;
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    Port::StringBase<char> GetCurrent() const override;
    CitI::Status First() override;
    CitI::Status Next() override;
    bool IsDone() const override;
    CitI::Status Dump() const override;
    int Position() const { return position_; }
    bool Walks(const StringContainer::Texts& texts) const { return texts_ == &texts; }

private:
    StringContainer::Texts* texts_; // the container's elements, kept alive by container_
    CommonI::IRefCount* container_; // one counted reference, released at destruction
    int position_ = 0;
    CommonI::TRefCountHelper<StringContainerIterator> count_;
};

// No array gives no container; an array gives a new container with its texts in order.
CommonI::RefCountPtr<UtilI::IStringContainer>
ToStringContainer(const CommonI::RefCountPtr<const VorI::Engine::IStringArray>& array);

} // namespace Engine
} // namespace VorC
