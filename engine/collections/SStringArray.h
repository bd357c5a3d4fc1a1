// The list type in which strings cross the library's boundary. The array owns its strings
// and shares its comparator by counted reference. Every string array of the process is
// serialised by one recursive lock.
#pragma once
#include "VorI/Engine/IStringArray.h"
#include "collections/ArrayCore.h"
#include "collections/StringOrder.h"
#include "frame/SRefCount.h"

#include <memory>
#include <vector>

namespace VorC {
namespace Engine {

class SStringArray : public VorI::Engine::IStringArray {
public:
    using StringBase = VorI::Engine::StringBase;
    using ComparatorRef = CommonI::RefCountPtr<VorI::Engine::IStringComparator>;

    SStringArray();
    ~SStringArray() override;

    int Size() const override;
    CitI::Status Clear() override;
    StringBase Get(int index) const override;
    CitI::Status Set(int index, const StringBase& value, bool grow) override;
    CitI::Status Add(const StringBase& value) override;
    CitI::Status AddContents(const CommonI::RefCountPtr<const IStringArray>& other) override;
    CitI::Status Erase(int index) override;
    CommonI::RefCountPtr<IStringArray> Copy() const override;
    CitI::Status SetDefaultValue(const StringBase& value) override;
    StringBase GetDefaultValue() const override;
    CitI::Status SetComparator(const ComparatorRef& comparator, bool keepSorted) override;
    ComparatorRef GetComparator() const override;
    bool IsKeepSorted() const override;
    CitI::Status Sort() override;
    bool IsSorted() const override;
    int Find(const StringBase& value) const override;
    StringBase JoinElements(const StringBase& separator) const override;
    CitI::Status AddSplitStringContents(const StringBase& text, const StringBase& separators,
                                        bool collapse) override;
    // Adds every value, in order, under one lock: the engine's name queries hand over a
    // million names at once.
    void AddEach(std::vector<StringBase>&& values);

private:
    using Core = ArrayCore<StringBase, VorI::Engine::IStringComparator, StringOrder>;
    std::unique_ptr<Core> core_;
};

class CStringArray : public SStringArray, public SRefCount {
public:
    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
};

} // namespace Engine
} // namespace VorC
