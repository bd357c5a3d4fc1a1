// The top module is expanded recursively: module instances become hierarchical blocks and
// their contents are named under the instance; each bit of a net gets one net, named by the
// highest level that has a visible name for it.
#include "YosysReader.h"

#include <simdjson.h>

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace NetFlat {

namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

constexpr uint32_t kUnmapped = 0xFFFFFFFFu;
constexpr int kMaxDepth = 200;

// Attributes that are not properties: the source position and the hierarchy path.
bool IsKeptAttribute(std::string_view key) {
    return key != "src" && key != "hdlname";
}

bool IsTrue(element value) {
    int64_t number = 0;
    if (!value.get(number))
        return number != 0;
    std::string_view text;
    return !value.get(text) && text.find('1') != std::string_view::npos;
}

std::string Bit(std::string_view name, int64_t index, int64_t width) {
    std::string text(name);
    if (width > 1)
        text += "<" + std::to_string(index) + ">";
    return text;
}

std::string PathOf(std::string_view hdlname) {
    std::string path(hdlname);
    for (char& c : path)
        c = c == ' ' ? '/' : c;
    return path;
}

// Local bit number to design net, for one module instance.
using BitMap = std::vector<uint32_t>;

class Reader {
public:
    Reader(const std::string& path, Design& design) : path_(path), design_(design) {}

    bool Read(element root, std::string& error);

private:
    bool Fail(const std::string& where, const std::string& what) {
        error_ = path_ + ": " + what + (where.empty() ? "" : " (at " + where + ")");
        return false;
    }
    bool FindTop(std::string_view& top);
    bool Expand(std::string_view module, const std::string& prefix, int64_t parent, BitMap& bits,
                int depth);
    bool ExpandNets(object module, std::string_view name, const std::string& prefix, BitMap& bits,
                    bool top);
    bool AddPads(object module, const BitMap& bits);
    bool ExpandCell(std::string_view module, std::string_view cellName, object cell,
                    const std::string& prefix, int64_t parent, BitMap& bits, int depth);
    uint32_t NetFor(int64_t bit, BitMap& bits, const std::string& prefix);
    void AddProperties(object values, bool block);
    int64_t MacroFor(const std::string& path, int64_t parent);
    static int64_t MaxBit(object module);

    std::string path_;
    Design& design_;
    std::string error_;
    object modules_;
    std::unordered_map<std::string, PadDirection> topPorts_;
    std::unordered_map<std::string, uint32_t> macros_; // made from hierarchy paths
    std::vector<std::string_view> stack_;
};

bool Reader::FindTop(std::string_view& top) {
    std::set<std::string_view> used;
    std::vector<std::string_view> names;
    for (auto [name, module] : modules_) {
        object m;
        if (module.get(m))
            return Fail("modules/" + std::string(name), "a module is not an object");
        names.push_back(name);
        element attributes, flag;
        if (!m["attributes"].get(attributes) && !attributes["top"].get(flag) && IsTrue(flag)) {
            top = name;
            return true;
        }
        object cells;
        if (!m["cells"].get(cells))
            for (auto [cellName, cell] : cells) {
                std::string_view type;
                if (!cell["type"].get(type))
                    used.insert(type);
            }
    }
    std::vector<std::string_view> roots;
    for (auto name : names)
        if (!used.count(name))
            roots.push_back(name);
    if (roots.size() == 1) {
        top = roots.front();
        return true;
    }
    return Fail("modules", roots.empty() ? "no module" : "cannot tell which module is the top");
}

bool Reader::Read(element root, std::string& error) {
    if (root["modules"].get(modules_)) {
        error = path_ + ": expected an object \"modules\" at the top level";
        return false;
    }
    std::string_view top;
    BitMap bits;
    const bool ok = FindTop(top) && Expand(top, "", -1, bits, 0);
    if (!ok) {
        error = error_;
        return false;
    }
    design_.SetTop(std::string(top));
    design_.Finish();
    return true;
}

int64_t Reader::MaxBit(object module) {
    int64_t highest = 1;
    auto scan = [&](element holder, const char* key) {
        object entries;
        if (holder.get(entries))
            return;
        for (auto [name, entry] : entries) {
            array bits;
            if (!entry[key].get(bits))
                for (element b : bits) {
                    int64_t n = 0;
                    if (!b.get(n) && n > highest)
                        highest = n;
                }
        }
    };
    element e;
    if (!module["netnames"].get(e))
        scan(e, "bits");
    if (!module["ports"].get(e))
        scan(e, "bits");
    return highest;
}

uint32_t Reader::NetFor(int64_t bit, BitMap& bits, const std::string& prefix) {
    if (bit < 0 || static_cast<size_t>(bit) >= bits.size())
        return kUnmapped;
    if (bits[bit] == kUnmapped)
        bits[bit] = design_.AddNet(prefix + "$net" + std::to_string(bit), PadDirection::None);
    return bits[bit];
}

void Reader::AddProperties(object values, bool block) {
    for (auto [key, value] : values) {
        if (!IsKeptAttribute(key))
            continue;
        std::string_view text;
        std::string owned;
        if (value.get(text)) {
            owned = simdjson::minify(value);
            text = owned;
        } else if (!text.empty() && text.back() == ' ') {
            text.remove_suffix(1); // the marker of a text that looks like bits
        }
        if (block)
            design_.AddBlockProperty(key, text);
        else
            design_.AddNetProperty(key, text);
    }
}

bool Reader::ExpandNets(object module, std::string_view name, const std::string& prefix,
                        BitMap& bits, bool top) {
    object netnames;
    if (module["netnames"].get(netnames))
        return true;
    // Ports name their nets first, then visible names, then generated ones.
    for (int pass = 0; pass < 3; ++pass)
        for (auto [netName, entry] : netnames) {
            element hide;
            const bool hidden = !entry["hide_name"].get(hide) && IsTrue(hide);
            const bool port = top && topPorts_.count(std::string(netName)) > 0;
            if ((pass == 0) != port || (pass == 2) != hidden)
                continue;
            array list;
            if (entry["bits"].get(list))
                return Fail("modules/" + std::string(name) + "/netnames/" + std::string(netName),
                            "a net has no bit list");
            element hdl;
            std::string_view hdlname;
            const bool flattened = !entry["attributes"]["hdlname"].get(hdl) && !hdl.get(hdlname);
            const std::string base = flattened ? PathOf(hdlname) : prefix + std::string(netName);
            int64_t offset = 0;
            if (entry["offset"].get(offset))
                offset = 0;
            const int64_t width = static_cast<int64_t>(list.size());
            int64_t i = 0;
            for (element b : list) {
                int64_t bit = -1;
                const int64_t index = offset + i++;
                if (b.get(bit) || bit < 0 || static_cast<size_t>(bit) >= bits.size() ||
                    bits[bit] != kUnmapped)
                    continue;
                auto port = top ? topPorts_.find(std::string(netName)) : topPorts_.end();
                const PadDirection pad =
                    port == topPorts_.end() ? PadDirection::None : port->second;
                bits[bit] = design_.AddNet(Bit(base, index, width), pad);
                object attributes;
                if (!entry["attributes"].get(attributes))
                    AddProperties(attributes, false);
            }
        }
    return true;
}

bool Reader::AddPads(object module, const BitMap& bits) {
    object ports;
    if (module["ports"].get(ports))
        return true;
    for (auto [portName, port] : ports) {
        array list;
        if (port["bits"].get(list))
            return Fail("ports/" + std::string(portName), "a port has no bit list");
        const auto direction = topPorts_[std::string(portName)];
        int64_t i = 0;
        const int64_t width = static_cast<int64_t>(list.size());
        for (element b : list) {
            (void)b;
            design_.AddBlock(Bit(portName, i++, width), BlockKind::Pad, "PAD", -1, true, direction);
        }
    }
    (void)bits;
    return true;
}

int64_t Reader::MacroFor(const std::string& path, int64_t parent) {
    size_t start = 0;
    int64_t at = parent;
    for (size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        auto found = macros_.find(level);
        if (found == macros_.end()) {
            const uint32_t made = design_.AddBlock(level, BlockKind::Macro, "$hier", at, true);
            found = macros_.emplace(level, made).first;
        }
        at = found->second;
        start = slash + 1;
    }
    (void)start;
    return at;
}

bool Reader::ExpandCell(std::string_view module, std::string_view cellName, object cell,
                        const std::string& prefix, int64_t parent, BitMap& bits, int depth) {
    const std::string where = "modules/" + std::string(module) + "/cells/" + std::string(cellName);
    std::string_view type;
    if (cell["type"].get(type))
        return Fail(where, "a cell has no type");
    element hide, hdl;
    std::string_view hdlname;
    const bool hidden = !cell["hide_name"].get(hide) && IsTrue(hide);
    const bool flattened = !cell["attributes"]["hdlname"].get(hdl) && !hdl.get(hdlname);
    const std::string name = flattened ? PathOf(hdlname) : prefix + std::string(cellName);
    if (flattened)
        parent = MacroFor(name, parent);
    object connections;
    const bool connected = !cell["connections"].get(connections);
    object submodule;
    const bool hierarchical = !modules_[type].get(submodule);
    const BlockKind kind = hierarchical ? BlockKind::Macro : CellKindOf(type);
    const uint32_t block =
        design_.AddBlock(name, kind, type, parent, !hidden && cellName[0] != '$');
    object values;
    if (!cell["parameters"].get(values))
        AddProperties(values, true);
    if (!cell["attributes"].get(values))
        AddProperties(values, true);
    if (!hierarchical) {
        if (connected)
            for (auto [pin, list] : connections) {
                array pinBits;
                if (!IsClockPin(kind, pin) || list.get(pinBits))
                    continue;
                for (element b : pinBits) {
                    int64_t bit = 0;
                    const uint32_t net = b.get(bit) ? kUnmapped : NetFor(bit, bits, prefix);
                    if (net != kUnmapped)
                        design_.MarkClock(net);
                }
            }
        return true;
    }
    BitMap inner(static_cast<size_t>(MaxBit(submodule)) + 1, kUnmapped);
    object ports;
    if (connected && !submodule["ports"].get(ports))
        for (auto [portName, port] : ports) {
            array inside, outside;
            if (port["bits"].get(inside) || connections[portName].get(outside))
                continue;
            auto o = outside.begin();
            for (element b : inside) {
                int64_t innerBit = 0, outerBit = 0;
                if (o == outside.end())
                    break;
                if (!b.get(innerBit) && !(*o).get(outerBit) && innerBit >= 0 &&
                    static_cast<size_t>(innerBit) < inner.size())
                    inner[innerBit] = NetFor(outerBit, bits, prefix);
                ++o;
            }
        }
    return Expand(type, name + "/", block, inner, depth + 1);
}

bool Reader::Expand(std::string_view name, const std::string& prefix, int64_t parent, BitMap& bits,
                    int depth) {
    object module;
    if (modules_[name].get(module))
        return Fail("modules/" + std::string(name), "a module is not an object");
    if (depth > kMaxDepth || std::find(stack_.begin(), stack_.end(), name) != stack_.end())
        return Fail("modules/" + std::string(name), "a module instantiates itself");
    stack_.push_back(name);
    const bool top = depth == 0;
    if (top) {
        bits.assign(static_cast<size_t>(MaxBit(module)) + 1, kUnmapped);
        object ports;
        if (!module["ports"].get(ports))
            for (auto [portName, port] : ports) {
                std::string_view direction;
                if (port["direction"].get(direction))
                    direction = "inout";
                topPorts_[std::string(portName)] = direction == "input"    ? PadDirection::In
                                                   : direction == "output" ? PadDirection::Out
                                                                           : PadDirection::InOut;
            }
    }
    if (!ExpandNets(module, name, prefix, bits, top) || (top && !AddPads(module, bits)))
        return false;
    object cells;
    if (!module["cells"].get(cells))
        for (auto [cellName, cell] : cells) {
            object c;
            if (cell.get(c))
                return Fail("modules/" + std::string(name) + "/cells/" + std::string(cellName),
                            "a cell is not an object");
            if (!ExpandCell(name, cellName, c, prefix, parent, bits, depth))
                return false;
        }
    stack_.pop_back();
    return true;
}

// Line and column of a byte offset, for the parser's messages.
std::string Position(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

} // namespace

bool ParseYosysJson(std::string_view json, const std::string& path, Design& out,
                    std::string& error) {
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = path + ": the netlist file is empty";
        return false;
    }
    simdjson::dom::parser parser;
    element root;
    const simdjson::padded_string padded(json);
    const auto code = parser.parse(padded).get(root);
    if (code) {
        error = path + ": not a valid netlist (" + simdjson::error_message(code) + ")";
        return false;
    }
    if (!root.is_object()) {
        error = path + ":" + Position(json, json.find_first_not_of(" \t\r\n")) +
                ": expected an object at the top level";
        return false;
    }
    Design design;
    Reader reader(path, design);
    if (!reader.Read(root, error))
        return false;
    out = std::move(design);
    return true;
}

bool ReadYosysJson(const std::string& path, Design& out, std::string& error) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        error = path + ": cannot open the netlist file";
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = path + ": is a folder, not a netlist file";
        return false;
    }
    simdjson::padded_string text;
    if (simdjson::padded_string::load(path).get(text)) {
        error = path + ": cannot read the netlist file";
        return false;
    }
    return ParseYosysJson(std::string_view(text.data(), text.size()), path, out, error);
}

} // namespace NetFlat
