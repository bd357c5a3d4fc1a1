/*
 * Reads and rewrites object statements byte for byte. Read tokenizes one statement and records,
 * for each attribute, the offsets of its keyword and value in the whole file text. Key, Value and
 * IsQuoted read back through those offsets. ChangeValue, AddAttribute, RemoveAttribute and
 * AppendStatement each return one Splice and never touch the text themselves, and Apply performs a
 * batch of them. Offsets from one Read stay valid only until Apply is called, so every splice for
 * that text must be built first.
 */
#include "StatementEdits.h"
#include "Ucf_Parser.h"

#include <algorithm>

namespace NetFlat {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool AllBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c) || c == '\r'; });
}

bool IsObjectKeyword(std::string_view word) {
    for (const char* keyword : {"NET", "INST", "PIN"}) {
        const std::string_view k(keyword);
        if (word.size() == k.size() &&
            std::equal(word.begin(), word.end(), k.begin(), [](char a, char b) {
                // Only the word's ASCII lowercase letters are raised, so "net" and "Net" match the
                // upper-case keywords.
                return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b;
            }))
            return true;
    }
    return false;
}

} // namespace

bool StatementEdits::Read(const std::string& text, std::size_t begin, std::size_t end,
                          ObjectStatement& out) {
    using Kind = Ucf::Token::Kind;
    // The last byte of the range must be the ';'; it is left out of the tokenized body.
    if (end <= begin || end > text.size() || text[end - 1] != ';')
        return false;
    const std::string body = text.substr(begin, end - 1 - begin);
    std::vector<Ucf::Token> tokens;
    Ucf::Tokenize(body, tokens);
    // tokens[1] is the object's name and is not inspected; attributes begin at token 2.
    if (tokens.size() < 3 || tokens[0].kind != Kind::Word || !IsObjectKeyword(tokens[0].text))
        return false;
    out = ObjectStatement{begin, end, {}};
    for (std::size_t start = 2; start < tokens.size();) {
        std::size_t stop = start;
        while (stop < tokens.size() && tokens[stop].kind != Kind::Bar)
            ++stop;
        // An empty run between bars, as in "A || B" or a trailing "|", rejects the whole
        // statement.
        if (stop == start || tokens[start].kind != Kind::Word)
            return false;
        ObjectStatement::Attribute a;
        a.begin = begin + tokens[start].begin;
        a.keyEnd = begin + tokens[start].end;
        a.end = begin + tokens[stop - 1].end;
        // For "LOC = P12", hasValue is set, the value spans "P12", and end is its last byte. For
        // "A =", valueBegin and valueEnd both sit at end.
        a.hasValue = start + 1 < stop && tokens[start + 1].kind == Kind::Equals;
        a.valueBegin = a.valueEnd = a.end;
        if (a.hasValue && start + 2 < stop)
            a.valueBegin = begin + tokens[start + 2].begin;
        out.attributes.push_back(a);
        start = stop + 1;
    }
    return !out.attributes.empty();
}

std::string_view StatementEdits::Key(const std::string& text, const ObjectStatement::Attribute& a) {
    return std::string_view(text).substr(a.begin, a.keyEnd - a.begin);
}

bool StatementEdits::IsQuoted(const std::string& text, const ObjectStatement::Attribute& a) {
    const std::string_view v =
        std::string_view(text).substr(a.valueBegin, a.valueEnd - a.valueBegin);
    // A value counts as quoted only when its sole inner quote is the last byte: "\"a b\"" is
    // quoted, "\"a\" \"b\"" is not.
    return v.size() >= 2 && v.front() == '"' && v.find('"', 1) == v.size() - 1;
}

std::string StatementEdits::Value(const std::string& text, const ObjectStatement::Attribute& a) {
    if (IsQuoted(text, a))
        return text.substr(a.valueBegin + 1, a.valueEnd - a.valueBegin - 2);
    return text.substr(a.valueBegin, a.valueEnd - a.valueBegin);
}

bool StatementEdits::WritableValue(const std::string& value, bool quoteLikeOld, std::string& out) {
    const bool userQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    const std::string inner = userQuoted ? value.substr(1, value.size() - 2) : value;
    if (inner.find_first_of("\"\r\n") != std::string::npos)
        return false;
    const bool special = inner.find_first_of(";#|=") != std::string::npos;
    const bool blank = inner.find_first_of(" \t") != std::string::npos;
    // For example, "x;y" is quoted for its ';'. A one-word "P12" is quoted only when the old value
    // was. "a b" keeps the old quoting off.
    const bool quote = userQuoted || special || (quoteLikeOld && !blank && !inner.empty());
    out = quote ? "\"" + inner + "\"" : inner;
    return true;
}

Splice StatementEdits::ChangeValue(const std::string& text, const ObjectStatement::Attribute& a,
                                   const std::string& value) {
    (void)text;
    // With no "=", an empty value changes nothing, and otherwise " = value" follows the keyword.
    if (!a.hasValue)
        return value.empty() ? Splice{a.keyEnd, 0, ""} : Splice{a.keyEnd, 0, " = " + value};
    // An empty value drops the "=" and the old value, leaving the bare keyword.
    if (value.empty())
        return Splice{a.keyEnd, a.end - a.keyEnd, ""};
    // "A =" with nothing after it gets the value appended after the "=".
    if (a.valueEnd == a.valueBegin)
        return Splice{a.end, 0, " " + value};
    return Splice{a.valueBegin, a.valueEnd - a.valueBegin, value};
}

Splice StatementEdits::AddAttribute(const ObjectStatement& s, const std::string& key,
                                    const std::string& value) {
    // Inserted after the last attribute, before the ';'. Read never yields a statement without
    // attributes.
    return Splice{s.attributes.back().end, 0, " | " + key + (value.empty() ? "" : " = " + value)};
}

Splice StatementEdits::AppendStatement(const std::string& text, const std::string& statement) {
    const std::string eol = LineEnding(text);
    // Text without a final line break gets one before the new statement instead of after it.
    if (text.empty() || text.back() == '\n')
        return Splice{text.size(), 0, statement + eol};
    return Splice{text.size(), 0, eol + statement};
}

Splice StatementEdits::RemoveAttribute(const std::string& text, const ObjectStatement& s,
                                       std::size_t index) {
    const auto& attrs = s.attributes;
    if (attrs.size() > 1) {
        // Removing from the previous attribute's end takes the " | " in front along: in "A | B",
        // removing B leaves "A".
        if (index > 0)
            return Splice{attrs[index - 1].end, attrs[index].end - attrs[index - 1].end, ""};
        // The first attribute goes with everything up to the second one's keyword, including the
        // separator.
        return Splice{attrs[0].begin, attrs[1].begin - attrs[0].begin, ""};
    }
    const std::size_t newline = s.begin == 0 ? std::string::npos : text.rfind('\n', s.begin - 1);
    const std::size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
    const std::size_t found = text.find('\n', s.end);
    const std::size_t lineEnd = found == std::string::npos ? text.size() : found;
    const std::string_view all(text);
    // The statement stands alone when only blanks and '\r' surround it on its line.
    if (AllBlank(all.substr(lineStart, s.begin - lineStart)) &&
        AllBlank(all.substr(s.end, lineEnd - s.end))) {
        // Alone on its line: the line goes, and on the last line the line ending before it.
        if (lineEnd < text.size())
            return Splice{lineStart, lineEnd + 1 - lineStart, ""};
        // On the last line, the line break before it goes too, CR included, so the file gains no
        // trailing empty line.
        std::size_t from = lineStart;
        if (from > 0) {
            --from;
            if (from > 0 && text[from - 1] == '\r')
                --from;
        }
        return Splice{from, text.size() - from, ""};
    }
    std::size_t stop = s.end;
    // A statement sharing its line loses itself and the blanks after it.
    while (stop < text.size() && IsBlank(text[stop]))
        ++stop;
    return Splice{s.begin, stop - s.begin, ""};
}

std::string StatementEdits::Apply(std::string text, std::vector<Splice> splices) {
    // Applied from the highest offset down, so each replacement leaves the offsets of those still
    // to come unchanged.
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.at > b.at; });
    for (const Splice& s : splices)
        text.replace(s.at, s.length, s.text);
    return text;
}

const char* StatementEdits::LineEnding(const std::string& text) {
    // A single CRLF anywhere makes the whole file count as CRLF.
    return text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
}

} // namespace NetFlat
