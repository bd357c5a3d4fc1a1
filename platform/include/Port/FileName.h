// A file path split into folder, base name and extension.
#pragma once
#include "Port/StringBase.h"

namespace Port {

class FileName {
public:
    explicit FileName(const char* path) : path_(path ? path : "") {}
    // Base name without folder and extension: "a/b/top.ucf" gives "top".
    StringBase<char> GetBase() const;
    // Extension without the dot: "top.ucf" gives "ucf"; "" when there is none.
    StringBase<char> GetExtension() const;
    bool HasExtension() const { return !GetExtension().IsEmpty(); }
    // Folder part, without the final separator ("" when there is none).
    StringBase<char> GetFolder() const;
    const StringBase<char>& GetPath() const { return path_; }

private:
    std::size_t BaseStart() const;
    StringBase<char> path_;
};

} // namespace Port
