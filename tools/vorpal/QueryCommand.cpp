/*
 * Runs one lookup against a design opened with its constraints files, and prints the answer as
 * text or JSON. The command words are split at the first known query word: constraints files come
 * before it and arguments after it. The argument count is checked before any file or engine is
 * touched. Lookup queries go through a table that maps each name to its argument count and to an
 * engine call returning one constraint; ranges, source, group and matches have their own printers.
 * The exit code is 2 for bad words, 1 for file, engine or open failures and for empty answers, and
 * 0 otherwise.
 */
#include "QueryCommand.h"

#include "ConstraintsFiles.h"
#include "DesignViews.h"
#include "Json.h"
#include "Output.h"
#include "Session.h"
#include "Usage.h"
#include "ViewFormats.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <functional>
#include <map>

namespace Vorpal {

namespace {

using VorI::Engine::IEngine;

// One entry of the lookup table: how many arguments follow the query word, and the engine call
// that turns them into a constraint, which may be null.
struct QueryKind {
    int arguments;
    std::function<const Cs_Constraint*(IEngine&, const std::vector<std::string>&)> lookup;
};

// Accepts whatever pointer an engine getter returns and views it as a constraint, so every table
// entry has the same return type.
const Cs_Constraint* AsConstraint(const void* p) {
    return static_cast<const Cs_Constraint*>(p);
}

// Built once on first use and shared by word splitting, argument checks and lookup. Its keys are
// the query words SplitWords recognizes besides the view queries. Every entry takes one argument
// except init, which takes two.
const std::map<std::string, QueryKind>& Queries() {
    using Args = const std::vector<std::string>&;
    static const std::map<std::string, QueryKind> queries = {
        {"period",
         {1, [](IEngine& e, Args a) { return AsConstraint(e.GetGlobalPeriod(a[0].c_str())); }}},
        {"offset-in",
         {1, [](IEngine& e, Args a) { return AsConstraint(e.GetGlobalOffsetIn(a[0].c_str())); }}},
        {"offset-out",
         {1, [](IEngine& e, Args a) { return AsConstraint(e.GetGlobalOffsetOut(a[0].c_str())); }}},
        {"port-offset-in",
         {1, [](IEngine& e, Args a) { return AsConstraint(e.GetPortOffsetIn(a[0].c_str())); }}},
        {"port-offset-out",
         {1, [](IEngine& e, Args a) { return AsConstraint(e.GetPortOffsetOut(a[0].c_str())); }}},
        {"group-offset-in",
         {1, [](IEngine& e, Args a) { return AsConstraint(e.GetGroupOffsetIn(a[0].c_str())); }}},
        {"group-offset-out",
         {1, [](IEngine& e, Args a) { return AsConstraint(e.GetGroupOffsetOut(a[0].c_str())); }}},
        {"tnm", {1, [](IEngine& e, Args a) { return AsConstraint(e.GetTNM(a[0].c_str())); }}},
        {"pad-to-pad",
         {1, [](IEngine& e, Args a) { return AsConstraint(e.GetPadToPad(a[0].c_str())); }}},
        {"constraint",
         {1, [](IEngine& e, Args a) { return AsConstraint(e.GetConstraint(a[0].c_str())); }}},
        {"init",
         {2, [](IEngine& e,
                Args a) { return AsConstraint(e.GetInitConstraint(a[0].c_str(), a[1].c_str())); }}},
    };
    return queries;
}

// Returns 1 only when the engine knows neither range. In JSON a missing range prints as null; in
// text it is left out. For example, a known voltage of 1.14 to 1.26 with no temperature prints one
// line and returns 0.
int PrintRanges(IEngine& engine, bool json) {
    double vLow = 0, vHigh = 0, tLow = 0, tHigh = 0;
    const bool voltage = engine.GetDeviceVoltageRange(&vLow, &vHigh);
    const bool temperature = engine.GetDeviceTemperatureRange(&tLow, &tHigh);
    if (json) {
        auto range = [](bool ok, double lo, double hi) {
            // std::to_string writes six decimals, so 1.2 appears as 1.200000, unlike the %g text
            // form.
            return ok ? JsonObject({{"low", std::to_string(lo)}, {"high", std::to_string(hi)}})
                      : std::string("null");
        };
        std::printf("%s\n", JsonObject({{"voltage", range(voltage, vLow, vHigh)},
                                        {"temperature", range(temperature, tLow, tHigh)}})
                                .c_str());
    } else {
        if (voltage)
            std::printf("voltage %g V to %g V\n", vLow, vHigh);
        if (temperature)
            std::printf("temperature %g C to %g C\n", tLow, tHigh);
    }
    return voltage || temperature ? 0 : 1;
}

// Finds the constraint by its text and prints the source the engine reports for it; unknown text
// is an error with exit 1.
int PrintSource(IEngine& engine, const std::string& text, bool json) {
    Cs_Constraint* c = engine.GetConstraint(text.c_str());
    if (!c) {
        std::fprintf(stderr, "vorpal: error: no constraint '%s'\n", text.c_str());
        return 1;
    }
    const std::string source = engine.GetConstraintSource(c).str();
    std::printf("%s\n",
                json ? JsonObject({{"source", JsonString(source)}}).c_str() : source.c_str());
    return 0;
}

int RunLookup(IEngine& engine, const std::string& query, const std::vector<std::string>& args,
              bool json) {
    // at() throws for an unknown name. Only table keys get here, because RunQuery dispatches the
    // view queries first and SplitWords accepts nothing else.
    const auto& kind = Queries().at(query);
    // A null constraint becomes empty text, which stands for "not found" in the rest of this
    // function.
    const std::string text = ConstraintText(kind.lookup(engine, args));
    if (json)
        std::printf("%s\n", JsonObject({{"query", JsonString(query)},
                                        {"constraint", text.empty() ? "null" : JsonString(text)}})
                                .c_str());
    else if (!text.empty())
        std::printf("%s\n", text.c_str());
    // The failure message goes to standard error in both formats. For example, init with u1 LOC
    // gives "query init u1 LOC: no such constraint".
    if (text.empty()) {
        std::string words = query;
        for (const auto& a : args)
            words += " " + a;
        std::fprintf(stderr, "vorpal: error: query %s: no such constraint\n", words.c_str());
    }
    return text.empty() ? 1 : 0;
}

// A group always answers, with no member when nothing defines it; that is a failure.
int PrintGroup(IEngine& engine, const std::string& name, const QueryOptions& o) {
    const EceI::GroupView group = GroupOf(engine, name);
    if (o.json)
        std::printf("%s\n", GroupJson(group, o.members).c_str());
    else
        for (const auto& line : GroupLines(group, o.members))
            std::printf("%s\n", line.c_str());
    // Exit 0 needs at least one definition of the group; the printed view comes out either way.
    return group.definitions.empty() ? 1 : 0;
}

// Collects the names of kind o.kind (net or inst) that match pattern. The list or JSON is printed
// even when empty, and an empty result returns 1.
int PrintMatches(IEngine& engine, const std::string& pattern, const QueryOptions& o) {
    const std::vector<std::string> names = Matches(engine, o.kind, pattern);
    if (o.json)
        std::printf("%s\n", MatchesJson(pattern, o.kind, names).c_str());
    else
        for (const auto& name : names)
            std::printf("%s\n", name.c_str());
    return names.empty() ? 1 : 0;
}

// These queries are answered outside the lookup table; each must also be handled in
// ExpectedArguments and RunQuery.
bool IsViewQuery(const std::string& word) {
    return word == "ranges" || word == "source" || word == "group" || word == "matches";
}

// The words are [UCF...] QUERY [ARG...]: the query word splits files from arguments.
bool SplitWords(const std::vector<std::string>& words, std::vector<std::string>& files,
                std::string& query, std::vector<std::string>& args) {
    // The first query word wins. For the words a.ucf b.ucf period clk, files become a.ucf and
    // b.ucf, the query is period, and the args are clk.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (Queries().count(w) || IsViewQuery(w)) {
            files.assign(words.begin(), words.begin() + static_cast<long>(i));
            query = w;
            args.assign(words.begin() + static_cast<long>(i) + 1, words.end());
            return true;
        }
    }
    return false;
}

// Every view query from IsViewQuery must be listed here; any other word goes to Queries().at.
int ExpectedArguments(const std::string& query) {
    if (query == "ranges")
        return 0;
    if (query == "source" || query == "group" || query == "matches")
        return 1;
    return Queries().at(query).arguments;
}

} // namespace

// Registers the subcommand. The callback only stores a runner that captures o, so the lookup runs
// after parsing has finished and o must outlive the runner.
void AddQueryCommand(CLI::App& app, QueryOptions& o, Runner& run) {
    auto* query = app.add_subcommand(
        "query", "Look up one constraint: period, offset-in, offset-out, port-offset-in, "
                 "port-offset-out, group-offset-in, group-offset-out, tnm, pad-to-pad, "
                 "constraint, source, init BLOCK KIND, ranges, group NAME, matches PATTERN");
    query->add_option("netlist", o.netlist, "The design's netlist (Yosys JSON)")->required();
    query->add_option("words", o.words, "[UCF...] QUERY [ARGUMENTS]")->required();
    query->add_flag("--json", o.json, "Print JSON");
    query->add_flag("--members", o.members, "group: list the members too");
    query->add_option("--kind", o.kind, "matches: the kind of object the pattern selects")
        ->check(CLI::IsMember({"net", "inst"}));
    query->footer("Examples:\n"
                  "  vorpal query design.json design.ucf period clk\n"
                  "  vorpal query design.json design.ucf group clk_grp --members\n"
                  "  vorpal query design.json design.ucf matches 'u_core/*' --kind inst");
    query->callback([&] { run = [&o] { return RunQuery(o); }; });
}

int RunQuery(const QueryOptions& o) {
    std::vector<std::string> files, args;
    std::string query;
    if (!SplitWords(o.words, files, query, args)) {
        // The hint names ranges and source first, then the table keys in map order.
        std::string known = "ranges, source";
        for (const auto& [name, kind] : Queries())
            known += ", " + name;
        std::fprintf(
            stderr, "vorpal: error: %s\n",
            UsageHint("query", "no query among the words; the queries are " + known).c_str());
        return 2;
    }
    // For example, period with no argument prints "takes 1 argument, not 0", and init u1 prints
    // "takes 2 arguments, not 1 (u1)".
    if (static_cast<int>(args.size()) != ExpectedArguments(query)) {
        std::string given;
        for (const auto& a : args)
            given += " " + a;
        const int expected = ExpectedArguments(query);
        std::fprintf(stderr, "vorpal: error: %s\n",
                     UsageHint("query", "query " + query + " takes " + std::to_string(expected) +
                                            " argument" + (expected == 1 ? "" : "s") + ", not " +
                                            std::to_string(args.size()) +
                                            (given.empty() ? "" : " (" + given.substr(1) + ")"))
                         .c_str());
        return 2;
    }
    std::string error;
    // The files must exist and be distinct before the engine library is loaded.
    if (!CheckFilesExist(files, error) || !CheckFilesDistinct(files, error)) {
        RunPrinter().Print(HostError(error));
        return 1;
    }
    // Start loads the engine library and must succeed before Open; on failure it prints its own
    // message.
    Session session(o.verbose);
    if (!session.Start())
        return 1;
    auto engine = session.Open(o.netlist, files);
    if (!engine) {
        ReportOpenFailure(session, o.netlist);
        return 1;
    }
    // Messages from a successful open, such as warnings, print before the answer.
    session.FlushDiagnostics();
    if (query == "ranges")
        return PrintRanges(*engine, o.json);
    if (query == "source")
        return PrintSource(*engine, args[0], o.json);
    if (query == "group")
        return PrintGroup(*engine, args[0], o);
    if (query == "matches")
        return PrintMatches(*engine, args[0], o);
    return RunLookup(*engine, query, args, o.json);
}

} // namespace Vorpal
