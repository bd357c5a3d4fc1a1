/*
 * Builds JSON text by joining strings. JsonString quotes and escapes a text, while JsonArray and
 * JsonObject join pieces with commas and no whitespace. Bytes from 0x80 up pass through unchanged,
 * so UTF-8 text survives.
 */
#include "Json.h"

#include <cstdio>

namespace Vorpal {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    // unsigned char keeps bytes above 0x7f from reading as negative and falling into the
    // control-character branch.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// quoteItems is false for items that are already JSON, such as objects. An empty vector gives
// "[]".
std::string JsonArray(const std::vector<std::string>& items, bool quoteItems) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + (quoteItems ? JsonString(items[i]) : items[i]);
    return out + "]";
}

std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out = "{";
    for (std::size_t i = 0; i < members.size(); ++i)
        out += (i ? "," : "") + JsonString(members[i].first) + ":" + members[i].second;
    return out + "}";
}

} // namespace Vorpal
