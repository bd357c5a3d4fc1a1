// The list type in which strings cross the library's boundary.
#pragma once
#include "VorI/Engine/IStringComparator.h"

namespace VorI {
namespace Engine {

class IStringArray : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x304B460D, 0x58EAB092, 0x39AF53F3, 0x8E85C92E};

    virtual int Size() const = 0;
    virtual Status Clear() = 0;
    // Out of range gives the default value.
    virtual StringBase Get(int index) const = 0;
    virtual Status Set(int index, const StringBase& value, bool grow) = 0;
    virtual Status Add(const StringBase& value) = 0;
    virtual Status AddContents(const RefCountPtr<const IStringArray>& other) = 0;
    virtual Status Erase(int index) = 0;
    virtual RefCountPtr<IStringArray> Copy() const = 0;
    virtual Status SetDefaultValue(const StringBase& value) = 0;
    virtual StringBase GetDefaultValue() const = 0;
    virtual Status SetComparator(const RefCountPtr<IStringComparator>& comparator,
                                 bool keepSorted) = 0;
    virtual RefCountPtr<IStringComparator> GetComparator() const = 0;
    virtual bool IsKeepSorted() const = 0;
    virtual Status Sort() = 0;
    virtual bool IsSorted() const = 0;
    // Index of the first equal element, or -1.
    virtual int Find(const StringBase& value) const = 0;
    virtual StringBase JoinElements(const StringBase& separator) const = 0;
    virtual Status AddSplitStringContents(const StringBase& text, const StringBase& separators,
                                          bool collapse) = 0;
};

} // namespace Engine
} // namespace VorI
