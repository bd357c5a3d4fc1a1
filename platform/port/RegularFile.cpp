// Reading a design file, whole or a block at a time, refusing anything that is not a regular file.
#include "Port/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Port {

namespace {

// Gives the words used in the "is …, not a …" refusal message.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

} // namespace

RegularFile::~RegularFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// The reason uses errno from whichever of open or fstat failed. A descriptor left open on a
// failure path is closed by the destructor, and O_CLOEXEC keeps it out of programs started by
// exec.
bool RegularFile::Open(const std::string& path, const char* what, std::string& reason) {
    what_ = what;
    // Non-blocking so that opening a FIFO with no writer returns at once; fstat then
    // tells what the path really is.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0) {
        reason = "cannot open the " + what_ + ": " + std::strerror(errno);
        return false;
    }
    // With what set to "constraints file", a folder gives "is a folder, not a constraints file".
    if (!S_ISREG(status.st_mode)) {
        reason = std::string("is ") + KindOf(status.st_mode) + ", not a " + what_;
        return false;
    }
    // The size is taken once, here. ReadAll reads exactly this many bytes and nothing the file
    // gains afterwards.
    size_ = std::size_t(status.st_size);
    return true;
}

// Short reads are continued and EINTR is retried. Reaching end of file before size_ bytes is an
// error.
bool RegularFile::ReadAll(char* buffer, std::string& reason) {
    std::size_t done = 0;
    while (done < size_) {
        const ssize_t got = ::read(fd_, buffer + done, size_ - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = "cannot read the " + what_ + ": " + std::strerror(errno);
            return false;
        }
        if (got == 0) {
            reason = "the " + what_ + " became shorter while it was read";
            return false;
        }
        done += std::size_t(got);
    }
    return true;
}

// A single read of at most room bytes, with EINTR retried. got = 0 means end of file.
bool RegularFile::ReadSome(char* buffer, std::size_t room, std::size_t& got, std::string& reason) {
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, room);
        if (n >= 0) {
            got = std::size_t(n);
            return true;
        }
        if (errno != EINTR) {
            reason = "cannot read the " + what_ + ": " + std::strerror(errno);
            return false;
        }
    }
}

// For an empty file the text becomes empty and ReadAll reads nothing.
bool RegularFile::ReadText(const std::string& path, const char* what, std::string& text,
                           std::string& reason) {
    RegularFile file;
    if (!file.Open(path, what, reason))
        return false;
    text.resize(file.Size());
    return file.ReadAll(&text[0], reason);
}

// Compares the file's bytes with text in 64 KiB chunks, giving false on any open failure or size
// difference. A file that grows after opening fails the bound check, and one that shrinks fails
// the final count.
bool RegularFile::Holds(const std::string& path, const std::string& text) {
    RegularFile file;
    std::string reason;
    if (!file.Open(path, "file", reason) || file.Size() != text.size())
        return false;
    char chunk[1 << 16];
    std::size_t done = 0;
    for (;;) {
        const ssize_t got = ::read(file.fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0 && done == text.size();
        const std::size_t n = std::size_t(got);
        if (n > text.size() - done || std::memcmp(chunk, text.data() + done, n) != 0)
            return false;
        done += n;
    }
}

} // namespace Port
