#include "JsonErrorLocator.h"

#include <algorithm>

namespace NetFlat {
namespace Yosys {

namespace od = simdjson::ondemand;
using simdjson::error_code;

std::string JsonProblem(error_code code) {
    switch (code) {
    case simdjson::INCOMPLETE_ARRAY_OR_OBJECT:
        return "the JSON ends before all its objects and lists are closed (a truncated file?)";
    case simdjson::TAPE_ERROR:
        return "not valid JSON";
    case simdjson::UNCLOSED_STRING:
        return "a string is not closed";
    case simdjson::UTF8_ERROR:
        return "the text is not valid UTF-8";
    case simdjson::TRAILING_CONTENT:
        return "unexpected text after the end of the JSON";
    case simdjson::DEPTH_ERROR:
        return "the JSON nests more than " + std::to_string(simdjson::DEFAULT_MAX_DEPTH) +
               " levels deep";
    default:
        return std::string("not valid JSON (") + simdjson::error_message(code) + ")";
    }
}

namespace {

// Where the value at path (and index, in a list) starts; null when it cannot be found. Only
// failures come here, so the slow portable walk is good enough.
const char* Locate(simdjson::padded_string_view json, const std::vector<std::string_view>& path,
                   int64_t index) {
    od::parser parser;
    od::document document;
    od::value value;
    if (parser.iterate(json).get(document) || document.get_value().get(value))
        return nullptr;
    for (std::string_view key : path) {
        od::object object;
        if (value.get_object().get(object))
            return nullptr;
        bool found = false;
        for (auto field : object) {
            std::string_view name;
            if (field.unescaped_key().get(name))
                return nullptr;
            if ((found = name == key)) {
                value = field.value();
                break;
            }
        }
        if (!found)
            return nullptr;
    }
    if (index >= 0) {
        od::array array;
        if (value.get_array().get(array) || array.at(size_t(index)).get(value))
            return nullptr;
    }
    return value.raw_json_token().data();
}

// The walk recurses once per level, so it stops at a depth no netlist comes near rather than
// run out of stack; an error deeper than that is reported without its place.
constexpr size_t kWalkDepth = 64;

error_code Walk(od::value value, size_t depth);

template <class Items> error_code WalkItems(Items items, size_t depth) {
    for (auto item : items) {
        od::value value;
        if (error_code code = item.get(value))
            return code;
        if (error_code code = Walk(value, depth))
            return code;
    }
    return simdjson::SUCCESS;
}

error_code Walk(od::value value, size_t depth) {
    if (++depth > kWalkDepth)
        return simdjson::DEPTH_ERROR;
    od::json_type type;
    if (error_code code = value.type().get(type))
        return code;
    od::object object;
    od::array array;
    switch (type) {
    case od::json_type::object:
        if (error_code code = value.get_object().get(object))
            return code;
        for (auto field : object)
            if (error_code code = field.error() ? field.error() : Walk(field.value(), depth))
                return code;
        return simdjson::SUCCESS;
    case od::json_type::array:
        if (error_code code = value.get_array().get(array))
            return code;
        return WalkItems(array, depth);
    case od::json_type::string:
        return value.get_string().error();
    case od::json_type::number:
        return value.get_number().error();
    case od::json_type::boolean:
        return value.get_bool().error();
    default:
        return value.is_null().error();
    }
}

// Where the JSON first opens more objects and lists than the parser takes, found by a plain
// scan: walking values that deep is what the parser's limit is there to avoid.
} // namespace

const char* LocateTooDeep(std::string_view json) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > simdjson::DEFAULT_MAX_DEPTH)
                return json.data() + i;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return nullptr;
}

// Where a JSON error is: the place the walk stops, or the end of the text when it runs out.
// A walk that succeeds leaves trailing text as the error.
const char* LocateSyntaxError(simdjson::padded_string_view json, error_code& code) {
    od::parser parser;
    od::document document;
    od::value value;
    if (parser.iterate(json).get(document))
        return nullptr;
    const char* end = json.data() + json.length();
    error_code walk = document.get_value().get(value);
    if (!walk)
        walk = Walk(value, 0);
    if (walk == simdjson::DEPTH_ERROR)
        return nullptr;
    const bool walked = walk == simdjson::SUCCESS;
    const char* at = end;
    if (document.current_location().get(at) != simdjson::SUCCESS)
        at = end;
    if (at == end)
        code = simdjson::INCOMPLETE_ARRAY_OR_OBJECT;
    else if (walked)
        code = simdjson::TRAILING_CONTENT;
    return at;
}

std::string Message(const std::string& path, simdjson::padded_string_view json,
                    const Failure& failure) {
    const char* at = failure.placed ? Locate(json, failure.path, failure.index) : failure.at;
    const char* begin = json.data();
    if (!at || at < begin || at > begin + json.length())
        return path + ": " + failure.text;
    const std::string_view before(begin, size_t(at - begin));
    const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return path + ":" + std::to_string(line) + ":" + std::to_string(column + 1) + ": " +
           failure.text;
}

} // namespace Yosys
} // namespace NetFlat
