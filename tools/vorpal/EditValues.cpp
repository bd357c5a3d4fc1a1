/*
 * Checks the key=value texts of an authoring command and reports only the first bad one, in the
 * form KEY=VALUE: what is wrong. CheckEditValues picks the checks by command. Voltage and
 * temperature get only a range check against what the engine reports for the device. Every other
 * command runs one fixed chain of number, sign, unit and word checks that stops at the first
 * failure. A Checker holds the value map and the caller's error string, and each of its checks
 * passes when the key is absent, so only keys the command actually gave are judged.
 */
#include "EditValues.h"
#include "Words.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <strings.h>

namespace Vorpal {

namespace {

bool ReadNumber(const std::string& text, double& number) {
    // The empty case must be caught here: strtod on "" leaves end at the start, which equals
    // c_str() + size(), so without this check "" would read as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    // Trailing text such as "10ns" stops end short of the string's end and fails; "inf" and "nan"
    // parse but are rejected by isfinite.
    number = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(number);
}

bool OneOf(const std::string& text, const std::set<std::string>& words) {
    // The match ignores case, so "NS" or "mhz" pass; the value itself is left as typed.
    for (const auto& word : words)
        if (strcasecmp(text.c_str(), word.c_str()) == 0)
            return true;
    return false;
}

std::string Shown(double number) {
    // Default stream formatting keeps six significant digits, which is enough for range ends in
    // messages.
    std::ostringstream out;
    out << number;
    return out.str();
}

const std::set<std::string> kTimeUnits = {"ps", "ns", "us", "ms"};
// Period alone also takes frequency units, because a period can be given as a rate.
const std::set<std::string> kPeriodUnits = {"ps", "ns", "us", "ms", "KHz", "MHz", "GHz"};
const std::set<std::string> kDutyUnits = {"%", "ps", "ns", "us", "ms"};

// Offsets name the clock edge with "phase"; a relative period shifts by a time.
bool IsOffset(const std::string& command) {
    // This is a substring test, so any command whose name contains "offset" counts.
    return command.find("offset") != std::string::npos;
}

// Holds references only, so it must not outlive the value map or the error string it was built on.
class Checker {
public:
    Checker(const std::map<std::string, std::string>& values, std::string& error)
        : values_(values), error_(error) {}

    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    const std::string& Get(const std::string& key) const { return values_.at(key); }

    bool Fail(const std::string& key, const std::string& what) {
        // Get uses at(), so every caller first makes sure the key is present.
        error_ = key + "=" + Get(key) + ": " + what;
        return false;
    }
    bool Number(const std::string& key, double& number) {
        // An absent key passes and leaves number untouched, so callers must give number a starting
        // value.
        if (!Has(key) || ReadNumber(Get(key), number))
            return true;
        return Fail(key, "not a number; " + key + "= takes a number such as 10 or 2.5");
    }
    bool NotNegative(const std::string& key) {
        double number = 0;
        if (!Number(key, number))
            return false;
        if (Has(key) && number < 0)
            return Fail(key, "negative; " + key + "= takes a time of 0 or more");
        return true;
    }
    bool Unit(const std::string& key, const std::set<std::string>& units) {
        if (!Has(key) || OneOf(Get(key), units))
            return true;
        return Fail(key, "not a unit that " + key + "= takes; it takes " + Joined(units));
    }
    bool Word(const std::string& key, const std::set<std::string>& words) {
        if (!Has(key) || OneOf(Get(key), words))
            return true;
        return Fail(key, key + "= takes " + Joined(words));
    }
    bool Inside(const std::string& key, bool known, double low, double high,
                const std::string& unit) {
        double number = 0;
        if (!Number(key, number))
            return false;
        // With no device range known, any number passes. The bounds are inclusive: with 0.95 to
        // 1.05, value=1.05 passes and 1.06 fails with "… it takes 0.95 V to 1.05 V".
        if (!Has(key) || !known || (number >= low && number <= high))
            return true;
        return Fail(key, "outside the device's range; it takes " + Shown(low) + " " + unit +
                             " to " + Shown(high) + " " + unit);
    }

private:
    const std::map<std::string, std::string>& values_;
    std::string& error_;
};

bool CheckRange(Checker& check, const std::string& command, VorI::Engine::IEngine* engine) {
    double low = 0, high = 0;
    const bool voltage = command == "voltage";
    // A null engine, or an engine that reports no range, leaves known false, so only the number
    // check applies.
    const bool known = engine && (voltage ? engine->GetDeviceVoltageRange(&low, &high)
                                          : engine->GetDeviceTemperatureRange(&low, &high));
    return check.Inside("value", known, low, high, voltage ? "V" : "C");
}

bool CheckDuty(Checker& check) {
    double duty = 0;
    // duty-unit is checked even when duty= is absent.
    if (!check.Number("duty", duty) || !check.Unit("duty-unit", kDutyUnits))
        return false;
    // No duty-unit means percent. For example, duty=120 alone fails, while duty=120 duty-unit=ps
    // passes as a time.
    const bool percent = !check.Has("duty-unit") || check.Get("duty-unit") == "%";
    if (!check.Has("duty"))
        return true;
    if (percent && (duty < 0 || duty > 100))
        return check.Fail("duty", "not a duty cycle; duty= takes 0 to 100 (percent)");
    if (duty < 0)
        return check.Fail("duty", "negative; duty= takes a time of 0 or more");
    return true;
}

} // namespace

bool CheckEditValues(const std::string& command, const std::map<std::string, std::string>& values,
                     VorI::Engine::IEngine* engine, std::string& error) {
    Checker check(values, error);
    // Voltage and temperature return here, so none of the unit or duty keys are checked for them.
    if (command == "voltage" || command == "temperature")
        return CheckRange(check, command, engine);
    // init and bram-init carry bit patterns, not times.
    const bool timed = command != "init" && command != "bram-init";
    if (timed && !check.NotNegative("value"))
        return false;
    double number = 0;
    // number is only a scratch target. Keys are judged in this order, which decides which error is
    // reported when several are bad.
    if (!check.Unit("unit", command == "period" ? kPeriodUnits : kTimeUnits) ||
        !check.Unit("valid-unit", kTimeUnits) || !check.Unit("phase-unit", kTimeUnits) ||
        !check.Unit("jitter-unit", kTimeUnits) || !check.NotNegative("jitter") ||
        !check.NotNegative("valid") || !check.Number("factor", number) ||
        !check.Number("priority", number) || !check.Word("pulse", {"HIGH", "LOW"}) ||
        !check.Word("op", {"*", "/"}) || !CheckDuty(check))
        return false;
    // phase is judged only here, as a HIGH/LOW word for offsets and as a number otherwise.
    if (IsOffset(command))
        return check.Word("phase", {"HIGH", "LOW"});
    return check.Number("phase", number);
}

} // namespace Vorpal
