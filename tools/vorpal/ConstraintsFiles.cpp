/*
 * Checks the list of constraints files given to a run. stat is used both to test that each file
 * exists and to compare two names by device and inode, so two spellings of one file, or a link to
 * it, count as the same file.
 */
#include "ConstraintsFiles.h"

#include <sys/stat.h>

#include <filesystem>

namespace Vorpal {

namespace {

namespace fs = std::filesystem;

// Two names reach one file when they reach one inode; a file that does not exist yet is
// compared by its absolute path with "." and ".." resolved.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    const bool hasA = stat(a.c_str(), &sa) == 0, hasB = stat(b.c_str(), &sb) == 0;
    if (hasA && hasB)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // One name exists and the other does not, so they cannot reach one file.
    if (hasA != hasB)
        return false;
    // Neither name exists yet, so identity can only come from the paths: each is made absolute and
    // normalised, then the two are compared.
    std::error_code ec;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && pa == pb;
}

} // namespace

bool CheckFilesExist(const std::vector<std::string>& files, std::string& error) {
    for (const auto& file : files) {
        struct stat status;
        if (stat(file.c_str(), &status) != 0) {
            error = file + ": no such file";
            return false;
        }
    }
    return true;
}

// Compares every pair of names, which takes quadratic time, and reports the first pair that
// matches in list order.
bool CheckFilesDistinct(const std::vector<std::string>& files, std::string& error) {
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j)
            if (SameFile(files[i], files[j])) {
                error = "'" + files[i] + "' and '" + files[j] +
                        "' name one file; give each constraints file once";
                return false;
            }
    return true;
}

// An exact string match is tried first and needs no stat. Otherwise the first file that reaches
// the same file as name wins.
int FindFile(const std::vector<std::string>& files, const std::string& name) {
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i] == name || SameFile(files[i], name))
            return static_cast<int>(i);
    return -1;
}

} // namespace Vorpal
