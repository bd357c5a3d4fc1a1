// The commands of ucfcheck, kept apart from the command line: each takes its operands and
// the stream for diagnostics and gives the process exit code.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace UcfCheck {

// Reports every diagnostic of each file; 1 when any file has an error or cannot be read.
int Check(const std::vector<std::string>& files, std::ostream& err);

// Writes input to output through the document's writer without edits; a file with errors is
// refused and output is not touched.
int Roundtrip(const std::string& input, const std::string& output, std::ostream& err);

} // namespace UcfCheck
