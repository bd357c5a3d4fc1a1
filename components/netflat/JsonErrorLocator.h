// Where in a netlist's text a reading failed, found only once it has: the place of a value
// by its path of keys, and the place of a JSON syntax error, written as "file:line:column".
#pragma once

#include "YosysTables.h"

#include <simdjson.h>

#include <string>
#include <string_view>
#include <vector>

namespace NetFlat {
namespace Yosys {

// What a parser's error code means, for the message.
std::string JsonProblem(simdjson::error_code code);

// Where the JSON first opens more objects and lists than the parser takes.
const char* LocateTooDeep(std::string_view json);

// Where a JSON error is; may refine code (a truncated text, trailing text). Null when the
// place cannot be found.
const char* LocateSyntaxError(simdjson::padded_string_view json, simdjson::error_code& code);

// "file:line:column: problem", or "file: problem" when the problem has no place.
std::string Message(const std::string& path, simdjson::padded_string_view json,
                    const Failure& failure);

} // namespace Yosys
} // namespace NetFlat
