/*
 * Reads a constraints file into a document and saves it to another path, turning each reader
 * message into a diagnostic. Nothing is written when the read yields no document, and a failed
 * save adds its error. RunRoundtrip prints every diagnostic and exits 0 only when the save
 * succeeded.
 */
#include "RoundtripCommand.h"

#include "Ucf/Ucf_Document.h"

#include <CLI/CLI.hpp>

namespace Vorpal {

RoundtripResult Roundtrip(const RoundtripOptions& o) {
    RoundtripResult result;
    std::vector<Ucf_Diagnostic> read;
    auto document = Ucf_Document::Read(o.input, read);
    // Reader messages are kept even when the document was read, so its warnings are still printed.
    for (const auto& d : read)
        result.diagnostics.push_back(
            {d.severity == Ucf_Diagnostic::Severity::Error ? "error" : "warning", d.file, d.line,
             d.column, d.text});
    if (!document) {
        result.diagnostics.push_back(HostError(o.input + " has errors; nothing was written"));
        return result;
    }
    std::string error;
    if (!document->SaveAs(o.output, error)) {
        result.diagnostics.push_back(HostError(error));
        return result;
    }
    result.written = true;
    return result;
}

void AddRoundtripCommand(CLI::App& app, RoundtripOptions& o, Runner& run) {
    auto* roundtrip = app.add_subcommand(
        "roundtrip", "Read a constraints file and write it back through the document unchanged");
    roundtrip->add_option("in", o.input, "Constraints file to read")->required();
    roundtrip->add_option("out", o.output, "Path to write")->required();
    roundtrip->callback([&] { run = [&o] { return RunRoundtrip(o); }; });
}

int RunRoundtrip(const RoundtripOptions& o) {
    const RoundtripResult result = Roundtrip(o);
    RunPrinter().Print(result.diagnostics);
    return result.written ? 0 : 1;
}

} // namespace Vorpal
