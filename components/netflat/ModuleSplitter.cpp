#include "ModuleSplitter.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>

namespace NetFlat {

namespace {

static_assert(ModuleSplitter::kPadding >= simdjson::SIMDJSON_PADDING,
              "the parser reads past the end");

// Large enough that a netlist of hundreds of megabytes takes a few hundred reads.
constexpr std::size_t kBlock = std::size_t(1) << 20;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

ModuleSplitter::ModuleSplitter(Source source) : source_(std::move(source)) {}

bool ModuleSplitter::Peek(char& c) {
    if (pos_ >= base_ + filled_ && !Load())
        return false;
    c = buffer_[pos_ - base_];
    return true;
}

bool ModuleSplitter::Take(char& c) {
    if (!Peek(c))
        return false;
    ++pos_;
    return true;
}

// Drops what is done with, then reads the next block behind what is kept. The byte before
// the next one stays, since a module's text borrows it.
bool ModuleSplitter::Load() {
    if (ended_ || failed_)
        return false;
    const std::size_t keep = borrowing_ ? keep_ : std::max(base_, pos_ > 0 ? pos_ - 1 : 0);
    const std::size_t drop = keep - base_;
    if (drop > 0) {
        std::memmove(buffer_.get(), buffer_.get() + drop, filled_ - drop);
        base_ += drop;
        filled_ -= drop;
    }
    const std::size_t wanted = filled_ + kBlock + kPadding + 1;
    if (capacity_ < wanted) {
        const std::size_t capacity = std::max(wanted, 2 * capacity_);
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (filled_ > 0)
            std::memcpy(grown.get(), buffer_.get(), filled_);
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }
    std::size_t got = 0;
    if (!source_(buffer_.get() + filled_, kBlock, got)) {
        failed_ = true;
        return false;
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    filled_ += got;
    return true;
}

bool ModuleSplitter::SkipSpace(char& c) {
    while (Peek(c)) {
        if (!IsSpace(c))
            return true;
        ++pos_;
    }
    return false;
}

// Moves to the next byte isStop accepts, loading blocks as needed, and copies what it passes;
// false at the end of the text.
template <class IsStop> bool ModuleSplitter::ScanTo(IsStop isStop, std::string* copy, char& stop) {
    for (;;) {
        if (pos_ >= base_ + filled_ && !Load())
            return false;
        const char* from = buffer_.get() + (pos_ - base_);
        const char* end = buffer_.get() + filled_;
        const char* at = from;
        while (at < end && !isStop(*at))
            ++at;
        if (copy)
            copy->append(from, at);
        pos_ += std::size_t(at - from);
        if (at < end) {
            stop = *at;
            return true;
        }
    }
}

// From the opening quote through the closing one; the parser judges what lies between.
bool ModuleSplitter::ScanString(bool& escaped, std::string* copy) {
    char c;
    if (!Take(c))
        return false;
    if (copy)
        copy->push_back(c);
    for (;;) {
        if (!ScanTo([](char b) { return b == '"' || b == '\\'; }, copy, c))
            return false;
        const bool closing = c == '"';
        // A backslash takes the byte after it along, whatever that byte is.
        for (int bytes = closing ? 1 : 2; bytes > 0; --bytes) {
            if (!Take(c))
                return false;
            if (copy)
                copy->push_back(c);
        }
        if (closing)
            return true;
        escaped = true;
    }
}

// From an opening brace through its closing one. Only braces are counted: if the text between
// is not well formed, the parser says so when it reads the module.
bool ModuleSplitter::ScanObject() {
    std::size_t depth = 0;
    bool escaped = false;
    char c;
    for (;;) {
        if (!ScanTo([](char b) { return b == '"' || b == '{' || b == '}'; }, nullptr, c))
            return false;
        if (c == '"') {
            if (!ScanString(escaped, nullptr))
                return false;
            continue;
        }
        ++pos_;
        if (c == '{')
            ++depth;
        else if (--depth == 0)
            return true;
    }
}

ModuleSplitter::Step ModuleSplitter::Next() {
    Restore();
    switch (place_) {
    case Place::Start: {
        char c;
        if (!SkipSpace(c) || c != '{')
            return GiveUp();
        place_ = Place::Frame;
        return ScanFrame();
    }
    case Place::Frame:
        return ScanFrame();
    case Place::FirstModule:
    case Place::AfterModule:
        return ScanModules();
    case Place::End:
        break;
    }
    return failed_ ? Step::Unsure : Step::Done;
}

// Copies the frame until the first key "modules" of the outermost object opens its object.
ModuleSplitter::Step ModuleSplitter::ScanFrame() {
    char c;
    while (Peek(c)) {
        if (c == '"') {
            const bool key = depth_ == 1 && expectKey_;
            const std::size_t start = frame_.size();
            bool escaped = false;
            if (!ScanString(escaped, &frame_))
                break;
            if (!key)
                continue;
            expectKey_ = false;
            if (escaped)
                return GiveUp();
            if (!modulesSeen_ && std::string_view(frame_).substr(start) == "\"modules\"")
                return OpenModules();
            continue;
        }
        ++pos_;
        frame_.push_back(c);
        if (c == '{' || c == '[')
            expectKey_ = ++depth_ == 1 && c == '{';
        else if ((c == '}' || c == ']') && depth_ > 0)
            --depth_;
        else if (c == ',' && depth_ == 1)
            expectKey_ = true;
    }
    place_ = Place::End;
    return failed_ ? Step::Unsure : Step::Done;
}

ModuleSplitter::Step ModuleSplitter::OpenModules() {
    modulesSeen_ = true;
    char c;
    if (!SkipSpace(c) || c != ':')
        return GiveUp();
    ++pos_;
    if (!SkipSpace(c) || c != '{')
        return GiveUp();
    ++pos_;
    frame_ += ":{";
    place_ = Place::FirstModule;
    return ScanModules();
}

ModuleSplitter::Step ModuleSplitter::ScanModules() {
    char c;
    if (!SkipSpace(c))
        return GiveUp();
    if (place_ == Place::AfterModule && c == ',') {
        ++pos_;
        if (!SkipSpace(c) || c != '"')
            return GiveUp();
        return TakeModule();
    }
    if (place_ == Place::FirstModule && c == '"')
        return TakeModule();
    if (c != '}')
        return GiveUp();
    ++pos_;
    frame_.push_back('}');
    place_ = Place::Frame;
    expectKey_ = false;
    return ScanFrame();
}

// The module's text borrows the byte before its key and the byte after its value for the
// braces that make it a JSON object of its own; Restore gives them back.
ModuleSplitter::Step ModuleSplitter::TakeModule() {
    const std::size_t start = pos_ - 1;
    keep_ = start;
    borrowing_ = true;
    bool escaped = false;
    char c;
    if (!ScanString(escaped, nullptr) || !SkipSpace(c) || c != ':')
        return GiveUp();
    ++pos_;
    if (!SkipSpace(c) || c != '{' || !ScanObject())
        return GiveUp();
    char* first = buffer_.get() + (start - base_);
    char* last = buffer_.get() + (pos_ - base_);
    saved_[0] = *first;
    saved_[1] = *last;
    *first = '{';
    *last = '}';
    borrowed_ = start;
    module_ = std::string_view(first, std::size_t(last - first) + 1);
    place_ = Place::AfterModule;
    return Step::Module;
}

ModuleSplitter::Step ModuleSplitter::GiveUp() {
    borrowing_ = false;
    place_ = Place::End;
    failed_ = true;
    return Step::Unsure;
}

void ModuleSplitter::Restore() {
    if (!borrowing_)
        return;
    if (!module_.empty()) {
        buffer_[borrowed_ - base_] = saved_[0];
        buffer_[borrowed_ - base_ + module_.size() - 1] = saved_[1];
    }
    module_ = {};
    borrowing_ = false;
}

} // namespace NetFlat
