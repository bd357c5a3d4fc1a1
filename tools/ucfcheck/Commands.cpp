// The commands of ucfcheck on top of the lossless constraints document.
#include "Commands.h"

#include "Ucf/Ucf_Document.h"

namespace UcfCheck {

namespace {

// Reads one file and writes each of its diagnostics to err, whether or not the read worked; both
// callers take a null document to mean the file could not be read or has errors.
std::unique_ptr<Ucf_Document> ReadReporting(const std::string& path, std::ostream& err) {
    std::vector<Ucf_Diagnostic> diagnostics;
    auto document = Ucf_Document::Read(path, diagnostics);
    for (const auto& diagnostic : diagnostics)
        err << diagnostic.Format() << '\n';
    return document;
}

} // namespace

// Keeps reading after a failing file so that every file's diagnostics are printed; once any file
// fails, the result stays 1.
int Check(const std::vector<std::string>& files, std::ostream& err) {
    int result = 0;
    for (const auto& file : files)
        if (!ReadReporting(file, err))
            result = 1;
    return result;
}

int Roundtrip(const std::string& input, const std::string& output, std::ostream& err) {
    auto document = ReadReporting(input, err);
    if (!document) {
        err << "ucfcheck: error: '" << input << "' has errors; nothing was written\n";
        return 1;
    }
    std::string error;
    // Only reached for a file that read without errors, so a refused input never creates or
    // truncates output.
    if (!document->SaveAs(output, error)) {
        err << "ucfcheck: error: " << error << '\n';
        return 1;
    }
    return 0;
}

} // namespace UcfCheck
