// One user constraints file held losslessly: its statements and the constraints read from
// them, every other byte kept as it stood. The document owns its constraints and their
// source information; callers borrow plain pointers.
#pragma once
#include "Cs/Cs_Constraint.h"
#include "Cs/Cs_ConstraintSourceInfo.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Ucf_Diagnostic {
    enum class Severity { Warning, Error };
    std::string file;
    int line = 0;
    int column = 0;
    Severity severity = Severity::Warning;
    std::string text;
    // "file:line:column: warning|error: text"
    std::string Format() const;
};

class Ucf_Document {
public:
    ~Ucf_Document();
    Ucf_Document(const Ucf_Document&) = delete;
    Ucf_Document& operator=(const Ucf_Document&) = delete;

    // Reads a file; null, with at least one error diagnostic, when it cannot be opened or
    // holds a hard error. Warnings are added either way.
    static std::unique_ptr<Ucf_Document> Read(const std::string& path,
                                              std::vector<Ucf_Diagnostic>& diagnostics);
    static std::unique_ptr<Ucf_Document> Parse(const std::string& path, std::string text,
                                               std::vector<Ucf_Diagnostic>& diagnostics);
    // A document for a file that does not exist yet.
    static std::unique_ptr<Ucf_Document> Empty(const std::string& path);

    const std::string& GetPath() const { return path_; }
    // Every constraint in file order, added ones last; disabled ones included.
    std::vector<Cs_Constraint*> GetConstraints() const;
    const Cs_SourceFile* GetSourceFile() const { return file_.get(); }

    // Takes ownership; the constraint is appended at the end of the file at the next save.
    Cs_Constraint* Add(std::unique_ptr<Cs_Constraint> constraint);
    // Removes only this constraint's statement (or only its attribute of a "|" list).
    bool Remove(const Cs_Constraint* constraint);
    bool Contains(const Cs_Constraint* constraint) const;
    // True when a save would write something different from what was read.
    bool IsDirty() const;
    // Called after every change to the document's constraints: added, removed or edited in
    // place through any pointer.
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

    // The text a save writes: byte for byte what was read when nothing changed.
    std::string Render() const;
    // Writes atomically to the document's path; on failure the old file stays and error
    // holds the file and the system's reason.
    bool Save(std::string& error);
    // Saves to another path and keeps that path from then on.
    bool SaveAs(const std::string& path, std::string& error);

private:
    struct Statement;
    struct Segment;
    struct AddedWatch;
    explicit Ucf_Document(const std::string& path);
    class Reader;
    struct Rendering;
    // buffer: room to render into, whose bytes do not matter.
    Rendering Rendered(std::string buffer = {}) const;
    std::string RenderStatement(const Statement& statement) const;
    const Cs_ConstraintSourceInfo* MakeSource(std::string text, int line, int column);
    const char* LineEnding() const { return crlf_ ? "\r\n" : "\n"; }
    void MarkSaved(Rendering rendering);
    void Settle(Segment& segment);
    void AppendAddedAsStatements(const std::string& tail, std::size_t at);
    // Called by a statement when one of its constraints changes.
    void Touch(std::size_t segment);
    void Notify() const;
    std::string_view Stored(const Segment& segment) const;
    // Notes whether the segment's stored statement ends in a disabled line.
    void NoteEnding(Segment& segment) const;

    std::string path_;
    std::unique_ptr<Cs_SourceFile> file_;
    std::vector<Segment> segments_;
    std::vector<std::size_t> touched_; // segments edited since the last save, once each
    std::vector<std::unique_ptr<Cs_Constraint>> added_;
    std::unique_ptr<AddedWatch> addedWatch_;              // tells of edits to added constraints
    std::vector<std::unique_ptr<Cs_Constraint>> removed_; // kept alive for borrowers
    std::deque<Cs_ConstraintSourceInfo> sources_;
    bool crlf_ = false;
    std::string saved_; // the file's bytes as read or last saved
    // The buffer of the save before last: the next save renders into it, since fresh pages of
    // the size of the file cost more to map than the copying does.
    std::string spare_;
    std::function<void()> listener_;
};

// Writes text to path atomically: a new file in the same folder, flushed and synced, then
// renamed over the old one (a symbolic link is followed and stays a link; the old file's
// permissions are kept). On failure the old file is untouched and error says why.
bool Ucf_WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);
