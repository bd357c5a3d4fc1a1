// The design an editor keeps open: every answer of the editor's API, worked out by the host's
// own views, checks and edits on one open engine, as a status and a JSON text. Nothing is
// written until Save. One call at a time: each takes the design's lock.
#pragma once
#include "Session.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Vorpal {

struct DesignSource {
    std::string netlist;
    std::vector<std::string> constraintsFiles;
    std::string project; // instead of the two above when not empty
    bool verbose = false;
};

struct ApiAnswer {
    int status = 200;
    std::string json;
};

class EditorDesign {
public:
    explicit EditorDesign(DesignSource source);
    ~EditorDesign();
    EditorDesign(const EditorDesign&) = delete;
    EditorDesign& operator=(const EditorDesign&) = delete;

    // False, with the reasons, when the engine cannot start or the design cannot be opened.
    bool Open(std::vector<Diagnostic>& problems);

    ApiAnswer Design();
    ApiAnswer Pins();
    ApiAnswer Constraints(const std::string& file, const std::string& kind,
                          const std::string& target);
    // nets, else blocks: the first limit names the pattern selects, and how many it does.
    ApiAnswer Names(bool nets, const std::string& pattern, std::size_t limit);
    ApiAnswer Matches(const std::string& kind, const std::string& pattern);
    ApiAnswer Problems();
    ApiAnswer Commands();
    ApiAnswer Edit(const std::string& line);
    ApiAnswer Changes();
    ApiAnswer Save();
    ApiAnswer Revert();
    // The constraints files whose saved text would differ from what is on disk.
    std::vector<std::string> ModifiedFiles();

private:
    struct FileState {
        std::string file;
        std::string disk;  // what the file held when read or last saved ("" when new)
        std::string saved; // what a save would write
        bool Modified() const { return disk != saved; }
    };
    bool OpenLocked(std::vector<Diagnostic>& problems);
    std::vector<FileState> Files();

    DesignSource source_;
    std::mutex mutex_;
    Session session_;
    Ref<VorI::Engine::IEngine> engine_;
    std::vector<Diagnostic> opening_; // what the last opening said
    std::vector<std::string> files_;  // the constraints files as the engine opened them
    // What each of them held when read or last saved: the page asks after every step whether
    // anything is unsaved, and reading every file for it would cost its size each time.
    std::vector<std::string> disk_;
    std::uint64_t problemsRevision_ = 0; // the revision problems_ was checked at; 0: none
    std::string problems_;
};

// {"error": message}
std::string ErrorJson(const std::string& message);

} // namespace Vorpal
