// Turns the text of one statement (without its ";") into constraints.
#pragma once
#include "Cs/Cs_Constraint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ucf {

struct Token {
    enum class Kind { Word, Quoted, Equals, Bar };
    Kind kind;
    std::string_view text; // without quotes; lies in the statement text
    std::size_t begin;     // offsets into the statement text
    std::size_t end;
};

// A character a name may hold without quotes.
bool IsBareChar(char c);

// Splits a statement into tokens, in place of what the vector held; quotes have been
// checked to close by the caller. The tokens are valid while the text is.
void Tokenize(const std::string& text, std::vector<Token>& tokens);

// A part of a statement as written: a range of the statement's text while it stands as
// read, text of its own once rewritten. Reading keeps ranges, so that the parts of a
// statement cost no copies of their own; whoever holds the piece keeps the statement text.
class TextPiece {
public:
    TextPiece() = default;
    TextPiece(std::size_t begin, std::size_t length)
        : begin_(static_cast<uint32_t>(begin)), length_(static_cast<uint32_t>(length)) {}
    std::string_view In(std::string_view statement) const {
        return owned_ ? std::string_view(own_) : statement.substr(begin_, length_);
    }
    static TextPiece Own(std::string text) {
        TextPiece piece;
        piece.Rewrite(std::move(text));
        return piece;
    }
    void Rewrite(std::string text) {
        own_ = std::move(text);
        owned_ = true;
    }
    // A range of the statement as read, as opposed to a text of its own.
    bool IsRange() const { return !owned_; }
    std::size_t Begin() const { return begin_; }
    std::size_t End() const { return std::size_t(begin_) + length_; }

private:
    uint32_t begin_ = 0;
    uint32_t length_ = 0;
    std::string own_;
    bool owned_ = false;
};

struct ParsedAttribute {
    TextPiece text; // the attribute as written, trimmed
    std::unique_ptr<Cs_Constraint> constraint;
    // Taken out of its statement by an edit; the document keeps parsed attributes as they
    // are, so that reading hands them over without a copy.
    bool removed = false;
    // Whether the statement as it stands in the file has it enabled.
    bool storedEnabled = true;
};

struct ParsedStatement {
    bool known = false;        // false: keep verbatim and warn
    std::string problem;       // why it is not known
    std::size_t problemAt = 0; // offset of the problem in the statement text
    bool global = false;       // one constraint is the whole statement
    TextPiece prefix;          // the object part as written (NET "x"), for attribute statements
    std::vector<ParsedAttribute> attributes;
};

ParsedStatement ParseStatement(const std::string& text);
// The same, with room for the tokens kept by a caller that reads many statements: a new
// vector for each one costs more than reading it.
ParsedStatement ParseStatement(const std::string& text, std::vector<Token>& tokens);

} // namespace Ucf
