// The messages of a host run: each one located in a file where it has a place, printed once
// in the form editors and build tools read, and counted.
#pragma once
#include <string>
#include <vector>

namespace Vorpal {

struct Diagnostic {
    std::string severity; // "error", "warning", "note", "debug"
    std::string file;     // empty when the message has no place in a file
    int line = 0;
    int column = 0;
    std::string text;

    // "file:line:column: severity: text", or "vorpal: severity: text" without a place.
    std::string Format() const;
};

// A message of the engine: its text may already carry "file:line:column: severity: ".
Diagnostic DiagnosticFromEngine(const std::string& severity, const std::string& text);
Diagnostic HostError(const std::string& text);
Diagnostic HostWarning(const std::string& text);

int CountSeverity(const std::vector<Diagnostic>& diagnostics, const std::string& severity);

// How messages reach standard error: all of them, or only errors (-q); a flood is cut after
// a limit and ends with the count of what was not shown.
struct PrintPolicy {
    bool quiet = false;
    int limit = 50;
};
PrintPolicy& CurrentPrintPolicy();

class DiagnosticPrinter {
public:
    explicit DiagnosticPrinter(PrintPolicy policy = CurrentPrintPolicy()) : policy_(policy) {}
    ~DiagnosticPrinter() { Finish(); }
    DiagnosticPrinter(const DiagnosticPrinter&) = delete;
    DiagnosticPrinter& operator=(const DiagnosticPrinter&) = delete;

    void Print(const Diagnostic& diagnostic);
    void Print(const std::vector<Diagnostic>& diagnostics);
    // Prints the count of the messages held back; later messages count anew.
    void Finish();

private:
    PrintPolicy policy_;
    int printed_ = 0;
    int heldBack_ = 0;
};

// One printer for the whole run, so that the flood limit counts every message of it.
DiagnosticPrinter& RunPrinter();

} // namespace Vorpal
