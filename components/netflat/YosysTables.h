// The flat tables the netlist reader's first pass fills and its second pass expands: modules,
// ports, cells, connections and net names of the JSON, which keep copies of their texts.
#pragma once

#include "NetlistModel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace NetFlat {
namespace Yosys {

constexpr int32_t kConstantBit = -1; // "0", "1", "x" or "z" in a bit list
constexpr uint32_t kMaxDepth = 256;

struct RawProperty {
    std::string_view name;
    std::string_view value;
};

struct RawPort {
    std::string_view name;
    PadDirection direction = PadDirection::None;
    Span bits;
    int64_t offset = 0;
    uint32_t netname = kNone; // the net name of the same name, top module only
    bool upto = false;
};

struct RawConnection {
    std::string_view pin;
    Span bits;
    uint32_t port = kNone; // the port of the instantiated module
    bool clock = false;    // a clock pin of a leaf cell
};

struct RawCell {
    std::string_view name;
    Span properties;
    Span connections;
    uint32_t type = kNone;
    uint32_t hdlname = kNone;     // index of its hdlname property
    uint32_t propertySet = kNone; // made in the design on first use
    bool hidden = false;
};

struct RawNetName {
    std::string_view name;
    Span bits;
    Span properties;
    int64_t offset = 0;
    uint32_t hdlname = kNone;
    uint32_t propertySet = kNone;
    uint16_t hdlDepth = 0; // levels its hdlname path adds
    bool upto = false;
    bool hidden = false;
    uint8_t portRank = 2; // top module only: 0 an input or inout port, 1 an output, 2 none
};

struct RawModule {
    std::string_view name;
    Span ports;
    Span cells;
    Span netnames;
    int32_t bitMin = INT32_MAX;
    int32_t bitMax = -1;
    bool top = false;
    bool blackbox = false;

    size_t BitSpan() const { return bitMax < bitMin ? 0 : size_t(bitMax - bitMin) + 1; }
};

// Copies of the texts the tables point at, kept in blocks that never move: a module's parser
// buffers are reused for the next module.
class TextArena {
public:
    std::string_view Copy(std::string_view text) {
        if (text.empty())
            return {};
        if (text.size() > left_) {
            const size_t size = std::max(kBlock, text.size());
            blocks_.emplace_back(new char[size]);
            next_ = blocks_.back().get();
            left_ = size;
        }
        char* copy = next_;
        std::memcpy(copy, text.data(), text.size());
        next_ += text.size();
        left_ -= text.size();
        return {copy, text.size()};
    }

private:
    static constexpr size_t kBlock = size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    size_t left_ = 0;
};

struct Netlist {
    TextArena texts;
    std::vector<RawModule> modules;
    std::vector<RawPort> ports;
    std::vector<RawCell> cells;
    std::vector<RawConnection> connections;
    std::vector<RawNetName> netnames;
    std::vector<RawProperty> properties;
    std::vector<int32_t> bits;
    std::deque<std::string> numberTexts; // property values written as JSON numbers

    // Generous guesses from the text size: untouched room costs no memory, regrowth copies.
    void Reserve(size_t jsonBytes) {
        cells.reserve(jsonBytes / 256);
        netnames.reserve(jsonBytes / 256);
        connections.reserve(jsonBytes / 64);
        properties.reserve(jsonBytes / 128);
        bits.reserve(jsonBytes / 16);
    }
};

// The first problem met. Its place is the path of keys, and a list index, to the value at
// fault; the text position is looked up only to write the message.
struct Failure {
    std::vector<std::string_view> path;
    int64_t index = -1;
    bool placed = false;
    const char* at = nullptr; // a place already known in the text
    std::string text;
};

inline bool IsTrue(std::string_view value) {
    return value.find_first_of("123456789") != std::string_view::npos;
}

inline std::string Quoted(std::string_view name) {
    return " \"" + std::string(name) + "\"";
}

inline PadDirection DirectionOf(std::string_view text) {
    if (text == "input")
        return PadDirection::In;
    if (text == "output")
        return PadDirection::Out;
    if (text == "inout")
        return PadDirection::InOut;
    return PadDirection::None;
}

inline PadDirection Merged(PadDirection a, PadDirection b) {
    if (a == PadDirection::None || a == b)
        return b;
    return b == PadDirection::None ? a : PadDirection::InOut;
}
} // namespace Yosys
} // namespace NetFlat
