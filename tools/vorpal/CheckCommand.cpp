/*
 * Runs the constraints check and prints it. Check validates the file list, starts a session and
 * opens the netlist with the constraints files. When no constraints engine comes up, Check reports
 * only what opening said; otherwise it hands the open design to CheckOpenDesign. CheckOpenDesign
 * merges the opening messages that are not about the constraints files with the engine's own
 * diagnostics, then counts constraints and severities. AddCheckCommand registers the options and
 * points the runner at RunCheck, which prints JSON, SARIF or text lines and returns the exit code.
 */
#include "CheckCommand.h"
#include "CheckReport.h"
#include "ConstraintsFiles.h"
#include "Diagnostics.h"
#include "Session.h"

#include "EceI/IExpandedConstraintsEngine.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace Vorpal {

namespace {

// Any name other than "error" or "note", "warning" included, maps to Warning.
EceI::Severity SeverityOf(const std::string& name) {
    return name == "error"  ? EceI::Severity::Error
           : name == "note" ? EceI::Severity::Note
                            : EceI::Severity::Warning;
}

// A message counts as about a constraints file when its file field names one or its text starts
// with "FILE:". For example, "a.ucf:12: bad" matches a.ucf even when the file field is empty.
bool AboutConstraintsFile(const Diagnostic& d, const CheckOptions& o) {
    for (const auto& file : o.constraintsFiles)
        if (d.file == file || d.text.rfind(file + ":", 0) == 0)
            return true;
    return false;
}

// What opening said about anything but the constraints files, whose problems the check
// itself reports, each once.
std::vector<EceI::Diagnostic> OpeningMessages(const std::vector<Diagnostic>& opening,
                                              const CheckOptions& o) {
    std::vector<EceI::Diagnostic> kept;
    for (const auto& d : opening)
        if (!AboutConstraintsFile(d, o))
            kept.push_back({d.file, d.line, d.column, SeverityOf(d.severity), "", d.text});
    return kept;
}

// A message of opening, in the check's fields: a reader's message about a constraints file
// carries the reader's code.
EceI::Diagnostic FromMessage(const Diagnostic& d, const CheckOptions& o) {
    // The V001 code is given only to a message about a constraints file that also has a line; any
    // other message gets an empty code.
    return {d.file,
            d.line,
            d.column,
            SeverityOf(d.severity),
            AboutConstraintsFile(d, o) && d.line > 0 ? "V001" : "",
            d.text};
}

std::string Plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// A diagnostic in the host's printed form, so that -q and the flood limit apply to it.
Diagnostic Printable(const EceI::Diagnostic& d) {
    Diagnostic printable;
    printable.severity = EceI::SeverityName(d.severity);
    printable.file = d.file;
    printable.line = d.line;
    printable.column = d.column;
    // The code is appended in brackets only when there is one.
    printable.text = d.code.empty() ? d.message : d.message + " [" + d.code + "]";
    return printable;
}

// The expanded constraints engine is asked for its IExpandedConstraintsEngine interface by IID; a
// null engine or a null answer at either step gives null.
EceI::IExpandedConstraintsEngine* ConstraintsEngineOf(VorI::Engine::IEngine* engine) {
    const auto ece = engine ? engine->GetExpandedConstraintsEngine() : nullptr;
    return ece ? static_cast<EceI::IExpandedConstraintsEngine*>(
                     ece->GetInterface(EceI::IExpandedConstraintsEngine::IID))
               : nullptr;
}

// Counts add to the result's fields, which start at zero. Anything that is neither an error nor a
// warning counts as a note. For example, 0 errors and 2 warnings give ok unless werror is set.
void Count(CheckResult& result, bool werror) {
    for (const auto& d : result.diagnostics)
        ++(d.severity == EceI::Severity::Error     ? result.errors
           : d.severity == EceI::Severity::Warning ? result.warnings
                                                   : result.notes);
    result.ok = result.errors == 0 && !(werror && result.warnings > 0);
}

// Failure is forced: ok stays false even when the found diagnostics hold only warnings or notes.
CheckResult Failed(std::vector<EceI::Diagnostic> found) {
    CheckResult result;
    result.diagnostics = std::move(found);
    Count(result, false);
    result.ok = false;
    return result;
}

} // namespace

CheckResult Check(const CheckOptions& o) {
    std::string error;
    // Problems with the file list are found before the engine starts and reported as one error
    // with no file.
    if (!CheckFilesExist(o.constraintsFiles, error) ||
        !CheckFilesDistinct(o.constraintsFiles, error))
        return Failed({{"", 0, 0, EceI::Severity::Error, "", error}});
    Session session(o.verbose);
    if (!session.Start())
        return Failed({{"", 0, 0, EceI::Severity::Error, "", "the engine could not be started"}});
    const auto engine = session.Open(o.netlist, o.constraintsFiles);
    if (!ConstraintsEngineOf(engine.get())) {
        // The files did not open: what opening said is all there is.
        std::vector<EceI::Diagnostic> found;
        for (const auto& d : session.Diagnostics())
            found.push_back(FromMessage(d, o));
        // Guarantees at least one error, so a failed open never prints an empty report.
        if (found.empty())
            found.push_back({"", 0, 0, EceI::Severity::Error, "", "the files could not be read"});
        return Failed(std::move(found));
    }
    return CheckOpenDesign(*engine, session.Diagnostics(), o);
}

CheckResult CheckOpenDesign(VorI::Engine::IEngine& engine, const std::vector<Diagnostic>& opening,
                            const CheckOptions& o) {
    auto* constraints = ConstraintsEngineOf(&engine);
    if (!constraints)
        return Failed({{"", 0, 0, EceI::Severity::Error, "", "the design has no constraints"}});
    CheckResult result;
    // Opening messages come first, then the check's own, and the output keeps this order.
    result.diagnostics = OpeningMessages(opening, o);
    EceI::CheckOptions options;
    options.requireLoc = o.requireLoc;
    options.requirePeriod = o.requirePeriod;
    options.allowUnmatched = o.allowUnmatched;
    for (auto& d : constraints->CheckConstraints(options))
        result.diagnostics.push_back(std::move(d));
    auto all = engine.GetAllConstraints(nullptr, true);
    // A null constraints list counts as 0 constraints.
    result.constraints = all ? int(all->Size()) : 0;
    Count(result, o.werror);
    return result;
}

std::string CheckSummary(const CheckResult& r) {
    // For example, 1 constraint, 3 errors and no notes give "1 constraint, 3 errors, 0 warnings";
    // the notes part is added only when notes is positive.
    std::string summary = Plural(std::size_t(r.constraints), "constraint") + ", " +
                          Plural(std::size_t(r.errors), "error") + ", " +
                          Plural(std::size_t(r.warnings), "warning");
    if (r.notes > 0)
        summary += ", " + Plural(std::size_t(r.notes), "note");
    return summary;
}

void AddCheckCommand(CLI::App& app, CheckOptions& o, Runner& run) {
    auto* check = app.add_subcommand("check", "Check constraints files against the design");
    check->add_option("--netlist", o.netlist, "Also check names against this netlist");
    check->add_option("ucf", o.constraintsFiles, "Constraints files")->required();
    auto* json = check->add_flag("--json", o.json, "Print the diagnostics as JSON");
    auto* sarif = check->add_flag("--sarif", o.sarif, "Print the diagnostics as a SARIF 2.1.0 log");
    // CLI11 rejects a command line that gives both --json and --sarif.
    json->excludes(sarif);
    check->add_flag("--werror", o.werror, "Fail on warnings too");
    check->add_flag("--require-loc", o.requireLoc, "Every top-level port needs a LOC");
    check->add_flag("--require-period", o.requirePeriod, "Every clock net needs a PERIOD");
    check->add_flag("--allow-unmatched", o.allowUnmatched,
                    "Names that match nothing are notes, not warnings");
    check->footer("Examples:\n"
                  "  vorpal check --netlist design.json design.ucf\n"
                  "  vorpal check --netlist design.json design.ucf --json");
    // The callback runs once the subcommand is parsed; run captures o by reference, so o must
    // outlive run.
    check->callback([&] { run = [&o] { return RunCheck(o); }; });
}

int RunCheck(const CheckOptions& o) {
    const CheckResult result = Check(o);
    // JSON and SARIF bypass the printer, so -q and the flood limit do not apply to them and no
    // summary is printed.
    if (o.json) {
        std::printf("%s\n", DiagnosticsJson(result.diagnostics).c_str());
    } else if (o.sarif) {
        std::printf("%s\n", DiagnosticsSarif(result.diagnostics, "0.1.0").c_str());
    } else {
        for (const auto& d : result.diagnostics)
            RunPrinter().Print(Printable(d));
        RunPrinter().Finish();
        if (!CurrentPrintPolicy().quiet)
            std::printf("%s\n", CheckSummary(result).c_str());
    }
    // The exit code is 1 for errors, or for warnings under --werror, and 0 otherwise.
    return result.ok ? 0 : 1;
}

} // namespace Vorpal
