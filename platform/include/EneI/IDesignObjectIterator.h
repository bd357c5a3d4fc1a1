// The netlist engine's walk over nets or blocks.
#pragma once
#include "CommonI/RefCountPtr.h"
#include "LcI/IPropertyHolder.h"

#include <string_view>

namespace EneI {

// Says whether a property value is one a caller wants; lent is false for text the walk
// copied into the caller's scratch.
class IPropertyTest {
public:
    virtual bool Accepts(std::string_view value, bool lent) = 0;

protected:
    ~IPropertyTest() = default;
};

class IDesignObjectIterator : public CitI::IInterface {
public:
    static constexpr Port::Quid IID{0x5C434E9A, 0x07FE4408, 0xEF1EBACA, 0xA865314D};

    // The current item (it answers LcI::IPropertyHolder), or empty past the end.
    virtual CommonI::RefCountPtr<CitI::IInterface> GetCurrent() = 0;
    virtual CitI::Status First() = 0;
    virtual CitI::Status Next() = 0;
    // True past the last item, at once when there are none.
    virtual bool IsDone() const = 0;
    virtual int GetCount() const = 0;

    // The current item's name, and one of its properties as text (false when it has none).
    // A walk that can read them without making the item's holder says so by overriding;
    // by default the holder answers.
    virtual bool GetCurrentName(Port::StringBase<char>& name) {
        const auto item = GetCurrent();
        const LcI::IPropertyHolder* holder = HolderOf(item.get());
        if (holder)
            name = holder->GetName();
        return holder != nullptr;
    }
    virtual bool GetCurrentPropertyValue(const Port::StringBase<char>& property,
                                         Port::StringBase<char>& value) {
        const auto item = GetCurrent();
        const LcI::IPropertyHolder* holder = HolderOf(item.get());
        return holder && holder->GetPropertyValue(property, value);
    }
    // The same property as text. By default it is copied into scratch; a walk over text that
    // stays unchanged where it is until the walk ends (or its design is unloaded) lends it
    // without a copy by overriding, and never lends text in scratch.
    virtual bool GetCurrentPropertyText(const Port::StringBase<char>& property,
                                        std::string_view& text, Port::StringBase<char>& scratch) {
        if (!GetCurrentPropertyValue(property, scratch))
            return false;
        text = scratch.str();
        return true;
    }

    // Stays on the current item, or moves on to the first after it, whose property the test
    // accepts; past the end when none does. A walk that can test many items without a call
    // for each says so by overriding.
    virtual void SkipToAccepted(const Port::StringBase<char>& property, IPropertyTest& test,
                                Port::StringBase<char>& scratch) {
        for (; !IsDone(); Next()) {
            std::string_view text;
            if (GetCurrentPropertyText(property, text, scratch) &&
                test.Accepts(text, text.data() != scratch.c_str()))
                return;
        }
    }

protected:
    static const LcI::IPropertyHolder* HolderOf(CitI::IInterface* item) {
        return item ? static_cast<LcI::IPropertyHolder*>(
                          item->GetInterface(LcI::IPropertyHolder::IID))
                    : nullptr;
    }
};

} // namespace EneI
