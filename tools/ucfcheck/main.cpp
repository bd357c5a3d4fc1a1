// ucfcheck: reads user constraints files and reports their diagnostics, or writes one back
// unchanged through the document's writer.
#include "Commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks user constraints files and writes them back unchanged.", "ucfcheck"};
    app.set_version_flag("--version", "ucfcheck 0.1.0");
    app.require_subcommand(1);

    std::vector<std::string> files;
    CLI::App* check = app.add_subcommand("check", "Print every diagnostic of each file");
    check->add_option("FILE", files, "Constraints files to read")->required();

    std::string input, output;
    CLI::App* roundtrip =
        app.add_subcommand("roundtrip", "Read FILE and write it to OUT without edits");
    roundtrip->add_option("FILE", input, "Constraints file to read")->required();
    roundtrip->add_option("OUT", output, "Path to write")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version are successes; every other parse failure is a usage error.
        return app.exit(e) == 0 ? 0 : kUsageError;
    }
    if (check->parsed())
        return UcfCheck::Check(files, std::cerr);
    return UcfCheck::Roundtrip(input, output, std::cerr);
}
