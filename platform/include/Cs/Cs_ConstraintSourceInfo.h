// Where a constraint came from: its file, its kind of source, its text and position.
#pragma once
#include <string>

// A constraints file as it was opened.
class Cs_SourceFile {
public:
    explicit Cs_SourceFile(std::string path) : path_(std::move(path)) {}
    const char* GetFile() const { return path_.c_str(); }
    void SetFile(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

class Cs_ConstraintSourceInfo {
public:
    // 0 read from a user constraints file, 1 carried by the netlist, 2 derived by the
    // constraints engine itself (left out of every query).
    enum SRC_TYPE : int { SRC_UCF = 0, SRC_NETLIST = 1, SRC_DERIVED = 2 };
    enum ATTRIB : int { SRC_TEXT = 0 };

    // file is borrowed: the document that read the constraint owns it.
    Cs_ConstraintSourceInfo(SRC_TYPE type, const Cs_SourceFile* file, std::string text, int line,
                            int column)
        : type_(type), file_(file), text_(std::move(text)), line_(line), column_(column) {}

    SRC_TYPE GetSourceType() const { return type_; }
    const Cs_SourceFile* GetSourceFile() const { return file_; }
    // SRC_TEXT: the statement as it stood in its file; "" for any other key.
    const char* GetAttrib(int key) const { return key == SRC_TEXT ? text_.c_str() : ""; }
    int GetLine() const { return line_; }
    int GetColumn() const { return column_; }

private:
    SRC_TYPE type_;
    const Cs_SourceFile* file_;
    std::string text_;
    int line_;
    int column_;
};
