// Byte-exact edits of object statements in the text of a constraints file: each edit is a
// splice of a few bytes, so that everything around the edited value stays as it was written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace NetFlat {

// One object statement (NET "x" A = v | B;) as it stands in a file text; offsets into it.
struct ObjectStatement {
    struct Attribute {
        std::size_t begin = 0; // the keyword
        std::size_t end = 0;   // after the last byte of the value, or of the keyword
        std::size_t keyEnd = 0;
        bool hasValue = false; // written with "="
        std::size_t valueBegin = 0;
        std::size_t valueEnd = 0;
    };
    std::size_t begin = 0; // the statement's first byte
    std::size_t end = 0;   // after its ";"
    std::vector<Attribute> attributes;
};

// Replaces length bytes at offset with text.
struct Splice {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string text;
};

class StatementEdits {
public:
    // Reads the statement text[begin, end) (its ";" last); false unless it is an object
    // statement with at least one attribute.
    static bool Read(const std::string& text, std::size_t begin, std::size_t end,
                     ObjectStatement& out);
    // The attribute's keyword as written.
    static std::string_view Key(const std::string& text, const ObjectStatement::Attribute& a);
    // The value as written, without the quotes of a value that is one quoted name.
    static std::string Value(const std::string& text, const ObjectStatement::Attribute& a);
    static bool IsQuoted(const std::string& text, const ObjectStatement::Attribute& a);

    // A value ready to write: quoted when it must be (or when the value it replaces was and it
    // is one word); false when no quoting can hold it (a quote or a line break inside).
    static bool WritableValue(const std::string& value, bool quoteLikeOld, std::string& out);

    // The edits that set, add or remove one attribute; value is already writable.
    static Splice ChangeValue(const std::string& text, const ObjectStatement::Attribute& a,
                              const std::string& value);
    static Splice AddAttribute(const ObjectStatement& s, const std::string& key,
                               const std::string& value);
    static Splice AppendStatement(const std::string& text, const std::string& statement);
    // Removes attribute index of s with its separator; the last one takes its statement along.
    static Splice RemoveAttribute(const std::string& text, const ObjectStatement& s,
                                  std::size_t index);

    // Applies splices that do not overlap, in any order.
    static std::string Apply(std::string text, std::vector<Splice> splices);
    // The line ending a file uses: CRLF when it holds one.
    static const char* LineEnding(const std::string& text);
};

} // namespace NetFlat
