// Constraints files: reading never fails silently, an unchanged document writes back its
// input byte for byte, and what a document writes after edits reads back as the same
// constraints.
#include "FuzzChecks.h"

#include "Ucf/Ucf_Document.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace VorF {
namespace {

using Entry = std::pair<std::string, bool>; // canonical text, enabled

std::vector<Entry> Entries(const Ucf_Document& document) {
    std::vector<Entry> entries;
    for (const Cs_Constraint* constraint : document.GetConstraints())
        entries.emplace_back(constraint->GetFormattedString("UCF"), constraint->IsEnabled());
    return entries;
}

std::string Describe(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& e : entries)
        text += std::string(e.second ? "  " : "  (disabled) ") + e.first + "\n";
    return text;
}

bool HasError(const std::vector<Ucf_Diagnostic>& diagnostics) {
    return std::any_of(diagnostics.begin(), diagnostics.end(), [](const Ucf_Diagnostic& d) {
        return d.severity == Ucf_Diagnostic::Severity::Error;
    });
}

// The edits derive from the input itself, so a stored input replays the same edits.
std::uint32_t Seed(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

// Per constraint: keep, toggle enabled, rewrite in canonical form, or remove.
void Edit(Ucf_Document& document, std::uint32_t seed) {
    const std::vector<Cs_Constraint*> constraints = document.GetConstraints();
    for (std::size_t k = 0; k < constraints.size(); ++k) {
        Cs_Constraint* c = constraints[k];
        switch ((seed >> (2 * (k % 16))) & 3u) {
        case 1:
            c->SetEnabled(!c->IsEnabled());
            break;
        case 2:
            c->SetEnabled(!c->IsEnabled());
            c->SetEnabled(!c->IsEnabled());
            break;
        case 3:
            document.Remove(c);
            break;
        default:
            break;
        }
    }
}

// Reads text again and compares its constraints with expected, in order or as a multiset.
std::string ReadsBackAs(const std::string& text, std::vector<Entry> expected, bool ordered,
                        const char* what) {
    std::vector<Ucf_Diagnostic> diagnostics;
    auto again = Ucf_Document::Parse("fuzz.ucf", text, diagnostics);
    if (!again)
        return std::string(what) + " does not read back:\n" + text;
    std::vector<Entry> actual = Entries(*again);
    if (!ordered) {
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
    }
    if (actual != expected)
        return std::string(what) + " reads back as other constraints.\nwritten:\n" + text +
               "\nexpected:\n" + Describe(expected) + "read back:\n" + Describe(actual);
    if (again->Render() != text)
        return std::string(what) + " read back does not render as written:\n" + text;
    return {};
}

} // namespace

std::string CheckUcf(std::string_view input) {
    const std::string text(input);
    std::vector<Ucf_Diagnostic> diagnostics;
    auto document = Ucf_Document::Parse("fuzz.ucf", text, diagnostics);
    if (!document)
        return HasError(diagnostics) ? std::string() : "a failed read reports no error";
    if (HasError(diagnostics))
        return "a successful read reports an error";
    if (document->IsDirty())
        return "a document just read is dirty";
    if (document->Render() != text)
        return "an unchanged document does not render back to its input";
    if (std::string broken = ReadsBackAs(text, Entries(*document), true, "the input");
        !broken.empty())
        return broken;

    Edit(*document, Seed(text));
    // Disabling reorders a "|" list (disabled attributes follow the statement), hence the
    // comparison as a multiset.
    return ReadsBackAs(document->Render(), Entries(*document), false, "the edited document");
}

} // namespace VorF
