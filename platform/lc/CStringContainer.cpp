// The name list the constraints engine's creating operations take.
#include "Lc/CStringContainer.h"
#include "CommonI/TRefCountHelper.h"

#include <vector>

namespace {

// NameList keeps its texts in insertion order. Reference counting lives in count_, which is built
// with this, and GetInterface hands count_ out for the counting and base interfaces.
class NameList : public LcI::IStringContainer {
public:
    NameList() : count_(this) {}

    // Only the container interface yields this. The reference-count and base interface ids yield
    // count_, a different address, and any other id yields null.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == LcI::IStringContainer::IID)
            return this;
        if (iid == CommonI::IRefCount::IID || iid == CitI::IInterface::IID)
            return &count_;
        return nullptr;
    }
    // Duplicates and empty texts are kept as given, and the status is 1 on every call.
    CitI::Status Add(const Port::StringBase<char>& text) override {
        texts_.push_back(text);
        return 1;
    }
    int GetCount() const override { return static_cast<int>(texts_.size()); }
    // A negative or too-large index gives an empty text rather than failing, so a caller cannot
    // tell it apart from a stored empty text.
    Port::StringBase<char> Get(int index) const override {
        if (index < 0 || index >= GetCount())
            return {};
        return texts_[static_cast<size_t>(index)];
    }
    CitI::Status Clear() override {
        texts_.clear();
        return 1;
    }

private:
    std::vector<Port::StringBase<char>> texts_;
    CommonI::TRefCountHelper<NameList> count_;
};

} // namespace

namespace Lc {
namespace Eng {

// Each call builds a new, empty list; nothing is shared between calls.
CommonI::RefCountPtr<LcI::IStringContainer> CStringContainer::CreateInstance() {
    return CommonI::RefCountPtr<LcI::IStringContainer>::Adopt(new NameList);
}

} // namespace Eng
} // namespace Lc
