/*
 * Splits on "|", passing double and single quotes as the quote characters, and copies the first
 * three parts into the fields in order. For example "a|b" gives fileName "a", second "b" and an
 * empty projectFile.
 */
#include "manager/DesignArgument.h"

namespace VorC {
namespace Engine {

DesignArgument DesignArgument::Split(const Port::StringBase<char>& argument) {
    const auto parts = Port::StringBase<char>::Split(argument, "|", true, "\"'", "\"'");
    DesignArgument result;
    if (!parts.empty())
        result.fileName = parts[0];
    if (parts.size() > 1)
        result.second = parts[1];
    if (parts.size() > 2)
        result.projectFile = parts[2];
    return result;
}

} // namespace Engine
} // namespace VorC
