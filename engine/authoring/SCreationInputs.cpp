/*
 * Turns the texts and string lists the creating operations receive into engine values. Numbers are
 * paired with units through SConverter::GetUnit, priorities are read from text, and list
 * references become vectors, a space-joined text or a name container. A clock net becomes a
 * type-name resource spec. ItemsOf is the one reader of a list reference, and ThruTextOf builds on
 * it.
 */
#include "authoring/SCreationInputs.h"
#include "VorC/Engine/SConverter.h"

#include "Lc/CStringContainer.h"

#include <cstdlib>

namespace VorC {
namespace Engine {

Cs_UnitValue SCreationInputs::ValueOf(const StringBase& value, const StringBase& unit) {
    // atof reads a leading number and ignores the rest, so "12ns" gives 12 and "abc" gives 0; an
    // unknown unit word gives NONE.
    return Cs_UnitValue(std::atof(value.c_str()), SConverter::GetUnit(unit));
}

int SCreationInputs::PriorityOf(const StringBase& text) {
    // Only empty text gets PRIORITY_DEF; a non-numeric text such as "abc" gives 0 through atoi.
    return text.Length() > 0 ? std::atoi(text.c_str()) : Cs_Constraint_Period::PRIORITY_DEF;
}

std::vector<SCreationInputs::StringBase> SCreationInputs::ItemsOf(const StringsRef& list) {
    std::vector<StringBase> items;
    // The reference is tested before each read, so an empty reference gives an empty vector.
    for (int i = 0; list && i < list->Size(); ++i)
        items.push_back(list->Get(i));
    return items;
}

SCreationInputs::StringBase SCreationInputs::ThruTextOf(const StringsRef& list) {
    StringBase text;
    const std::vector<StringBase> items = ItemsOf(list);
    // For ["a", "b", "c"] this gives "a b c"; an empty or missing list gives empty text.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += items[i];
    }
    return text;
}

SCreationInputs::NamesRef SCreationInputs::NamesOf(const std::vector<StringBase>& names) {
    NamesRef container = Lc::Eng::CStringContainer::CreateInstance();
    if (!container)
        return {};
    for (const StringBase& name : names)
        container->Add(name);
    // The constraints engine takes the container's own view of the list interface.
    return NamesRef(
        static_cast<LcI::IStringContainer*>(container->GetInterface(LcI::IStringContainer::IID)));
}

Cs_ResSpec_TypeName* SCreationInputs::NewClockResSpec(const StringBase& clockNet) {
    // The returned spec is made with new and handed over as is.
    return new Cs_ResSpec_TypeName("EXPANDED", Cs_ResSpec_TypeName::EXPANDED, clockNet.c_str());
}

} // namespace Engine
} // namespace VorC
