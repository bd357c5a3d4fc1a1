// Splitting a path into folder, base name and extension.
#include "Port/FileName.h"

namespace Port {

std::size_t FileName::BaseStart() const {
    const auto slash = path_.str().find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

StringBase<char> FileName::GetBase() const {
    const std::string name = path_.str().substr(BaseStart());
    const auto dot = name.find_last_of('.');
    return StringBase<char>(dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
}

StringBase<char> FileName::GetExtension() const {
    const std::string name = path_.str().substr(BaseStart());
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return StringBase<char>();
    return StringBase<char>(name.substr(dot + 1));
}

StringBase<char> FileName::GetFolder() const {
    const std::size_t start = BaseStart();
    return StringBase<char>(start == 0 ? std::string() : path_.str().substr(0, start - 1));
}

} // namespace Port
