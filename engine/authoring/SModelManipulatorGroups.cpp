// Groups: TNM groups of nets, instances and pins, TIMEGRP groups (plain, typed, mixed, by
// clock edge), and the timing points TPTHRU and TPSYNC.
#include "VorC/Engine/SConverter.h"
#include "authoring/SCreationInputs.h"
#include "authoring/SModelManipulator.h"

namespace VorC {
namespace Engine {

using Inputs = SCreationInputs;

// Shared by every TNM form: the member-function pointer picks which engine adder runs, and the
// member list is flattened by ItemsOf and turned into engine names by NamesOf before the single
// call.
Cs_Constraint_TNM* SModelManipulator::CreateTnm(
    Cs_Constraint_TNM* (Ece::*add)(const StringBase&, const Ece::Names&, const StringBase&),
    const StringBase& name, const StringsRef& members, const StringBase& trailing) {
    return CreateOne([&](Ece& ece) {
        return (ece.*add)(name, Inputs::NamesOf(Inputs::ItemsOf(members)), trailing);
    });
}

// A group without a kind of its own is a group of instances.
Cs_Constraint_TNM* SModelManipulator::CreateGroup(const StringBase& name, const StringsRef& members,
                                                  const StringBase& trailing) {
    return CreateTnm(&Ece::AddInstTnm, name, members, trailing);
}

// The net, instance and pin TNM forms differ only in the adder passed to CreateTnm; each returns
// one TNM through CreateOne.
Cs_Constraint_TNM* SModelManipulator::CreateNetTNM(const StringBase& name,
                                                   const StringsRef& members, const StringBase&,
                                                   const StringBase& trailing) {
    return CreateTnm(&Ece::AddNetTnm, name, members, trailing);
}

Cs_Constraint_TNM* SModelManipulator::CreateInstTNM(const StringBase& name,
                                                    const StringsRef& members, const StringBase&,
                                                    const StringBase& trailing) {
    return CreateTnm(&Ece::AddInstTnm, name, members, trailing);
}

Cs_Constraint_TNM* SModelManipulator::CreatePinTNM(const StringBase& name,
                                                   const StringsRef& members, const StringBase&,
                                                   const StringBase& trailing) {
    return CreateTnm(&Ece::AddPinTnm, name, members, trailing);
}

// An empty kind makes a plain time group. Any other kind text is converted by
// SConverter::GetEceObjectType and makes a typed group over the same names.
Cs_Constraint_TimeGrp* SModelManipulator::CreateTimeGrp(const StringBase& name,
                                                        const StringsRef& members,
                                                        const StringBase& kind, const StringBase&,
                                                        const StringBase& trailing) {
    return CreateOne([&](Ece& ece) {
        // The names are built once, before the branch, so both adders see identical member lists.
        const Ece::Names names = Inputs::NamesOf(Inputs::ItemsOf(members));
        if (kind.Length() == 0)
            return ece.AddTimeGroup(name, names, trailing);
        return ece.AddTypedTimeGroup(name, SConverter::GetEceObjectType(kind), names, trailing);
    });
}

// The kinds are read at the members' positions; the kind list's own length is not consulted.
Cs_Constraint_TimeGrp* SModelManipulator::CreateMixedTimeGrp(const StringBase& name,
                                                             const StringsRef& members,
                                                             const StringsRef& kinds,
                                                             const StringBase&,
                                                             const StringBase& trailing) {
    return CreateOne([&](Ece& ece) {
        // The members are read into a vector first because its size fixes how many type codes are
        // built.
        const std::vector<StringBase> names = Inputs::ItemsOf(members);
        std::vector<EceI::ResSpecDesignObjectType> codes;
        // One type code per member, paired by index: member i gets the code for entry i of kinds.
        // With no kind list, every member gets the code for an empty string.
        for (std::size_t i = 0; i < names.size(); ++i)
            codes.push_back(SConverter::GetEceObjectType(kinds ? kinds->Get(static_cast<int>(i))
                                                               : StringBase()));
        // Codes and names reach the engine as two parallel lists in member order; the codes vector
        // is moved since it is not used again.
        return ece.AddMixedTimeGroup(name, std::move(codes), Inputs::NamesOf(names), trailing);
    });
}

// Only the exact word "RISING" selects the rising edge; letter case counts here.
Cs_Constraint_TimeGrp* SModelManipulator::CreateGroup_ClockEdge(const StringBase& name,
                                                                const StringBase& sourceGroup,
                                                                const StringBase& edge,
                                                                const StringBase&,
                                                                const StringBase& trailing) {
    return CreateOne([&](Ece& ece) {
        // Any edge text other than RISING, such as FALLING, Rising or an empty string, gives edge
        // code 1; RISING alone gives 0.
        const int edgeCode = edge.Compare("RISING", Port::CT_EXACT) == 0 ? 0 : 1;
        // The clock-edge group takes its members from sourceGroup and is named by name.
        return ece.AddClockEdgeGroup(name, edgeCode, sourceGroup, trailing);
    });
}

// Makes one timing point per item, all sharing the same name and trailing text, through whichever
// engine adder is passed in.
SModelManipulator::ConstraintsRef SModelManipulator::CreateTimingPoints(
    Cs_Constraint* (Ece::*add)(const StringBase&, const StringBase&, const StringBase&),
    const StringBase& name, const StringsRef& items, const StringsRef& moreItems,
    const StringBase& trailing) {
    // Passes ModifiedWhen::AnyCreated to CreateMany, as CreateAreaGroup and CreateTIg do.
    return CreateMany(ModifiedWhen::AnyCreated, [&](Ece& ece, const auto& keep) {
        // The first list is walked fully before the second, so results keep that order. For
        // example, items {a, b} and moreItems {c} make three calls: a, b, then c.
        for (const StringsRef* list : {&items, &moreItems})
            for (const StringBase& item : Inputs::ItemsOf(*list))
                keep((ece.*add)(name, item, trailing));
    });
}

SModelManipulator::ConstraintsRef SModelManipulator::CreateTPTHRU(const StringBase& name,
                                                                  const StringsRef& first,
                                                                  const StringsRef& second,
                                                                  const StringBase&,
                                                                  const StringBase& trailing) {
    // Both THRU lists feed AddTpThru under one name; neither list is treated differently from the
    // other.
    return CreateTimingPoints(&Ece::AddTpThru, name, first, second, trailing);
}

SModelManipulator::ConstraintsRef SModelManipulator::CreateTPSYNC(const StringBase& name,
                                                                  const StringsRef& items,
                                                                  const StringBase&,
                                                                  const StringBase& trailing) {
    // TPSYNC has a single list, so a default-constructed StringsRef is passed as the second list.
    return CreateTimingPoints(&Ece::AddTpSync, name, items, StringsRef(), trailing);
}

} // namespace Engine
} // namespace VorC
