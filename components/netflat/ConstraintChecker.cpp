/*
 * Builds the shared state of one constraints check and runs the families of rules over it. The
 * CheckRun constructor keeps the enabled constraints, marks those read from a UCF file, and
 * indexes the names of groups, timespecs and THRU points by their first definer, feeding one name
 * suggester per kind. Rules query those maps and call Report, which places a diagnostic in its
 * statement and drops exact repeats. CheckConstraints runs the families in a fixed order. Take
 * then sorts the diagnostics by file and place and moves them out, so it comes after every report.
 */
#include "ConstraintChecker.h"
#include "CheckRun.h"
#include "Port/NamePattern.h"
#include "StatementPlace.h"

#include "Cs/Cs_ConstraintSourceInfo.h"
#include "Cs/Cs_Kinds.h"

#include <algorithm>

namespace NetFlat {

namespace {

// A constraint counts as from a file only when its source is UCF and names a source file. Netlist
// constraints and those without source info do not.
bool FromFile(const Cs_Constraint* c) {
    const Cs_ConstraintSourceInfo* source = c->GetSourceInfo();
    return source && source->GetSourceType() == Cs_ConstraintSourceInfo::SRC_UCF &&
           source->GetSourceFile();
}

std::string Quote(const std::string& name) {
    return "\"" + name + "\"";
}

} // namespace

// Compared by type identity: PERIOD, MAXDELAY and TIG are the timing statements.
bool IsTimingStatement(const Cs_Constraint* c) {
    const Cs_ConstraintType& type = c->GetType();
    return &type == &Cs_Constraint_Period::Type() || &type == &Cs_Constraint_MaxDelay::Type() ||
           &type == &Cs_Constraint_TIg::Type();
}

CheckRun::CheckRun(const CheckInputs& in, const EceI::CheckOptions& opts)
    : inputs(in), options(opts) {
    for (const Cs_Constraint* c : inputs.constraints) {
        if (!c || !c->IsEnabled())
            continue;
        all_.push_back(c);
        if (FromFile(c))
            fromFiles_.push_back(c);
    }
    Define();
}

void CheckRun::Define() {
    auto define = [](auto& map, std::vector<std::string>& names, const std::string& name,
                     const Cs_Constraint* c) {
        // emplace keeps the first definer. A later definition of the same name is neither stored
        // nor listed again, so each name list holds every name once, in definition order.
        if (!name.empty() && map.emplace(name, c).second)
            names.push_back(name);
    };
    for (const Cs_Constraint* c : all_) {
        const Cs_ConstraintType& type = c->GetType();
        if (&type == &Cs_Constraint_TNM::Type() || &type == &Cs_Constraint_TimeGrp::Type()) {
            define(groups_, groupNames_, c->GetName(), c);
        } else if (IsTimingStatement(c) && c->FormatObject().empty()) {
            define(timespecs_, timespecNames_, c->GetName(), c);
        } else if (const auto* u = As<Cs_Constraint_Unsupported>(c)) {
            // TPTHRU and TPSYNC arrive as unsupported key/value constraints, and their unquoted
            // value is the name they define. TPSYNC names join the groups.
            const std::string key = u->GetKey();
            if (SameKeyword(key, "TPTHRU"))
                define(thru_, thruNames_, Unquoted(u->GetValueText()), c);
            else if (SameKeyword(key, "TPSYNC"))
                define(groups_, groupNames_, Unquoted(u->GetValueText()), c);
        }
    }
    // Each suggester is given the count and an accessor into the finished name list. This is why
    // the indexing runs only after every definition is in.
    auto index = [](NameSuggester& suggester, const std::vector<std::string>& names) {
        suggester.AddNames(static_cast<uint32_t>(names.size()),
                           [&names](uint32_t i) { return std::string_view(names[i]); });
    };
    index(groupSuggester_, groupNames_);
    index(timespecSuggester_, timespecNames_);
    index(thruSuggester_, thruNames_);
}

const Cs_Constraint* CheckRun::Group(const std::string& name) const {
    const auto found = groups_.find(name);
    return found == groups_.end() ? nullptr : found->second;
}

const Cs_Constraint* CheckRun::Timespec(const std::string& name) const {
    const auto found = timespecs_.find(name);
    return found == timespecs_.end() ? nullptr : found->second;
}

bool CheckRun::IsThruPoint(const std::string& name) const {
    return thru_.count(name) != 0;
}

// Linear over all group names in definition order; the first match ends the search.
bool CheckRun::SomeGroupMatches(const std::string& pattern) const {
    return std::any_of(groupNames_.begin(), groupNames_.end(), [&](const std::string& name) {
        return Port::MatchNamePattern(pattern, name);
    });
}

std::vector<std::string> CheckRun::SuggestGroup(const std::string& name) const {
    return groupSuggester_.Suggest(name);
}

std::vector<std::string> CheckRun::SuggestTimespec(const std::string& name) const {
    return timespecSuggester_.Suggest(name);
}

std::vector<std::string> CheckRun::SuggestThru(const std::string& name) const {
    return thruSuggester_.Suggest(name);
}

void CheckRun::Report(const Cs_Constraint* at, const std::string& needle, EceI::Severity severity,
                      const char* code, const std::string& message, const std::string& value) {
    const Cs_ConstraintSourceInfo* source = at ? at->GetSourceInfo() : nullptr;
    if (!source || !source->GetSourceFile()) {
        ReportAt(inputs.designFile, 0, 0, severity, code, message);
        return;
    }
    int line = 0, column = 0;
    PlaceInStatement(*source, needle, value, line, column);
    ReportAt(source->GetSourceFile()->GetFile(), line, column, severity, code, message);
}

void CheckRun::ReportAt(const std::string& file, int line, int column, EceI::Severity severity,
                        const char* code, const std::string& message) {
    // The key is file, line, column, code and message, not severity. A second report with the same
    // key is dropped, so the first severity reported wins.
    if (!seen_.emplace(file, line, column, code, message).second)
        return;
    found_.push_back({file, line, column, severity, code, message});
}

std::string CheckRun::Where(const Cs_Constraint* c) {
    const Cs_ConstraintSourceInfo* source = c ? c->GetSourceInfo() : nullptr;
    if (!source || !source->GetSourceFile())
        return "the netlist";
    std::string file = source->GetSourceFile()->GetFile();
    const auto slash = file.find_last_of('/');
    if (slash != std::string::npos)
        file = file.substr(slash + 1);
    return file + ":" + std::to_string(source->GetLine());
}

std::string CheckRun::DidYouMean(const std::vector<std::string>& names) {
    if (names.empty())
        return "";
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names after the first are joined with ", " and the last with " or ". For example,
        // ["a","b","c"] gives "; did you mean "a", "b" or "c"?".
        if (i)
            text += i + 1 == names.size() ? " or " : ", ";
        text += Quote(names[i]);
    }
    return text + "?";
}

std::vector<EceI::Diagnostic> CheckRun::Take() {
    // File order: the files as the constraints came, then by place; design-wide ones last.
    std::vector<std::string> files;
    // Files rank first by the order in which constraints came from them. Files seen only in
    // reading diagnostics are appended after these.
    for (const Cs_Constraint* c : all_)
        if (FromFile(c)) {
            const std::string file = c->GetSourceInfo()->GetSourceFile()->GetFile();
            if (std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(file);
        }
    for (const Ucf_Diagnostic& d : inputs.reading)
        if (std::find(files.begin(), files.end(), d.file) == files.end())
            files.push_back(d.file);
    auto rank = [&](const EceI::Diagnostic& d) {
        const auto it = std::find(files.begin(), files.end(), d.file);
        // A file not in the list gets rank files.size(), because find returns end, so it sorts
        // after all listed files. Within a file, line-0 diagnostics sort after placed ones, then
        // by line and column. stable_sort keeps report order among ties.
        return std::make_tuple(it - files.begin(), d.line == 0 ? 1 : 0, d.line, d.column);
    };
    std::stable_sort(
        found_.begin(), found_.end(),
        [&](const EceI::Diagnostic& a, const EceI::Diagnostic& b) { return rank(a) < rank(b); });
    return std::move(found_);
}

void CheckReading(CheckRun& run) {
    for (const Ucf_Diagnostic& d : run.inputs.reading)
        run.ReportAt(d.file, d.line, d.column,
                     d.severity == Ucf_Diagnostic::Severity::Error ? EceI::Severity::Error
                                                                   : EceI::Severity::Warning,
                     "V001", d.text);
}

std::vector<EceI::Diagnostic> CheckConstraints(const CheckInputs& inputs,
                                               const EceI::CheckOptions& options) {
    CheckRun run(inputs, options);
    // Reading diagnostics are reported first. When a later rule repeats the same place, code and
    // message, the deduplication in ReportAt keeps this one.
    CheckReading(run);
    CheckNames(run);
    CheckReferences(run);
    CheckKeywords(run);
    CheckConflicts(run);
    CheckDevice(run);
    CheckRequired(run);
    return run.Take();
}

} // namespace NetFlat
