/*
 * Turns one set or unset line into edits on the constraints engine. ReadRequest splits the line
 * and sorts its words into the object, the file and the attributes. Refusal then checks every
 * attribute before anything changes, and RunAttributeCommand applies the edits in order, recording
 * the engine's answer for each one. AttributeCommandHelps gives the static table that help output
 * is built from.
 */
#include "AttributeCommands.h"
#include "Words.h"

#include <cctype>

namespace Vorpal {

namespace {

using Text = Port::StringBase<char>;

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values, which
// the C library does not accept.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// One parsed line. An object key sets kind and kindWord together. Each attribute is a key and a
// value; the value is empty for unset and for a bare flag in set.
struct Request {
    bool set = true;
    EceI::ObjectKind kind = EceI::OBJECT_NET;
    std::string kindWord;
    std::string name;
    std::string file;
    bool force = false; // "--force" in the line
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Empty items are dropped, so "SLEW,,DRIVE," gives {SLEW, DRIVE} and "" gives nothing. When no
// comma is left, substr(start, npos - start) takes the rest of the text.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma - start);
        if (!item.empty())
            items.push_back(item);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return items;
}

// "--force" is accepted anywhere after the first word. Object keys are matched case-sensitively,
// so in a set line "NET=clk" is not an object key and becomes an attribute named NET.
bool ReadRequest(const std::string& line, Request& r, std::string& error) {
    std::vector<std::string> words;
    if (!SplitWords(line, "\"", words)) {
        error = "a quote that never closes";
        return false;
    }
    if (words.empty() || (words[0] != "set" && words[0] != "unset")) {
        error = "expected set or unset";
        return false;
    }
    r.set = words[0] == "set";
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--force") {
            r.force = true;
            continue;
        }
        const auto equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
        const std::string lower = Lower(key);
        if (equals != std::string::npos && (key == "net" || key == "inst" || key == "pin")) {
            // Only one object may be named: "set net=a inst=b LOC=P1" fails with "name one object:
            // net=a and inst=b".
            if (!r.name.empty()) {
                error = "name one object: " + r.kindWord + "=" + r.name + " and " + word;
                return false;
            }
            r.kindWord = key;
            r.kind = key == "net"    ? EceI::OBJECT_NET
                     : key == "inst" ? EceI::OBJECT_INST
                                     : EceI::OBJECT_PIN;
            r.name = value;
        } else if (equals != std::string::npos && key == "file") {
            r.file = value;
        } else if (!r.set && equals != std::string::npos && key == "attr") {
            for (const std::string& a : SplitList(value))
                r.attributes.emplace_back(a, "");
        } else if (r.set && !key.empty()) {
            r.attributes.emplace_back(key, value);
        } else {
            error = "unexpected \"" + word + "\"; " + words[0] +
                    (r.set ? " takes net=NAME KEY=VALUE..." : " takes net=NAME attr=KEY[,KEY]");
            return false;
        }
    }
    if (r.name.empty()) {
        error = words[0] + ": name the object with net=NAME, inst=NAME or pin=INST.PIN";
        return false;
    }
    if (r.attributes.empty()) {
        error = words[0] + ": no attribute given" +
                (r.set ? "; add KEY=VALUE, such as LOC=P12" : "; add attr=KEY, such as attr=SLEW");
        return false;
    }
    return true;
}

// Makes "d[3]" and "d<3>" compare equal, so bus bits match whichever brackets the statement and
// the command used.
std::string BitsAngled(std::string name) {
    for (char& c : name)
        c = c == '[' ? '<' : c == ']' ? '>' : c;
    return name;
}

// Whether the object's own statements give it this LOC already: setting it again moves
// nothing, whoever else holds the site.
bool HoldsLoc(EceI::IExpandedConstraintsEngine& ece, const Request& r, const std::string& site) {
    // Nets are selected by net name, and instances and pins by block name; disabled statements are
    // left out, so a disabled LOC does not count as held.
    EceI::ConstraintSelection selection;
    (r.kind == EceI::OBJECT_NET ? selection.net : selection.block) = r.name;
    selection.kind = "LOC";
    selection.includeDisabled = false;
    // One pair of surrounding quotes is stripped before comparing: a site given as "P12" in quotes
    // compares as P12.
    const std::string wanted = site.size() >= 2 && site.front() == '"' && site.back() == '"'
                                   ? site.substr(1, site.size() - 2)
                                   : site;
    // Only the first attribute of each LOC statement is compared with the site.
    for (const auto& view : ece.DescribeConstraints(selection))
        if (BitsAngled(view.target) == BitsAngled(r.name) && !view.attributes.empty() &&
            view.attributes.front().second == wanted)
            return true;
    return false;
}

// What refuses the request before anything is changed.
std::string Refusal(EceI::IExpandedConstraintsEngine& ece, const Request& r, bool force) {
    // The keyword check applies to every attribute of both commands. The LOC check only applies to
    // set, without force, with a nonempty value, and with any case of the key, because it compares
    // Upper(key).
    for (const auto& [key, value] : r.attributes) {
        if (!ece.IsAttributeKeyword(Text(key)))
            return "unknown attribute \"" + key + "\"; did you mean \"" +
                   ece.GetNearestAttributeKeyword(Text(key)).str() + "\"?";
        if (!r.set || force || Upper(key) != "LOC" || value.empty())
            continue;
        // For a net, the net itself is excluded from the search so that its own LOC does not count
        // against it. For an instance or a pin nothing is excluded, and HoldsLoc is what lets an
        // unchanged LOC through.
        const std::string except = r.kind == EceI::OBJECT_NET ? r.name : "";
        const std::string holder = ece.FindNetWithLoc(Text(value), Text(except)).str();
        // Example: "set net=a LOC=P12" while net b holds P12 and net a has no LOC statement for
        // P12 is refused, naming b.
        if (!holder.empty() && !HoldsLoc(ece, r, value))
            return "LOC " + value + " is taken by net \"" + holder + "\"; use --force to place " +
                   r.kindWord + " \"" + r.name + "\" there too";
    }
    return "";
}

} // namespace

// True only when at least one edit reports EDIT_CHANGED; a successful command whose edits all left
// the design as it was gives false.
bool AttributeCommandResult::Changed() const {
    for (const auto& c : changes)
        if (c.edit.outcome == EceI::EDIT_CHANGED)
            return true;
    return false;
}

bool IsAttributeCommand(const std::string& line) {
    // Leading blanks are skipped and the whole first word is compared, so "  set net=a" is a
    // command and "settle" is not. When the line has no later blank, npos - start keeps the rest
    // of the line.
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return false;
    const std::string first = line.substr(start, line.find_first_of(" \t", start) - start);
    return first == "set" || first == "unset";
}

AttributeCommandResult RunAttributeCommand(EceI::IExpandedConstraintsEngine& ece,
                                           const std::string& line, bool force) {
    AttributeCommandResult result;
    Request r;
    if (!ReadRequest(line, r, result.error))
        return result;
    // The caller's force and a "--force" in the line each allow a LOC that another net holds.
    result.error = Refusal(ece, r, force || r.force);
    if (!result.error.empty())
        return result;
    for (const auto& [key, value] : r.attributes) {
        // The key is stored upper-cased for the report but passed to the engine as typed.
        AttributeChange change{r.kindWord, r.name, Upper(key), value, {}};
        change.edit =
            r.set ? ece.SetAttribute(r.kind, Text(r.name), Text(key), Text(value), Text(r.file))
                  : ece.UnsetAttribute(r.kind, Text(r.name), Text(key));
        const bool refused = change.edit.outcome == EceI::EDIT_REFUSED;
        // A refused edit is still recorded and its message becomes the error. Edits made before it
        // stay applied, and ok stays false.
        if (refused)
            result.error = change.edit.message;
        result.changes.push_back(std::move(change));
        if (refused)
            return result;
    }
    result.ok = true;
    return result;
}

const std::vector<AttributeCommandHelp>& AttributeCommandHelps() {
    // The bool beside each key marks it as required.
    static const std::vector<AttributeCommandHelp> helps = {
        {"set",
         {{"net|inst|pin", true}, {"KEY", true}, {"file", false}},
         "net=NAME (or inst=, pin=INST.PIN), then KEY=VALUE for each attribute (KEY alone for a "
         "flag), file=FILE for a new statement",
         "Sets attributes of one object: an existing value is changed where it stands, a new "
         "one joins the object's statement or a new statement",
         "set net=clk LOC=P82 IOSTANDARD=LVCMOS33"},
        {"unset",
         {{"net|inst|pin", true}, {"attr", true}},
         "net=NAME (or inst=, pin=INST.PIN), attr=KEY[,KEY...]",
         "Removes attributes of one object; the rest of each statement stays as written",
         "unset net=clk attr=SLEW"},
    };
    return helps;
}

} // namespace Vorpal
