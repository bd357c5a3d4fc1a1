/*
 * Turns one authoring line, a command name followed by key=value words, into a change to the
 * design's constraints. RunEditCommand splits the line and sends enable, disable and delete to a
 * lookup by constraint text. Every other name goes through the Commands table: its words are
 * checked against the command's keys, then against the keys it cannot do without, the values' own
 * rules and the design's file list. After that, either an existing constraint is changed or the
 * table's function creates one through the engine's model manipulator. Args hands each creator its
 * texts with defaults filled in, and IsEditCommand, IsRequiredEditKey and EditCommandKeys read the
 * same tables.
 */
#include "EditCommands.h"
#include "Words.h"

#include "ConstraintsFiles.h"
#include "EditValues.h"
#include "ExistingConstraints.h"

#include "VorI/Engine/IExtendable.h"
#include "VorI/Engine/IModelManipulator.h"

#include "Cs/Cs_Kinds.h"
#include "Ucf/Ucf_Document.h"

#include <functional>
#include <map>
#include <set>

namespace Vorpal {

namespace {

using VorI::Engine::IModelManipulator;
using VorI::Engine::IStringArray;

// The texts of one command.
class Args {
public:
    // session_ is a reference used only to reach its factory for lists, so an Args must not
    // outlive the Session it was made from.
    Args(const Session& session, std::map<std::string, std::string> values)
        : session_(session), values_(std::move(values)) {}
    // An absent text takes the default a user of the command line expects: times in
    // nanoseconds, a period starting high with a 50% duty cycle.
    StringBase Get(const std::string& key) const {
        // A key the user gave wins over its default, even with an empty text, because values_ is
        // searched first. Keys with no default and no value come back empty, and the creators
        // receive them as "".
        static const std::map<std::string, std::string> defaults = {
            {"unit", "ns"},     {"valid-unit", "ns"}, {"phase-unit", "ns"}, {"jitter-unit", "ps"},
            {"duty-unit", "%"}, {"pulse", "HIGH"},    {"duty", "50"}};
        auto found = values_.find(key);
        if (found != values_.end())
            return StringBase(found->second.c_str());
        auto fallback = defaults.find(key);
        return StringBase(fallback == defaults.end() ? "" : fallback->second.c_str());
    }
    // The text is split on commas by the array's own splitter. An absent or empty text gives an
    // empty array rather than an array holding one empty entry.
    Ref<const IStringArray> List(const std::string& key) const {
        auto list = session_.Factory()->CreateStringArray();
        const StringBase text = Get(key);
        if (!text.IsEmpty())
            list->AddSplitStringContents(text, ",", false);
        return Ref<const IStringArray>(list);
    }
    StringBase File() const { return Get("file"); }
    // Only the exact texts 1, true and yes are true; anything else, including TRUE or an absent
    // key, is false.
    bool Flag(const std::string& key) const {
        const std::string text = Get(key).str();
        return text == "1" || text == "true" || text == "yes";
    }

private:
    const Session& session_;
    std::map<std::string, std::string> values_;
};

// Whether something was made: a constraint, or an array that holds one.
bool Made(const void* constraint) {
    return constraint != nullptr;
}
bool Made(const IModelManipulator::ConstraintsRef& array) {
    return array && array->Size() > 0;
}

// keys lists every key the command accepts, required or not; file is accepted by every command
// without being listed.
struct Command {
    std::vector<std::string> keys;
    std::function<bool(IModelManipulator&, const Args&)> run;
};

// The keys each command cannot do without; the others have defaults or may stay empty.
const std::map<std::string, std::vector<std::string>>& RequiredKeys() {
    // A command missing from this map needs no key. A key required here must also be among the
    // command's keys in Commands, or ParseValues rejects it before this check ever runs.
    static const std::map<std::string, std::vector<std::string>> required = {
        {"period", {"group", "name", "value"}},
        {"relative-period", {"group", "name", "reference", "factor"}},
        {"offset-in", {"clock", "value"}},
        {"offset-out", {"clock", "value"}},
        {"port-offset-in", {"port", "value"}},
        {"port-offset-out", {"port", "value"}},
        {"group-offset-in", {"clock", "value", "group"}},
        {"group-offset-out", {"clock", "value", "group"}},
        {"advanced-offset-in", {"clock", "value"}},
        {"advanced-offset-out", {"clock", "value"}},
        {"source-sync-offset-in", {"clock", "value", "valid"}},
        {"pad-to-pad", {"name", "value"}},
        {"from-to", {"name", "value"}},
        {"relative-from-to", {"name", "reference", "factor"}},
        {"from-to-tig", {"name"}},
        {"tig", {"nets"}},
        {"maxdelay", {"net", "value"}},
        {"maxskew", {"net", "value"}},
        {"lowskew", {"nets"}},
        {"feedback", {"net", "feedback-net", "value"}},
        {"net-tnm", {"name", "members"}},
        {"inst-tnm", {"name", "members"}},
        {"pin-tnm", {"name", "members"}},
        {"timegrp", {"name", "members"}},
        {"mixed-timegrp", {"name", "members", "kinds"}},
        {"clock-edge-group", {"name", "source", "edge"}},
        {"tpthru", {"name"}},
        {"tpsync", {"name", "nets"}},
        {"iob", {"instances"}},
        {"async-reg", {"instances"}},
        {"area-group", {"group", "instances"}},
        {"init", {"value", "instances"}},
        {"bram-init", {"start", "end", "value", "instance"}},
        {"temperature", {"value"}},
        {"voltage", {"value"}},
    };
    return required;
}

bool CheckRequired(const std::string& command, const std::map<std::string, std::string>& values,
                   std::string& error) {
    auto found = RequiredKeys().find(command);
    if (found == RequiredKeys().end())
        return true;
    for (const auto& key : found->second) {
        auto value = values.find(key);
        // A key given with an empty value counts as missing, and keys are checked in list order,
        // so "period group=clk name=" reports name= before value=.
        if (value == values.end() || value->second.empty()) {
            error = command + " needs " + key + "=; see vorpal commands";
            return false;
        }
    }
    return true;
}

// file= names one of the design's constraints files by any spelling; the engine is given the
// name it opened that file under.
bool ResolveFile(const EditFiles* files, std::map<std::string, std::string>& values,
                 std::string& error) {
    // With no file list (files is null) or no file=, the value goes to the engine as the user
    // wrote it.
    auto file = values.find("file");
    if (!files || file == values.end())
        return true;
    const int index = FindFile(files->user, file->second);
    if (index < 0) {
        error =
            "file=" + file->second + " names no constraints file of the design; " +
            (files->user.empty() ? std::string("it has none") : "it has " + Joined(files->user));
        return false;
    }
    // On a dry run opened holds the scratch copy's path, so the new constraint lands in the copy
    // and not in the user's file.
    file->second = files->opened[static_cast<std::size_t>(index)];
    return true;
}

using M = IModelManipulator;
// Each creator is a captureless lambda whose result goes through Made; m and a are the names the
// bodies below use.
#define RUN(body) [](M& m, const Args& a) { return Made(body); }

const std::map<std::string, Command>& Commands() {
    // Keyed by command name in a std::map, so EditCommandKeys lists commands in name order. The ""
    // arguments, nullptr and true in the calls are creator parameters that no authoring key can
    // set.
    static const std::map<std::string, Command> commands = {
        {"period",
         {{"group", "name", "value", "unit", "pulse", "duty", "duty-unit", "jitter", "jitter-unit",
           "priority"},
          RUN(m.CreateTimePeriod(a.Get("group"), a.Get("name"), a.Get("value"), a.Get("unit"),
                                 a.Get("pulse"), a.Get("duty"), a.Get("duty-unit"), a.Get("jitter"),
                                 a.Get("jitter-unit"), a.Get("priority"), "", a.File()))}},
        {"relative-period",
         {{"group", "name", "reference", "op", "factor", "phase", "phase-unit", "jitter",
           "jitter-unit", "priority"},
          RUN(m.CreateRelativePeriod(a.Get("group"), a.Get("name"), a.Get("reference"), a.Get("op"),
                                     a.Get("factor"), "", a.Get("phase"), a.Get("phase-unit"),
                                     a.Get("jitter"), a.Get("jitter-unit"), a.Get("priority"), "",
                                     a.File()))}},
        {"offset-in",
         {{"clock", "value", "unit", "phase"},
          RUN(m.CreateGlobalPadToSetup(a.Get("clock"), a.Get("value"), a.Get("unit"),
                                       a.Get("phase"), "", a.File()))}},
        {"offset-out",
         {{"clock", "value", "unit", "phase"},
          RUN(m.CreateGlobalClockToPad(a.Get("clock"), a.Get("value"), a.Get("unit"),
                                       a.Get("phase"), "", a.File()))}},
        {"port-offset-in",
         {{"port", "value", "unit", "clock", "phase"},
          RUN(m.CreatePortPadToSetup(a.Get("port"), a.Get("value"), a.Get("unit"), a.Get("clock"),
                                     a.Get("phase"), "", a.File()))}},
        {"port-offset-out",
         {{"port", "value", "unit", "clock", "phase"},
          RUN(m.CreatePortClockToPad(a.Get("port"), a.Get("value"), a.Get("unit"), a.Get("clock"),
                                     a.Get("phase"), "", a.File()))}},
        {"group-offset-in",
         {{"clock", "value", "unit", "group", "group2", "phase"},
          RUN(m.CreateAdvancedPadToSetup(a.Get("clock"), a.Get("value"), a.Get("unit"),
                                         a.Get("group"), a.Get("group2"), a.Get("phase"), "",
                                         a.File()))}},
        {"group-offset-out",
         {{"clock", "value", "unit", "group", "group2", "phase"},
          RUN(m.CreateAdvancedClockToPad(a.Get("clock"), a.Get("value"), a.Get("unit"),
                                         a.Get("group"), a.Get("group2"), a.Get("phase"), "",
                                         a.File()))}},
        {"advanced-offset-in",
         {{"clock", "value", "unit", "group", "group2", "clock-net", "phase", "valid", "valid-unit",
           "reference-pin"},
          RUN(m.CreateAdvancedPadToSetup("", a.Get("clock"), a.Get("value"), a.Get("unit"),
                                         a.Get("group"), a.Get("group2"), a.Get("clock-net"),
                                         a.Get("phase"), a.Get("valid"), a.Get("valid-unit"),
                                         a.Get("reference-pin"), "", a.File()))}},
        {"advanced-offset-out",
         {{"clock", "value", "unit", "group", "group2", "reference-pin", "clock-net"},
          RUN(m.CreateAdvancedClockToPad_RefPin(
              a.Get("clock"), a.Get("value"), a.Get("unit"), a.Get("group"), a.Get("group2"),
              a.Get("reference-pin"), a.Get("clock-net"), "", a.File()))}},
        {"source-sync-offset-in",
         {{"clock", "value", "unit", "group", "group2", "valid", "valid-unit", "phase"},
          RUN(m.CreateAdvancedSourceSyncPadToSetup(
              a.Get("clock"), a.Get("value"), a.Get("unit"), a.Get("group"), a.Get("group2"),
              a.Get("valid"), a.Get("valid-unit"), a.Get("phase"), nullptr, "", a.File()))}},
        {"pad-to-pad",
         {{"name", "value", "unit"},
          RUN(m.CreatePadToPad(a.Get("name"), a.Get("value"), a.Get("unit"), "", a.File()))}},
        {"from-to",
         {{"name", "from", "to", "value", "unit", "thru", "datapath-only"},
          RUN(m.CreateTimeFromTo(a.Get("name"), a.Get("from"), a.Get("to"), a.Get("value"),
                                 a.Get("unit"), a.List("thru"), a.Flag("datapath-only"), "",
                                 a.File()))}},
        {"relative-from-to",
         {{"name", "from", "to", "reference", "op", "factor", "thru", "datapath-only"},
          RUN(m.CreateRelativeFromTo(a.Get("name"), a.Get("from"), a.Get("to"), a.Get("reference"),
                                     a.Get("op"), a.Get("factor"), a.List("thru"),
                                     a.Flag("datapath-only"), "", a.File()))}},
        {"from-to-tig",
         {{"name", "from", "to", "thru"},
          RUN(m.CreateFromToTIg(a.Get("name"), a.Get("from"), a.Get("to"), a.List("thru"), "",
                                a.File()))}},
        {"tig", {{"name", "nets"}, RUN(m.CreateTIg(a.Get("name"), a.List("nets"), "", a.File()))}},
        {"maxdelay",
         {{"net", "value", "unit"},
          RUN(m.CreateNetMaxDelay(a.Get("net"), a.Get("value"), a.Get("unit"), "", a.File()))}},
        {"maxskew",
         {{"net", "value", "unit"},
          RUN(m.CreateNetMaxSkew(a.Get("net"), a.Get("value"), a.Get("unit"), "", a.File()))}},
        {"lowskew", {{"nets"}, RUN(m.CreateLowSkew(a.List("nets"), "", a.File()))}},
        {"feedback",
         {{"net", "feedback-net", "value", "unit"},
          RUN(m.CreateFeedback(a.Get("net"), a.Get("feedback-net"), a.Get("value"), a.Get("unit"),
                               "", a.File()))}},
        {"net-tnm",
         {{"name", "members"},
          RUN(m.CreateNetTNM(a.Get("name"), a.List("members"), "", a.File()))}},
        {"inst-tnm",
         {{"name", "members"},
          RUN(m.CreateInstTNM(a.Get("name"), a.List("members"), "", a.File()))}},
        {"pin-tnm",
         {{"name", "members"},
          RUN(m.CreatePinTNM(a.Get("name"), a.List("members"), "", a.File()))}},
        {"timegrp",
         {{"name", "members", "kind"},
          RUN(m.CreateTimeGrp(a.Get("name"), a.List("members"), a.Get("kind"), "", a.File()))}},
        {"mixed-timegrp",
         {{"name", "members", "kinds"},
          RUN(m.CreateMixedTimeGrp(a.Get("name"), a.List("members"), a.List("kinds"), "",
                                   a.File()))}},
        {"clock-edge-group",
         {{"name", "source", "edge"},
          RUN(m.CreateGroup_ClockEdge(a.Get("name"), a.Get("source"), a.Get("edge"), "",
                                      a.File()))}},
        {"tpthru",
         {{"name", "nets", "pins"},
          RUN(m.CreateTPTHRU(a.Get("name"), a.List("nets"), a.List("pins"), "", a.File()))}},
        {"tpsync",
         {{"name", "nets"}, RUN(m.CreateTPSYNC(a.Get("name"), a.List("nets"), "", a.File()))}},
        {"iob", {{"instances"}, RUN(m.CreateIOB(true, a.List("instances"), "", a.File()))}},
        {"async-reg",
         {{"instances"}, RUN(m.CreateAsyncRegister(true, a.List("instances"), "", a.File()))}},
        {"area-group",
         {{"group", "instances"},
          RUN(m.CreateAreaGroup(a.Get("group"), a.List("instances"), "", a.File()))}},
        {"init",
         {{"value", "instances"},
          RUN(m.CreateInit(a.Get("value"), a.List("instances"), "", a.File()))}},
        {"bram-init",
         {{"start", "end", "value", "instance", "memory"},
          RUN(m.CreateBRAMInit(a.Get("start"), a.Get("end"), a.Get("value"), a.Get("instance"),
                               a.Get("memory"), "", a.File()))}},
        {"temperature", {{"value"}, RUN(m.CreateTemperature(a.Get("value"), "", a.File()))}},
        {"voltage", {{"value"}, RUN(m.CreateVoltage(a.Get("value"), "", a.File()))}},
    };
    return commands;
}

#undef RUN

// words[0] is the command name and is skipped. Each other word splits at its first '=', so
// value=8=9 gives value the text 8=9. A word with no '=', or whose key is neither in keys nor
// file, fails, and a key given twice keeps its last value.
bool ParseValues(const std::vector<std::string>& words, const std::vector<std::string>& keys,
                 std::map<std::string, std::string>& values, std::string& error) {
    std::set<std::string> known(keys.begin(), keys.end());
    known.insert("file");
    for (size_t i = 1; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        const std::string key = words[i].substr(0, eq);
        if (eq == std::string::npos || !known.count(key)) {
            error = "\"" + words[i] + "\" is not one of the command's key=value texts";
            return false;
        }
        values[key] = words[i].substr(eq + 1);
    }
    return true;
}

// The manipulator is a helper reached through the engine's IExtendable interface. An engine
// without that interface yields an empty Ref, which RunEditCommand turns into an error.
Ref<IModelManipulator> ManipulatorOf(const Ref<VorI::Engine::IEngine>& engine) {
    auto* extendable = static_cast<VorI::Engine::IExtendable*>(
        engine->GetInterface(VorI::Engine::IExtendable::IID));
    if (!extendable)
        return {};
    return Ref<IModelManipulator>(
        Ref<CitI::IInterface>(extendable->GetHelper(IModelManipulator::IID)));
}

// The text as the model writes it, so that any spelling of a constraint finds it.
std::string Canonical(std::string text) {
    static const std::string kMark = "#DISABLED# ";
    if (text.compare(0, kMark.size(), kMark) == 0)
        text.erase(0, kMark.size()); // as list constraints shows a disabled constraint
    std::vector<Ucf_Diagnostic> diagnostics;
    // A missing ';' is added so a statement typed without one still parses; the parser's messages
    // are discarded.
    const std::string statement = text.find(';') == std::string::npos ? text + ";" : text;
    const auto document = Ucf_Document::Parse("-e", statement, diagnostics);
    // Anything other than exactly one constraint, unparsable text included, is compared as given,
    // with the disabled mark already stripped.
    if (!document || document->GetConstraints().size() != 1)
        return text;
    return document->GetConstraints().front()->GetFormattedString("UCF");
}

// The engine's lookup by text sees enabled constraints only; enabling needs the disabled ones.
Cs_Constraint* FindConstraint(const Ref<VorI::Engine::IEngine>& engine, const std::string& text) {
    // The engine's own lookup comes first. Only when it fails are the disabled constraints
    // searched, comparing each one's UCF form with the canonical form of text, and the first match
    // wins.
    if (Cs_Constraint* found = engine->GetConstraint(StringBase(text.c_str())))
        return found;
    const std::string wanted = Canonical(text);
    const auto all = engine->GetAllConstraints(nullptr, true);
    for (int i = 0; all && i < all->Size(); ++i)
        if (!all->Get(i)->IsEnabled() && all->Get(i)->GetFormattedString("UCF") == wanted)
            return all->Get(i);
    return nullptr;
}

bool RunStateCommand(const std::string& command, const Ref<VorI::Engine::IEngine>& engine,
                     IModelManipulator& manipulator, const std::string& text, std::string& error) {
    Cs_Constraint* constraint = FindConstraint(engine, text);
    if (!constraint) {
        error = "no constraint reads \"" + text + "\"";
        return false;
    }
    // disable reaches EnableConstraint with false and enable with true; delete removes the
    // constraint whatever its state.
    const bool done = command == "delete"
                          ? manipulator.DeleteConstraint(constraint)
                          : manipulator.EnableConstraint(constraint, command == "enable");
    if (!done)
        error = "the constraint could not be changed";
    return done;
}

// A name counts as known when it is a TNM, the name of a TIMEGRP constraint, or gives any net or
// block name from the engine. The tests run in that order and the first hit ends the search.
bool NamesSomething(VorI::Engine::IEngine& engine, const std::string& name) {
    const StringBase text(name.c_str());
    if (engine.GetTNM(text))
        return true;
    auto groups = engine.GetAllConstraints(&Cs_Constraint_TimeGrp::Type(), nullptr, true);
    for (int i = 0; groups && i < groups->Size(); ++i)
        if (name == groups->Get(i)->GetName())
            return true;
    auto nets = engine.GetNetNames("", text, "");
    if (nets && nets->Size() > 0)
        return true;
    auto blocks = engine.GetBlockNames("", text, "");
    return blocks && blocks->Size() > 0;
}

// A name the design does not have is written all the same, as a file may name objects of a
// netlist to come; the user hears of it at once, as check --netlist would tell.
void WarnOfUnknownNames(const std::string& command,
                        const std::map<std::string, std::string>& values,
                        VorI::Engine::IEngine& engine) {
    // Only these keys name single design objects; list keys such as nets, members or instances are
    // not checked.
    static const char* const kNameKeys[] = {"group", "clock",        "port",
                                            "net",   "feedback-net", "clock-net"};
    for (const char* key : kNameKeys) {
        auto found = values.find(key);
        // An empty value names nothing and gets no warning.
        if (found == values.end() || found->second.empty() || NamesSomething(engine, found->second))
            continue;
        // A warning, not an error: the command still runs and its constraint is written.
        Port_MsgManData::createObject("vorpal", __FILE__, __LINE__, "")
            .issueWarning("%s: %s=%s matches no object of the design\n", command.c_str(), key,
                          found->second.c_str());
    }
}

} // namespace

bool IsEditCommand(const std::string& line) {
    std::vector<std::string> words;
    // Quotes of either kind group words; only the first word decides, whatever the split made of
    // the rest.
    SplitWords(line, "\"'", words);
    if (words.empty())
        return false;
    return Commands().count(words[0]) || words[0] == "enable" || words[0] == "disable" ||
           words[0] == "delete";
}

bool RunEditCommand(const Session& session, const Ref<VorI::Engine::IEngine>& engine,
                    const std::string& line, const EditFiles* files, std::string& error) {
    std::vector<std::string> words;
    if (!SplitWords(line, "\"'", words))
        error = "a quote does not close";
    // error must come in empty, because any text already in it fails the call with that text. A
    // split failure gives the quote message, and a line with no words gets "an empty command".
    if (!error.empty() || words.empty())
        return error.empty() ? (error = "an empty command", false) : false;
    // Looked up before the command is known, so a design without a manipulator fails every
    // command, including enable, disable and delete.
    auto manipulator = ManipulatorOf(engine);
    if (!manipulator) {
        error = "the design has no model manipulator";
        return false;
    }
    const std::string& command = words[0];
    std::map<std::string, std::string> values;
    // These three accept only text=, the constraint as it reads, and skip the key checks, the
    // warnings and the table below.
    if (command == "enable" || command == "disable" || command == "delete")
        return ParseValues(words, {"text"}, values, error) &&
               RunStateCommand(command, engine, *manipulator, values["text"], error);
    auto found = Commands().find(command);
    if (found == Commands().end()) {
        error = "unknown command \"" + command + "\"";
        return false;
    }
    // The order matters: unknown keys first, then missing ones, then the values' own rules, and
    // file= last. That way CheckEditValues still sees the file as the user named it, and every
    // error speaks of the user's texts.
    if (!ParseValues(words, found->second.keys, values, error) ||
        !CheckRequired(command, values, error) ||
        !CheckEditValues(command, values, engine.get(), error) ||
        !ResolveFile(files, values, error))
        return false;
    // Warnings come only after every check has passed, so a rejected line prints none.
    WarnOfUnknownNames(command, values, *engine);
    // When ChangeExisting updates a constraint already in the design, nothing new is created and
    // the command counts as done.
    if (ChangeExisting(command, values, *engine)) {
        Port_MsgManData::debugStub("changed the existing constraint of %s\n", command.c_str());
        return true;
    }
    Port_MsgManData::debugStub("running %s with %zu key(s)\n", command.c_str(), values.size());
    // Args is built from values after ResolveFile, so the creator's file argument is the opened
    // name; a creator whose result Made rejects counts as a refusal.
    if (!found->second.run(*manipulator, Args(session, values))) {
        error = "the design refused \"" + line + "\"; check that the names it gives exist";
        return false;
    }
    return true;
}

// False for enable, disable and delete, and for any command without an entry in RequiredKeys.
bool IsRequiredEditKey(const std::string& command, const std::string& key) {
    auto found = RequiredKeys().find(command);
    if (found == RequiredKeys().end())
        return false;
    for (const auto& k : found->second)
        if (k == key)
            return true;
    return false;
}

// One pair per table entry, in name order. enable, disable and delete are not in the table, so
// they are not listed.
std::vector<std::pair<std::string, std::vector<std::string>>> EditCommandKeys() {
    std::vector<std::pair<std::string, std::vector<std::string>>> all;
    for (const auto& [name, command] : Commands())
        all.emplace_back(name, command.keys);
    return all;
}

} // namespace Vorpal
