// What the constraints file tests share: reading text or a file, and the messages as text.
#pragma once
#include "Cs/Cs_Kinds.h"
#include "TestSupport.h"
#include "Ucf/Ucf_Document.h"

#include <memory>
#include <string>
#include <vector>

namespace VorT {

inline std::unique_ptr<Ucf_Document> ParseText(const std::string& text,
                                               std::vector<Ucf_Diagnostic>* out = nullptr) {
    std::vector<Ucf_Diagnostic> diagnostics;
    auto doc = Ucf_Document::Parse("t.ucf", text, diagnostics);
    if (out)
        *out = diagnostics;
    return doc;
}

// Reads the file at path, after writing text there when there is text.
inline std::unique_ptr<Ucf_Document> Open(const std::string& path, const char* text = nullptr) {
    if (text)
        WriteFile(path, text);
    std::vector<Ucf_Diagnostic> diagnostics;
    return Ucf_Document::Read(path, diagnostics);
}

inline std::string Describe(const std::vector<Ucf_Diagnostic>& diagnostics) {
    std::string text;
    for (const auto& d : diagnostics)
        text += d.Format() + "\n";
    return text;
}

} // namespace VorT
