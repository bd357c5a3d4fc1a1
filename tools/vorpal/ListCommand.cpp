/*
 * Implements the "list" subcommand. AddListCommand registers its options with CLI11, then RunList
 * checks the option combination and the files, opens the design through a Session, and prints one
 * of six listings as lines, CSV for pins, or JSON. Nets, blocks and macros come from the engine's
 * name queries, optionally filtered by property, and are made whole using the prefix. Groups come
 * from ConstraintTexts, while pins and constraints go through the view helpers. Session
 * diagnostics are flushed before any listing is printed. The exit code is 2 for a usage mistake, 1
 * for a file or open failure, and 0 otherwise.
 */
#include "ListCommand.h"
#include "Words.h"

#include "ConstraintsFiles.h"
#include "DesignViews.h"
#include "Json.h"
#include "Output.h"
#include "Session.h"
#include "Usage.h"
#include "ViewFormats.h"

#include "EneI/IExpandedNetlistEngine.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace Vorpal {

namespace {

using VorI::Engine::IStringArray;

std::vector<std::string> ToVector(const Ref<IStringArray>& names) {
    std::vector<std::string> out;
    // A null array gives an empty vector.
    if (!names)
        return out;
    for (int i = 0; i < names->Size(); ++i)
        out.push_back(names->Get(i).str());
    return out;
}

// Splits "NAME=V1,V2" into the name and a string array of the accepted values.
Ref<const IStringArray> PropertyValues(const Session& session, const std::string& property,
                                       std::string& name) {
    // For example, "KEEP=TRUE,YES" gives the name "KEEP" and two values. Without '=' the whole
    // text is the name and null is returned, so the engine gets no value list.
    const auto eq = property.find('=');
    name = property.substr(0, eq);
    if (eq == std::string::npos)
        return nullptr;
    auto values = session.Factory()->CreateStringArray();
    values->AddSplitStringContents(StringBase(property.substr(eq + 1).c_str()), ",", true);
    return Ref<const IStringArray>(values);
}

std::vector<std::string> ListNames(const Session& session, const Ref<VorI::Engine::IEngine>& engine,
                                   const ListOptions& o) {
    const StringBase kind(o.kind.c_str()), pattern(o.pattern.c_str()), prefix(o.prefix.c_str());
    std::string property = o.property;
    // Macros ignore kind and property and always ask for MACRO blocks with USER_VISIBLE;
    // OptionMistake has already refused --kind and --property for them.
    if (o.what == "macros") {
        property = "USER_VISIBLE";
        return ToVector(
            engine->GetBlockNamesWithProperty("MACRO", pattern, prefix, property.c_str(), nullptr));
    }
    const bool nets = o.what == "nets";
    if (property.empty())
        return ToVector(nets ? engine->GetNetNames(kind, pattern, prefix)
                             : engine->GetBlockNames(kind, pattern, prefix));
    std::string name;
    auto values = PropertyValues(session, property, name);
    return ToVector(
        nets ? engine->GetNetNamesWithProperty(kind, pattern, prefix, name.c_str(), values)
             : engine->GetBlockNamesWithProperty(kind, pattern, prefix, name.c_str(), values));
}

// The engine reports a name from the last character of the prefix on; users want it whole.
std::vector<std::string> WholeNames(std::vector<std::string> names, const std::string& prefix) {
    // With prefix "top/u1/" and the engine's name "/ff0", the first six characters "top/u1" are
    // inserted, giving "top/u1/ff0". A prefix of 0 or 1 character leaves the names unchanged.
    if (prefix.size() > 1)
        for (auto& name : names)
            name.insert(0, prefix, 0, prefix.size() - 1);
    return names;
}

void PrintLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        std::printf("%s\n", line.c_str());
}

int ListPins(VorI::Engine::IEngine& engine, const ListOptions& o) {
    const std::vector<EceI::PinRow> pins = PinTable(engine);
    if (o.json) {
        std::vector<std::string> objects;
        for (const auto& pin : pins)
            objects.push_back(PinJson(pin));
        // Each pin is already a JSON object, so the items go in unquoted.
        std::printf("%s\n", JsonArray(objects, false).c_str());
    } else {
        PrintLines(o.csv ? PinCsv(pins) : PinLines(pins));
    }
    return 0;
}

int ListConstraints(VorI::Engine::IEngine& engine, const ListOptions& o) {
    EceI::ConstraintSelection selection;
    selection.net = o.net;
    selection.block = o.block;
    selection.kind = o.kind;
    selection.file = o.file;
    // Each view becomes one text line or one JSON object, and the JSON objects are joined unquoted
    // into an array.
    const std::vector<EceI::ConstraintView> views = ConstraintViews(engine, selection);
    std::vector<std::string> lines;
    for (const auto& view : views)
        lines.push_back(o.json ? ConstraintJson(view) : ConstraintText(view));
    if (o.json)
        std::printf("%s\n", JsonArray(lines, false).c_str());
    else
        PrintLines(lines);
    return 0;
}

// Each net's other names, as the netlist engine gives them.
std::vector<std::vector<std::string>> AliasesOf(const Ref<VorI::Engine::IEngine>& engine,
                                                const std::vector<std::string>& nets) {
    // The result has one entry per net so the indices line up. A net gets an empty list when there
    // is no netlist engine, the net is not found, or it has no ALIASES.
    std::vector<std::vector<std::string>> aliases(nets.size());
    auto owner = engine->GetExpandedNetlistEngine();
    auto* ene = owner ? static_cast<EneI::IExpandedNetlistEngine*>(
                            owner->GetInterface(EneI::IExpandedNetlistEngine::IID))
                      : nullptr;
    for (size_t i = 0; ene && i < nets.size(); ++i) {
        auto net = ene->FindDesignNet(StringBase(nets[i].c_str()));
        StringBase text;
        if (!net || !net->GetPropertyValue("ALIASES", text))
            continue;
        const std::string all = text.str();
        // The text is split on single spaces, so two spaces in a row give an empty alias: "a  b"
        // gives "a", "", "b". An empty text gives no aliases.
        for (size_t at = 0; at < all.size();) {
            // npos is clamped to the size so that the last word is cut correctly.
            const size_t space = std::min(all.find(' ', at), all.size());
            aliases[i].push_back(all.substr(at, space - at));
            at = space + 1;
        }
    }
    return aliases;
}

// One line a net: its name, then its other names, separated by tabs; in JSON, objects.
void PrintWithAliases(const std::vector<std::string>& nets,
                      const std::vector<std::vector<std::string>>& aliases, bool json) {
    std::vector<std::string> items;
    for (size_t i = 0; i < nets.size(); ++i) {
        if (json) {
            items.push_back(
                JsonObject({{"name", JsonString(nets[i])}, {"aliases", JsonArray(aliases[i])}}));
            continue;
        }
        std::string line = nets[i];
        for (const auto& alias : aliases[i])
            line += "\t" + alias;
        std::printf("%s\n", line.c_str());
    }
    if (json)
        std::printf("%s\n", JsonArray(items, false).c_str());
}

const std::vector<std::string> kNetKinds = {"PAD", "CLOCK"};
const std::vector<std::string> kBlockKinds = {"FF", "LATCH", "RAM", "PAD", "MULT", "DSP", "MACRO"};

// A usage mistake of the options, or "" when they fit what is listed.
std::string OptionMistake(const ListOptions& o) {
    // For the non-name listings, --kind is allowed only with constraints, and the first offending
    // option in the order prefix, kind, pattern, property is reported.
    const bool names = o.what == "nets" || o.what == "blocks" || o.what == "macros";
    if (!names) {
        for (const auto& [option, given] :
             {std::pair<const char*, bool>{"--prefix", !o.prefix.empty()},
              {"--kind", !o.kind.empty() && o.what != "constraints"},
              {"--pattern", !o.pattern.empty()},
              {"--property", !o.property.empty()}})
            if (given)
                return std::string(option) + " does not apply to list " + o.what;
        return {};
    }
    if (o.what == "macros" && (!o.kind.empty() || !o.property.empty()))
        return std::string(o.kind.empty() ? "--property" : "--kind") +
               " does not apply to list macros";
    const auto& kinds = o.what == "nets" ? kNetKinds : kBlockKinds;
    // The kind must match one of the listed kinds exactly, including case.
    if (o.what != "macros" && !o.kind.empty()) {
        bool known = false;
        for (const auto& kind : kinds)
            known = known || kind == o.kind;
        if (!known)
            return "--kind " + o.kind + " is no kind of " + o.what + "; the kinds are " +
                   Joined(kinds);
    }
    return {};
}

} // namespace

void AddListCommand(CLI::App& app, ListOptions& o, Runner& run) {
    auto* list =
        app.add_subcommand("list", "List nets, blocks, macros, constraints, groups or pins");
    list->add_option("what", o.what, "nets|blocks|macros|constraints|groups|pins")
        ->required()
        ->check(CLI::IsMember({"nets", "blocks", "macros", "constraints", "groups", "pins"}));
    list->add_option("netlist", o.netlist, "The design's netlist (Yosys JSON)")->required();
    list->add_option("ucf", o.constraintsFiles, "Constraints files");
    list->add_option("--prefix", o.prefix, "Only names beginning with this text");
    list->add_option("--kind", o.kind,
                     "Object kind, such as FF, RAM, PAD or CLOCK; for constraints, their kind "
                     "or keyword, such as PERIOD or LOC");
    list->add_option("--net", o.net, "Constraints placed on this net");
    list->add_option("--block", o.block, "Constraints placed on this instance");
    list->add_option("--file", o.file, "Constraints from this constraints file");
    list->add_flag("--csv", o.csv, "Pins as CSV");
    list->add_option("--pattern", o.pattern, "Name pattern with * and ?");
    list->add_option("--property", o.property, "NAME or NAME=VALUE,... to keep");
    list->add_flag("--json", o.json, "Print JSON");
    list->add_flag("--aliases", o.aliases, "With nets: each net's other names too");
    list->footer("Examples:\n"
                 "  vorpal list pins design.json design.ucf --csv\n"
                 "  vorpal list constraints design.json design.ucf --net clk --json");
    // Parsing only stores a closure in run, which is called later. o is captured by reference, so
    // it must outlive run.
    list->callback([&] { run = [&o] { return RunList(o); }; });
}

int RunList(const ListOptions& o) {
    const std::string mistake = OptionMistake(o);
    if (!mistake.empty()) {
        std::fprintf(stderr, "vorpal: error: %s\n", UsageHint("list", mistake).c_str());
        // Option mistakes return 2 before any file is touched or the engine is started.
        return 2;
    }
    std::string error;
    if (!CheckFilesExist(o.constraintsFiles, error) ||
        !CheckFilesDistinct(o.constraintsFiles, error)) {
        RunPrinter().Print(HostError(error));
        return 1;
    }
    Session session(o.verbose);
    if (!session.Start())
        return 1;
    auto engine = session.Open(o.netlist, o.constraintsFiles);
    if (!engine) {
        ReportOpenFailure(session, o.netlist);
        return 1;
    }
    // Pins and constraints print from their own views and never use the names below.
    if (o.what == "pins" || o.what == "constraints") {
        session.FlushDiagnostics();
        return o.what == "pins" ? ListPins(*engine, o) : ListConstraints(*engine, o);
    }
    std::vector<std::string> names;
    if (o.what == "groups")
        names = ConstraintTexts(engine, true);
    else
        names = WholeNames(ListNames(session, engine, o), o.prefix);
    // --aliases only applies to nets; with other listings it is ignored without a message.
    if (o.aliases && o.what == "nets") {
        const auto aliases = AliasesOf(engine, names);
        session.FlushDiagnostics();
        PrintWithAliases(names, aliases, o.json);
        return 0;
    }
    session.FlushDiagnostics();
    if (o.json)
        std::printf("%s\n", JsonArray(names).c_str());
    else
        for (const auto& n : names)
            std::printf("%s\n", n.c_str());
    return 0;
}

} // namespace Vorpal
