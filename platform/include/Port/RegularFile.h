// Reading a design file whole, refusing anything that is not a regular file.
#pragma once
#include <cstddef>
#include <string>

namespace Port {

// A regular file opened for reading. A FIFO, a device, a socket or a folder given where a
// design file belongs is refused at Open, before any read could block or never end.
class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // what names the file in messages ("netlist file"). On failure, reason says what is
    // wrong without the path, such as "is a FIFO, not a netlist file".
    bool Open(const std::string& path, const char* what, std::string& reason);
    std::size_t Size() const { return size_; }
    // Reads exactly Size() bytes into buffer; a file that shrinks meanwhile is a failure.
    bool ReadAll(char* buffer, std::string& reason);
    // Reads what comes next, up to room bytes; got is 0 at the end of the file.
    bool ReadSome(char* buffer, std::size_t room, std::size_t& got, std::string& reason);

    // Open and ReadAll into text.
    static bool ReadText(const std::string& path, const char* what, std::string& text,
                         std::string& reason);
    // True when path is a regular file holding exactly text; false on any doubt.
    static bool Holds(const std::string& path, const std::string& text);

private:
    int fd_ = -1;
    std::size_t size_ = 0;
    std::string what_;
};

} // namespace Port
