// The narrow string value type that crosses every interface.
#pragma once
#include "Port/Range.h"
#include "Port/StringTypes.h"

#include <cstring>
#include <string>
#include <vector>

namespace Port {

template <class CharT> class StringBase;

// Only the narrow form is provided; the template keeps the interface spelling.
template <> class StringBase<char> {
public:
    using CompareType = Port::CompareType;
    using ParseType = Port::ParseType;

    StringBase() = default;
    StringBase(const char* text) : text_(text ? text : "") {}
    StringBase(const char* text, std::size_t length) : text_(text ? text : "", text ? length : 0) {}
    explicit StringBase(const std::string& text) : text_(text) {}
    explicit StringBase(std::string&& text) : text_(std::move(text)) {}
    StringBase(const StringBase& source, const Port_Range& range);
    StringBase(const StringBase&) = default;
    StringBase(StringBase&&) noexcept = default;
    StringBase& operator=(const StringBase&) = default;
    StringBase& operator=(StringBase&&) noexcept = default;
    StringBase& operator=(const char* text) {
        text_ = text ? text : "";
        return *this;
    }

    StringBase& operator+=(const StringBase& other) {
        text_ += other.text_;
        return *this;
    }
    StringBase& operator+=(const char* text) {
        if (text)
            text_ += text;
        return *this;
    }
    StringBase& operator+=(char c) {
        text_ += c;
        return *this;
    }
    StringBase& Append(char c, unsigned count) {
        text_.append(count, c);
        return *this;
    }

    // shared == false gives a copy that shares no storage with source.
    void Assign(const StringBase& source, bool shared);
    // Keeps this string's storage where it is large enough.
    void Assign(const char* text, std::size_t length) { text_.assign(text, length); }

    int Compare(const StringBase& other, CompareType type) const;
    int Compare(const char* other, CompareType type) const;
    // Compares the part of this string that range names with other.
    int Compare(const Port_Range& range, const StringBase& other, CompareType type) const;
    int Compare(const Port_Range& range, const char* other, CompareType type) const;

    // Index of the first occurrence of text, or -1.
    int GetIndexOfString(const char* text, CompareType type) const;

    // Moves range to the next token of this string; false when none is left.
    bool NextTokenRange(Port_Range& range, const char* separators, ParseType type) const;

    // Splits text at any of separators; a separator between an opening quote and its
    // closing quote (same position in the two quote sets) does not split, and the quotes
    // themselves are dropped from the piece. keepEmpty false drops empty pieces.
    static std::vector<StringBase> Split(const StringBase& text, const StringBase& separators,
                                         bool keepEmpty, const StringBase& openQuotes,
                                         const StringBase& closeQuotes);

    const char* c_str() const { return text_.c_str(); }
    operator const char*() const { return text_.c_str(); }
    std::size_t Length() const { return text_.size(); }
    bool IsEmpty() const { return text_.empty(); }
    char operator[](std::size_t i) const { return text_[i]; }
    const std::string& str() const { return text_; }
    std::string& str() { return text_; }

    friend bool operator==(const StringBase& a, const StringBase& b) { return a.text_ == b.text_; }
    friend bool operator!=(const StringBase& a, const StringBase& b) { return a.text_ != b.text_; }
    friend bool operator<(const StringBase& a, const StringBase& b) { return a.text_ < b.text_; }
    friend StringBase operator+(StringBase a, const StringBase& b) { return a += b; }
    friend StringBase operator+(StringBase a, const char* b) { return a += b; }

private:
    std::string text_;
};

using String = StringBase<char>;

// Case-insensitive comparison of at most n characters (ASCII).
int strnicmp(const char* a, const char* b, std::size_t n);

} // namespace Port
