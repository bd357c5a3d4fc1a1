// Splits a netlist's JSON text into the modules of its "modules" object, read a block at a
// time, so that each module is parsed on its own and the whole text is never held at once.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace NetFlat {

// The splitter only finds where things begin and end; the JSON parser still judges every byte.
// Each module comes out as a text of its own, {"name": {...}}, and everything around the
// modules as the frame, where "modules" holds an empty object. The text is valid JSON exactly
// when every module text and the frame are, and it holds nothing else. What the splitter cannot
// place with certainty (an escaped key beside "modules", a module that is not an object, a
// separator out of place, a read that fails) it answers Unsure, and the text is then read whole.
class ModuleSplitter {
public:
    // Fills up to room bytes and tells how many, 0 at the end; false when reading fails.
    using Source = std::function<bool(char* to, std::size_t room, std::size_t& got)>;
    enum class Step { Module, Done, Unsure };
    // Bytes readable after the end of ModuleText, which the parser may look at.
    static constexpr std::size_t kPadding = 64;

    explicit ModuleSplitter(Source source);

    // Module: ModuleText holds the next module until the next call. Done: Frame is complete.
    Step Next();
    std::string_view ModuleText() const { return module_; }
    const std::string& Frame() const { return frame_; }

private:
    enum class Place { Start, Frame, FirstModule, AfterModule, End };

    bool Peek(char& c);
    bool Take(char& c);
    bool Load();
    bool SkipSpace(char& c);
    template <class IsStop> bool ScanTo(IsStop isStop, std::string* copy, char& stop);
    bool ScanString(bool& escaped, std::string* copy);
    bool ScanObject();
    Step ScanFrame();
    Step OpenModules();
    Step ScanModules();
    Step TakeModule();
    Step GiveUp();
    void Restore();

    Source source_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t base_ = 0;   // text offset of buffer_[0]
    std::size_t filled_ = 0; // bytes of the text in the buffer
    std::size_t pos_ = 0;    // text offset of the next byte to look at
    std::size_t keep_ = 0;   // while a module is scanned: text offset of its first byte
    bool ended_ = false;
    bool failed_ = false;
    Place place_ = Place::Start;
    std::size_t depth_ = 0; // open objects and lists of the frame
    bool expectKey_ = false;
    bool modulesSeen_ = false;
    std::string frame_;
    std::string_view module_;
    // A module being scanned, or handed out; its text borrows the two bytes around it.
    bool borrowing_ = false;
    std::size_t borrowed_ = 0;
    char saved_[2] = {0, 0};
};

} // namespace NetFlat
