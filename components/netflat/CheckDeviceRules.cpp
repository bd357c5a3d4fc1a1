// The device: a CONFIG PART the device data does not know, with the nearest parts (V501), and
// a TEMPERATURE or VOLTAGE outside the part's operating ranges (V502).
#include "CheckRun.h"

#include "Cs/Cs_Kinds.h"
#include "Dly/Dly_SpeedController.h"
#include "PM/PM_PIC.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace NetFlat {

namespace {

// Ranks the known parts by edit distance, bounded by 3, from the lower-cased name. Only the parts
// at the smallest distance are kept, up to three, in name order because the pairs sort on distance
// and then name. For distances {1 a, 1 b, 2 c}, the result is a and b.
std::vector<std::string> NearestParts(const std::string& part) {
    const std::string wanted = Lower(part);
    std::vector<std::pair<int, std::string>> ranked;
    for (const std::string& known : PM_PIC::KnownParts()) {
        const int d = NameSuggester::Distance(wanted, known, 3);
        if (d <= 3)
            ranked.emplace_back(d, known);
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> nearest;
    for (const auto& entry : ranked)
        if (nearest.size() < 3 && entry.first == ranked.front().first)
            nearest.push_back(entry.second);
    return nearest;
}

std::string Number(double value) {
    char text[32];
    // %g drops trailing zeros, so 85.0 prints as "85" and 1.20 as "1.2".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A value with no unit is taken as Celsius. For example, 212 F gives (212 - 32) * 5 / 9 = 100. Any
// other unit returns false, and that constraint is then not range-checked.
bool Celsius(const Cs_UnitValue& value, double& degrees) {
    switch (value.GetUnit()) {
    case Cs_UnitValue::CELSIUS:
    case Cs_UnitValue::NONE:
        degrees = value.GetValue();
        return true;
    case Cs_UnitValue::FAHRENHEIT:
        degrees = (value.GetValue() - 32.0) * 5.0 / 9.0;
        return true;
    case Cs_UnitValue::KELVIN:
        degrees = value.GetValue() - 273.15;
        return true;
    default:
        return false;
    }
}

void CheckRange(CheckRun& run, const Cs_Constraint* c, const char* keyword, double value,
                double low, double high, const std::string& unit, const std::string& device) {
    // Ranges are given to the hundredth; a value written at the limit is inside.
    constexpr double kSlack = 1e-9;
    // Example: with a range of 0 to 85, a value of 85.0000000001 still passes, while 85.01 is
    // reported.
    if (value >= low - kSlack && value <= high + kSlack)
        return;
    run.Report(c, keyword, EceI::Severity::Error, "V502",
               std::string(keyword) + " " + Number(value) + " " + unit +
                   " is outside the operating range of " + device + " (" + Number(low) + " to " +
                   Number(high) + " " + unit + ")");
}

} // namespace

void CheckDevice(CheckRun& run) {
    // The part passed in wins. Otherwise the first CONFIG PART found in the files fills it, even
    // one that turns out to be unknown.
    std::string part = run.inputs.part;
    for (const Cs_Constraint* c : run.FromFiles()) {
        const auto* u = As<Cs_Constraint_Unsupported>(c);
        if (!u || c->FormatObject() != "CONFIG" || !SameKeyword(u->GetKey(), "PART"))
            continue;
        const std::string written = Unquoted(u->GetValueText());
        if (part.empty())
            part = written;
        // An empty or known part is not reported. An unknown one is reported once for each
        // statement that names it.
        if (written.empty() || PM_PIC::IsKnownPart(written))
            continue;
        run.Report(c, written, EceI::Severity::Error, "V501",
                   "unknown part \"" + written + "\"" +
                       CheckRun::DidYouMean(NearestParts(written)));
    }
    const bool known = PM_PIC::IsKnownPart(part);
    // An unknown or empty part builds the ranges from a null personality and names the device "any
    // device". fill_defaults runs only for a known part.
    PM_PIC personality(known ? part : std::string());
    if (known)
        personality.fill_defaults();
    const Dly_SpeedController ranges(known ? &personality : nullptr);
    const std::string device = known ? "part " + Lower(part) : "any device";
    for (const Cs_Constraint* c : run.FromFiles()) {
        if (const auto* t = As<Cs_Constraint_Temperature>(c)) {
            double degrees = 0, low = 0, high = 0;
            ranges.GetTemperatureRange(&low, &high);
            // A temperature in a unit Celsius cannot convert is skipped silently.
            if (Celsius(t->GetValue(), degrees))
                CheckRange(run, c, "TEMPERATURE", degrees, low, high, "C", device);
        } else if (const auto* v = As<Cs_Constraint_Voltage>(c)) {
            double low = 0, high = 0;
            ranges.GetVoltageRange(&low, &high);
            // The voltage value is used as written, with no unit conversion.
            CheckRange(run, c, "VOLTAGE", v->GetValue().GetValue(), low, high, "V", device);
        }
    }
}

} // namespace NetFlat
