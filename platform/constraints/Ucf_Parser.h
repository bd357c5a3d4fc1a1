// Turns the text of one statement (without its ";") into constraints.
#pragma once
#include "Cs/Cs_Constraint.h"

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

// Splits a statement into tokens, in place of what the vector held; quotes have been
// checked to close by the caller. The tokens are valid while the text is.
void Tokenize(const std::string& text, std::vector<Token>& tokens);

struct ParsedAttribute {
    std::string text; // the attribute as written, trimmed
    std::unique_ptr<Cs_Constraint> constraint;
    // Taken out of its statement by an edit; the document keeps parsed attributes as they
    // are, so that reading hands them over without a copy.
    bool removed = false;
};

struct ParsedStatement {
    bool known = false;        // false: keep verbatim and warn
    std::string problem;       // why it is not known
    std::size_t problemAt = 0; // offset of the problem in the statement text
    bool global = false;       // one constraint is the whole statement
    std::string prefix;        // the object part as written (NET "x"), for attribute statements
    std::vector<ParsedAttribute> attributes;
};

ParsedStatement ParseStatement(const std::string& text);
// The same, with room for the tokens kept by a caller that reads many statements: a new
// vector for each one costs more than reading it.
ParsedStatement ParseStatement(const std::string& text, std::vector<Token>& tokens);

} // namespace Ucf
