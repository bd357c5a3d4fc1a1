// Free-standing text properties: a search value, or a value a caller builds up.
#include "Lc/PropertyFactory.h"
#include "CommonI/TRefCountHelper.h"

namespace {

// StringProperty pairs a name with a text value. The name and the persistence flag are fixed at
// construction, and only the value can change afterwards.
class StringProperty : public LcI::IProperty {
public:
    StringProperty(const Port::StringBase<char>& name, const Port::StringBase<char>& value,
                   bool persistent)
        : name_(name), value_(value), persistent_(persistent), count_(this) {}

    // As in the name list, the property interface yields this, while the counting and base
    // interfaces yield the separate helper count_.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == LcI::IProperty::IID)
            return this;
        if (iid == CommonI::IRefCount::IID || iid == CitI::IInterface::IID)
            return &count_;
        return nullptr;
    }
    Port::StringBase<char> GetName() const override { return name_; }
    // The kind is 0 for every property made here, whatever text the value holds.
    int GetValueKind() const override { return 0; }
    bool IsPersistent() const override { return persistent_; }
    Port::StringBase<char> GetValueString() const override { return value_; }
    // The new value is stored with no check, the name is left as it was, and the status is always
    // 1.
    CitI::Status SetValueString(const Port::StringBase<char>& value) override {
        value_ = value;
        return 1;
    }

private:
    Port::StringBase<char> name_;
    Port::StringBase<char> value_;
    bool persistent_;
    CommonI::TRefCountHelper<StringProperty> count_;
};

} // namespace

namespace Lc {
namespace Eng {

// The name is an empty text. The caller gets a raw pointer to a new object, not a RefCountPtr as
// CStringContainer::CreateInstance returns.
LcI::IProperty* PropertyFactory::CreateStringProperty(const Port::StringBase<char>& value,
                                                      bool persistent) {
    return new StringProperty(Port::StringBase<char>(), value, persistent);
}

// The same as CreateStringProperty except that the caller chooses the name.
LcI::IProperty* PropertyFactory::CreateNamedStringProperty(const Port::StringBase<char>& name,
                                                           const Port::StringBase<char>& value,
                                                           bool persistent) {
    return new StringProperty(name, value, persistent);
}

} // namespace Eng
} // namespace Lc
