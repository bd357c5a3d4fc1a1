// Small recording stand-ins for the netlist and constraints engines, for engine tests.
// Neither is counted: they live in the test, and log the references the engine drops.
#pragma once
#include "CommonI/TRefCountHelper.h"
#include "Cs/Cs_ConstraintSourceInfo.h"
#include "EceI/IExpandedConstraintsEngine.h"
#include "EneI/IExpandedNetlistEngine.h"
#include "Lc/PropertyFactory.h"
#include "authoring/RecordingConstraintsEngine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VorT {

using Text = Port::StringBase<char>;

// The recording engine as the engine's queries meet it: it refuses every creating
// operation and records each query with its arguments.
class FakeConstraintsEngine : public RecordingConstraintsEngine {
public:
    // log may be null and goes straight to the base; the base's refusing list is set to one empty
    // entry, and query recording is turned on.
    explicit FakeConstraintsEngine(std::vector<std::string>* log = nullptr)
        : RecordingConstraintsEngine(log) {
        refusing = {""};
        recordsQueries = true;
    }
};

// A named object with properties; not counted.
class FakeHolder : public LcI::IPropertyHolder, public EneI::IDesignBlock {
public:
    // Takes the name and the properties by value and moves them in; properties are looked up by
    // exact key.
    FakeHolder(std::string name, std::map<std::string, std::string> properties)
        : name_(std::move(name)), properties_(std::move(properties)) {}
    // Both IPropertyHolder and the base interface get the property-holder view of this,
    // IDesignBlock gets the other base, and any other id gives null.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == LcI::IPropertyHolder::IID || iid == CitI::IInterface::IID)
            return static_cast<LcI::IPropertyHolder*>(this);
        if (iid == EneI::IDesignBlock::IID)
            return static_cast<EneI::IDesignBlock*>(this);
        return nullptr;
    }
    Text GetName() const override { return Text(name_); }
    Text GetTypeName() const override { return "FAKE"; }
    // Gives a pointer into the map, valid while this holder lives and its map is unchanged, or
    // null when there is no such property.
    const std::string* Find(const std::string& name) const {
        const auto found = properties_.find(name);
        return found == properties_.end() ? nullptr : &found->second;
    }
    int GetPropertyCount() const override { return static_cast<int>(properties_.size()); }
    // Whatever the count says, no property is reachable by index; only lookup by name gives one.
    CommonI::RefCountPtr<LcI::IProperty> GetPropertyAt(int) const override { return {}; }
    // Each call builds a new named string property from the stored text, and Adopt takes over the
    // reference it was created with.
    CommonI::RefCountPtr<LcI::IProperty> GetProperty(const Text& name) const override {
        const auto found = properties_.find(name.str());
        if (found == properties_.end())
            return {};
        return CommonI::RefCountPtr<LcI::IProperty>::Adopt(
            Lc::Eng::PropertyFactory::CreateNamedStringProperty(name, Text(found->second), true));
    }
    Text GetKindName() const override { return "LOGIC"; }
    Text GetCellType() const override { return "FAKE"; }
    bool IsHierarchical() const override { return false; }
    Ndm_BlockDerived* GetDesignBlock() override { return nullptr; }

private:
    std::string name_;
    std::map<std::string, std::string> properties_;
};

// Walks a list of holders; counted, so the engine's release is exercised.
template <class Interface> class FakeWalkT : public Interface {
public:
    // count_ is given this, so reference counting on the walk goes through that helper.
    explicit FakeWalkT(std::vector<FakeHolder*> items) : items_(std::move(items)), count_(this) {}
    virtual ~FakeWalkT() = default;
    // A reference-count query is answered by the helper member, not by the walk itself.
    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == Interface::IID || iid == CitI::IInterface::IID)
            return this;
        return iid == CommonI::IRefCount::IID ? &count_ : nullptr;
    }
    // First goes back to 0, Next only moves ahead, and IsDone holds once at_ reaches the size;
    // with three items, First and three Nexts leave the walk done.
    CitI::Status First() override {
        at_ = 0;
        return 1;
    }
    CitI::Status Next() override {
        ++at_;
        return 1;
    }
    bool IsDone() const override { return at_ >= items_.size(); }

protected:
    // Once the walk is done this gives null, so GetCurrent past the end gives an empty pointer.
    FakeHolder* Current() const { return IsDone() ? nullptr : items_[at_]; }
    // These pointers do not own anything; the holders belong to the engine's vectors and must
    // outlive the walk.
    std::vector<FakeHolder*> items_;

private:
    std::size_t at_ = 0;
    CommonI::TRefCountHelper<FakeWalkT> count_;
};

// Lends property text from its holders when lends is true, as a walk over its own text does.
class FakeWalk : public FakeWalkT<EneI::IDesignObjectIterator> {
public:
    FakeWalk(std::vector<FakeHolder*> items, bool lends)
        : FakeWalkT(std::move(items)), lends_(lends) {}
    CommonI::RefCountPtr<CitI::IInterface> GetCurrent() override {
        return CommonI::RefCountPtr<CitI::IInterface>(
            static_cast<LcI::IPropertyHolder*>(Current()));
    }
    int GetCount() const override { return static_cast<int>(items_.size()); }
    // When lends_ is false this defers to the interface's own implementation. When true, text
    // points at the holder's stored string and scratch is left alone; with no current holder or no
    // such property it returns false and leaves text as it was.
    bool GetCurrentPropertyText(const Text& property, std::string_view& text,
                                Text& scratch) override {
        if (!lends_)
            return FakeWalkT::GetCurrentPropertyText(property, text, scratch);
        const std::string* found = Current() ? Current()->Find(property.str()) : nullptr;
        if (found)
            text = *found;
        return found != nullptr;
    }

private:
    bool lends_;
};

// Walks the same way, but hands out the current holder as a raw pointer.
class FakeSearchWalk : public FakeWalkT<LcI::IPropertyHolderIterator> {
public:
    using FakeWalkT::FakeWalkT;
    LcI::IPropertyHolder* GetCurrent() override { return Current(); }
};

// Copies the pointers out; ownership stays with the unique_ptr vector.
inline std::vector<FakeHolder*> Raw(const std::vector<std::unique_ptr<FakeHolder>>& holders) {
    std::vector<FakeHolder*> raw;
    for (const auto& h : holders)
        raw.push_back(h.get());
    return raw;
}

class FakeNetlistEngine : public EneI::IExpandedNetlistEngine {
public:
    // count_ logs under "ene" into the given log, which may be null.
    explicit FakeNetlistEngine(std::vector<std::string>* log = nullptr) : count_("ene", log) {}

    // Tests fill these lists through AddNet and AddBlock; the engine owns every holder in them.
    std::vector<std::unique_ptr<FakeHolder>> nets;
    std::vector<std::unique_ptr<FakeHolder>> blocks;
    // Each query appends one line here, for example "GetNetIterator a|b" for the texts "a" and
    // "b".
    std::vector<std::string> calls;
    PM_PIC* personality = nullptr;
    // Read each time an iterator is made, so it sets the lending mode of every later walk.
    bool walksLendText = false;

    void AddNet(std::string name, std::map<std::string, std::string> properties = {}) {
        nets.push_back(std::make_unique<FakeHolder>(std::move(name), std::move(properties)));
    }
    void AddBlock(std::string name, std::map<std::string, std::string> properties = {}) {
        blocks.push_back(std::make_unique<FakeHolder>(std::move(name), std::move(properties)));
    }

    CitI::IInterface* GetInterface(const Port::Quid& iid) override {
        if (iid == EneI::IExpandedNetlistEngine::IID || iid == CitI::IInterface::IID)
            return this;
        return iid == CommonI::IRefCount::IID ? &count_ : nullptr;
    }
    Text GetNetlistFile() const override { return {}; }
    Text GetProjectFile() const override { return {}; }
    Text GetTopName() const override { return "top"; }
    bool IsEmptyDesign() const override { return false; }
    CommonI::RefCountPtr<LcI::IPropertyHolderIterator>
    SearchBlocks(int kind, const Text& text, const CommonI::RefCountPtr<LcI::IProperty>& value,
                 int flags) override {
        // Records kind, text, the value's string or "(none)", and flags: kind 3, text "x", no
        // value and flags 0 give "SearchBlocks 3 x (none) 0".
        calls.push_back("SearchBlocks " + std::to_string(kind) + " " + text.str() + " " +
                        (value ? value->GetValueString().str() : "(none)") + " " +
                        std::to_string(flags));
        // With no blocks the result is empty; otherwise it walks every block, whatever the search
        // asks for.
        if (blocks.empty())
            return {};
        return CommonI::RefCountPtr<LcI::IPropertyHolderIterator>::Adopt(
            new FakeSearchWalk(Raw(blocks)));
    }
    int GetNetCount() const override { return static_cast<int>(nets.size()); }
    CitI::Status UnloadDesign() override { return 1; }
    int GetBlockCount() const override { return static_cast<int>(blocks.size()); }
    CommonI::RefCountPtr<LcI::IPropertyHolder> FindDesignNet(const Text&) override { return {}; }
    PM_PIC* GetDevicePersonality() override { return personality; }
    Text GetPartName() const override { return {}; }
    int GetConstraintsFileCount() const override { return 0; }
    Text GetConstraintsFile(int) const override { return {}; }
    bool IsDesignLoaded() const override { return true; }
    CommonI::RefCountPtr<EneI::IDesignObjectIterator> GetBlockIterator(const Text& s1,
                                                                       const Text& s2) override {
        calls.push_back("GetBlockIterator " + s1.str() + "|" + s2.str());
        return Walk(blocks);
    }
    CommonI::RefCountPtr<EneI::IDesignBlock> FindDesignBlock(const Text&) override { return {}; }
    CommonI::RefCountPtr<EneI::IDesignObjectIterator> GetNetIterator(const Text& s1,
                                                                     const Text& s2) override {
        calls.push_back("GetNetIterator " + s1.str() + "|" + s2.str());
        return Walk(nets);
    }

private:
    // Makes a new walk on each call, with Adopt taking its first reference, in the lending mode
    // walksLendText has at that moment.
    CommonI::RefCountPtr<EneI::IDesignObjectIterator>
    Walk(const std::vector<std::unique_ptr<FakeHolder>>& holders) const {
        return CommonI::RefCountPtr<EneI::IDesignObjectIterator>::Adopt(
            new FakeWalk(Raw(holders), walksLendText));
    }
    LoggedCount count_;
};

} // namespace VorT
