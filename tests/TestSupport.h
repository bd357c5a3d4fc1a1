// File helpers every test program shares: the source tree, whole files, fresh folders.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace VorT {

// The source tree, where the examples and the expected files are.
inline std::string Repo() {
    const char* root = std::getenv("VORPAL_TEST_DATA");
    return root ? root : ".";
}

inline std::string ReadFile(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder under /tmp ("" if none could be made), removed with its contents at the end.
struct TempDir {
    TempDir() {
        char pattern[] = "/tmp/vorpal-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made ? made : "";
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path;
};

} // namespace VorT
