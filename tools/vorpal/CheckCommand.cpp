#include "CheckCommand.h"
#include "CheckReport.h"
#include "Session.h"

#include "EceI/IExpandedConstraintsEngine.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace Vorpal {

namespace {

EceI::Severity SeverityOf(const std::string& name) {
    return name == "error"  ? EceI::Severity::Error
           : name == "note" ? EceI::Severity::Note
                            : EceI::Severity::Warning;
}

// What opening said about anything but the constraints files, whose problems the check
// itself reports, each once.
std::vector<EceI::Diagnostic> OpeningMessages(const Session& session, const CheckOptions& o) {
    std::vector<EceI::Diagnostic> kept;
    for (const auto& d : session.Diagnostics()) {
        bool aboutConstraints = false;
        for (const auto& file : o.constraintsFiles)
            aboutConstraints = aboutConstraints || d.text.rfind(file + ":", 0) == 0;
        if (!aboutConstraints)
            kept.push_back({"", 0, 0, SeverityOf(d.severity), "", d.text});
    }
    return kept;
}

// A reader's message, "file:line:column: severity: text", in its fields; any other message
// as a whole.
EceI::Diagnostic FromMessage(const std::string& text, EceI::Severity severity,
                             const CheckOptions& o) {
    for (const auto& file : o.constraintsFiles) {
        if (text.rfind(file + ":", 0) != 0)
            continue;
        int line = 0, column = 0, used = 0;
        char word[16] = {};
        const std::string rest = text.substr(file.size() + 1);
        if (std::sscanf(rest.c_str(), "%d:%d: %15[a-z]: %n", &line, &column, word, &used) == 3 &&
            used > 0)
            return {file, line, column, SeverityOf(word), "V001", rest.substr(std::size_t(used))};
    }
    return {"", 0, 0, severity, "", text};
}

std::string Plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

void Print(const CheckOptions& o, const std::vector<EceI::Diagnostic>& found) {
    if (o.json) {
        std::printf("%s\n", DiagnosticsJson(found).c_str());
        return;
    }
    if (o.sarif) {
        std::printf("%s\n", DiagnosticsSarif(found, "0.1.0").c_str());
        return;
    }
    std::size_t errors = 0, warnings = 0, notes = 0;
    for (const auto& d : found) {
        std::fprintf(stderr, "%s\n",
                     d.code.empty() ? (std::string("vorpal: ") + EceI::SeverityName(d.severity) +
                                       ": " + d.message)
                                          .c_str()
                                    : DiagnosticLine(d).c_str());
        (d.severity == EceI::Severity::Error     ? errors
         : d.severity == EceI::Severity::Warning ? warnings
                                                 : notes)++;
    }
    if (!found.empty())
        std::fprintf(stderr, "check: %s, %s, %s\n", Plural(errors, "error").c_str(),
                     Plural(warnings, "warning").c_str(), Plural(notes, "note").c_str());
}

} // namespace

void AddCheckCommand(CLI::App& app, CheckOptions& o, int& exitCode) {
    auto* check = app.add_subcommand("check", "Check constraints files against the design");
    check->add_option("--netlist", o.netlist, "Also check names against this netlist");
    check->add_option("ucf", o.constraintsFiles, "Constraints files")->required();
    auto* json = check->add_flag("--json", o.json, "Print the diagnostics as JSON");
    auto* sarif = check->add_flag("--sarif", o.sarif, "Print the diagnostics as a SARIF 2.1.0 log");
    json->excludes(sarif);
    check->add_flag("--werror", o.werror, "Fail on warnings too");
    check->add_flag("--require-loc", o.requireLoc, "Every top-level port needs a LOC");
    check->add_flag("--require-period", o.requirePeriod, "Every clock net needs a PERIOD");
    check->add_flag("--allow-unmatched", o.allowUnmatched,
                    "Names that match nothing are notes, not warnings");
    check->callback([&] { exitCode = RunCheck(o); });
}

int RunCheck(const CheckOptions& o) {
    Session session(o.verbose);
    if (!session.Start())
        return 1;
    const auto engine = session.Open(o.netlist, o.constraintsFiles);
    std::vector<EceI::Diagnostic> found = OpeningMessages(session, o);
    const auto ece = engine ? engine->GetExpandedConstraintsEngine() : nullptr;
    auto* constraints = ece ? static_cast<EceI::IExpandedConstraintsEngine*>(
                                  ece->GetInterface(EceI::IExpandedConstraintsEngine::IID))
                            : nullptr;
    if (!constraints) {
        // The files did not open: what opening said is all there is.
        found.clear();
        for (const auto& d : session.Diagnostics())
            found.push_back(FromMessage(d.text, SeverityOf(d.severity), o));
        if (found.empty())
            found.push_back({"", 0, 0, EceI::Severity::Error, "", "the files could not be read"});
    } else {
        EceI::CheckOptions options;
        options.requireLoc = o.requireLoc;
        options.requirePeriod = o.requirePeriod;
        options.allowUnmatched = o.allowUnmatched;
        for (auto& d : constraints->CheckConstraints(options))
            found.push_back(std::move(d));
    }
    Print(o, found);
    bool failed = !constraints;
    for (const auto& d : found)
        failed = failed || d.severity == EceI::Severity::Error ||
                 (o.werror && d.severity == EceI::Severity::Warning);
    return failed ? 1 : 0;
}

} // namespace Vorpal
