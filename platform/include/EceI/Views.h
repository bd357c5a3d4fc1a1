// What the constraints engine's views and attribute edits answer: plain values with named
// fields, owned by the caller, so that a front end can show or serialise them as it likes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace EceI {

// The kind of design object an attribute is placed on.
enum ObjectKind : int { OBJECT_NET = 0, OBJECT_INST = 1, OBJECT_PIN = 2 };

// Where a text stands: a constraints file as opened, its 1-based line and column. A
// constraint carried by the netlist has an empty file and line 0.
struct SourcePlace {
    std::string file;
    int line = 0;
    int column = 0;
};

// One constraint as a front end lists it.
struct ConstraintView {
    SourcePlace place;
    std::string kind;       // "PERIOD", "TNM", "OFFSET", ...; the keyword for other attributes
    std::string targetType; // "NET", "INST", "PIN", "TIMEGRP", "PATH", or "" for global ones
    std::string target;     // the object name or pattern, the group, or "FROM a TO b"
    std::vector<std::pair<std::string, std::string>> attributes; // keyword and value
    bool enabled = true;
    bool fromNetlist = false;
    std::string text;      // the statement as written (the attribute, for netlist ones)
    std::string canonical; // the constraint alone, as a statement in canonical form
};

// Which constraints a listing holds; an empty field selects everything.
struct ConstraintSelection {
    std::string net;   // constraints placed on nets this name selects (patterns match)
    std::string block; // the same for instances
    std::string kind;  // a kind or an attribute keyword, letter case aside
    std::string file;  // a constraints file, as opened or by its file name
    bool includeDisabled = true;
};

// One attribute of an object, where it is written.
struct AttributeValue {
    std::string key;
    std::string value; // without quotes
    SourcePlace place;
};

// One bit of a top-level port and its attributes; a missing LOC or IOSTANDARD has an empty
// key. When several constraints set one, the last in file order holds.
struct PinRow {
    std::string name;
    std::string direction; // "in", "out", "inout"
    AttributeValue loc;
    AttributeValue ioStandard;
    std::vector<AttributeValue> others;
};

// A timing group: the statements that define it and its members as the netlist resolves them.
struct GroupView {
    std::string name;
    std::vector<ConstraintView> definitions;
    std::vector<std::string> members;    // names, sorted, each once
    std::vector<std::string> unresolved; // groups it names that nothing defines
};

enum EditOutcome : int { EDIT_CHANGED = 0, EDIT_UNCHANGED = 1, EDIT_REFUSED = 2 };

// What an attribute edit did: the statement it changed, added or removed, or why it refused.
struct AttributeEdit {
    EditOutcome outcome = EDIT_REFUSED;
    std::string message;
    SourcePlace place;
};

} // namespace EceI
