// Block attributes (IOB, ASYNC_REG, AREA_GROUP, INIT and block-memory INIT) and the design's
// operating conditions (TEMPERATURE, VOLTAGE).
#include "authoring/SCreationInputs.h"
#include "authoring/SModelManipulator.h"

#include <cstdlib>

namespace VorC {
namespace Engine {

using Inputs = SCreationInputs;

namespace {

// Codes the constraints engine takes for the attribute kinds and the INIT memories.
constexpr int kIobCode = 0;
// kAsyncRegCode and kAreaGroupCode both hold 1 but feed different engine calls, AddAsyncReg and
// AddAreaGroup, so either can be changed without touching the other.
constexpr int kAsyncRegCode = 1;
constexpr int kAreaGroupCode = 1;
// kRegMemInit is what both INIT forms send, and what CreateBRAMInit sends for REG_MEM; kParityInit
// is CreateBRAMInit's choice for every other memory kind.
constexpr int kRegMemInit = 0;
constexpr int kParityInit = 1;

} // namespace

// Makes one IOB constraint per entry of names, each with kIobCode and the same trailing text. Each
// engine result is handed to keep one at a time, so an empty list makes no engine call.
SModelManipulator::ConstraintsRef SModelManipulator::CreateIOB(bool, const StringsRef& names,
                                                               const StringBase&,
                                                               const StringBase& trailing) {
    // Passes ModifiedWhen::Always, where CreateAreaGroup passes ModifiedWhen::AnyCreated; how each
    // choice sets the modified flag is decided inside CreateMany.
    return CreateMany(ModifiedWhen::Always, [&](Ece& ece, const auto& keep) {
        for (const StringBase& name : Inputs::ItemsOf(names))
            keep(ece.AddIob(name, kIobCode, trailing));
    });
}

SModelManipulator::ConstraintsRef
SModelManipulator::CreateAsyncRegister(bool, const StringsRef& names, const StringBase&,
                                       const StringBase& trailing) {
    // Same shape as CreateIOB: one AddAsyncReg call per name, in list order, each with
    // kAsyncRegCode.
    return CreateMany(ModifiedWhen::Always, [&](Ece& ece, const auto& keep) {
        for (const StringBase& name : Inputs::ItemsOf(names))
            keep(ece.AddAsyncReg(name, kAsyncRegCode, trailing));
    });
}

SModelManipulator::ConstraintsRef SModelManipulator::CreateAreaGroup(const StringBase& group,
                                                                     const StringsRef& names,
                                                                     const StringBase&,
                                                                     const StringBase& trailing) {
    // Every name goes into the same group. For example, group G with names {a, b} makes two
    // AddAreaGroup calls, (G, a) and then (G, b).
    return CreateMany(ModifiedWhen::AnyCreated, [&](Ece& ece, const auto& keep) {
        for (const StringBase& name : Inputs::ItemsOf(names))
            keep(ece.AddAreaGroup(group, name, kAreaGroupCode, trailing));
    });
}

SModelManipulator::ConstraintsRef SModelManipulator::CreateInit(const StringBase& value,
                                                                const StringsRef& instances,
                                                                const StringBase&,
                                                                const StringBase& trailing) {
    // Each instance gets the same value and an empty range, so this list form differs from the
    // single form below only in calling AddInit once per instance.
    return CreateMany(ModifiedWhen::Always, [&](Ece& ece, const auto& keep) {
        for (const StringBase& instance : Inputs::ItemsOf(instances))
            keep(ece.AddInit(value, kRegMemInit, StringBase(), instance, trailing));
    });
}

Cs_Constraint_Unsupported* SModelManipulator::CreateInit(const StringBase& value,
                                                         const StringBase& instance,
                                                         const StringBase&,
                                                         const StringBase& trailing) {
    // The single-instance form goes through CreateOne and returns the engine's result for that one
    // instance, null included.
    return CreateOne([&](Ece& ece) {
        return ece.AddInit(value, kRegMemInit, StringBase(), instance, trailing);
    });
}

// This form marks the design modified even when the constraints engine refuses.
Cs_Constraint_Unsupported*
SModelManipulator::CreateBRAMInit(const StringBase& rangeStart, const StringBase& rangeEnd,
                                  const StringBase& value, const StringBase& instance,
                                  const StringBase& memoryKind, const StringBase&,
                                  const StringBase& trailing) {
    // Without a constraints engine nothing is added and the design stays unmodified; past this
    // check MarkModified always runs.
    auto ece = GetConstraintsEngine();
    if (!ece)
        return nullptr;
    // The range is the start alone, or start..end when an end is given. For example, start 0 and
    // end 3F give 0..3F, while an empty end leaves just 0.
    StringBase range = rangeStart;
    if (rangeEnd.Length() > 0)
        range += StringBase("..") + rangeEnd;
    // The memory kind is matched ignoring case, so reg_mem also picks kRegMemInit; any other text,
    // empty included, picks kParityInit.
    const int kind =
        memoryKind.Compare("REG_MEM", Port::CT_NOCASE) == 0 ? kRegMemInit : kParityInit;
    Cs_Constraint_Unsupported* created = ece->AddInit(value, kind, range, instance, trailing);
    MarkModified();
    return created;
}

// The old condition goes only once its successor exists, so a refusal leaves the design
// with the condition it had and unmodified.
template <class Condition, class Make> Condition* SModelManipulator::ReplaceCondition(Make make) {
    auto ece = GetConstraintsEngine();
    if (!ece)
        return nullptr;
    // Existing conditions are collected before make runs, so the condition just added can never be
    // the one removed below.
    const Cs_ConstraintCollection existing =
        ece->CollectConstraintsOfType(Condition::Type(), false, nullptr);
    Condition* created = make(*ece);
    if (!created)
        return nullptr;
    // Only the front item is removed; if the collection holds more than one condition of this
    // type, the rest stay beside the new one.
    if (existing.size() > 0 && existing.Items().front())
        ece->RemoveConstraint(existing.Items().front());
    MarkModified();
    return created;
}

Cs_Constraint_Temperature* SModelManipulator::CreateTemperature(const StringBase& value,
                                                                const StringBase&,
                                                                const StringBase& trailing) {
    return ReplaceCondition<Cs_Constraint_Temperature>([&](Ece& ece) {
        // std::atof gives 0.0 for text that does not start with a number, so such input sets 0
        // degrees Celsius; the text 25.5 becomes 25.5 Celsius.
        return ece.AddTemperature(Cs_UnitValue(std::atof(value.c_str()), Cs_UnitValue::CELSIUS),
                                  trailing);
    });
}

Cs_Constraint_Voltage* SModelManipulator::CreateVoltage(const StringBase& value, const StringBase&,
                                                        const StringBase& trailing) {
    // The voltage goes to the engine as a bare double with no unit attached, parsed by std::atof
    // like the temperature.
    return ReplaceCondition<Cs_Constraint_Voltage>(
        [&](Ece& ece) { return ece.AddVoltage(std::atof(value.c_str()), trailing); });
}

} // namespace Engine
} // namespace VorC
