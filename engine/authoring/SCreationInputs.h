// Reads the texts and lists of the model manipulator's creating operations into the values,
// name lists and clock nets the constraints engine takes.
#pragma once
#include "Cs/Cs_Kinds.h"
#include "LcI/IStringContainer.h"
#include "VorI/Engine/IStringArray.h"

#include <vector>

namespace VorC {
namespace Engine {

class SCreationInputs {
public:
    using StringBase = Port::StringBase<char>;
    using StringsRef = CommonI::RefCountPtr<const VorI::Engine::IStringArray>;
    using NamesRef = CommonI::RefCountPtr<LcI::IStringContainer>;

    // A number read as the C library reads it (0 without a leading number) with its unit.
    static Cs_UnitValue ValueOf(const StringBase& value, const StringBase& unit);
    // The default priority for an empty text.
    static int PriorityOf(const StringBase& text);
    // The items of a list in order; none for an empty reference.
    static std::vector<StringBase> ItemsOf(const StringsRef& list);
    // The items joined with one space between neighbours.
    static StringBase ThruTextOf(const StringsRef& list);
    // The container the constraints engine takes; empty when none can be made.
    static NamesRef NamesOf(const std::vector<StringBase>& names);
    // A clock net as the constraint model names it; the caller owns the result.
    static Cs_ResSpec_TypeName* NewClockResSpec(const StringBase& clockNet);
};

} // namespace Engine
} // namespace VorC
