// Atomic replacement of a file: the old file stays whole until the new one is complete. A
// file with several hard links is written in place after a synced copy of the new text is
// beside it, so that every link sees the new text; owner and group are kept where allowed.
#include "Ucf/Ucf_Document.h"
#include "Ucf/Ucf_SavePolicy.h"
#include "Ucf_SaveSteps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const Ucf_SaveSteps kSystemSteps{mkstemp, write, fsync, fchmod, close, rename};
const Ucf_SaveSteps* steps = &kSystemSteps;
bool replaceReadOnly = false;

std::string Reason(const std::string& path, const char* step) {
    return "cannot save '" + path + "': " + step + ": " + std::strerror(errno);
}

// A symbolic link is followed, so the link stays and its target is replaced.
std::string ResolveTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = steps->write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes text over the file itself; the copy beside it already holds the same text.
bool WriteInPlace(const std::string& target, const std::string& text) {
    const int fd = open(target.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, text) && steps->fsync(fd) == 0;
    return steps->close(fd) == 0 && written;
}

} // namespace

void Ucf_SetReplaceReadOnly(bool replace) {
    replaceReadOnly = replace;
}

bool Ucf_ReplacesReadOnly() {
    return replaceReadOnly;
}

void Ucf_SetSaveStepsForTesting(const Ucf_SaveSteps* replacement) {
    steps = replacement ? replacement : &kSystemSteps;
}

const Ucf_SaveSteps& Ucf_SystemSaveSteps() {
    return kSystemSteps;
}

bool Ucf_WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    const std::string target = ResolveTarget(path);
    struct stat old {};
    const bool existed = stat(target.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) {
        errno = EISDIR;
        error = Reason(path, S_ISDIR(old.st_mode) ? "the path is a folder" : "not a regular file");
        return false;
    }
    if (existed && (old.st_mode & 0222) == 0 && !replaceReadOnly) {
        errno = EACCES;
        error = Reason(path, "the file is read-only");
        return false;
    }
    const auto slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    std::string temp = folder + "/.vorpal-save-XXXXXX";
    const int fd = steps->mkstemp(&temp[0]);
    if (fd < 0) {
        error = Reason(path, "creating the new file");
        return false;
    }
    // Not every system lets the saver give a file away: then it keeps at least the group, when
    // the saver belongs to it, and is the saver's otherwise.
    if (existed && fchown(fd, old.st_uid, old.st_gid) != 0 &&
        fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    }
    const char* failed = nullptr;
    if (!WriteAll(fd, text))
        failed = "writing";
    else if (steps->fsync(fd) != 0)
        failed = "flushing";
    else if (steps->fchmod(fd, existed ? (old.st_mode & 07777) : 0644) != 0)
        failed = "keeping the permissions";
    if (failed) {
        error = Reason(path, failed);
        steps->close(fd);
        unlink(temp.c_str());
        return false;
    }
    if (steps->close(fd) != 0) {
        error = Reason(path, "closing the new file");
        unlink(temp.c_str());
        return false;
    }
    if (existed && old.st_nlink > 1) {
        if (!WriteInPlace(target, text)) {
            error = Reason(path, "writing the file in place") + "; the new text is kept in '" +
                    temp + "'";
            return false;
        }
        unlink(temp.c_str());
        return true;
    }
    if (steps->rename(temp.c_str(), target.c_str()) != 0) {
        error = Reason(path, "renaming the new file into place");
        unlink(temp.c_str());
        return false;
    }
    return true;
}
