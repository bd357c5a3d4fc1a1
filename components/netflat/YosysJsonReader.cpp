/*
 * Walks a parsed simdjson document and appends its modules, ports, cells, connections, net names,
 * properties and bits to the shared tables of netlist_. Each record refers to its children by a
 * Span taken from the table size before and after its fields are read, so the children of one
 * record lie together. path_ gets each field key pushed before that field is visited and popped
 * after it, so a failure records where it happened. The first failure stops the walk and false
 * passes up every caller.
 */
#include "YosysJsonReader.h"

#include <charconv>

namespace NetFlat {
namespace Yosys {

namespace dom = simdjson::dom;

// The index names the element inside a list of bits, or stays at -1 when the failure is not about
// one element.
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
    // On failure the key stays on path_: the walk stops there, and Fail has already copied the
    // path including that key.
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
    // path_ starts again at "modules" on every call, so one module parsed alone gives the same
    // path as the whole netlist.
    path_.assign(1, "modules");
    return ForEachField(
        modules, "\"modules\"", "",
        [this](std::string_view name, dom::element module) { return ReadModule(name, module); });
}

std::string_view JsonReader::Keep(std::string_view text) {
    return netlist_.texts.Copy(text);
}

// A linear scan of the span; with duplicate names the first one wins, and kNone means the name is
// absent.
uint32_t JsonReader::FindProperty(Span properties, std::string_view name) const {
    for (uint32_t p = properties.first; p < properties.first + properties.count; ++p)
        if (netlist_.properties[p].name == name)
            return p;
    return kNone;
}

bool JsonReader::ReadModule(std::string_view name, dom::element value) {
    RawModule module;
    module.name = Keep(name);
    // Port, cell and net name records of this module are pushed while its fields are read and of
    // no other module, so their spans come from the table sizes before and after.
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
    // Module attributes go through the shared property table only long enough to test top and
    // blackbox; the truncation below removes just these entries, so properties of cells read
    // earlier in the same module stay.
    const uint32_t first = Size(netlist_.properties.size());
    if (!ReadProperties(value, "the attributes of module", module.name))
        return false;
    const Span attributes{first, Size(netlist_.properties.size()) - first};
    auto isSet = [&](std::string_view name) {
        const uint32_t p = FindProperty(attributes, name);
        return p != kNone && IsTrue(netlist_.properties[p].value);
    };
    module.top = isSet("top");
    // A whitebox module is treated the same as a blackbox one.
    module.blackbox = isSet("blackbox") || isSet("whitebox");
    netlist_.properties.resize(first); // a module's own attributes are not kept
    return true;
}

bool JsonReader::ReadPort(RawModule& module, std::string_view name, dom::element value) {
    RawPort port;
    port.name = Keep(name);
    // kNone marks bits as not yet read, since an empty "bits" list is valid and still sets first.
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
        // A known direction returns true; an unknown one returns the false from Fail.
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
    // Parameters and attributes both append to the property table, so a cell's span covers both
    // together.
    cell.properties.first = Size(netlist_.properties.size());
    cell.connections.first = Size(netlist_.connections.size());
    auto read = [&](std::string_view key, dom::element field) {
        return ReadCellField(module, cell, key, field);
    };
    if (!ForEachField(value, "cell", name, read))
        return false;
    // type still at kNone means no "type" field was read.
    if (cell.type == kNone)
        return Fail("cell" + Quoted(name) + " has no \"type\"");
    cell.properties.count = Size(netlist_.properties.size()) - cell.properties.first;
    cell.connections.count = Size(netlist_.connections.size()) - cell.connections.first;
    // hdlname holds the property index, or kNone when the cell has none.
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
    // As for ports, kNone tells a missing "bits" field apart from an empty list.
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
        // Depth is the count of blanks in the hdlname value: "top sub n" gives 2, capped at
        // kMaxDepth so it fits in 16 bits.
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
        // Strings are copied through Keep; numbers and booleans become text first and are stored
        // in numberTexts, and out is a view of that stored text.
        out = Keep(value.get_string().value_unsafe());
        return true;
    case dom::element_type::INT64:
        text = std::to_string(value.get_int64().value_unsafe());
        break;
    case dom::element_type::UINT64:
        text = std::to_string(value.get_uint64().value_unsafe());
        break;
    case dom::element_type::DOUBLE:
        // A double keeps the text that simdjson writes for it, rather than a new formatting of its
        // value.
        text = simdjson::minify(value);
        break;
    case dom::element_type::BOOL:
        text = value.get_bool().value_unsafe() ? "true" : "false";
        break;
    case dom::element_type::NULL_VALUE:
        // Null gives an empty view; arrays and objects fall to the default case and fail.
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
    // An integer counts as set when it is not zero, a string as IsTrue judges it, and a boolean as
    // it is; any other type fails.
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
    // first is set even for an empty list, giving a span of count zero, which counts as bits being
    // present.
    bits.first = Size(netlist_.bits.size());
    int64_t index = 0;
    // The running index goes to each bit so a failure names the position of the offending element.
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
        // Numbers outside 0 to INT32_MAX fail, so each stored bit fits in int32_t; a value beyond
        // int64 fails the integer read and gets the message below instead.
        if (bit < 0 || bit > INT32_MAX)
            return Fail("bit number out of range in the bits of " + std::string(what) +
                            Quoted(name),
                        index);
        const auto number = static_cast<int32_t>(bit);
        // The module keeps the smallest and largest bit number it uses.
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
    // All four constant strings are stored as the same kConstantBit, so which constant it was is
    // not kept.
    netlist_.bits.push_back(kConstantBit);
    return true;
}
} // namespace Yosys
} // namespace NetFlat
