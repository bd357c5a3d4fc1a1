/*
 * Maps unit values to their written words and back through one table, and formats a value with its
 * unit. Both lookups walk kUnits in order. UnitOfWord ignores ASCII case, so "mhz" reads as MHZ.
 */
#include "Cs/Cs_UnitValue.h"
#include "Cs_Text.h"

namespace {
struct UnitName {
    Cs_UnitValue::UNITTYPE unit;
    const char* word;
};
constexpr UnitName kUnits[] = {
    {Cs_UnitValue::PS, "ps"},        {Cs_UnitValue::NS, "ns"},     {Cs_UnitValue::US, "us"},
    {Cs_UnitValue::MS, "ms"},        {Cs_UnitValue::GHZ, "GHz"},   {Cs_UnitValue::MHZ, "MHz"},
    {Cs_UnitValue::KHZ, "KHz"},      {Cs_UnitValue::PERCENT, "%"}, {Cs_UnitValue::CELSIUS, "C"},
    {Cs_UnitValue::FAHRENHEIT, "F"}, {Cs_UnitValue::KELVIN, "K"},  {Cs_UnitValue::VOLT, "V"},
};

} // namespace

const char* Cs_UnitValue::UnitWord(UNITTYPE unit) {
    for (const auto& u : kUnits)
        if (u.unit == unit)
            return u.word;
    // A unit missing from the table, such as NONE, has no word.
    return "";
}

Cs_UnitValue::UNITTYPE Cs_UnitValue::UnitOfWord(std::string_view word) {
    for (const auto& u : kUnits)
        if (CsText::SameIgnoringCase(word, u.word))
            return u.unit;
    // A word matching no table entry reads as NONE.
    return NONE;
}

// A percent sign follows the number with no blank ("50%"), a unit without a word is left off, and
// every other unit comes after one blank ("2.5 ns").
std::string Cs_UnitValue::Format() const {
    const std::string number = CsText::Number(value_);
    if (unit_ == PERCENT)
        return number + "%";
    if (unit_ == NONE)
        return number;
    return number + " " + UnitWord(unit_);
}
