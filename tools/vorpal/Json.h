// Just enough JSON writing for the host's --json output.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Vorpal {

std::string JsonString(const std::string& text);
std::string JsonArray(const std::vector<std::string>& items, bool quoteItems = true);
// Members are written in the order given; values must already be JSON.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members);

} // namespace Vorpal
