// String operations of the portability library: comparison modes and tokenizing.
#include "Port/StringBase.h"

#include <algorithm>
#include <cctype>

namespace Port {
namespace {

// Collapses a memcmp result or a character difference to -1, 0 or 1, so every compare mode returns
// the same three values whatever the size of the difference.
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Folds ASCII capitals only; every other byte, including those above 127, comes back unchanged, so
// the result does not depend on the C locale.
int Lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Byte order, with a prefix sorting first: "ab" against "abc" compares 2 equal bytes, so the
// lengths decide, 2 < 3, and the result is -1.
int CompareExact(const char* a, std::size_t aLen, const char* b, std::size_t bLen) {
    const int r = std::memcmp(a, b, std::min(aLen, bLen));
    if (r != 0)
        return Sign(r);
    return aLen < bLen ? -1 : (aLen > bLen ? 1 : 0);
}

// Same shape as CompareExact, but each byte pair is case-folded first: "ABC" against "abd" gives
// 'c' - 'd' = -1, hence -1.
int CompareNoCase(const char* a, std::size_t aLen, const char* b, std::size_t bLen) {
    const std::size_t n = std::min(aLen, bLen);
    for (std::size_t i = 0; i < n; ++i) {
        const int d = Lower(a[i]) - Lower(b[i]);
        if (d != 0)
            return Sign(d);
    }
    return aLen < bLen ? -1 : (aLen > bLen ? 1 : 0);
}

// Compares two digit runs by value: leading zeros ignored, then length, then digits.
int CompareDigitRuns(const char* a, std::size_t aLen, const char* b, std::size_t bLen) {
    // Leading zeros are stripped, but at least one digit is kept, so "000" becomes "0". This makes
    // "007" and "7" compare equal here; CompareText's CT_NATURAL mode breaks that tie by exact
    // bytes.
    while (aLen > 1 && *a == '0') {
        ++a;
        --aLen;
    }
    while (bLen > 1 && *b == '0') {
        ++b;
        --bLen;
    }
    // With no leading zeros, a longer run is a larger number: "12" against "9" returns 1 from the
    // lengths alone. Runs of equal length compare by memcmp, which for ASCII digits is numeric
    // order.
    if (aLen != bLen)
        return aLen < bLen ? -1 : 1;
    return Sign(std::memcmp(a, b, aLen));
}

// Returns how many consecutive digits start at i; 0 if s[i] is not a digit or i is already at len.
std::size_t DigitRun(const char* s, std::size_t i, std::size_t len) {
    std::size_t j = i;
    while (j < len && IsDigit(s[j]))
        ++j;
    return j - i;
}

// Keeps a separate index for each string because matching digit runs can differ in length, as in
// "a007" against "a7". Example: "file9" against "file10" matches "file", then compares the runs
// "9" and "10"; the lengths are 1 < 2, so the result is -1, where an exact compare would give 1.
int CompareNatural(const char* a, std::size_t aLen, const char* b, std::size_t bLen) {
    std::size_t i = 0, j = 0;
    while (i < aLen && j < bLen) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::size_t ra = DigitRun(a, i, aLen), rb = DigitRun(b, j, bLen);
            const int r = CompareDigitRuns(a + i, ra, b + j, rb);
            if (r != 0)
                return r;
            i += ra;
            j += rb;
            continue;
        }
        // Reached for two non-digits or for a digit facing a non-digit; the compare is
        // case-folded, so natural order ignores case in both natural modes.
        const int d = Lower(a[i]) - Lower(b[j]);
        if (d != 0)
            return Sign(d);
        ++i;
        ++j;
    }
    // Whichever string still has characters left sorts after the other; if both ran out together
    // the result is 0, even when their digit runs differed in leading zeros.
    const bool aLeft = i < aLen, bLeft = j < bLen;
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

// The '\0' test is needed because strchr also finds the terminator of set, so without it a NUL
// byte in the text would count as a separator for any set.
bool IsOneOf(char c, const char* set) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}

} // namespace

// CT_NATURAL_NOCASE and CT_NATURAL both use CompareNatural, which already folds case. CT_NATURAL
// then breaks ties by exact bytes: "A7" against "a07" is 0 naturally, then 'A' (65) against 'a'
// (97) gives -1. Any other type value falls to the exact compare.
int CompareText(const char* a, std::size_t aLen, const char* b, std::size_t bLen, int type) {
    switch (type) {
    case CT_NOCASE:
        return CompareNoCase(a, aLen, b, bLen);
    case CT_NATURAL_NOCASE:
        return CompareNatural(a, aLen, b, bLen);
    case CT_NATURAL: {
        const int r = CompareNatural(a, aLen, b, bLen);
        return r != 0 ? r : CompareExact(a, aLen, b, bLen);
    }
    default:
        return CompareExact(a, aLen, b, bLen);
    }
}

// The range is inclusive and clamped to the source: for "hello" and range (1, 10), first is 1 and
// last is 4, giving "ello". A range that is empty after clamping (start > end, or wholly outside
// the text) leaves text_ empty.
StringBase<char>::StringBase(const StringBase& source, const Port_Range& range) {
    const std::int32_t size = static_cast<std::int32_t>(source.text_.size());
    const std::int32_t first = std::max<std::int32_t>(range.start, 0);
    const std::int32_t last = std::min<std::int32_t>(range.end, size - 1);
    if (first <= last)
        text_.assign(source.text_, static_cast<std::size_t>(first),
                     static_cast<std::size_t>(last - first + 1));
}

void StringBase<char>::Assign(const StringBase& source, bool /*shared*/) {
    // Our strings never share storage, so both forms give an independent copy.
    text_.assign(source.text_.data(), source.text_.size());
}

int StringBase<char>::Compare(const StringBase& other, CompareType type) const {
    return CompareText(text_.data(), text_.size(), other.text_.data(), other.text_.size(), type);
}

// A null pointer is compared as the empty string.
int StringBase<char>::Compare(const char* other, CompareType type) const {
    const char* o = other ? other : "";
    return CompareText(text_.data(), text_.size(), o, std::strlen(o), type);
}

// Copies the clamped sub-range into a temporary, so out-of-range bounds behave as in the range
// constructor.
int StringBase<char>::Compare(const Port_Range& range, const StringBase& other,
                              CompareType type) const {
    const StringBase part(*this, range);
    return part.Compare(other, type);
}

int StringBase<char>::Compare(const Port_Range& range, const char* other, CompareType type) const {
    const StringBase part(*this, range);
    return part.Compare(other, type);
}

// A plain left-to-right scan over windows of length n, returning the first match. Any type other
// than CT_EXACT, the natural modes included, searches case-insensitively. An empty text matches at
// 0.
int StringBase<char>::GetIndexOfString(const char* text, CompareType type) const {
    if (!text)
        return -1;
    const std::size_t n = std::strlen(text);
    if (n > text_.size())
        return -1;
    for (std::size_t i = 0; i + n <= text_.size(); ++i) {
        if (CompareText(text_.data() + i, n, text, n, type == CT_EXACT ? CT_EXACT : CT_NOCASE) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Ranges are inclusive. The state before the first token is (1, 0); an empty field at
// position p is reported as (p + 1, p - 1), so it can never be mistaken for that state,
// and in both encodings of a token the next field starts at end + 2.
bool StringBase<char>::NextTokenRange(Port_Range& range, const char* separators,
                                      ParseType type) const {
    const char* seps = separators ? separators : "";
    const std::int64_t size = static_cast<std::int64_t>(text_.size());
    // Recognises only the exact start state (1, 0); an empty-field encoding such as (1, -1) has
    // end -1, not 0, so it is not mistaken for it.
    const bool initial = range.start - range.end == 1 && range.end == 0;
    if (type == PT_KEEP_EMPTY) {
        // The next field starts at end + 2, past the token and its one separator. from == size is
        // allowed, so a trailing separator yields a last empty field. Example, "a,,b" with ",":
        // (0,0), then empty (3,1), then (3,3), then from 5 > 4 returns false. An empty text gives
        // one empty field (1,-1).
        const std::int64_t from = initial ? 0 : std::int64_t(range.end) + 2;
        if (from > size || from < 0)
            return false;
        std::int64_t to = from;
        while (to < size && !IsOneOf(text_[to], seps))
            ++to;
        if (to == from)
            range = Port_Range(static_cast<std::int32_t>(from + 1),
                               static_cast<std::int32_t>(from - 1));
        else
            range = Port_Range(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to - 1));
        return true;
    }
    // Skip mode starts one past the previous end and then skips any run of separators, so empty
    // fields never appear. The 64-bit arithmetic keeps end + 1 and end + 2 from overflowing near
    // the int32 limit; an end below -1 restarts at 0.
    std::int64_t from = initial ? 0 : std::int64_t(range.end) + 1;
    if (from < 0)
        from = 0;
    while (from < size && IsOneOf(text_[from], seps))
        ++from;
    if (from >= size)
        return false;
    std::int64_t to = from;
    while (to < size && !IsOneOf(text_[to], seps))
        ++to;
    range = Port_Range(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to - 1));
    return true;
}

// One pass, character by character. A character at index k of openQuotes opens a quote closed by
// closeQuotes[k]; the quote marks are dropped, and separators inside the quote are kept as text.
// An opener with no counterpart in closeQuotes is an ordinary character, and an unclosed quote
// takes the rest of the text. Example: a,"b,c" with "," and a double-quote pair gives "a" and
// "b,c".
std::vector<StringBase<char>> StringBase<char>::Split(const StringBase& text,
                                                      const StringBase& separators, bool keepEmpty,
                                                      const StringBase& openQuotes,
                                                      const StringBase& closeQuotes) {
    std::vector<StringBase> pieces;
    std::string piece;
    char closing = '\0';
    for (char c : text.text_) {
        if (closing != '\0') {
            if (c == closing)
                closing = '\0';
            else
                piece += c;
            continue;
        }
        const auto quote = openQuotes.text_.find(c);
        if (c != '\0' && quote != std::string::npos && quote < closeQuotes.text_.size()) {
            closing = closeQuotes.text_[quote];
            continue;
        }
        if (IsOneOf(c, separators.c_str())) {
            // With keepEmpty false, adjacent separators and a leading separator produce no piece.
            if (keepEmpty || !piece.empty())
                pieces.emplace_back(std::move(piece));
            piece.clear();
            continue;
        }
        piece += c;
    }
    // With keepEmpty true, an empty text gives one empty piece and a trailing separator gives a
    // trailing empty piece.
    if (keepEmpty || !piece.empty())
        pieces.emplace_back(std::move(piece));
    return pieces;
}

// Compares at most n characters, case-folded, and stops at the end of a. If b ends first,
// Lower(x[i]) - 0 is positive, so the longer string sorts after. Null pointers count as empty
// strings, and n == 0 returns 0.
int strnicmp(const char* a, const char* b, std::size_t n) {
    const char* x = a ? a : "";
    const char* y = b ? b : "";
    for (std::size_t i = 0; i < n; ++i) {
        const int d = Lower(x[i]) - Lower(y[i]);
        if (d != 0 || x[i] == '\0')
            return Sign(d);
    }
    return 0;
}

} // namespace Port
