// Reading runs in two passes. The first parses the JSON one module at a time into flat tables
// of modules, ports, cells, connections and net names, which keep copies of their texts; the
// second expands the top module recursively into the Design. A text the splitter cannot take
// apart with certainty, and any text with a fault, is parsed whole instead, which also places
// the message.
#include "YosysReader.h"
#include "HierarchyExpander.h"
#include "JsonErrorLocator.h"
#include "ModuleSplitter.h"
#include "Port/RegularFile.h"
#include "YosysJsonReader.h"

#include <simdjson.h>

#include <cstring>

namespace NetFlat {

namespace {

namespace dom = simdjson::dom;
using simdjson::error_code;
using namespace Yosys;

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
        !HierarchyExpander(netlist, design, failure).Run()) {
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
    if (!FrameHoldsOnlyModules(splitter.Frame()) ||
        !HierarchyExpander(netlist, design, failure).Run() || !design.Finish(problem))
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
