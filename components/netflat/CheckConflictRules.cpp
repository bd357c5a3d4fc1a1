// Constraints that contradict each other: one pin given to two nets (V401), one net given two
// pins (V402), one timing constraint given twice with different values (V403), a group
// defined twice (V404), a timespec defined twice (V405).
#include "CheckRun.h"
#include "TimeGroupMembers.h"

#include "Cs/Cs_Kinds.h"

#include <cctype>
#include <map>
#include <unordered_map>

namespace NetFlat {

namespace {

// Records the first LOC seen for a key. other holds the counterpart name, and at holds the
// constraint, so a later clash can cite where the first one was.
struct Placed {
    std::string other; // the pin of a net, or the net of a pin
    // This is the constraint that made the first assignment, and CheckRun::Where cites it.
    const Cs_Constraint* at;
};

// A LOC names one pin when its value is a single site on a single net.
bool SinglePin(const std::string& net, const std::string& site) {
    // A net name with wildcards is rejected, and so is a site holding a comma, colon, space, * or
    // ?, since a list, range or pattern names more than one pin.
    return !net.empty() && !site.empty() && !Port::HasWildcard(net) &&
           site.find_first_of(",: *?") == std::string::npos;
}

// Each map keeps only the first assignment for its key, because emplace does not overwrite. Every
// later LOC is compared against that first one, and repeating the same pair reports nothing.
void CheckLocs(CheckRun& run) {
    std::unordered_map<std::string, Placed> pinOfNet, netOfPin;
    for (const Cs_Constraint* c : run.FromFiles()) {
        // Only unsupported-keyword constraints whose key is LOC and whose target is a NET take
        // part.
        const auto* u = As<Cs_Constraint_Unsupported>(c);
        const auto* spec = dynamic_cast<const Cs_ResSpec_TypeName*>(c->GetTargetResSpec());
        if (!u || !spec || spec->GetDesObjType() != Cs_ResSpec_TypeName::NET ||
            !SameKeyword(u->GetKey(), "LOC"))
            continue;
        const std::string net = spec->GetMatchName();
        // The written form is kept for messages. The site is upper-cased, so "a1" and "A1" count
        // as the same pin.
        const std::string written = Unquoted(u->GetValueText());
        const std::string site = Upper(written);
        if (!SinglePin(net, site))
            continue;
        // Nets are keyed by their Port::BitsAngled form, and the owner check below compares the
        // same form, so the two maps agree on what counts as one net.
        const std::string netKey = Port::BitsAngled(net);
        const auto pin = pinOfNet.emplace(netKey, Placed{site, c});
        if (!pin.second && pin.first->second.other != site)
            run.Report(c, u->GetKey(), EceI::Severity::Error, "V402",
                       "net \"" + net + "\" is given LOC \"" + written + "\" here and LOC \"" +
                           pin.first->second.other + "\" at " +
                           CheckRun::Where(pin.first->second.at),
                       written);
        // Example: net "d" gets LOC A1 and then net "e" gets LOC A1. The second emplace finds "d"
        // already holding the pin, and V401 is reported at the second statement.
        const auto owner = netOfPin.emplace(site, Placed{net, c});
        if (!owner.second && Port::BitsAngled(owner.first->second.other) != netKey)
            run.Report(c, written, EceI::Severity::Error, "V401",
                       "pin \"" + written + "\" is given to net \"" + net + "\" and to net \"" +
                           owner.first->second.other + "\" at " +
                           CheckRun::Where(owner.first->second.at));
    }
}

// What a timing constraint constrains, and the value it gives; "" for one not compared.
struct TimingKey {
    std::string what;  // for the message: MAXDELAY on net "n"
    std::string key;   // the target, however written
    std::string value; // the rest of its text
};

std::string AfterEquals(const std::string& text) {
    // Takes the text after the first " = ", or the whole text when there is none.
    const auto equals = text.find(" = ");
    return equals == std::string::npos ? text : text.substr(equals + 3);
}

std::string SpecName(const Cs_ResSpec* spec) {
    // A null or unrecognised spec yields "", because dynamic_cast of a null pointer gives null.
    if (const auto* group = dynamic_cast<const Cs_ResSpec_Constraint*>(spec))
        return group->GetConstraintName();
    if (const auto* named = dynamic_cast<const Cs_ResSpec_TypeName*>(spec))
        return named->GetMatchName()[0] ? named->GetMatchName() : named->GetDesObjTypeName();
    return "";
}

// Builds the comparison key for the timing constraints that CheckTimingTwice compares, and returns
// false for every other kind. The branches are tried in order. A path target is taken only for
// MAXDELAY, so a MAXSKEW on a path falls through to the later branches.
bool KeyOf(const Cs_Constraint* c, TimingKey& out) {
    const Cs_ResSpec* target = c->GetTargetResSpec();
    const auto* net = dynamic_cast<const Cs_ResSpec_TypeName*>(target);
    const std::string attribute = c->FormatAttribute();
    const bool onNet = net && net->GetDesObjType() == Cs_ResSpec_TypeName::NET;
    const std::string netName = onNet ? Port::BitsAngled(net->GetMatchName()) : "";
    const std::string quotedNet = onNet ? std::string("net \"") + net->GetMatchName() + "\"" : "";
    if (As<Cs_Constraint_MaxSkew>(c) && onNet) {
        out = {"MAXSKEW on " + quotedNet, "MAXSKEW " + netName, attribute};
        return true;
    }
    if (const auto* path = dynamic_cast<const Cs_ResSpec_Path*>(target)) {
        if (!As<Cs_Constraint_MaxDelay>(c))
            return false;
        // Two path MAXDELAYs share a key only when their from, through and to names all agree, in
        // the same order.
        std::string key = "FROM " + SpecName(path->GetFromResSpec());
        for (const std::string& thru : path->GetThruPoints())
            key += " THRU " + thru;
        key += " TO " + SpecName(path->GetToResSpec());
        out = {"the path " + key, "PATH " + key, AfterEquals(attribute)};
        // The value follows the path's last name.
        const auto last = out.value.rfind('"');
        // When the text after " = " still holds quoted names, only what follows the last quote is
        // compared.
        out.value = last == std::string::npos ? out.value : out.value.substr(last + 1);
        return true;
    }
    if (As<Cs_Constraint_MaxDelay>(c) && onNet) {
        out = {"MAXDELAY on " + quotedNet, "MAXDELAY " + netName, attribute};
        return true;
    }
    if (As<Cs_Constraint_Period>(c)) {
        // A PERIOD with object text, or one on a net, is keyed by the constraint's own name. The
        // PERIODNET prefix keeps it apart from a group PERIOD of the same name.
        if (onNet || !c->FormatObject().empty()) {
            out = {"PERIOD on net \"" + std::string(c->GetName()) + "\"",
                   "PERIODNET " + Port::BitsAngled(c->GetName()), attribute};
            return true;
        }
        const std::string group = SpecName(target);
        std::string value = AfterEquals(attribute);
        const std::string quoted = "\"" + group + "\"";
        const auto at = value.find(quoted);
        // The group's quoted name is removed from the value, so only the timing text is compared.
        if (at != std::string::npos)
            value.erase(at, quoted.size());
        out = {"PERIOD of group \"" + group + "\"", "PERIOD " + group, value};
        return true;
    }
    if (const auto* offset = As<Cs_Constraint_Offset>(c)) {
        const std::string direction =
            offset->GetDirection() == Cs_Constraint_Offset::IN ? "IN" : "OUT";
        const std::string clock = SpecName(offset->GetClockResSpec());
        const std::string on = target ? SpecName(target) : "";
        // An OFFSET without a target is described as on the design and keys on an empty name.
        // Direction, clock and other group are all part of the key.
        out = {"OFFSET " + direction + " on " + (on.empty() ? "the design" : "\"" + on + "\"") +
                   " for clock \"" + clock + "\"",
               "OFFSET " + direction + " " + Port::BitsAngled(on) + " " + clock + " " +
                   offset->GetOtherGroup(),
               AfterEquals(attribute)};
        return true;
    }
    return false;
}

// Keeps the first value seen for each key. A later statement is reported only when its value
// differs from that first one, and each differing repeat is reported separately against the first.
void CheckTimingTwice(CheckRun& run) {
    std::unordered_map<std::string, std::pair<std::string, const Cs_Constraint*>> first;
    for (const Cs_Constraint* c : run.FromFiles()) {
        TimingKey key;
        if (!KeyOf(c, key))
            continue;
        const auto entry = first.emplace(key.key, std::make_pair(key.value, c));
        if (entry.second || entry.first->second.first == key.value)
            continue;
        const Cs_Constraint* earlier = entry.first->second.second;
        run.Report(
            c, c->FormatObject().empty() ? c->GetName() : "", EceI::Severity::Warning, "V403",
            key.what + " is given again with another value (" + key.value + "; the first, at " +
                CheckRun::Where(earlier) + ", says " + entry.first->second.first + ")");
    }
}

void CheckDefinedTwice(CheckRun& run) {
    std::unordered_map<std::string, const Cs_Constraint*> groups, timespecs, tnmGroups;
    // TNM names are gathered from every constraint, not only those from files, so a TIMEGRP in a
    // file still clashes with a TNM from any source.
    for (const Cs_Constraint* c : run.All())
        if (As<Cs_Constraint_TNM>(c))
            tnmGroups.emplace(c->GetName(), c);
    for (const Cs_Constraint* c : run.FromFiles()) {
        const std::string name = c->GetName();
        if (As<Cs_Constraint_TimeGrp>(c)) {
            const auto tnm = tnmGroups.find(name);
            const auto entry = groups.emplace(name, c);
            // A second TIMEGRP of one name is reported against the first. Only the first TIMEGRP
            // is compared against TNM groups, so one clash is not reported twice.
            if (!entry.second)
                run.Report(c, name, EceI::Severity::Error, "V404",
                           "group \"" + name + "\" is defined twice; first at " +
                               CheckRun::Where(entry.first->second));
            else if (tnm != tnmGroups.end())
                run.Report(c, name, EceI::Severity::Error, "V404",
                           "group \"" + name + "\" is defined here and by a " +
                               static_cast<const Cs_Constraint_TNM*>(tnm->second)->GetKeyword() +
                               " at " + CheckRun::Where(tnm->second));
        } else if (IsTimingStatement(c) && c->FormatObject().empty() && !name.empty()) {
            const auto entry = timespecs.emplace(name, c);
            if (!entry.second)
                run.Report(c, name, EceI::Severity::Error, "V405",
                           "timespec \"" + name + "\" is defined twice; first at " +
                               CheckRun::Where(entry.first->second));
        }
    }
}

} // namespace

// The three checks share no state, and each one scans the constraints on its own.
void CheckConflicts(CheckRun& run) {
    CheckLocs(run);
    CheckTimingTwice(run);
    CheckDefinedTwice(run);
}

} // namespace NetFlat
