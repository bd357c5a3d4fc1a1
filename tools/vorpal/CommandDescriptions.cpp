/*
 * Builds the help entry of every editing command from three sources: the edit commands' key lists
 * from EditCommandKeys, the set and unset helps from AttributeCommandHelps, and the three text
 * commands enable, disable and delete. What a key takes comes from one table keyed by key name, so
 * a key reads the same in every command. The description and example of an edit command come from
 * a second table keyed by command name. CommandDescriptions returns the list sorted by name,
 * FindCommandDescription searches it, and CommandLines and CommandJson render one entry as text or
 * as JSON.
 */
#include "CommandDescriptions.h"
#include "AttributeCommands.h"
#include "EditCommands.h"
#include "Json.h"

#include <algorithm>
#include <map>

namespace Vorpal {

namespace {

// What a key takes, by its name; the same key means the same in every command.
const std::map<std::string, std::string>& KeyTakes() {
    // Built once, on the first call, as a function-local static. Every key an attribute help or
    // TextCommand names must be in this table, because those paths look it up with at(), which
    // throws std::out_of_range for a missing key. Edit command keys that are missing fall back to
    // "a text" instead.
    static const std::map<std::string, std::string> takes = {
        {"clock", "the clock net"},
        {"clock-net", "the clock net, when it differs from clock"},
        {"value", "a number (a text for init and bram-init)"},
        {"unit", "ps, ns, us or ms; default ns"},
        {"valid-unit", "the unit of valid; default ns"},
        {"phase-unit", "the unit of phase; default ns"},
        {"jitter-unit", "the unit of jitter; default ps"},
        {"duty-unit", "% or a time unit; default %"},
        {"group", "a group name"},
        {"group2", "the second (destination or source) group"},
        {"phase", "LOW or HIGH"},
        {"valid", "the data valid window, a number"},
        {"reference-pin", "the output reference pin"},
        {"start", "the first INIT address"},
        {"end", "the last INIT address; empty for start alone"},
        {"instance", "an instance name"},
        {"instances", "instance names, separated by ,"},
        {"memory", "REG_MEM, or another word for the parity INIT"},
        {"name", "the name of the new constraint or group"},
        {"source", "the group the edge group is taken from"},
        {"edge", "RISING, or another word for falling"},
        {"net", "a net name"},
        {"nets", "net names, separated by ,"},
        {"feedback-net", "the feedback net"},
        {"from", "a group, or All Flip Flops, All RAMs, All Pads, All Latches, ..."},
        {"to", "a group, or All Flip Flops, All RAMs, All Pads, All Latches, ..."},
        {"thru", "THRU points, separated by ,"},
        {"datapath-only", "1, true or yes"},
        {"reference", "the PERIOD the new one is derived from"},
        {"op", "* or /"},
        {"factor", "a number"},
        {"members", "member names, separated by ,"},
        {"kinds", "one kind per member (FFS, RAMS, PADS, ...), separated by ,"},
        {"kind", "FFS, RAMS, PADS, LATCHES, ..."},
        {"pulse", "HIGH, or another word for low; default HIGH"},
        {"duty", "a number; default 50"},
        {"jitter", "the input jitter, a number"},
        {"priority", "an integer"},
        {"port", "a port name"},
        {"pins", "pin names, separated by ,"},
        {"file", "the constraints file that receives it; default the first"},
        {"text", "the constraint as list constraints prints it, or as its file holds it"},
        {"net|inst|pin", "net=NAME, inst=NAME or pin=INST.PIN"},
        {"KEY", "KEY=VALUE for each attribute, KEY alone for a flag"},
        {"attr", "attribute keywords, separated by ,"},
    };
    // Returned by reference: the map lives until the program ends, so callers may keep the strings
    // it holds.
    return takes;
}

// The description and example of one edit command, held as pointers to string literals that last
// for the whole run.
struct Text {
    const char* description;
    const char* example;
};

// Keyed by the names EditCommandKeys gives. A command missing here keeps an empty description and
// example, so CommandLines prints "  ." and an empty quoted example for it.
const std::map<std::string, Text>& Texts() {
    static const std::map<std::string, Text> texts = {
        {"advanced-offset-in",
         {"An OFFSET IN on a group, with a second group, a clock net, a phase and a valid window",
          "advanced-offset-in clock=clk value=2 group=in_regs group2=dest valid=4"}},
        {"advanced-offset-out",
         {"An OFFSET OUT on a group, with a second group, a reference pin and a clock net",
          "advanced-offset-out clock=clk value=5 group=out_regs reference-pin=clk_out"}},
        {"area-group",
         {"Places instances in an area group", "area-group group=AG_core instances=u_core/*"}},
        {"async-reg", {"Marks registers ASYNC_REG = TRUE", "async-reg instances=sync1,sync2"}},
        {"bram-init",
         {"An INIT of a range of a block RAM's addresses",
          "bram-init start=00 end=01 value=256'h0F instance=u_ram memory=REG_MEM"}},
        {"clock-edge-group",
         {"A group of the rising or falling edge of another group",
          "clock-edge-group name=rise source=clk_grp edge=RISING"}},
        {"feedback",
         {"A FEEDBACK delay between two nets",
          "feedback net=clk_out feedback-net=clk_fb value=1.2"}},
        {"from-to",
         {"A FROM:TO path delay, THRU points allowed",
          "from-to name=TS_io from=io_regs to=core_regs value=8"}},
        {"from-to-tig",
         {"A FROM:TO path that timing ignores", "from-to-tig name=TS_x from=a_grp to=b_grp"}},
        {"group-offset-in",
         {"An OFFSET IN on a group", "group-offset-in clock=clk value=1.5 group=in_regs"}},
        {"group-offset-out",
         {"An OFFSET OUT on a group", "group-offset-out clock=clk value=3 group=out_regs"}},
        {"init", {"An INIT of instances", "init value=8'hE8 instances=lut1"}},
        {"inst-tnm", {"A timing group of instances", "inst-tnm name=core_regs members=u_core/*"}},
        {"iob", {"Packs registers into I/O blocks (IOB = TRUE)", "iob instances=u_io/r"}},
        {"lowskew", {"Routes nets on low-skew lines", "lowskew nets=clk"}},
        {"maxdelay", {"A MAXDELAY of a net", "maxdelay net=rst_sync value=2"}},
        {"maxskew", {"A MAXSKEW of a net", "maxskew net=clk value=500 unit=ps"}},
        {"mixed-timegrp",
         {"A group of typed members, one kind per member",
          "mixed-timegrp name=io members=in_*,dout* kinds=FFS,PADS"}},
        {"net-tnm",
         {"A timing group of what nets drive (TNM_NET)", "net-tnm name=clk_grp members=clk"}},
        {"offset-in", {"A global OFFSET IN on a clock", "offset-in clock=clk value=2"}},
        {"offset-out", {"A global OFFSET OUT on a clock", "offset-out clock=clk value=6"}},
        {"pad-to-pad", {"A pad-to-pad delay", "pad-to-pad name=TS_p2p value=10"}},
        {"period",
         {"A clock PERIOD on a group", "period group=clk_grp name=TS_clk value=10 duty=40"}},
        {"pin-tnm", {"A timing group of pins", "pin-tnm name=d_pins members=u1/r.D"}},
        {"port-offset-in",
         {"An OFFSET IN on a port", "port-offset-in port=din_a<0> value=2 clock=clk"}},
        {"port-offset-out",
         {"An OFFSET OUT on a port", "port-offset-out port=dout<0> value=4 clock=clk"}},
        {"relative-from-to",
         {"A FROM:TO path delay derived from a PERIOD",
          "relative-from-to name=TS_r from=a_grp to=b_grp reference=TS_clk op=* factor=2"}},
        {"relative-period",
         {"A PERIOD derived from another one",
          "relative-period group=clk2_grp name=TS_clk2 reference=TS_clk op=/ factor=4"}},
        {"source-sync-offset-in",
         {"A source-synchronous OFFSET IN on a group, with its valid window",
          "source-sync-offset-in clock=clk value=1 group=in_regs valid=2"}},
        {"temperature", {"The junction temperature, in C", "temperature value=85"}},
        {"tig", {"Timing ignores the paths of nets", "tig name=TS_rst nets=rst"}},
        {"timegrp", {"A group of groups, or of one kind", "timegrp name=both members=a_grp,b_grp"}},
        {"tpsync", {"A synchronous timing point on nets", "tpsync name=sync_pt nets=n"}},
        {"tpthru", {"A THRU point on nets or pins", "tpthru name=rst_tp nets=rst_sync"}},
        {"voltage", {"The supply voltage, in V", "voltage value=1.2"}},
    };
    return texts;
}

// Every text command has the same single required key, text. Its example holds a whole constraint
// in single quotes, and that constraint contains double quotes, so CommandLines quotes the example
// with double quotes.
CommandDescription TextCommand(const char* name, const char* description) {
    return {name,
            {{"text", true, KeyTakes().at("text")}},
            description,
            std::string(name) + " text='NET \"rst\" TIG;'"};
}

} // namespace

std::vector<CommandDescription> CommandDescriptions() {
    std::vector<CommandDescription> all;
    // Each edit command's keys come in the order EditCommandKeys lists them, and whether a key is
    // required is asked per command and key.
    for (const auto& [name, keys] : EditCommandKeys()) {
        CommandDescription command;
        command.name = name;
        // The fallback "a text" covers a key the shared table does not name, so an edit command
        // never throws here.
        for (std::string key : keys) {
            const auto takes = KeyTakes().find(key);
            command.keys.push_back({key, IsRequiredEditKey(name, key),
                                    takes == KeyTakes().end() ? "a text" : takes->second});
        }
        // Appended after the command's own keys, so file is always the last and optional key of an
        // edit command. The usage line therefore ends in [file=].
        command.keys.push_back({"file", false, KeyTakes().at("file")});
        const auto text = Texts().find(name);
        if (text != Texts().end()) {
            command.description = text->second.description;
            command.example = text->second.example;
        }
        all.push_back(std::move(command));
    }
    // For set and unset, the help itself says which keys are required; only what each key takes
    // comes from the shared table.
    for (const auto& help : AttributeCommandHelps()) {
        CommandDescription command{help.name, {}, help.description, help.example};
        for (const auto& [key, required] : help.keys)
            command.keys.push_back({key, required, KeyTakes().at(key)});
        all.push_back(std::move(command));
    }
    all.push_back(TextCommand("enable", "Enables a disabled constraint"));
    all.push_back(TextCommand("disable", "Disables a constraint: its file keeps it as a comment"));
    all.push_back(TextCommand("delete", "Deletes a constraint from its file"));
    // Sorted by name so that listings come out in a fixed order. std::sort is not stable, so if
    // two entries ever shared a name their order would be unspecified.
    std::sort(all.begin(), all.end(), [](const CommandDescription& a, const CommandDescription& b) {
        return a.name < b.name;
    });
    return all;
}

// A linear scan that returns the first entry with that name. The pointer points into all, so it
// stays valid only while that vector lives and is not changed.
const CommandDescription* FindCommandDescription(const std::vector<CommandDescription>& all,
                                                 const std::string& name) {
    for (const auto& c : all)
        if (c.name == name)
            return &c;
    return nullptr;
}

// A required key is printed bare and an optional one in brackets; the key named KEY is printed as
// KEY=VALUE.... For example, a required net and an optional file give "NAME net= [file=]".
std::vector<std::string> CommandLines(const CommandDescription& command) {
    std::string usage = command.name;
    for (const auto& key : command.keys) {
        const std::string word = key.name == "KEY" ? "KEY=VALUE..." : key.name + "=";
        usage += " " + (key.required ? word : "[" + word + "]");
    }
    // The second line is the description with a full stop added, followed by one line per key that
    // marks the optional ones.
    std::vector<std::string> lines{usage, "  " + command.description + "."};
    for (const auto& key : command.keys)
        lines.push_back("  " + key.name + (key.required ? "" : " (optional)") + ": " + key.takes);
    lines.push_back("Example:");
    // Single quotes suit most examples. They cannot hold one that already contains a single quote,
    // which is why the next branch exists.
    std::string quoted = "'" + command.example + "'";
    // When the example contains a single quote, it is wrapped in double quotes and each double
    // quote inside is escaped. For example, delete text='NET "rst" TIG;' becomes "delete text='NET
    // \"rst\" TIG;'", so a shell passes it through whole.
    if (command.example.find('\'') != std::string::npos) {
        quoted = "\"";
        for (const char c : command.example)
            quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
        quoted += "\"";
    }
    // The example is shown as a full command line, using fixed file names for the netlist and the
    // constraints file.
    lines.push_back("  vorpal edit design.json design.ucf -e " + quoted);
    return lines;
}

// Strings go through JsonString but required is passed as a bare true or false, so JsonObject
// takes values that are already encoded as JSON.
std::string CommandJson(const CommandDescription& command) {
    std::vector<std::string> keys;
    for (const auto& key : command.keys)
        keys.push_back(JsonObject({{"name", JsonString(key.name)},
                                   {"required", key.required ? "true" : "false"},
                                   {"takes", JsonString(key.takes)}}));
    return JsonObject({{"name", JsonString(command.name)},
                       {"keys", JsonArray(keys, false)},
                       {"description", JsonString(command.description)},
                       {"example", JsonString(command.example)}});
}

} // namespace Vorpal
