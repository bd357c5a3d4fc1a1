// The netlist reader's first pass: the parsed JSON into the flat tables, one module at a time
// or whole, failing on the first misshapen value with the place of that value.
#pragma once

#include "YosysTables.h"

#include <simdjson.h>

namespace NetFlat {
namespace Yosys {

// The first pass: the parsed JSON into the flat tables, failing on the first misshapen value.
// path_ follows the walk so a failure knows where it is.
class JsonReader {
public:
    JsonReader(Netlist& netlist, Design& design, Failure& failure)
        : netlist_(netlist), design_(design), failure_(failure) {}

    bool Read(simdjson::dom::element root);
    // modules: an object of modules, the whole "modules" or a part of it.
    bool ReadModules(simdjson::dom::element modules);

private:
    bool Fail(std::string text, int64_t index = -1);
    bool FailType(const char* expected, std::string_view what, std::string_view name);
    template <class Visit>
    bool ForEachField(simdjson::dom::element value, std::string_view what, std::string_view name,
                      Visit visit);
    bool ReadModule(std::string_view name, simdjson::dom::element value);
    bool ReadModuleField(RawModule& module, std::string_view key, simdjson::dom::element value);
    bool ReadModuleAttributes(RawModule& module, simdjson::dom::element value);
    bool ReadPort(RawModule& module, std::string_view name, simdjson::dom::element value);
    bool ReadPortField(RawModule& module, RawPort& port, std::string_view key,
                       simdjson::dom::element value);
    bool ReadCell(RawModule& module, std::string_view name, simdjson::dom::element value);
    bool ReadCellField(RawModule& module, RawCell& cell, std::string_view key,
                       simdjson::dom::element value);
    bool ReadConnections(RawModule& module, std::string_view cell, simdjson::dom::element value);
    bool ReadNetName(RawModule& module, std::string_view name, simdjson::dom::element value);
    bool ReadNetNameField(RawModule& module, RawNetName& net, std::string_view key,
                          simdjson::dom::element value);
    bool ReadProperties(simdjson::dom::element value, std::string_view what, std::string_view name);
    bool ReadScalar(simdjson::dom::element value, std::string_view name, std::string_view& out);
    bool ReadFlag(simdjson::dom::element value, std::string_view name, bool& out);
    bool ReadString(simdjson::dom::element value, std::string_view what, std::string_view name,
                    std::string_view& out);
    bool ReadInteger(simdjson::dom::element value, std::string_view what, std::string_view name,
                     int64_t& out);
    bool ReadBits(simdjson::dom::element value, RawModule& module, std::string_view what,
                  std::string_view name, Span& bits);
    bool ReadBit(simdjson::dom::element element, RawModule& module, std::string_view what,
                 std::string_view name, int64_t index);
    uint32_t FindProperty(Span properties, std::string_view name) const;
    std::string_view Keep(std::string_view text);
    uint32_t Size(size_t count) const { return static_cast<uint32_t>(count); }

    Netlist& netlist_;
    Design& design_;
    Failure& failure_;
    std::vector<std::string_view> path_;
};

} // namespace Yosys
} // namespace NetFlat
