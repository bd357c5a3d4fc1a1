/*
 * Turns engine message lines into Diagnostic fields and formats them back into one line. Prints
 * them to stderr through a printer that follows a quiet flag and a message limit. The printer
 * counts what the limit holds back and reports that count in Finish, which also resets it for the
 * next run.
 */
#include "Diagnostics.h"

#include <cstdio>
#include <cstdlib>

namespace Vorpal {

namespace {

bool IsSeverityWord(const std::string& word) {
    return word == "error" || word == "warning" || word == "note";
}

// Reads "N:" at position at; gives false when there is no number there.
bool ReadNumber(const std::string& text, std::size_t& at, int& number) {
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    if (end == at || end >= text.size() || text[end] != ':')
        return false;
    number = std::atoi(text.substr(at, end - at).c_str());
    at = end + 1;
    return true;
}

} // namespace

// Without a file the line starts with "vorpal:". A line of 0 drops both line and column, and a
// column of 0 drops only the column, as in "a.ucf:3: error: x".
std::string Diagnostic::Format() const {
    if (file.empty())
        return "vorpal: " + severity + ": " + text;
    std::string place = file;
    if (line > 0)
        place += ":" + std::to_string(line) + (column > 0 ? ":" + std::to_string(column) : "");
    return place + ": " + severity + ": " + text;
}

Diagnostic DiagnosticFromEngine(const std::string& severity, const std::string& text) {
    Diagnostic d{severity, "", 0, 0, text};
    // "file:line:column: severity: text"; the file name may itself hold colons.
    for (std::size_t colon = text.find(':'); colon != std::string::npos;
         colon = text.find(':', colon + 1)) {
        std::size_t at = colon + 1;
        int line = 0, column = 0;
        if (!ReadNumber(text, at, line))
            continue;
        ReadNumber(text, at, column);
        if (at >= text.size() || text[at] != ' ')
            continue;
        const std::size_t wordEnd = text.find(':', at + 1);
        if (wordEnd == std::string::npos)
            continue;
        const std::string word = text.substr(at + 1, wordEnd - at - 1);
        if (!IsSeverityWord(word))
            continue;
        d.file = text.substr(0, colon);
        d.line = line;
        d.column = column;
        d.severity = word;
        // A single space after the severity colon is dropped; text that follows directly is kept
        // as it is.
        d.text = text.substr(wordEnd + 1 < text.size() && text[wordEnd + 1] == ' ' ? wordEnd + 2
                                                                                   : wordEnd + 1);
        return d;
    }
    return d;
}

Diagnostic HostError(const std::string& text) {
    return {"error", "", 0, 0, text};
}

Diagnostic HostWarning(const std::string& text) {
    return {"warning", "", 0, 0, text};
}

int CountSeverity(const std::vector<Diagnostic>& diagnostics, const std::string& severity) {
    int count = 0;
    for (const auto& d : diagnostics)
        count += d.severity == severity ? 1 : 0;
    return count;
}

// One policy shared by the whole process.
PrintPolicy& CurrentPrintPolicy() {
    static PrintPolicy policy;
    return policy;
}

// When quiet, anything that is not an error is dropped without counting as held back. A limit of 0
// or less means no limit; past the limit, messages are only counted.
void DiagnosticPrinter::Print(const Diagnostic& diagnostic) {
    if (policy_.quiet && diagnostic.severity != "error")
        return;
    if (policy_.limit > 0 && printed_ >= policy_.limit) {
        ++heldBack_;
        return;
    }
    ++printed_;
    std::fprintf(stderr, "%s\n", diagnostic.Format().c_str());
}

void DiagnosticPrinter::Print(const std::vector<Diagnostic>& diagnostics) {
    for (const auto& d : diagnostics)
        Print(d);
}

// Resetting both counters lets the same printer serve another run with a fresh limit.
void DiagnosticPrinter::Finish() {
    if (heldBack_ > 0)
        std::fprintf(stderr, "vorpal: note: %d more message%s not shown\n", heldBack_,
                     heldBack_ == 1 ? "" : "s");
    heldBack_ = 0;
    printed_ = 0;
}

// The single printer every caller shares through this function.
DiagnosticPrinter& RunPrinter() {
    static DiagnosticPrinter printer;
    return printer;
}

} // namespace Vorpal
