/*
 * A vector-backed string list and its iterator, used to hand name lists to the constraints engine.
 * Each object answers a query for its own interface with itself, and refcount or base interface
 * queries with its embedded counting helper. An iterator holds a pointer to the container's vector
 * and one counted reference on the container, so the vector outlives every iterator made from it.
 * Remove accepts only an iterator that walks this container, and erases the element at that
 * iterator's position.
 */
#include "design/StringContainer.h"

#include <cstdio>
#include <typeinfo>

namespace VorC {
namespace Engine {

CitI::IInterface* StringContainer::GetInterface(const Port::Quid& iid) {
    if (iid == UtilI::IStringContainer::IID)
        return this;
    // Counting goes through the embedded helper, so the container and its iterators share the same
    // lifetime rules.
    if (iid == CommonI::IRefCount::IID || iid == CitI::IInterface::IID)
        return &count_;
    return nullptr;
}

CitI::Status StringContainer::Add(const Port::StringBase<char>& text) {
    texts_.push_back(text);
    return 1;
}

CitI::Status StringContainer::Remove(const CommonI::RefCountPtr<UtilI::IStringIterator>& at) {
    // A null or finished iterator names nothing, and the call still succeeds.
    if (!at || at->IsDone())
        return 1;
    // An iterator over another container names no element of this one.
    auto* ours = dynamic_cast<StringContainerIterator*>(at.get());
    if (!ours || !ours->Walks(texts_))
        return 0;
    // The iterator keeps its index, so afterwards it names the next element: removing at 1 from
    // [a, b, c] leaves it on c.
    texts_.erase(texts_.begin() + ours->Position());
    return 1;
}

CitI::Status StringContainer::CreateIterator(CommonI::RefCountPtr<UtilI::IStringIterator>& out) {
    // The container's counter is handed over, so the iterator's constructor takes a reference on
    // it.
    out = CommonI::RefCountPtr<UtilI::IStringIterator>::Adopt(
        new StringContainerIterator(&texts_, &count_));
    return 1;
}

CitI::Status StringContainer::Clear() {
    texts_.clear();
    return 1;
}

CitI::Status StringContainer::Dump() const {
    std::printf("VectorHelper<CHost,IContainer> ( %s ).\n", typeid(*this).name());
    for (std::size_t i = 0; i < texts_.size(); ++i)
        std::printf(" element[%zu] == %s\n", i, texts_[i].c_str());
    return 0;
}

StringContainerIterator::StringContainerIterator(StringContainer::Texts* texts,
                                                 CommonI::IRefCount* container)
    : texts_(texts), container_(container), count_(this) {
    // This reference keeps texts_ valid until the iterator's destructor releases it.
    container_->AddReference();
}

StringContainerIterator::~StringContainerIterator() {
    container_->Release();
}

CitI::IInterface* StringContainerIterator::GetInterface(const Port::Quid& iid) {
    if (iid == UtilI::IStringIterator::IID)
        return this;
    if (iid == CommonI::IRefCount::IID || iid == CitI::IInterface::IID)
        return &count_;
    return nullptr;
}

Port::StringBase<char> StringContainerIterator::GetCurrent() const {
    // Past the end an empty string is given rather than reading beyond the vector.
    return IsDone() ? Port::StringBase<char>() : (*texts_)[static_cast<std::size_t>(position_)];
}

CitI::Status StringContainerIterator::First() {
    position_ = 0;
    return 1;
}

CitI::Status StringContainerIterator::Next() {
    // At the end Next reports failure and does not move.
    if (IsDone())
        return 0;
    ++position_;
    return 1;
}

bool StringContainerIterator::IsDone() const {
    // A position at or past the size is done; an empty container is done right after First.
    return position_ >= static_cast<int>(texts_->size());
}

CitI::Status StringContainerIterator::Dump() const {
    std::printf("VectorIteratorHelper<STLCollection> (%s): ", typeid(*this).name());
    if (IsDone())
        std::printf("At End\n");
    else
        std::printf("Current item is \"%s\"\n", GetCurrent().c_str());
    return 0;
}

CommonI::RefCountPtr<UtilI::IStringContainer>
ToStringContainer(const CommonI::RefCountPtr<const VorI::Engine::IStringArray>& array) {
    if (!array)
        return nullptr;
    auto container = CommonI::RefCountPtr<UtilI::IStringContainer>::Adopt(new StringContainer);
    // The array's texts are copied in index order, from 0 to Size() minus 1.
    for (int i = 0; i < array->Size(); ++i)
        container->Add(array->Get(i));
    return container;
}

} // namespace Engine
} // namespace VorC
