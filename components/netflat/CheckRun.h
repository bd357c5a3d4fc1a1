// One run of the constraints check, shared by its families of rules: the inputs, what the
// constraints define, and the diagnostics found so far (each once).
#pragma once
#include "ConstraintChecker.h"
#include "KeywordText.h"
#include "NameSuggester.h"

#include "Cs/Cs_Kinds.h"
#include "Port/NamePattern.h"

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace NetFlat {

class CheckRun {
public:
    CheckRun(const CheckInputs& inputs, const EceI::CheckOptions& options);

    const CheckInputs& inputs;
    const EceI::CheckOptions& options;

    // The enabled constraints read from constraints files, in file order.
    const std::vector<const Cs_Constraint*>& FromFiles() const { return fromFiles_; }
    // Every enabled constraint, the netlist's included.
    const std::vector<const Cs_Constraint*>& All() const { return all_; }

    // Groups (TNM, TIMEGRP, TPSYNC), timespecs and THRU points, by name: the first definer.
    const Cs_Constraint* Group(const std::string& name) const;
    const Cs_Constraint* Timespec(const std::string& name) const;
    bool IsThruPoint(const std::string& name) const;
    // Whether some defined group name matches a pattern with wildcards.
    bool SomeGroupMatches(const std::string& pattern) const;
    std::vector<std::string> SuggestGroup(const std::string& name) const;
    std::vector<std::string> SuggestTimespec(const std::string& name) const;
    std::vector<std::string> SuggestThru(const std::string& name) const;

    // Reports at the place of needle in the constraint's statement (the statement's start
    // when needle is not found); an attribute's value narrows the search to that attribute.
    void Report(const Cs_Constraint* at, const std::string& needle, EceI::Severity severity,
                const char* code, const std::string& message, const std::string& value = "");
    void ReportAt(const std::string& file, int line, int column, EceI::Severity severity,
                  const char* code, const std::string& message);
    // "file:line" of a constraint, for messages that point at an earlier statement.
    static std::string Where(const Cs_Constraint* c);
    // " ; did you mean "a" or "b"?", or "".
    static std::string DidYouMean(const std::vector<std::string>& names);
    std::vector<EceI::Diagnostic> Take();

private:
    void Define();

    std::vector<const Cs_Constraint*> all_;
    std::vector<const Cs_Constraint*> fromFiles_;
    std::unordered_map<std::string, const Cs_Constraint*> groups_;
    std::unordered_map<std::string, const Cs_Constraint*> timespecs_;
    std::unordered_map<std::string, const Cs_Constraint*> thru_;
    std::vector<std::string> groupNames_, timespecNames_, thruNames_;
    NameSuggester groupSuggester_, timespecSuggester_, thruSuggester_;
    std::vector<EceI::Diagnostic> found_;
    std::set<std::tuple<std::string, int, int, std::string, std::string>> seen_;
};

// The families of rules.
void CheckReading(CheckRun& run);
void CheckNames(CheckRun& run);
void CheckReferences(CheckRun& run);
void CheckKeywords(CheckRun& run);
void CheckConflicts(CheckRun& run);
void CheckDevice(CheckRun& run);
void CheckRequired(CheckRun& run);

// Helpers the rules share.
// The constraint as its own kind, or null: the kinds are leaves, so their type tells.
template <class Kind> const Kind* As(const Cs_Constraint* c) {
    return c && &c->GetType() == &Kind::Type() ? static_cast<const Kind*>(c) : nullptr;
}
bool IsTimingStatement(const Cs_Constraint* c);

} // namespace NetFlat
