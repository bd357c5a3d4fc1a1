// Reading runs in two passes. The first parses the JSON one module at a time into flat tables
// of modules, ports, cells, connections and net names, which keep copies of their texts; the
// second expands the top module recursively into the Design. A text the splitter cannot take
// apart with certainty, and any text with a fault, is parsed whole instead, which also places
// the message.
#include "YosysReader.h"
#include "CellKinds.h"
#include "ModuleSplitter.h"
#include "Port/RegularFile.h"

#include <simdjson.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <unordered_map>

namespace NetFlat {

namespace {

namespace dom = simdjson::dom;
namespace od = simdjson::ondemand;
using simdjson::error_code;

constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr int32_t kConstantBit = -1; // "0", "1", "x" or "z" in a bit list
constexpr uint32_t kMaxDepth = 256;

struct Span {
    uint32_t first = 0;
    uint32_t count = 0;
};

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

bool IsTrue(std::string_view value) {
    return value.find_first_of("123456789") != std::string_view::npos;
}

std::string Quoted(std::string_view name) {
    return " \"" + std::string(name) + "\"";
}

PadDirection DirectionOf(std::string_view text) {
    if (text == "input")
        return PadDirection::In;
    if (text == "output")
        return PadDirection::Out;
    if (text == "inout")
        return PadDirection::InOut;
    return PadDirection::None;
}

PadDirection Merged(PadDirection a, PadDirection b) {
    if (a == PadDirection::None || a == b)
        return b;
    return b == PadDirection::None ? a : PadDirection::InOut;
}

std::string JsonProblem(error_code code) {
    switch (code) {
    case simdjson::INCOMPLETE_ARRAY_OR_OBJECT:
        return "the JSON ends before all its objects and lists are closed (a truncated file?)";
    case simdjson::TAPE_ERROR:
        return "not valid JSON";
    case simdjson::UNCLOSED_STRING:
        return "a string is not closed";
    case simdjson::UTF8_ERROR:
        return "the text is not valid UTF-8";
    case simdjson::TRAILING_CONTENT:
        return "unexpected text after the end of the JSON";
    case simdjson::DEPTH_ERROR:
        return "the JSON nests more than " + std::to_string(simdjson::DEFAULT_MAX_DEPTH) +
               " levels deep";
    default:
        return std::string("not valid JSON (") + simdjson::error_message(code) + ")";
    }
}

// The first pass: the parsed JSON into the flat tables, failing on the first misshapen value.
// path_ follows the walk so a failure knows where it is.
class JsonReader {
public:
    JsonReader(Netlist& netlist, Design& design, Failure& failure)
        : netlist_(netlist), design_(design), failure_(failure) {}

    bool Read(dom::element root);
    // modules: an object of modules, the whole "modules" or a part of it.
    bool ReadModules(dom::element modules);

private:
    bool Fail(std::string text, int64_t index = -1);
    bool FailType(const char* expected, std::string_view what, std::string_view name);
    template <class Visit>
    bool ForEachField(dom::element value, std::string_view what, std::string_view name,
                      Visit visit);
    bool ReadModule(std::string_view name, dom::element value);
    bool ReadModuleField(RawModule& module, std::string_view key, dom::element value);
    bool ReadModuleAttributes(RawModule& module, dom::element value);
    bool ReadPort(RawModule& module, std::string_view name, dom::element value);
    bool ReadPortField(RawModule& module, RawPort& port, std::string_view key, dom::element value);
    bool ReadCell(RawModule& module, std::string_view name, dom::element value);
    bool ReadCellField(RawModule& module, RawCell& cell, std::string_view key, dom::element value);
    bool ReadConnections(RawModule& module, std::string_view cell, dom::element value);
    bool ReadNetName(RawModule& module, std::string_view name, dom::element value);
    bool ReadNetNameField(RawModule& module, RawNetName& net, std::string_view key,
                          dom::element value);
    bool ReadProperties(dom::element value, std::string_view what, std::string_view name);
    bool ReadScalar(dom::element value, std::string_view name, std::string_view& out);
    bool ReadFlag(dom::element value, std::string_view name, bool& out);
    bool ReadString(dom::element value, std::string_view what, std::string_view name,
                    std::string_view& out);
    bool ReadInteger(dom::element value, std::string_view what, std::string_view name,
                     int64_t& out);
    bool ReadBits(dom::element value, RawModule& module, std::string_view what,
                  std::string_view name, Span& bits);
    bool ReadBit(dom::element element, RawModule& module, std::string_view what,
                 std::string_view name, int64_t index);
    uint32_t FindProperty(Span properties, std::string_view name) const;
    std::string_view Keep(std::string_view text);
    uint32_t Size(size_t count) const { return static_cast<uint32_t>(count); }

    Netlist& netlist_;
    Design& design_;
    Failure& failure_;
    std::vector<std::string_view> path_;
};

bool JsonReader::Fail(std::string text, int64_t index) {
    failure_.path = path_;
    failure_.index = index;
    failure_.placed = true;
    failure_.text = std::move(text);
    return false;
}

bool JsonReader::FailType(const char* expected, std::string_view what, std::string_view name) {
    return Fail(std::string("expected ") + expected + " for " + std::string(what) +
                (name.empty() ? std::string() : Quoted(name)));
}

template <class Visit>
bool JsonReader::ForEachField(dom::element value, std::string_view what, std::string_view name,
                              Visit visit) {
    dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return FailType("an object", what, name);
    for (dom::key_value_pair field : object) {
        path_.push_back(field.key);
        if (!visit(field.key, field.value))
            return false;
        path_.pop_back();
    }
    return true;
}

bool JsonReader::Read(dom::element root) {
    dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS)
        return Fail("expected a JSON object at the top level");
    dom::element modules;
    if (object.at_key("modules").get(modules) != simdjson::SUCCESS)
        return Fail("the netlist has no \"modules\"");
    return ReadModules(modules);
}

bool JsonReader::ReadModules(dom::element modules) {
    path_.assign(1, "modules");
    return ForEachField(
        modules, "\"modules\"", "",
        [this](std::string_view name, dom::element module) { return ReadModule(name, module); });
}

std::string_view JsonReader::Keep(std::string_view text) {
    return netlist_.texts.Copy(text);
}

uint32_t JsonReader::FindProperty(Span properties, std::string_view name) const {
    for (uint32_t p = properties.first; p < properties.first + properties.count; ++p)
        if (netlist_.properties[p].name == name)
            return p;
    return kNone;
}

bool JsonReader::ReadModule(std::string_view name, dom::element value) {
    RawModule module;
    module.name = Keep(name);
    module.ports.first = Size(netlist_.ports.size());
    module.cells.first = Size(netlist_.cells.size());
    module.netnames.first = Size(netlist_.netnames.size());
    auto read = [&](std::string_view key, dom::element field) {
        return ReadModuleField(module, key, field);
    };
    if (!ForEachField(value, "module", name, read))
        return false;
    module.ports.count = Size(netlist_.ports.size()) - module.ports.first;
    module.cells.count = Size(netlist_.cells.size()) - module.cells.first;
    module.netnames.count = Size(netlist_.netnames.size()) - module.netnames.first;
    netlist_.modules.push_back(module);
    return true;
}

bool JsonReader::ReadModuleField(RawModule& module, std::string_view key, dom::element value) {
    if (key == "attributes")
        return ReadModuleAttributes(module, value);
    if (key == "ports")
        return ForEachField(
            value, "the ports of module", module.name,
            [&](std::string_view name, dom::element port) { return ReadPort(module, name, port); });
    if (key == "cells")
        return ForEachField(
            value, "the cells of module", module.name,
            [&](std::string_view name, dom::element cell) { return ReadCell(module, name, cell); });
    if (key == "netnames")
        return ForEachField(value, "the netnames of module", module.name,
                            [&](std::string_view name, dom::element net) {
                                return ReadNetName(module, name, net);
                            });
    return true;
}

bool JsonReader::ReadModuleAttributes(RawModule& module, dom::element value) {
    const uint32_t first = Size(netlist_.properties.size());
    if (!ReadProperties(value, "the attributes of module", module.name))
        return false;
    const Span attributes{first, Size(netlist_.properties.size()) - first};
    auto isSet = [&](std::string_view name) {
        const uint32_t p = FindProperty(attributes, name);
        return p != kNone && IsTrue(netlist_.properties[p].value);
    };
    module.top = isSet("top");
    module.blackbox = isSet("blackbox") || isSet("whitebox");
    netlist_.properties.resize(first); // a module's own attributes are not kept
    return true;
}

bool JsonReader::ReadPort(RawModule& module, std::string_view name, dom::element value) {
    RawPort port;
    port.name = Keep(name);
    port.bits.first = kNone;
    auto read = [&](std::string_view key, dom::element field) {
        return ReadPortField(module, port, key, field);
    };
    if (!ForEachField(value, "port", name, read))
        return false;
    if (port.direction == PadDirection::None)
        return Fail("port" + Quoted(name) + " has no \"direction\"");
    if (port.bits.first == kNone)
        return Fail("port" + Quoted(name) + " has no \"bits\"");
    netlist_.ports.push_back(port);
    return true;
}

bool JsonReader::ReadPortField(RawModule& module, RawPort& port, std::string_view key,
                               dom::element value) {
    if (key == "direction") {
        std::string_view text;
        if (!ReadString(value, "the direction of port", port.name, text))
            return false;
        port.direction = DirectionOf(text);
        return port.direction != PadDirection::None ||
               Fail("unknown direction \"" + std::string(text) + "\" of port" + Quoted(port.name));
    }
    if (key == "bits")
        return ReadBits(value, module, "port", port.name, port.bits);
    if (key == "offset")
        return ReadInteger(value, "the offset of port", port.name, port.offset);
    if (key == "upto")
        return ReadFlag(value, "upto", port.upto);
    return true;
}

bool JsonReader::ReadCell(RawModule& module, std::string_view name, dom::element value) {
    RawCell cell;
    cell.name = Keep(name);
    cell.properties.first = Size(netlist_.properties.size());
    cell.connections.first = Size(netlist_.connections.size());
    auto read = [&](std::string_view key, dom::element field) {
        return ReadCellField(module, cell, key, field);
    };
    if (!ForEachField(value, "cell", name, read))
        return false;
    if (cell.type == kNone)
        return Fail("cell" + Quoted(name) + " has no \"type\"");
    cell.properties.count = Size(netlist_.properties.size()) - cell.properties.first;
    cell.connections.count = Size(netlist_.connections.size()) - cell.connections.first;
    cell.hdlname = FindProperty(cell.properties, "hdlname");
    netlist_.cells.push_back(cell);
    return true;
}

bool JsonReader::ReadCellField(RawModule& module, RawCell& cell, std::string_view key,
                               dom::element value) {
    if (key == "type") {
        std::string_view type;
        if (!ReadString(value, "the type of cell", cell.name, type))
            return false;
        cell.type = design_.InternType(type);
        return true;
    }
    if (key == "hide_name")
        return ReadFlag(value, "hide_name", cell.hidden);
    if (key == "parameters")
        return ReadProperties(value, "the parameters of cell", cell.name);
    if (key == "attributes")
        return ReadProperties(value, "the attributes of cell", cell.name);
    if (key == "connections")
        return ReadConnections(module, cell.name, value);
    return true;
}

bool JsonReader::ReadConnections(RawModule& module, std::string_view cell, dom::element value) {
    return ForEachField(value, "the connections of cell", cell,
                        [&](std::string_view pin, dom::element bits) {
                            RawConnection connection;
                            connection.pin = Keep(pin);
                            if (!ReadBits(bits, module, "pin", pin, connection.bits))
                                return false;
                            netlist_.connections.push_back(connection);
                            return true;
                        });
}

bool JsonReader::ReadNetName(RawModule& module, std::string_view name, dom::element value) {
    RawNetName net;
    net.name = Keep(name);
    net.bits.first = kNone;
    net.properties.first = Size(netlist_.properties.size());
    auto read = [&](std::string_view key, dom::element field) {
        return ReadNetNameField(module, net, key, field);
    };
    if (!ForEachField(value, "net name", name, read))
        return false;
    if (net.bits.first == kNone)
        return Fail("net name" + Quoted(name) + " has no \"bits\"");
    net.properties.count = Size(netlist_.properties.size()) - net.properties.first;
    net.hdlname = FindProperty(net.properties, "hdlname");
    if (net.hdlname != kNone) {
        const std::string_view path = netlist_.properties[net.hdlname].value;
        const auto levels = std::count(path.begin(), path.end(), ' ');
        net.hdlDepth = static_cast<uint16_t>(std::min<int64_t>(levels, kMaxDepth));
    }
    netlist_.netnames.push_back(net);
    return true;
}

bool JsonReader::ReadNetNameField(RawModule& module, RawNetName& net, std::string_view key,
                                  dom::element value) {
    if (key == "bits")
        return ReadBits(value, module, "net name", net.name, net.bits);
    if (key == "attributes")
        return ReadProperties(value, "the attributes of net name", net.name);
    if (key == "offset")
        return ReadInteger(value, "the offset of net name", net.name, net.offset);
    if (key == "upto")
        return ReadFlag(value, "upto", net.upto);
    if (key == "hide_name")
        return ReadFlag(value, "hide_name", net.hidden);
    return true;
}

bool JsonReader::ReadProperties(dom::element value, std::string_view what, std::string_view name) {
    return ForEachField(value, what, name, [&](std::string_view key, dom::element field) {
        RawProperty property{Keep(key), {}};
        if (!ReadScalar(field, key, property.value))
            return false;
        netlist_.properties.push_back(property);
        return true;
    });
}

// Strings as they are; numbers and booleans as JSON writes them; null is empty.
bool JsonReader::ReadScalar(dom::element value, std::string_view name, std::string_view& out) {
    std::string text;
    switch (value.type()) {
    case dom::element_type::STRING:
        out = Keep(value.get_string().value_unsafe());
        return true;
    case dom::element_type::INT64:
        text = std::to_string(value.get_int64().value_unsafe());
        break;
    case dom::element_type::UINT64:
        text = std::to_string(value.get_uint64().value_unsafe());
        break;
    case dom::element_type::DOUBLE:
        text = simdjson::minify(value);
        break;
    case dom::element_type::BOOL:
        text = value.get_bool().value_unsafe() ? "true" : "false";
        break;
    case dom::element_type::NULL_VALUE:
        out = {};
        return true;
    default:
        return Fail("expected a string or a number for" + Quoted(name));
    }
    out = netlist_.numberTexts.emplace_back(std::move(text));
    return true;
}

// hide_name and upto: 1 or 0, as a number, a bit string or a boolean.
bool JsonReader::ReadFlag(dom::element value, std::string_view name, bool& out) {
    int64_t number = 0;
    std::string_view text;
    if (value.get_int64().get(number) == simdjson::SUCCESS)
        out = number != 0;
    else if (value.get_string().get(text) == simdjson::SUCCESS)
        out = IsTrue(text);
    else if (value.get_bool().get(out) != simdjson::SUCCESS)
        return FailType("0 or 1", "the flag", name);
    return true;
}

bool JsonReader::ReadString(dom::element value, std::string_view what, std::string_view name,
                            std::string_view& out) {
    if (value.get_string().get(out) != simdjson::SUCCESS)
        return FailType("a string", what, name);
    return true;
}

bool JsonReader::ReadInteger(dom::element value, std::string_view what, std::string_view name,
                             int64_t& out) {
    if (value.get_int64().get(out) != simdjson::SUCCESS)
        return FailType("an integer", what, name);
    return true;
}

bool JsonReader::ReadBits(dom::element value, RawModule& module, std::string_view what,
                          std::string_view name, Span& bits) {
    dom::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS)
        return FailType("a list of bits", what, name);
    bits.first = Size(netlist_.bits.size());
    int64_t index = 0;
    for (dom::element element : array)
        if (!ReadBit(element, module, what, name, index++))
            return false;
    bits.count = Size(netlist_.bits.size()) - bits.first;
    return true;
}

bool JsonReader::ReadBit(dom::element element, RawModule& module, std::string_view what,
                         std::string_view name, int64_t index) {
    int64_t bit = 0;
    if (element.get_int64().get(bit) == simdjson::SUCCESS) {
        if (bit < 0 || bit > INT32_MAX)
            return Fail("bit number out of range in the bits of " + std::string(what) +
                            Quoted(name),
                        index);
        const auto number = static_cast<int32_t>(bit);
        module.bitMin = std::min(module.bitMin, number);
        module.bitMax = std::max(module.bitMax, number);
        netlist_.bits.push_back(number);
        return true;
    }
    std::string_view text;
    if (element.get_string().get(text) != simdjson::SUCCESS ||
        (text != "0" && text != "1" && text != "x" && text != "z"))
        return Fail("expected a bit number or \"0\", \"1\", \"x\", \"z\" in the bits of " +
                        std::string(what) + Quoted(name),
                    index);
    netlist_.bits.push_back(kConstantBit);
    return true;
}

// Which name a physical net gets: a visible name beats a hidden one, then a top-level port
// (an input before an output, so a clock passed through keeps its board name), then the
// higher level (smaller depth), then the first met.
struct NameChoice {
    uint32_t scope = kNone;   // the instance block the name lives in, kNone at top
    uint32_t netname = kNone; // kNone: a bit that no net name covers; position is its number
    uint32_t position = 0;    // bit position within the net name
    uint16_t depth = 0;
    uint8_t rank = 2; // as RawNetName::portRank
    bool hidden = true;
    bool port = false; // netname is a port of the top module, not a net name
};

bool Better(const NameChoice& a, const NameChoice& b) {
    if (a.hidden != b.hidden)
        return !a.hidden;
    if (a.rank != b.rank)
        return a.rank < b.rank;
    return a.depth < b.depth;
}

struct TempNet {
    NameChoice name;
    uint32_t parent; // union-find: nets joined through ports are one net
    uint8_t flags = 0;
    PadDirection direction = PadDirection::None;
};

// The second pass: from the top module down, blocks in the design as they are met and nets
// collected per module bit, then named once every level has offered its names.
class Expander {
public:
    Expander(Netlist& netlist, Design& design, Failure& failure)
        : netlist_(netlist), design_(design), failure_(failure) {}

    bool Run();

private:
    bool Fail(uint32_t module, std::string text);
    void ClassifyTypes();
    bool ChooseTop(uint32_t& top);
    void ResolveConnections();
    void MarkTopPorts(RawModule& top);
    void ReserveDesign(uint32_t top);
    struct Expansion {
        size_t blocks = SIZE_MAX; // SIZE_MAX: not counted yet
        size_t bits = 0;
        size_t nameBytes = 0;
    };
    Expansion Expanded(uint32_t module, std::vector<Expansion>& memo) const;
    size_t NameLength(const NameChoice& name) const;
    bool Expand(uint32_t module, uint32_t scope, uint32_t depth);
    void NameNets(const RawModule& module, uint32_t scope, uint32_t depth);
    void OfferNetName(const RawModule& module, uint32_t index, uint32_t scope, uint32_t depth);
    void CoverConnectionBits(const RawModule& module, uint32_t scope, uint32_t depth);
    uint32_t CoverBit(const RawModule& module, uint32_t scope, uint32_t depth, int32_t bit);
    void AddPads(const RawModule& module);
    void AddCellBlock(RawCell& cell, uint32_t scope, const RawModule& module, uint32_t depth);
    void MapPorts(const RawCell& cell, const RawModule& parent, uint32_t depth);
    uint32_t& Slot(const RawModule& module, uint32_t depth, int32_t bit) {
        return locals_[depth][size_t(bit - module.bitMin)];
    }
    uint32_t NewNet(const NameChoice& name);
    uint32_t ConstantPortNet(uint32_t port, uint32_t position);
    uint32_t Find(uint32_t net);
    void Offer(uint32_t net, const NameChoice& name);
    void Join(uint32_t a, uint32_t b);
    void AppendLocalName(std::string_view name, uint32_t hdlname);
    void AppendName(const NameChoice& name);
    uint32_t CellProperties(RawCell& cell);
    uint32_t NetNameProperties(uint32_t netname);
    uint32_t NameProperties(const NameChoice& name);
    uint32_t PropertySet(Span properties);
    void EmitNets();
    int32_t Bit(Span bits, uint32_t k) const { return netlist_.bits[bits.first + k]; }
    bool IsInstance(const RawCell& cell) const { return typeModule_[cell.type] != kNone; }

    Netlist& netlist_;
    Design& design_;
    Failure& failure_;
    std::vector<uint32_t> typeModule_;          // type id -> module index, kNone for leaf types
    std::vector<BlockKind> typeKind_;           // type id -> kind of a leaf cell of that type
    std::vector<std::vector<uint32_t>> locals_; // per depth: module bit -> temporary net
    std::vector<bool> expanding_;               // modules on the current instance path
    std::vector<TempNet> nets_;
    std::vector<std::pair<NameChoice, uint32_t>> aliases_;
    uint32_t padType_ = 0;
};

// At the module's place in the file, or nowhere when module is kNone.
bool Expander::Fail(uint32_t module, std::string text) {
    if (module != kNone) {
        failure_.path = {"modules", netlist_.modules[module].name};
        failure_.placed = true;
    }
    failure_.text = std::move(text);
    return false;
}

bool Expander::Run() {
    ClassifyTypes();
    uint32_t top = 0;
    if (!ChooseTop(top))
        return false;
    ResolveConnections();
    MarkTopPorts(netlist_.modules[top]);
    ReserveDesign(top);
    design_.SetTopName(netlist_.modules[top].name);
    padType_ = design_.InternType("PAD");
    locals_.resize(kMaxDepth + 2);
    expanding_.assign(netlist_.modules.size(), false);
    locals_[0].assign(netlist_.modules[top].BitSpan(), kNone);
    if (!Expand(top, kNone, 0))
        return false;
    EmitNets();
    return true;
}

void Expander::ClassifyTypes() {
    typeModule_.assign(design_.TypeCount(), kNone);
    for (uint32_t m = 0; m < netlist_.modules.size(); ++m) {
        if (netlist_.modules[m].blackbox)
            continue;
        const uint32_t type = design_.InternType(netlist_.modules[m].name);
        typeModule_.resize(std::max<size_t>(typeModule_.size(), type + 1), kNone);
        typeModule_[type] = m;
    }
    typeKind_.resize(typeModule_.size());
    for (uint32_t type = 0; type < typeKind_.size(); ++type)
        typeKind_[type] =
            typeModule_[type] != kNone ? BlockKind::Macro : CellKindOf(design_.TypeName(type));
}

bool Expander::ChooseTop(uint32_t& top) {
    const auto& modules = netlist_.modules;
    std::vector<uint32_t> marked;
    for (uint32_t m = 0; m < modules.size(); ++m)
        if (modules[m].top)
            marked.push_back(m);
    if (marked.size() > 1)
        return Fail(marked[1], "two top modules:" + Quoted(modules[marked[0]].name) + " and" +
                                   Quoted(modules[marked[1]].name) +
                                   " both have the \"top\" attribute");
    if (marked.size() == 1) {
        top = marked[0];
        return true;
    }
    std::vector<bool> instantiated(modules.size(), false);
    for (const RawCell& cell : netlist_.cells)
        if (IsInstance(cell))
            instantiated[typeModule_[cell.type]] = true;
    std::vector<uint32_t> roots;
    for (uint32_t m = 0; m < modules.size(); ++m)
        if (!instantiated[m] && !modules[m].blackbox)
            roots.push_back(m);
    if (roots.size() == 1) {
        top = roots[0];
        return true;
    }
    if (roots.empty())
        return Fail(kNone, modules.empty()
                               ? "the netlist has no modules"
                               : "no top module: every module is instantiated by another");
    return Fail(roots[1], "cannot tell the top module:" + Quoted(modules[roots[0]].name) + " and" +
                              Quoted(modules[roots[1]].name) +
                              " are both never instantiated and neither has the \"top\" attribute");
}

// Instance pins to the ports of their module, and the clock pins of leaf cells, once per cell.
void Expander::ResolveConnections() {
    for (const RawCell& cell : netlist_.cells) {
        const uint32_t module = typeModule_[cell.type];
        for (uint32_t c = 0; c < cell.connections.count; ++c) {
            RawConnection& connection = netlist_.connections[cell.connections.first + c];
            if (module == kNone) {
                connection.clock = IsClockPin(typeKind_[cell.type], connection.pin);
                continue;
            }
            const Span ports = netlist_.modules[module].ports;
            for (uint32_t p = ports.first; p < ports.first + ports.count; ++p)
                if (netlist_.ports[p].name == connection.pin)
                    connection.port = p;
        }
    }
}

// The top module's ports name its pads and their nets, before any other name of those bits.
void Expander::MarkTopPorts(RawModule& top) {
    std::unordered_map<std::string_view, uint32_t> ports;
    for (uint32_t p = top.ports.first; p < top.ports.first + top.ports.count; ++p)
        ports.emplace(netlist_.ports[p].name, p);
    for (uint32_t n = top.netnames.first; n < top.netnames.first + top.netnames.count; ++n) {
        RawNetName& net = netlist_.netnames[n];
        const auto found = ports.find(net.name);
        if (found == ports.end())
            continue;
        const RawPort& port = netlist_.ports[found->second];
        net.portRank = port.direction == PadDirection::Out ? 1 : 0;
        netlist_.ports[found->second].netname = n;
    }
}

size_t Digits(int64_t value) {
    size_t digits = value < 0 ? 2 : 1;
    for (value /= 10; value != 0; value /= 10)
        ++digits;
    return digits;
}

// Blocks, module bits (which bound the nets from above) and block name bytes once expanded.
Expander::Expansion Expander::Expanded(uint32_t module, std::vector<Expansion>& memo) const {
    if (memo[module].blocks != SIZE_MAX)
        return memo[module];
    memo[module] = {0, 0, 0}; // an instantiation cycle counts nothing; Expand reports it
    const RawModule& raw = netlist_.modules[module];
    Expansion count{raw.cells.count, raw.BitSpan(), 0};
    for (uint32_t c = raw.cells.first; c < raw.cells.first + raw.cells.count; ++c) {
        const RawCell& cell = netlist_.cells[c];
        count.nameBytes += cell.name.size();
        if (!IsInstance(cell))
            continue;
        const Expansion child = Expanded(typeModule_[cell.type], memo);
        count.blocks += child.blocks;
        count.bits += child.bits;
        count.nameBytes += child.nameBytes + child.blocks * (cell.name.size() + 1);
    }
    return memo[module] = count;
}

void Expander::ReserveDesign(uint32_t top) {
    std::vector<Expansion> memo(netlist_.modules.size());
    const Expansion expansion = Expanded(top, memo);
    const RawModule& module = netlist_.modules[top];
    size_t pads = 0;
    size_t padNames = 0;
    for (uint32_t p = module.ports.first; p < module.ports.first + module.ports.count; ++p) {
        const RawPort& port = netlist_.ports[p];
        pads += port.bits.count;
        padNames += port.bits.count * (port.name.size() + 2 + Digits(port.bits.count));
    }
    design_.Reserve(expansion.blocks + pads, 0, 0,
                    module.name.size() + expansion.nameBytes + padNames);
    nets_.reserve(expansion.bits);
}

bool Expander::Expand(uint32_t moduleIndex, uint32_t scope, uint32_t depth) {
    RawModule& module = netlist_.modules[moduleIndex];
    if (depth > kMaxDepth)
        return Fail(moduleIndex,
                    "the hierarchy is more than 256 levels deep at" + Quoted(module.name));
    if (expanding_[moduleIndex])
        return Fail(moduleIndex, "module" + Quoted(module.name) + " instantiates itself");
    expanding_[moduleIndex] = true;
    NameNets(module, scope, depth);
    CoverConnectionBits(module, scope, depth);
    if (scope == kNone)
        AddPads(module);
    const uint32_t first = design_.BlockCount();
    for (uint32_t c = 0; c < module.cells.count; ++c)
        AddCellBlock(netlist_.cells[module.cells.first + c], scope, module, depth);
    if (scope != kNone)
        design_.SetBlockChildren(scope, first, design_.BlockCount());
    for (uint32_t c = 0; c < module.cells.count; ++c) {
        const RawCell& cell = netlist_.cells[module.cells.first + c];
        if (!IsInstance(cell))
            continue;
        MapPorts(cell, module, depth);
        if (!Expand(typeModule_[cell.type], first + c, depth + 1))
            return false;
    }
    expanding_[moduleIndex] = false;
    return true;
}

// Port names of the top first, then the other visible names, then the hidden ones, so a bit
// takes a hidden name only when no visible one covers it.
void Expander::NameNets(const RawModule& module, uint32_t scope, uint32_t depth) {
    const Span names = module.netnames;
    auto pass = [&](auto wanted) {
        for (uint32_t n = names.first; n < names.first + names.count; ++n)
            if (wanted(netlist_.netnames[n]))
                OfferNetName(module, n, scope, depth);
    };
    pass([](const RawNetName& n) { return !n.hidden && n.portRank < 2; });
    pass([](const RawNetName& n) { return !n.hidden && n.portRank == 2; });
    pass([](const RawNetName& n) { return n.hidden; });
}

void Expander::OfferNetName(const RawModule& module, uint32_t index, uint32_t scope,
                            uint32_t depth) {
    const RawNetName& net = netlist_.netnames[index];
    NameChoice name;
    name.scope = scope;
    name.netname = index;
    name.depth = static_cast<uint16_t>(depth + net.hdlDepth);
    name.hidden = net.hidden;
    name.rank = net.portRank;
    for (uint32_t k = 0; k < net.bits.count; ++k) {
        const int32_t bit = Bit(net.bits, k);
        if (bit == kConstantBit)
            continue;
        name.position = k;
        uint32_t& slot = Slot(module, depth, bit);
        if (slot == kNone)
            slot = NewNet(name);
        else
            Offer(slot, name);
    }
}

// A bit no net name covers becomes a net of its own, named after the bit.
uint32_t Expander::CoverBit(const RawModule& module, uint32_t scope, uint32_t depth, int32_t bit) {
    uint32_t& slot = Slot(module, depth, bit);
    if (slot == kNone) {
        NameChoice name;
        name.scope = scope;
        name.position = static_cast<uint32_t>(bit);
        name.depth = static_cast<uint16_t>(depth);
        slot = NewNet(name);
    }
    return slot;
}

void Expander::CoverConnectionBits(const RawModule& module, uint32_t scope, uint32_t depth) {
    for (uint32_t c = module.cells.first; c < module.cells.first + module.cells.count; ++c) {
        const Span connections = netlist_.cells[c].connections;
        for (uint32_t i = connections.first; i < connections.first + connections.count; ++i) {
            const Span bits = netlist_.connections[i].bits;
            for (uint32_t k = 0; k < bits.count; ++k) {
                const int32_t bit = Bit(bits, k);
                if (bit != kConstantBit)
                    CoverBit(module, scope, depth, bit);
            }
        }
    }
}

int64_t HdlIndex(int64_t offset, bool upto, uint32_t width, uint32_t position) {
    return upto ? offset + width - 1 - position : offset + position;
}

void Expander::AddPads(const RawModule& module) {
    for (uint32_t p = module.ports.first; p < module.ports.first + module.ports.count; ++p) {
        const RawPort& port = netlist_.ports[p];
        const uint32_t properties = port.netname == kNone ? 0 : NetNameProperties(port.netname);
        for (uint32_t k = 0; k < port.bits.count; ++k) {
            const int32_t bit = Bit(port.bits, k);
            // A port bit need not be named by any net nor reach any cell; one tied to a
            // constant (or left undriven) is a net of its own under the port's name.
            const uint32_t id =
                bit != kConstantBit ? Find(CoverBit(module, kNone, 0, bit)) : ConstantPortNet(p, k);
            TempNet& net = nets_[id];
            net.flags |= static_cast<uint8_t>(NetKind::Pad);
            net.direction = Merged(net.direction, port.direction);
            design_.AppendName(port.name);
            if (port.bits.count > 1)
                design_.AppendBitIndex(HdlIndex(port.offset, port.upto, port.bits.count, k));
            design_.AddBlock({BlockKind::Pad, padType_, -1, properties, true, port.direction});
        }
    }
}

void Expander::AddCellBlock(RawCell& cell, uint32_t scope, const RawModule& module,
                            uint32_t depth) {
    if (scope != kNone) {
        design_.AppendBlockName(scope);
        design_.AppendNameChar('/');
    }
    AppendLocalName(cell.name, cell.hdlname);
    const BlockKind kind = typeKind_[cell.type];
    const bool visible = !cell.hidden && !cell.name.empty() && cell.name[0] != '$';
    const int64_t parent = scope == kNone ? -1 : int64_t(scope);
    design_.AddBlock({kind, cell.type, parent, CellProperties(cell), visible, PadDirection::None});
    if (kind != BlockKind::FF && kind != BlockKind::Latch && kind != BlockKind::RAM)
        return;
    for (uint32_t i = cell.connections.first; i < cell.connections.first + cell.connections.count;
         ++i) {
        const RawConnection& connection = netlist_.connections[i];
        for (uint32_t k = 0; connection.clock && k < connection.bits.count; ++k)
            if (Bit(connection.bits, k) != kConstantBit)
                nets_[Find(Slot(module, depth, Bit(connection.bits, k)))].flags |=
                    static_cast<uint8_t>(NetKind::Clock);
    }
}

// The instance's module starts with its port bits bound to the nets of the level above.
void Expander::MapPorts(const RawCell& cell, const RawModule& parent, uint32_t depth) {
    const RawModule& child = netlist_.modules[typeModule_[cell.type]];
    locals_[depth + 1].assign(child.BitSpan(), kNone);
    for (uint32_t i = cell.connections.first; i < cell.connections.first + cell.connections.count;
         ++i) {
        const RawConnection& connection = netlist_.connections[i];
        if (connection.port == kNone)
            continue;
        const Span portBits = netlist_.ports[connection.port].bits;
        const uint32_t width = std::min(connection.bits.count, portBits.count);
        for (uint32_t k = 0; k < width; ++k) {
            const int32_t outer = Bit(connection.bits, k);
            const int32_t inner = Bit(portBits, k);
            if (outer == kConstantBit || inner == kConstantBit)
                continue;
            const uint32_t net = Slot(parent, depth, outer);
            uint32_t& slot = Slot(child, depth + 1, inner);
            if (slot == kNone)
                slot = net;
            else
                Join(slot, net);
        }
    }
}

uint32_t Expander::NewNet(const NameChoice& name) {
    const auto id = static_cast<uint32_t>(nets_.size());
    TempNet net;
    net.name = name;
    net.parent = id;
    nets_.push_back(net);
    return id;
}

uint32_t Expander::ConstantPortNet(uint32_t port, uint32_t position) {
    NameChoice name;
    name.netname = port;
    name.position = position;
    name.rank = netlist_.ports[port].direction == PadDirection::Out ? 1 : 0;
    name.hidden = false;
    name.port = true;
    return NewNet(name);
}

uint32_t Expander::Find(uint32_t net) {
    while (nets_[net].parent != net) {
        nets_[net].parent = nets_[nets_[net].parent].parent;
        net = nets_[net].parent;
    }
    return net;
}

void Expander::Offer(uint32_t net, const NameChoice& name) {
    const uint32_t root = Find(net);
    NameChoice& current = nets_[root].name;
    const NameChoice loser = Better(name, current) ? std::exchange(current, name) : name;
    if (!loser.hidden)
        aliases_.push_back({loser, root});
}

// Two nets of a level found to be one, through a module that connects two of its ports.
void Expander::Join(uint32_t a, uint32_t b) {
    uint32_t keep = Find(a);
    uint32_t gone = Find(b);
    if (keep == gone)
        return;
    if (gone < keep)
        std::swap(keep, gone);
    nets_[gone].parent = keep;
    nets_[keep].flags |= nets_[gone].flags;
    nets_[keep].direction = Merged(nets_[keep].direction, nets_[gone].direction);
    Offer(keep, nets_[gone].name);
}

// A flattened netlist keeps the instance path in hdlname ("u_core sub reg").
void Expander::AppendLocalName(std::string_view name, uint32_t hdlname) {
    if (hdlname == kNone) {
        design_.AppendName(name);
        return;
    }
    std::string_view path = netlist_.properties[hdlname].value;
    for (size_t space; (space = path.find(' ')) != std::string_view::npos;
         path.remove_prefix(space + 1)) {
        design_.AppendName(path.substr(0, space));
        design_.AppendNameChar('/');
    }
    design_.AppendName(path);
}

void Expander::AppendName(const NameChoice& name) {
    if (name.scope != kNone) {
        design_.AppendBlockName(name.scope);
        design_.AppendNameChar('/');
    }
    if (name.netname == kNone) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, name.position).ptr;
        design_.AppendName("$bit$");
        design_.AppendName(std::string_view(digits, size_t(end - digits)));
        return;
    }
    if (name.port) {
        const RawPort& port = netlist_.ports[name.netname];
        design_.AppendName(port.name);
        if (port.bits.count > 1)
            design_.AppendBitIndex(
                HdlIndex(port.offset, port.upto, port.bits.count, name.position));
        return;
    }
    const RawNetName& net = netlist_.netnames[name.netname];
    AppendLocalName(net.name, net.hdlname);
    if (net.bits.count > 1)
        design_.AppendBitIndex(HdlIndex(net.offset, net.upto, net.bits.count, name.position));
}

// The length AppendName gives, so the names fit in one allocation.
size_t Expander::NameLength(const NameChoice& name) const {
    size_t length = name.scope == kNone ? 0 : design_.BlockName(name.scope).size() + 1;
    if (name.netname == kNone)
        return length + 5 + Digits(name.position);
    if (name.port) {
        const RawPort& port = netlist_.ports[name.netname];
        if (port.bits.count > 1)
            length += 2 + Digits(HdlIndex(port.offset, port.upto, port.bits.count, name.position));
        return length + port.name.size();
    }
    const RawNetName& net = netlist_.netnames[name.netname];
    length +=
        net.hdlname == kNone ? net.name.size() : netlist_.properties[net.hdlname].value.size();
    if (net.bits.count > 1)
        length += 2 + Digits(HdlIndex(net.offset, net.upto, net.bits.count, name.position));
    return length;
}

uint32_t Expander::PropertySet(Span properties) {
    for (uint32_t p = properties.first; p < properties.first + properties.count; ++p)
        design_.AddProperty(netlist_.properties[p].name, netlist_.properties[p].value);
    return design_.ClosePropertySet();
}

uint32_t Expander::CellProperties(RawCell& cell) {
    if (cell.propertySet == kNone)
        cell.propertySet = PropertySet(cell.properties);
    return cell.propertySet;
}

uint32_t Expander::NameProperties(const NameChoice& name) {
    if (name.netname == kNone)
        return 0;
    if (!name.port)
        return NetNameProperties(name.netname);
    const uint32_t netname = netlist_.ports[name.netname].netname;
    return netname == kNone ? 0 : NetNameProperties(netname);
}

uint32_t Expander::NetNameProperties(uint32_t netname) {
    RawNetName& net = netlist_.netnames[netname];
    if (net.propertySet == kNone)
        net.propertySet = PropertySet(net.properties);
    return net.propertySet;
}

void Expander::EmitNets() {
    size_t roots = 0;
    size_t nameBytes = design_.NameBytes();
    for (uint32_t t = 0; t < nets_.size(); ++t)
        if (Find(t) == t) {
            ++roots;
            nameBytes += NameLength(nets_[t].name);
        }
    for (const auto& alias : aliases_)
        nameBytes += NameLength(alias.first);
    design_.Reserve(0, roots, aliases_.size(), nameBytes);
    std::vector<uint32_t> finalId(nets_.size(), kNone);
    for (uint32_t t = 0; t < nets_.size(); ++t) {
        if (Find(t) != t)
            continue;
        const TempNet& net = nets_[t];
        AppendName(net.name);
        const uint32_t properties = NameProperties(net.name);
        finalId[t] = design_.AddNet(net.flags, net.direction, properties);
    }
    for (const auto& [name, net] : aliases_) {
        AppendName(name);
        design_.AddNetAlias(finalId[Find(net)]);
    }
}

// Where the value at path (and index, in a list) starts; null when it cannot be found. Only
// failures come here, so the slow portable walk is good enough.
const char* Locate(simdjson::padded_string_view json, const std::vector<std::string_view>& path,
                   int64_t index) {
    od::parser parser;
    od::document document;
    od::value value;
    if (parser.iterate(json).get(document) || document.get_value().get(value))
        return nullptr;
    for (std::string_view key : path) {
        od::object object;
        if (value.get_object().get(object))
            return nullptr;
        bool found = false;
        for (auto field : object) {
            std::string_view name;
            if (field.unescaped_key().get(name))
                return nullptr;
            if ((found = name == key)) {
                value = field.value();
                break;
            }
        }
        if (!found)
            return nullptr;
    }
    if (index >= 0) {
        od::array array;
        if (value.get_array().get(array) || array.at(size_t(index)).get(value))
            return nullptr;
    }
    return value.raw_json_token().data();
}

// The walk recurses once per level, so it stops at a depth no netlist comes near rather than
// run out of stack; an error deeper than that is reported without its place.
constexpr size_t kWalkDepth = 64;

error_code Walk(od::value value, size_t depth);

template <class Items> error_code WalkItems(Items items, size_t depth) {
    for (auto item : items) {
        od::value value;
        if (error_code code = item.get(value))
            return code;
        if (error_code code = Walk(value, depth))
            return code;
    }
    return simdjson::SUCCESS;
}

error_code Walk(od::value value, size_t depth) {
    if (++depth > kWalkDepth)
        return simdjson::DEPTH_ERROR;
    od::json_type type;
    if (error_code code = value.type().get(type))
        return code;
    od::object object;
    od::array array;
    switch (type) {
    case od::json_type::object:
        if (error_code code = value.get_object().get(object))
            return code;
        for (auto field : object)
            if (error_code code = field.error() ? field.error() : Walk(field.value(), depth))
                return code;
        return simdjson::SUCCESS;
    case od::json_type::array:
        if (error_code code = value.get_array().get(array))
            return code;
        return WalkItems(array, depth);
    case od::json_type::string:
        return value.get_string().error();
    case od::json_type::number:
        return value.get_number().error();
    case od::json_type::boolean:
        return value.get_bool().error();
    default:
        return value.is_null().error();
    }
}

// Where the JSON first opens more objects and lists than the parser takes, found by a plain
// scan: walking values that deep is what the parser's limit is there to avoid.
const char* LocateTooDeep(std::string_view json) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > simdjson::DEFAULT_MAX_DEPTH)
                return json.data() + i;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return nullptr;
}

// Where a JSON error is: the place the walk stops, or the end of the text when it runs out.
// A walk that succeeds leaves trailing text as the error.
const char* LocateSyntaxError(simdjson::padded_string_view json, error_code& code) {
    od::parser parser;
    od::document document;
    od::value value;
    if (parser.iterate(json).get(document))
        return nullptr;
    const char* end = json.data() + json.length();
    error_code walk = document.get_value().get(value);
    if (!walk)
        walk = Walk(value, 0);
    if (walk == simdjson::DEPTH_ERROR)
        return nullptr;
    const bool walked = walk == simdjson::SUCCESS;
    const char* at = end;
    if (document.current_location().get(at) != simdjson::SUCCESS)
        at = end;
    if (at == end)
        code = simdjson::INCOMPLETE_ARRAY_OR_OBJECT;
    else if (walked)
        code = simdjson::TRAILING_CONTENT;
    return at;
}

// "file:line:column: problem", or "file: problem" when the problem has no place.
std::string Message(const std::string& path, simdjson::padded_string_view json,
                    const Failure& failure) {
    const char* at = failure.placed ? Locate(json, failure.path, failure.index) : failure.at;
    const char* begin = json.data();
    if (!at || at < begin || at > begin + json.length())
        return path + ": " + failure.text;
    const std::string_view before(begin, size_t(at - begin));
    const size_t line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    const size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return path + ":" + std::to_string(line) + ":" + std::to_string(column + 1) + ": " +
           failure.text;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool LoadFile(const std::string& path, simdjson::padded_string& text, std::string& error);

// text: the netlist; when it came from path, it is let go once parsed (the parse holds its
// own copy of every string) and read again only to place a message.
bool ParsePadded(simdjson::padded_string& text, const std::string& path, bool fromFile, Design& out,
                 std::string& error) {
    const simdjson::padded_string_view json = text;
    if (IsBlank(json)) {
        error = path + ": the file is empty";
        return false;
    }
    dom::parser parser;
    dom::element root;
    Failure failure;
    if (error_code code = parser.parse(json.data(), json.length(), false).get(root)) {
        failure.at =
            code == simdjson::DEPTH_ERROR ? LocateTooDeep(json) : LocateSyntaxError(json, code);
        failure.text = JsonProblem(code);
        error = Message(path, json, failure);
        return false;
    }
    Netlist netlist;
    netlist.Reserve(json.length());
    if (fromFile)
        text = simdjson::padded_string();
    Design design;
    if (!JsonReader(netlist, design, failure).Read(root) ||
        !Expander(netlist, design, failure).Run()) {
        std::string ignored;
        if (fromFile && !LoadFile(path, text, ignored))
            failure.placed = false;
        error = Message(path, text, failure);
        return false;
    }
    std::string problem;
    if (!design.Finish(problem)) {
        error = path + ": " + problem;
        return false;
    }
    out = std::move(design);
    return true;
}

bool LoadFile(const std::string& path, simdjson::padded_string& text, std::string& error) {
    Port::RegularFile file;
    std::string reason;
    if (!file.Open(path, "netlist file", reason)) {
        error = path + ": " + reason;
        return false;
    }
    text = simdjson::padded_string(file.Size());
    if (!file.ReadAll(text.data(), reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

// The text around the modules, where "modules" holds the empty object the splitter left.
bool FrameHoldsOnlyModules(const std::string& frame) {
    dom::parser parser;
    dom::element root;
    dom::object object;
    dom::object modules;
    return parser.parse(frame).get(root) == simdjson::SUCCESS &&
           root.get_object().get(object) == simdjson::SUCCESS &&
           object.at_key("modules").get_object().get(modules) == simdjson::SUCCESS &&
           modules.size() == 0;
}

// Module by module, each parsed alone, so that neither the text nor its parse is ever held
// whole. False, without a message, whenever the answer is not certain: the whole text is then
// read for the answer and its message.
bool ReadByModule(ModuleSplitter& splitter, size_t textSize, Design& out) {
    Netlist netlist;
    netlist.Reserve(textSize);
    Design design;
    Failure failure;
    JsonReader reader(netlist, design, failure);
    dom::parser parser;
    // A module's own text nests one level less than the whole netlist around it.
    if (parser.allocate(size_t(1) << 20, simdjson::DEFAULT_MAX_DEPTH - 1) != simdjson::SUCCESS)
        return false;
    for (;;) {
        const ModuleSplitter::Step step = splitter.Next();
        if (step == ModuleSplitter::Step::Unsure)
            return false;
        if (step == ModuleSplitter::Step::Done)
            break;
        const std::string_view text = splitter.ModuleText();
        dom::element modules;
        if (parser.parse(text.data(), text.size(), false).get(modules) != simdjson::SUCCESS ||
            !reader.ReadModules(modules))
            return false;
    }
    std::string problem;
    if (!FrameHoldsOnlyModules(splitter.Frame()) || !Expander(netlist, design, failure).Run() ||
        !design.Finish(problem))
        return false;
    out = std::move(design);
    return true;
}

bool ReadFileByModule(const std::string& path, Design& out) {
    Port::RegularFile file;
    std::string reason;
    if (!file.Open(path, "netlist file", reason))
        return false;
    ModuleSplitter splitter(
        [&](char* to, size_t room, size_t& got) { return file.ReadSome(to, room, got, reason); });
    return ReadByModule(splitter, file.Size(), out);
}

bool ParseByModule(std::string_view json, Design& out) {
    size_t offset = 0;
    ModuleSplitter splitter([&](char* to, size_t room, size_t& got) {
        got = std::min(room, json.size() - offset);
        if (got > 0)
            std::memcpy(to, json.data() + offset, got);
        offset += got;
        return true;
    });
    return ReadByModule(splitter, json.size(), out);
}

// A reading that runs out of memory fails with a message instead of throwing.
template <class Read> bool Guarded(const std::string& path, std::string& error, Read read) {
    try {
        return read();
    } catch (const std::exception& e) {
        error = path + ": cannot read the netlist: " + e.what();
        return false;
    }
}

} // namespace

bool ReadYosysJson(const std::string& path, Design& out, std::string& error) {
    return Guarded(path, error, [&] {
        if (ReadFileByModule(path, out))
            return true;
        simdjson::padded_string text;
        return LoadFile(path, text, error) && ParsePadded(text, path, true, out, error);
    });
}

bool ParseYosysJson(std::string_view json, const std::string& pathForMessages, Design& out,
                    std::string& error) {
    return Guarded(pathForMessages, error, [&] {
        return ParseByModule(json, out) || ParseYosysJsonWhole(json, pathForMessages, out, error);
    });
}

bool ParseYosysJsonWhole(std::string_view json, const std::string& pathForMessages, Design& out,
                         std::string& error) {
    return Guarded(pathForMessages, error, [&] {
        simdjson::padded_string text(json);
        return ParsePadded(text, pathForMessages, false, out, error);
    });
}

} // namespace NetFlat
