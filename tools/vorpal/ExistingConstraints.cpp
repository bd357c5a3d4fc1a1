/*
 * Lets a command change a constraint the design already has instead of adding another.
 * ChangeExisting acts only when value= is given and file= is not. For a group's PERIOD it copies
 * the missing keys from the existing absolute global period into the values and still hands the
 * command to the engine. For voltage, temperature and a net's maxdelay or maxskew it finds the
 * constraint and sets its value in place. The engine's modified flag is set only when the value
 * really changes.
 */
#include "ExistingConstraints.h"

#include "Cs/Cs_Constraint.h"
#include "Cs/Cs_Kinds.h"
#include "Cs/Cs_UnitValue.h"

#include <cstdlib>
#include <sstream>

namespace Vorpal {

namespace {

std::string Number(double value) {
    std::ostringstream out;
    // With 15 significant digits, copied numbers keep their precision: 3.1415926 stays whole,
    // where the default of six digits would give 3.14159.
    out.precision(15);
    out << value;
    return out.str();
}

// The unit a key=value pair means, with the default the command line gives when it is absent.
Cs_UnitValue ValueOf(const std::map<std::string, std::string>& values, const char* unitDefault) {
    auto unit = values.find("unit");
    const std::string word = unit == values.end() ? unitDefault : unit->second;
    // value must be present, because at() throws otherwise, and atof reads a non-number as 0.
    return Cs_UnitValue(std::atof(values.at("value").c_str()), Cs_UnitValue::UnitOfWord(word));
}

template <class Kind> Kind* FirstOfKind(VorI::Engine::IEngine& engine) {
    auto all = engine.GetAllConstraints(&Kind::Type(), nullptr, false);
    // Only the first constraint of the kind is used; the result is null when there is none or when
    // the dynamic type differs.
    return all && all->Size() > 0 ? dynamic_cast<Kind*>(all->Get(0)) : nullptr;
}

// The net's own constraint of that kind (not a timespec's path delay).
template <class Kind> Kind* OnNet(VorI::Engine::IEngine& engine, const std::string& net) {
    auto all = engine.GetAllNetConstraints(net.c_str(), &Kind::Type(), nullptr, false);
    // The first net constraint of the kind with an empty name is chosen; named ones are skipped.
    for (int i = 0; all && i < all->Size(); ++i)
        if (auto* found = dynamic_cast<Kind*>(all->Get(i)); found && !*found->GetName())
            return found;
    return nullptr;
}

void KeepPeriodKeys(const Cs_Constraint_Period& period,
                    std::map<std::string, std::string>& values) {
    // emplace never overwrites, so any key the user gave wins over the existing constraint's
    // value.
    auto keep = [&](const char* key, const std::string& value) { values.emplace(key, value); };
    keep("pulse", period.GetPulseStart() == Cs_Constraint_Period::PULSE_LOW ? "LOW" : "HIGH");
    // duty and duty-unit are copied together, so a user's duty= does not inherit the old unit.
    if (!values.count("duty")) {
        keep("duty", Number(period.GetDutyCycle().GetValue()));
        keep("duty-unit", Cs_UnitValue::UnitWord(period.GetDutyCycle().GetUnit()));
    }
    const auto jitter = period.GetInputJitter();
    if (jitter.HasValue() && !values.count("jitter")) {
        keep("jitter", Number(jitter.GetValue().GetValue()));
        keep("jitter-unit", Cs_UnitValue::UnitWord(jitter.GetValue().GetUnit()));
    }
    // Priority is copied only when it differs from the default.
    if (period.GetPriority() != Cs_Constraint_Period::PRIORITY_DEF)
        keep("priority", std::to_string(period.GetPriority()));
}

template <class Kind>
bool SetValue(Kind* constraint, const Cs_UnitValue& value, VorI::Engine::IEngine& engine) {
    // A missing constraint gives false, so the engine runs the command and creates one.
    if (!constraint)
        return false;
    // An equal value is left as is, so a repeated command does not mark the design modified.
    if (!(constraint->GetValue() == value)) {
        constraint->SetValue(value);
        engine.SetModifiedFlag(true);
    }
    return true;
}

} // namespace

bool ChangeExisting(const std::string& command, std::map<std::string, std::string>& values,
                    VorI::Engine::IEngine& engine) {
    // A value given elsewhere than this file, or for another file, goes to the engine.
    if (values.count("file") || !values.count("value"))
        return false;
    if (command == "period" && values.count("group")) {
        // Relative periods get no keys copied. Either way false is returned, so the engine still
        // runs the period command.
        if (const auto* period = engine.GetGlobalPeriod(values.at("group").c_str());
            period && !period->IsRelative())
            KeepPeriodKeys(*period, values);
        return false;
    }
    if (command == "voltage")
        return SetValue(FirstOfKind<Cs_Constraint_Voltage>(engine),
                        Cs_UnitValue(std::atof(values.at("value").c_str()), Cs_UnitValue::VOLT),
                        engine);
    if (command == "temperature")
        return SetValue(FirstOfKind<Cs_Constraint_Temperature>(engine),
                        Cs_UnitValue(std::atof(values.at("value").c_str()), Cs_UnitValue::CELSIUS),
                        engine);
    // Without net= the maxdelay and maxskew commands fall through to false and go to the engine.
    if (command == "maxdelay" && values.count("net"))
        return SetValue(OnNet<Cs_Constraint_MaxDelay>(engine, values.at("net")),
                        ValueOf(values, "ns"), engine);
    if (command == "maxskew" && values.count("net"))
        return SetValue(OnNet<Cs_Constraint_MaxSkew>(engine, values.at("net")),
                        ValueOf(values, "ns"), engine);
    return false;
}

} // namespace Vorpal
