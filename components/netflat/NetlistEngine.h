// The netlist engine of one design: its expanded netlist, its device personality and its
// constraints engine. Counted with an embedded helper; its holders, walks and constraints
// engine share or hold its count, so it lives while any of them is referenced.
#pragma once
#include "CommonI/TRefCountHelper.h"
#include "ConstraintsEngine.h"
#include "DesignNames.h"
#include "DesignObjects.h"
#include "EneI/IExpandedNetlistEngine.h"
#include "NetlistNames.h"
#include "PM/PM_PIC.h"
#include "Port/Memory.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace NetFlat {

class NetlistEngine : public EneI::IExpandedNetlistEngine, public DesignHost {
public:
    struct Inputs {
        std::string netlist;                  // "" for a design without a netlist
        std::vector<std::string> constraints; // in order
        std::string project;
        std::string part; // "" to take CONFIG PART from the constraints
    };
    // A loaded engine, or empty after one message naming the file and the problem.
    static CommonI::RefCountPtr<CitI::IInterface> Open(const Inputs& inputs);

    ~NetlistEngine() override;

    CitI::IInterface* GetInterface(const Port::Quid& iid) override;
    Port::StringBase<char> GetNetlistFile() const override;
    Port::StringBase<char> GetProjectFile() const override;
    Port::StringBase<char> GetTopName() const override;
    bool IsEmptyDesign() const override;
    CommonI::RefCountPtr<LcI::IPropertyHolderIterator>
    SearchBlocks(int kind, const Port::StringBase<char>& text,
                 const CommonI::RefCountPtr<LcI::IProperty>& value, int flags) override;
    int GetNetCount() const override;
    CitI::Status UnloadDesign() override;
    int GetBlockCount() const override;
    CommonI::RefCountPtr<LcI::IPropertyHolder>
    FindDesignNet(const Port::StringBase<char>& name) override;
    PM_PIC* GetDevicePersonality() override { return personality_.get(); }
    Port::StringBase<char> GetPartName() const override;
    int GetConstraintsFileCount() const override;
    Port::StringBase<char> GetConstraintsFile(int index) const override;
    bool IsDesignLoaded() const override { return design_ != nullptr; }
    CommonI::RefCountPtr<EneI::IDesignObjectIterator>
    GetBlockIterator(const Port::StringBase<char>& selector1,
                     const Port::StringBase<char>& selector2) override;
    CommonI::RefCountPtr<EneI::IDesignBlock>
    FindDesignBlock(const Port::StringBase<char>& name) override;
    CommonI::RefCountPtr<EneI::IDesignObjectIterator>
    GetNetIterator(const Port::StringBase<char>& selector1,
                   const Port::StringBase<char>& selector2) override;

    // DesignHost
    const Design* GetDesign() const override { return design_.get(); }
    CitI::IInterface* GetOwner() override { return &count_; }
    BlockHolder* GetBlockHolder(uint32_t index) override;
    NetHolder* GetNetHolder(uint32_t index) override;
    Ndm_BlockDerived* const* GetDerivedTable() override;
    Ndm_Block* GetBlockHandle(uint32_t index) override;
    Ndm_BlockDerived* Specialize(Ndm_Block* block) override;

private:
    NetlistEngine();
    bool Load(const Inputs& inputs);
    bool CheckName(const std::string& keyword, const std::string& name) const;
    std::string SuggestName(const std::string& keyword, const std::string& name) const;
    bool SomeBlockMatches(const std::string& pattern) const;
    bool SubtreeMatches(uint32_t scope, const std::string& pattern) const;
    void TakeNetlistConstraints();

    // Declared first, so destroyed last: once the design and its constraints are freed, the
    // heap they held, most of it below the top of the heap, goes back to the system.
    struct ReturnFreeMemoryLast {
        ~ReturnFreeMemoryLast() { Port::ReturnFreeMemory(); }
    } returnFreeMemory_;
    std::unique_ptr<Design> design_;
    std::unique_ptr<DesignNames> names_; // of design_
    std::string netlistFile_;
    std::string projectFile_;
    std::unique_ptr<PM_PIC> personality_;
    std::unique_ptr<NetlistNames> checkedNames_; // what the constraints check asks of the netlist
    ConstraintsEngine constraints_;
    std::deque<BlockHolder> blockHolders_; // never moved: handed out by pointer
    std::deque<NetHolder> netHolders_;
    std::vector<BlockHolder*> blockTable_; // by block index, null until made
    std::vector<Ndm_BlockDerived*> derivedTable_;
    std::vector<NetHolder*> netTable_;
    std::vector<Ndm_Block> handles_;
    CommonI::TRefCountHelper<NetlistEngine> count_;
};

} // namespace NetFlat
