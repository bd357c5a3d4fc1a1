// What a parsed subcommand runs once every option of the command line is known.
#pragma once
#include <functional>

namespace Vorpal {

using Runner = std::function<int()>;

} // namespace Vorpal
