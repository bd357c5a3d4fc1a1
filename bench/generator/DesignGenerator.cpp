// The netlist is planned first (cores of pipelined stages, each stage a module of its own
// holding a budget of leaf cells), then written module by module; the constraints file is
// drawn from the plan, so every name it uses is one the netlist expands to.
#include "DesignGenerator.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace BenchDesign {

namespace {

// Bounded draws of our own over mt19937, whose raw output the standard fixes; the standard
// distributions differ between libraries.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // The draw is scaled into [0, bound) by multiplying and keeping the high 32 bits, with no
    // division: a draw of 0x80000000 with bound 10 gives (2^31 * 10) >> 32 = 5.
    std::uint32_t Below(std::uint32_t bound) {
        return static_cast<std::uint32_t>((std::uint64_t(engine_()) * bound) >> 32);
    }
    // Both ends are inclusive: Between(8, 24) is 8 plus Below(17), so 8..24, and Between(x, x) is
    // always x.
    std::uint32_t Between(std::uint32_t low, std::uint32_t high) {
        return low + Below(high - low + 1);
    }
    // True when a draw from 0..99 falls below percent, so Chance(60) holds for 60 of the 100
    // outcomes and Chance(0) never holds.
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }

private:
    std::mt19937 engine_;
};

// A buffered file that remembers its first failure.
class Output {
public:
    // The reserve leaves room past the flush threshold, because one string append can overshoot it
    // before the flush happens.
    bool Open(const std::string& path) {
        path_ = path;
        file_ = std::fopen(path.c_str(), "wb");
        buffer_.reserve(kFlushSize + 4096);
        return file_ != nullptr;
    }
    ~Output() {
        if (file_)
            std::fclose(file_);
    }
    // Only string appends check the threshold. Integers pass through here too, but single
    // characters do not, so they wait for the next string append to be flushed.
    Output& operator<<(std::string_view text) {
        buffer_.append(text.data(), text.size());
        if (buffer_.size() >= kFlushSize)
            Flush();
        return *this;
    }
    Output& operator<<(char c) {
        buffer_.push_back(c);
        return *this;
    }
    template <class T, class = std::enable_if_t<std::is_integral_v<T>>>
    Output& operator<<(T value) {
        // 24 characters hold any 64-bit integer with its sign, and to_chars formats without any
        // locale.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
    // Counts the bytes already written plus those still buffered, so before Close it already
    // equals the final file size; WriteNetlist and WriteDesign read it at that point.
    std::uint64_t Bytes() const { return written_ + buffer_.size(); }
    // Call once, after a successful Open. Close flushes, closes, and reports a failure from any
    // earlier flush or from fclose; file_ is then null, so the destructor does nothing more.
    bool Close(std::string& error) {
        Flush();
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (failed_ || !closed) {
            error = "cannot write " + path_;
            return false;
        }
        return true;
    }

private:
    static constexpr std::size_t kFlushSize = 1 << 20;
    // A failed fwrite only sets failed_. The buffer is still counted and cleared, so writing
    // carries on and the error surfaces at Close.
    void Flush() {
        if (!buffer_.empty() &&
            std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
            failed_ = true;
        written_ += buffer_.size();
        buffer_.clear();
    }
    std::string path_;
    std::FILE* file_ = nullptr;
    std::string buffer_;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

// The plan of one pipeline stage; WriteStage fills in luts and ffs through a non-const reference
// as it writes the stage.
struct StagePlan {
    std::uint32_t budget = 0; // leaf cells, the two boundary registers included
    bool ram = false;
    // Known once the stage is written, for the constraints that name its cells and nets.
    std::uint32_t luts = 0; // cells lut0.. of type $lut
    std::uint32_t ffs = 0;  // flip-flops r0.., each driving bit i of the bus acc
};

struct CorePlan {
    // The core's stages all share this width, as do its din/dout pads and the link buses between
    // stages.
    std::uint32_t width = 0; // of its data path, its pads and the links between its stages
    // Index into the top module's clocks; MakePlan sets it to core % clocks.
    std::uint32_t clock = 0;
    std::vector<StagePlan> stages;
};

struct Plan {
    // Four clocks; cores take them in turn, so core 5 runs on clk1.
    std::uint32_t clocks = 4;
    std::vector<CorePlan> cores;
};

constexpr std::uint32_t kSyncCells = 2; // the shared two-register synchroniser of each core

// The core count is cells / 50000 clamped to 2..16: 120000 cells give 2 cores, 1000000 give 16.
// Stages are then dealt round-robin, stage s going to core s % coreCount, until the cells are
// spent.
Plan MakePlan(const DesignSize& size, Random& random) {
    Plan plan;
    const std::uint64_t coreCount =
        std::min<std::uint64_t>(16, std::max<std::uint64_t>(2, size.cells / 50000));
    plan.cores.resize(coreCount);
    for (std::uint32_t c = 0; c < coreCount; ++c) {
        plan.cores[c].width = random.Between(8, 24);
        plan.cores[c].clock = c % plan.clocks;
    }
    // WriteDesign requires at least 100 cells and there are at most 16 cores, so subtracting two
    // cells per core cannot underflow.
    std::uint64_t remaining = size.cells - coreCount * kSyncCells;
    for (std::size_t s = 0; remaining > 0; ++s) {
        StagePlan stage;
        // Each stage draws 300..700 cells, capped by what remains.
        std::uint64_t budget = std::min<std::uint64_t>(remaining, random.Between(300, 700));
        // Every core gets a stage, and no stage is left too small for its two registers.
        if (s + 1 < coreCount)
            budget = std::min(budget, remaining / (coreCount - s));
        else if (remaining - budget < 8)
            budget = remaining;
        // Worked example of the two cases: with 2 cores and 1000 remaining at s = 0, the budget is
        // min(draw, 500), so core 1 is left cells. Later, with 705 remaining and a draw of 700,
        // the 5 left over are below 8, so the budget becomes 705.
        stage.budget = static_cast<std::uint32_t>(budget);
        // A RAM needs more than 16 cells. The very first stage, which belongs to core 0, always
        // gets one; each later stage gets one with a 15% chance.
        stage.ram = budget > 16 && (s == 0 || random.Chance(15));
        remaining -= budget;
        plan.cores[s % coreCount].stages.push_back(stage);
    }
    return plan;
}

// Parameter values as the tool writes them: 32 binary digits.
std::string Binary32(std::uint32_t value) {
    // Bit i goes to position 31 - i, most significant digit first, so Binary32(6) ends in "110".
    std::string text(32, '0');
    for (int i = 0; i < 32; ++i)
        if (value & (1u << i))
            text[31 - i] = '1';
    return text;
}

// Signal bits are numbered from 2, as the tool does; 0 and 1 stand for the constants.
constexpr std::uint32_t kZero = 0;

// Bits 0 and 1 are written as the quoted constants "0" and "1", all others as numbers: {0, 7}
// becomes [ "0", 7 ].
void Bits(Output& out, const std::vector<std::uint32_t>& bits) {
    out << '[';
    for (std::size_t i = 0; i < bits.size(); ++i) {
        out << (i ? ", " : " ");
        if (bits[i] < 2)
            out << '"' << bits[i] << '"';
        else
            out << bits[i];
    }
    out << " ]";
}

// Hands out count consecutive bit numbers from next and advances it. Each module keeps its own
// counter from 2, so bit numbers are unique only within a module.
std::vector<std::uint32_t> Take(std::uint32_t& next, std::uint32_t count) {
    std::vector<std::uint32_t> bits(count);
    for (auto& bit : bits)
        bit = next++;
    return bits;
}

void Port(Output& out, bool first, std::string_view name, const char* direction,
          const std::vector<std::uint32_t>& bits) {
    // first drops the leading comma on the first entry of a JSON object; NetName and Cell use the
    // same convention.
    out << (first ? "\n        \"" : ",\n        \"") << name << "\": { \"direction\": \""
        << direction << "\", \"bits\": ";
    Bits(out, bits);
    out << " }";
}

void NetName(Output& out, bool first, std::string_view name, bool hidden,
             const std::vector<std::uint32_t>& bits) {
    out << (first ? "\n        \"" : ",\n        \"") << name
        << "\": { \"hide_name\": " << (hidden ? 1 : 0) << ", \"bits\": ";
    Bits(out, bits);
    out << ", \"attributes\": { } }";
}

// One cell; pins lists name, direction and bits for each connection.
struct Pin {
    const char* name;
    const char* direction;
    std::vector<std::uint32_t> bits;
};

void Cell(Output& out, bool first, std::string_view name, bool hidden, std::string_view type,
          std::string_view parameters, const std::vector<Pin>& pins) {
    out << (first ? "\n        \"" : ",\n        \"") << name
        << "\": { \"hide_name\": " << (hidden ? 1 : 0) << ", \"type\": \"" << type
        << "\", \"parameters\": { " << parameters
        << " }, \"attributes\": { }, \"port_directions\": {";
    // Directions and connections are both listed in pins order, so each pin appears under the same
    // name in both objects.
    for (std::size_t i = 0; i < pins.size(); ++i)
        out << (i ? ", \"" : " \"") << pins[i].name << "\": \"" << pins[i].direction << '"';
    out << " }, \"connections\": {";
    for (std::size_t i = 0; i < pins.size(); ++i) {
        out << (i ? ", \"" : " \"") << pins[i].name << "\": ";
        Bits(out, pins[i].bits);
    }
    out << " } }";
}

std::string Dff(std::uint32_t width) {
    return "\"CLK_POLARITY\": \"1\", \"WIDTH\": \"" + Binary32(width) + '"';
}

std::string RamParameters() {
    // The fixed parameters describe a 64-word by 8-bit memory with 6 address bits, matching the
    // 6-bit address and 8-bit data lists WriteStage connects. INIT is 512 unknown bits, 64 times
    // 8.
    std::string text = "\"ABITS\": \"" + Binary32(6) + "\", \"INIT\": \"" + std::string(512, 'x');
    text += "\", \"MEMID\": \"\\\\mem\", \"OFFSET\": \"" + Binary32(0);
    text += "\", \"RD_ARST_VALUE\": \"xxxxxxxx\", \"RD_CE_OVER_SRST\": \"0\", "
            "\"RD_CLK_ENABLE\": \"1\", \"RD_CLK_POLARITY\": \"1\", \"RD_COLLISION_X_MASK\": \"0\", "
            "\"RD_INIT_VALUE\": \"xxxxxxxx\", \"RD_PORTS\": \"" +
            Binary32(1) +
            "\", \"RD_SRST_VALUE\": \"xxxxxxxx\", \"RD_TRANSPARENCY_MASK\": \"0\", "
            "\"RD_WIDE_CONTINUATION\": \"0\", \"SIZE\": \"" +
            Binary32(64) + "\", \"WIDTH\": \"" + Binary32(8) +
            "\", \"WR_CLK_ENABLE\": \"1\", \"WR_CLK_POLARITY\": \"1\", \"WR_PORTS\": \"" +
            Binary32(1) + "\", \"WR_PRIORITY_MASK\": \"0\", \"WR_WIDE_CONTINUATION\": \"0\"";
    return text;
}

// Input bits for logic: the most recent signals, as synthesis keeps logic local.
std::uint32_t Recent(Random& random, const std::vector<std::uint32_t>& pool) {
    // Picks uniformly among the last 64 entries of pool, or among all of them when there are
    // fewer. pool must not be empty; WriteStage seeds it with din_r.
    const std::uint32_t window = static_cast<std::uint32_t>(std::min<std::size_t>(pool.size(), 64));
    return pool[pool.size() - 1 - random.Below(window)];
}

std::vector<std::uint32_t> RecentBits(Random& random, const std::vector<std::uint32_t>& pool,
                                      std::uint32_t count) {
    std::vector<std::uint32_t> bits(count);
    for (auto& bit : bits)
        bit = Recent(random, pool);
    return bits;
}

const char* const kGates[] = {"$_AND_", "$_OR_", "$_XOR_", "$_NAND_", "$_ANDNOT_", "$_MUX_"};

// A stage: an input register, a cloud of LUTs and gates with flip-flops among them, maybe
// a RAM, and an output register; its ports are clk, rst, d and q.
void WriteStage(Output& out, Random& random, const std::string& name, std::uint32_t width,
                StagePlan& stage) {
    // Each stage module numbers its own bits: clk 2, rst 3, then d, q and din_r with width bits
    // each. With width 8, d is 4..11, q is 12..19 and din_r is 20..27.
    std::uint32_t next = 2;
    const std::uint32_t clk = next++, rst = next++;
    const auto d = Take(next, width), q = Take(next, width), dinR = Take(next, width);
    out << "    \"" << name << "\": {\n      \"attributes\": { },\n      \"ports\": {";
    Port(out, true, "clk", "input", {clk});
    Port(out, false, "rst", "input", {rst});
    Port(out, false, "d", "input", d);
    Port(out, false, "q", "output", q);
    out << "\n      },\n      \"cells\": {";
    Cell(out, true, "r_in", false, "$dff", Dff(width),
         {{"CLK", "input", {clk}}, {"D", "input", d}, {"Q", "output", dinR}});
    std::vector<std::uint32_t> pool = dinR, acc, rdata, hiddenNets;
    // The two boundary registers r_in and r_out are taken out of the budget up front; every other
    // cell written below decrements left.
    std::uint32_t left = stage.budget - 2;
    if (stage.ram) {
        rdata = Take(next, 8);
        Cell(out, false, "mem", false, "$mem_v2", RamParameters(),
             {{"RD_ADDR", "input", RecentBits(random, pool, 6)},
              {"RD_ARST", "input", {kZero}},
              {"RD_CLK", "input", {clk}},
              {"RD_DATA", "output", rdata},
              {"RD_EN", "input", {rst}},
              {"RD_SRST", "input", {kZero}},
              {"WR_ADDR", "input", RecentBits(random, pool, 6)},
              {"WR_CLK", "input", {clk}},
              {"WR_DATA", "input", RecentBits(random, pool, 8)},
              {"WR_EN", "input", RecentBits(random, pool, 8)}});
        // The RAM's read data joins the pool, so later logic can take it as input.
        pool.insert(pool.end(), rdata.begin(), rdata.end());
        --left;
    }
    std::string cellName;
    // Each step writes one logic cell, a LUT with 60% chance or else a gate, whose output y gets a
    // hidden $abc$ net. While budget remains, a flip-flop then registers y with 55% chance, and
    // its output, not y, joins the pool and the acc bus.
    for (std::uint32_t serial = 0; left > 0; ++serial) {
        const std::uint32_t y = next++;
        hiddenNets.push_back(y);
        if (random.Chance(60)) {
            std::string lut(16, '0');
            for (auto& digit : lut)
                digit = random.Chance(50) ? '1' : '0';
            // luts and ffs are counted through the StagePlan reference, so the constraints written
            // later only name lut and r cells that exist.
            cellName = "lut" + std::to_string(stage.luts++);
            Cell(out, false, cellName, false, "$lut",
                 "\"LUT\": \"" + lut + "\", \"WIDTH\": \"" + Binary32(4) + '"',
                 {{"A", "input", RecentBits(random, pool, 4)}, {"Y", "output", {y}}});
        } else {
            const char* gate = kGates[random.Below(6)];
            // Gate names use the loop serial, which advances once per step, so they stay unique
            // within the stage while lut and r use their own counters.
            cellName = "$abc$" + std::to_string(serial) + "$auto$gate";
            std::vector<Pin> pins = {{"A", "input", {Recent(random, pool)}},
                                     {"B", "input", {Recent(random, pool)}}};
            // Among the six gate names only "$_MUX_" has 'M' at index 2; it alone gets the select
            // input S.
            if (gate[2] == 'M')
                pins.push_back({"S", "input", {Recent(random, pool)}});
            pins.push_back({"Y", "output", {y}});
            Cell(out, false, cellName, true, gate, "", pins);
        }
        --left;
        if (left > 0 && random.Chance(55)) {
            const std::uint32_t a = next++;
            cellName = "r" + std::to_string(stage.ffs++);
            Cell(out, false, cellName, false, "$_DFF_P_", "",
                 {{"C", "input", {clk}}, {"D", "input", {y}}, {"Q", "output", {a}}});
            acc.push_back(a);
            pool.push_back(a);
            --left;
        } else {
            pool.push_back(y);
        }
    }
    // The output register samples width recent pool bits, so the last cells written feed q.
    Cell(out, false, "r_out", false, "$dff", Dff(width),
         {{"CLK", "input", {clk}},
          {"D", "input", RecentBits(random, pool, width)},
          {"Q", "output", q}});
    out << "\n      },\n      \"netnames\": {";
    NetName(out, true, "clk", false, {clk});
    NetName(out, false, "rst", false, {rst});
    NetName(out, false, "d", false, d);
    NetName(out, false, "q", false, q);
    NetName(out, false, "din_r", false, dinR);
    // acc and rdata are named only when the stage has flip-flops or a RAM; an empty bit list is
    // not written.
    if (!acc.empty())
        NetName(out, false, "acc", false, acc);
    if (!rdata.empty())
        NetName(out, false, "rdata", false, rdata);
    // Hidden net i is named $abc$i$y; hiddenNets is in loop order, so the index follows the order
    // of the logic cells.
    for (std::size_t i = 0; i < hiddenNets.size(); ++i)
        NetName(out, false, "$abc$" + std::to_string(i) + "$y", true, {hiddenNets[i]});
    // Every module but top ends with a comma, because WriteTop writes the last module of the
    // object.
    out << "\n      }\n    },\n";
}

// Two registers in a row, instantiated in every core: the one module used more than once.
void WriteSync(Output& out) {
    // Fixed bit numbers: clk 2, d 3, q 4, and meta 5 as the link between s0 and s1.
    out << "    \"sync2\": {\n      \"attributes\": { },\n      \"ports\": {";
    Port(out, true, "clk", "input", {2});
    Port(out, false, "d", "input", {3});
    Port(out, false, "q", "output", {4});
    out << "\n      },\n      \"cells\": {";
    Cell(out, true, "s0", false, "$_DFF_P_", "",
         {{"C", "input", {2}}, {"D", "input", {3}}, {"Q", "output", {5}}});
    Cell(out, false, "s1", false, "$_DFF_P_", "",
         {{"C", "input", {2}}, {"D", "input", {5}}, {"Q", "output", {4}}});
    out << "\n      },\n      \"netnames\": {";
    NetName(out, true, "clk", false, {2});
    NetName(out, false, "d", false, {3});
    NetName(out, false, "q", false, {4});
    NetName(out, false, "meta", false, {5});
    out << "\n      }\n    },\n";
}

// The stage modules are named c<core>_stage<stage>. WriteCore instantiates them as u_stage<stage>,
// the path the constraints use.
std::string StageModule(std::size_t core, std::size_t stage) {
    return "c" + std::to_string(core) + "_stage" + std::to_string(stage);
}

// rst passes through u_sync into rst_sync, which drives every stage's rst. The stages form a
// chain: the first takes din, each later one the previous stage's q, and the last drives dout,
// with the buses in between named link0, link1 and so on.
void WriteCore(Output& out, std::size_t index, const CorePlan& core) {
    std::uint32_t next = 2;
    const std::uint32_t clk = next++, rst = next++, rstSync = next++;
    const auto din = Take(next, core.width), dout = Take(next, core.width);
    out << "    \"core" << index << "\": {\n      \"attributes\": { },\n      \"ports\": {";
    Port(out, true, "clk", "input", {clk});
    Port(out, false, "rst", "input", {rst});
    Port(out, false, "din", "input", din);
    Port(out, false, "dout", "output", dout);
    out << "\n      },\n      \"cells\": {";
    Cell(out, true, "u_sync", false, "sync2", "",
         {{"clk", "input", {clk}}, {"d", "input", {rst}}, {"q", "output", {rstSync}}});
    std::vector<std::vector<std::uint32_t>> links;
    std::vector<std::uint32_t> previous = din;
    for (std::size_t s = 0; s < core.stages.size(); ++s) {
        const bool last = s + 1 == core.stages.size();
        auto q = last ? dout : Take(next, core.width);
        Cell(out, false, "u_stage" + std::to_string(s), false, StageModule(index, s), "",
             {{"clk", "input", {clk}},
              {"d", "input", previous},
              {"q", "output", q},
              {"rst", "input", {rstSync}}});
        if (!last)
            links.push_back(q);
        previous = q;
    }
    out << "\n      },\n      \"netnames\": {";
    NetName(out, true, "clk", false, {clk});
    NetName(out, false, "rst", false, {rst});
    NetName(out, false, "rst_sync", false, {rstSync});
    NetName(out, false, "din", false, din);
    NetName(out, false, "dout", false, dout);
    for (std::size_t i = 0; i < links.size(); ++i)
        NetName(out, false, "link" + std::to_string(i), false, links[i]);
    out << "\n      }\n    },\n";
}

// In top, the clocks take bits 2..5 and rst takes 6, then each core takes an in and an out bus of
// its width. The top attribute, Binary32(1), marks the top module.
void WriteTop(Output& out, const Plan& plan) {
    std::uint32_t next = 2;
    const auto clocks = Take(next, plan.clocks);
    const std::uint32_t rst = next++;
    std::vector<std::vector<std::uint32_t>> ins, outs;
    for (const auto& core : plan.cores) {
        ins.push_back(Take(next, core.width));
        outs.push_back(Take(next, core.width));
    }
    out << "    \"top\": {\n      \"attributes\": { \"top\": \"" << Binary32(1)
        << "\" },\n      \"ports\": {";
    for (std::uint32_t k = 0; k < plan.clocks; ++k)
        Port(out, k == 0, "clk" + std::to_string(k), "input", {clocks[k]});
    Port(out, false, "rst", "input", {rst});
    for (std::size_t c = 0; c < plan.cores.size(); ++c) {
        Port(out, false, "in" + std::to_string(c), "input", ins[c]);
        Port(out, false, "out" + std::to_string(c), "output", outs[c]);
    }
    out << "\n      },\n      \"cells\": {";
    // Each core's clk is wired to the top clock its plan names.
    for (std::size_t c = 0; c < plan.cores.size(); ++c)
        Cell(out, c == 0, "u_core" + std::to_string(c), false, "core" + std::to_string(c), "",
             {{"clk", "input", {clocks[plan.cores[c].clock]}},
              {"din", "input", ins[c]},
              {"dout", "output", outs[c]},
              {"rst", "input", {rst}}});
    out << "\n      },\n      \"netnames\": {";
    for (std::uint32_t k = 0; k < plan.clocks; ++k)
        NetName(out, k == 0, "clk" + std::to_string(k), false, {clocks[k]});
    NetName(out, false, "rst", false, {rst});
    for (std::size_t c = 0; c < plan.cores.size(); ++c) {
        NetName(out, false, "in" + std::to_string(c), false, ins[c]);
        NetName(out, false, "out" + std::to_string(c), false, outs[c]);
    }
    out << "\n      }\n    }\n";
}

// plan is non-const because WriteStage records each stage's LUT and flip-flop counts, which
// ConstraintsWriter reads afterwards. sync2 comes first, then every stage, then the cores, and top
// last.
bool WriteNetlist(const std::string& path, Plan& plan, Random& random, DesignFiles& written,
                  std::string& error) {
    Output out;
    if (!out.Open(path)) {
        error = "cannot create " + path;
        return false;
    }
    out << "{\n  \"creator\": \"bench_generate\",\n  \"modules\": {\n";
    WriteSync(out);
    for (std::size_t c = 0; c < plan.cores.size(); ++c)
        for (std::size_t s = 0; s < plan.cores[c].stages.size(); ++s)
            WriteStage(out, random, StageModule(c, s), plan.cores[c].width,
                       plan.cores[c].stages[s]);
    for (std::size_t c = 0; c < plan.cores.size(); ++c)
        WriteCore(out, c, plan.cores[c]);
    WriteTop(out, plan);
    out << "  }\n}\n";
    written.netlistBytes = out.Bytes();
    return out.Close(error);
}

// The constraints file, statement by statement from the plan.
class ConstraintsWriter {
public:
    // groups_ starts with the clk<k>_grp names the clock statements define; NewGroup appends to it
    // and AnyGroup draws from it.
    ConstraintsWriter(Output& out, const Plan& plan, Random& random, std::uint64_t statements)
        : out_(out), plan_(plan), random_(random), limit_(statements) {
        for (std::uint32_t k = 0; k < plan.clocks; ++k)
            groups_.push_back("clk" + std::to_string(k) + "_grp");
    }

    // The sections are written in order: clocks, pins, synchronisers, then mixed statements until
    // the limit. The return value counts statements only, not section headings, place comments or
    // trailing remarks.
    std::uint64_t Write() {
        out_ << "# Constraints of the generated benchmark design: clocks, pins, groups, paths,\n"
                "# exceptions and LUT contents.\n\n# Clocks\n";
        for (std::uint32_t k = 0; k < plan_.clocks && !Full(); ++k)
            Clock(k);
        out_ << "\n# Pins\n";
        Pins();
        out_ << "\n# Synchronisers\n";
        for (std::size_t c = 0; c < plan_.cores.size() && !Full(); ++c)
            Statement("INST \"u_core" + std::to_string(c) + "/u_sync/s0\" ASYNC_REG = TRUE;");
        out_ << "\n# Groups, paths and exceptions\n";
        while (!Full())
            Mixed();
        return count_;
    }

private:
    bool Full() const { return count_ >= limit_; }

    // Once the limit is reached, text is dropped, so callers that emit several statements stop
    // exactly at the limit.
    void Statement(const std::string& text) {
        if (Full())
            return;
        out_ << text;
        if (random_.Chance(4))
            out_ << "   # kept from the board bring-up";
        out_ << '\n';
        ++count_;
    }

    // Converts tenths of a nanosecond: 45 gives "4.5 ns" and 40 gives "4 ns".
    std::string Ns(std::uint32_t tenths) {
        return std::to_string(tenths / 10) +
               (tenths % 10 ? "." + std::to_string(tenths % 10) : "") + " ns";
    }

    void Clock(std::uint32_t k) {
        const std::string clock = "clk" + std::to_string(k);
        Statement("NET \"" + clock + "\" TNM_NET = \"" + clock + "_grp\";");
        Statement("TIMESPEC \"TS_" + clock + "\" = PERIOD \"" + clock + "_grp\" " +
                  Ns(random_.Between(40, 200)) + " HIGH 50%;");
        Statement("OFFSET = IN " + Ns(random_.Between(5, 40)) + " VALID " +
                  Ns(random_.Between(20, 60)) + " BEFORE \"" + clock + "\";");
        Statement("OFFSET = OUT " + Ns(random_.Between(20, 80)) + " AFTER \"" + clock + "\";");
    }

    std::string Bit(const std::string& bus, std::uint32_t index) {
        // Three bits in four use angle brackets; FirstTiming turns square brackets into angle
        // brackets, so both spellings of one bit count as one target.
        return random_.Chance(75) ? bus + "<" + std::to_string(index) + ">"
                                  : bus + "[" + std::to_string(index) + "]";
    }

    void Pin(const std::string& net, bool output) {
        // Pins are numbered P1, P2 and so on in the order placed; DRIVE is 4, 8, 12 or 16.
        std::string text = "NET \"" + net + "\" LOC = \"P" + std::to_string(++pins_) +
                           "\" | IOSTANDARD = " + (random_.Chance(80) ? "LVCMOS33" : "LVCMOS25");
        if (output && random_.Chance(40))
            text += " | SLEW = FAST | DRIVE = " + std::to_string(4 * random_.Between(1, 4));
        Statement(text + ";");
    }

    // At most a tenth of the statements place pins; clocks and reset first.
    void Pins() {
        // The pins get a tenth of the limit: with a limit of 10000 and 16 statements already
        // written, they stop at 1016. Each in/out pair is placed only while two slots remain.
        const std::uint64_t end = count_ + limit_ / 10;
        for (std::uint32_t k = 0; k < plan_.clocks && count_ < end; ++k)
            Pin("clk" + std::to_string(k), false);
        if (count_ < end)
            Pin("rst", false);
        for (std::size_t c = 0; c < plan_.cores.size(); ++c)
            for (std::uint32_t i = 0; i < plan_.cores[c].width && count_ + 1 < end; ++i) {
                Pin(Bit("in" + std::to_string(c), i), false);
                Pin(Bit("out" + std::to_string(c), i), true);
            }
    }

    struct Place {
        std::size_t core;
        std::size_t stage;
        const StagePlan* plan;
        std::string path;
    };

    // Picks a core, then one of its stages, building the instance path the netlist expands to.
    // This relies on every core having at least one stage.
    Place AnyStage() {
        Place place;
        place.core = random_.Below(static_cast<std::uint32_t>(plan_.cores.size()));
        const auto& stages = plan_.cores[place.core].stages;
        place.stage = random_.Below(static_cast<std::uint32_t>(stages.size()));
        place.plan = &stages[place.stage];
        place.path =
            "u_core" + std::to_string(place.core) + "/u_stage" + std::to_string(place.stage);
        return place;
    }

    // A net inside a stage: a bit of its registered input or of its flip-flop bus.
    std::string StageNet(const Place& place) {
        // acc is used only when the stage has flip-flops; otherwise din_r, whose width is the
        // core's.
        if (place.plan->ffs > 0 && random_.Chance(60))
            return place.path + "/" + Bit("acc", random_.Below(place.plan->ffs));
        return place.path + "/" + Bit("din_r", random_.Below(plan_.cores[place.core].width));
    }

    const std::string& AnyGroup() {
        return groups_[random_.Below(static_cast<std::uint32_t>(groups_.size()))];
    }

    // Each new group is named by its stem plus the current group count, so names never repeat. The
    // name returned is quoted and can be drawn later by AnyGroup.
    std::string NewGroup(const char* stem) {
        groups_.push_back(stem + std::to_string(groups_.size()));
        return '"' + groups_.back() + '"';
    }

    void InstTnm(const Place& place) {
        std::string target = place.path + "/r_in";
        // Wildcards are capped at limit / 1000 + 8: 200000 statements allow 208.
        if (wildcards_ < limit_ / 1000 + 8 && random_.Chance(30)) {
            target = place.path + "/r*";
            ++wildcards_;
        } else if (place.plan->ffs > 0) {
            target = place.path + "/r" + std::to_string(random_.Below(place.plan->ffs));
        }
        Statement("INST \"" + target + "\" TNM = " + NewGroup("g") + ";");
    }

    void NetTnm(const Place& place) {
        const std::string net = StageNet(place);
        if (random_.Chance(50))
            Statement("NET \"" + net + "\" TNM_NET = " + NewGroup("n") + ";");
        else
            Statement("NET \"" + net + "\" TNM_NET = FFS " + NewGroup("n") + ";");
    }

    void TimeGroup(const Place& place) {
        if (random_.Chance(50)) {
            const std::string a = AnyGroup(), b = AnyGroup(), c = AnyGroup();
            std::string text = "TIMEGRP " + NewGroup("tg") + " = \"" + a + "\" \"" + b + "\"";
            if (random_.Chance(30))
                text += " EXCEPT \"" + c + "\"";
            Statement(text + ";");
        } else {
            Statement("TIMEGRP " + NewGroup("tg") + " = FFS(\"" + place.path + "/*\");");
        }
    }

    // Whether a target gets its first timing value: a file that gives one target two values
    // is one the check warns about, and these files are all right.
    bool FirstTiming(std::string target) {
        // Square brackets become angle brackets, so in0[3] and in0<3> are recorded as the same
        // target.
        for (char& c : target)
            c = c == '[' ? '<' : c == ']' ? '>' : c;
        return timed_.insert(std::move(target)).second;
    }

    // A second delay on the same net becomes a TIG, so no net gets two MAXDELAY values.
    void NetDelay(const Place& place) {
        const std::string net = StageNet(place);
        if (!FirstTiming("MAXDELAY " + net))
            Statement("NET \"" + net + "\" TIG;");
        else
            Statement("NET \"" + net + "\" MAXDELAY = " + Ns(random_.Between(5, 50)) +
                      (random_.Chance(20) ? " DATAPATHONLY;" : ";"));
    }

    void FromTo() {
        const std::string name = "TS_p" + std::to_string(++timespecs_);
        const std::string from = AnyGroup(), to = AnyGroup();
        // With the 12% draw, FirstTiming is skipped and the pair is not recorded, so the same
        // from-to pair may still get a value later.
        if (random_.Chance(12) || !FirstTiming("PATH " + from + " " + to))
            Statement("TIMESPEC \"" + name + "\" = FROM \"" + from + "\" TO \"" + to + "\" TIG;");
        else
            Statement("TIMESPEC \"" + name + "\" = FROM \"" + from + "\" TO \"" + to + "\" " +
                      Ns(random_.Between(20, 150)) + ";");
    }

    void PortOffset() {
        const std::size_t c = random_.Below(static_cast<std::uint32_t>(plan_.cores.size()));
        const std::string clock = "clk" + std::to_string(plan_.cores[c].clock);
        const std::uint32_t bit = random_.Below(plan_.cores[c].width);
        const bool in = random_.Chance(50);
        const std::string port =
            (in ? "in" : "out") + std::to_string(c) + "<" + std::to_string(bit) + ">";
        // A port already given an offset gets an IOSTANDARD statement instead, so the statement is
        // still written and counted.
        if (!FirstTiming("OFFSET " + port)) {
            Statement("NET \"" +
                      Bit(in ? "in" + std::to_string(c) : "out" + std::to_string(c), bit) +
                      "\" IOSTANDARD = LVCMOS33;");
            return;
        }
        if (in)
            Statement("NET \"" + Bit("in" + std::to_string(c), bit) + "\" OFFSET = IN " +
                      Ns(random_.Between(5, 40)) + " BEFORE \"" + clock + "\" RISING;");
        else
            Statement("NET \"" + Bit("out" + std::to_string(c), bit) + "\" OFFSET = OUT " +
                      Ns(random_.Between(20, 80)) + " AFTER \"" + clock + "\";");
    }

    std::string Hex(std::uint32_t digits) {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string text(digits, '0');
        for (auto& digit : text)
            digit = kDigits[random_.Below(16)];
        return text;
    }

    void Init(const Place& place) {
        if (place.plan->ram && random_.Chance(20)) {
            const std::uint32_t row = random_.Below(4);
            // 64 hex digits supply the 256 bits the 256'h prefix states; a LUT's 4 digits supply
            // the 16 bits of its table.
            Statement("INST \"" + place.path + "/mem\" INIT_0" + std::to_string(row) + " = 256'h" +
                      Hex(64) + ";");
        } else if (place.plan->luts > 0) {
            Statement("INST \"" + place.path + "/lut" +
                      std::to_string(random_.Below(place.plan->luts)) + "\" INIT = 16'h" + Hex(4) +
                      ";");
        } else {
            Statement("NET \"" + StageNet(place) + "\" TIG;");
        }
    }

    // One statement of the main mix, weighted as large hand-kept files run.
    void Mixed() {
        const Place place = AnyStage();
        if (random_.Chance(3))
            out_ << "# " << place.path << '\n';
        // Shares of the mix: InstTnm 22%, NetTnm 6%, TimeGroup 10%, FromTo 14%, plain TIG 10%,
        // NetDelay 10%, PortOffset 6% and Init 22%.
        const std::uint32_t pick = random_.Below(100);
        if (pick < 22)
            InstTnm(place);
        else if (pick < 28)
            NetTnm(place);
        else if (pick < 38)
            TimeGroup(place);
        else if (pick < 52)
            FromTo();
        else if (pick < 62)
            Statement("NET \"" + StageNet(place) + "\" TIG;");
        else if (pick < 72)
            NetDelay(place);
        else if (pick < 78)
            PortOffset();
        else
            Init(place);
    }

    Output& out_;
    const Plan& plan_;
    Random& random_;
    std::uint64_t limit_;
    std::uint64_t count_ = 0;
    std::uint32_t pins_ = 0;
    std::uint32_t timespecs_ = 0;
    // Patterns on instances stay a few hundred, as in files kept by hand: the open matches
    // each one against every block name.
    std::uint64_t wildcards_ = 0;
    std::vector<std::string> groups_;
    // Timing targets already given a value, in bracket-normalised form.
    std::unordered_set<std::string> timed_;
};

} // namespace

// One Random serves both files: the constraints continue the sequence the netlist left, so the
// seed fixes both, and any change to the netlist's draws changes the constraints too.
bool WriteDesign(const DesignSize& size, const std::string& prefix, DesignFiles& written,
                 std::string& error) {
    if (size.cells < 100) {
        error = "a design needs at least 100 cells";
        return false;
    }
    Random random(size.seed);
    Plan plan = MakePlan(size, random);
    if (!WriteNetlist(prefix + ".json", plan, random, written, error))
        return false;
    // Records the requested cell count, not a count of the cells written.
    written.cells = size.cells;
    Output out;
    const std::string path = prefix + ".ucf";
    if (!out.Open(path)) {
        error = "cannot create " + path;
        return false;
    }
    written.statements = ConstraintsWriter(out, plan, random, size.statements).Write();
    written.constraintsBytes = out.Bytes();
    return out.Close(error);
}

} // namespace BenchDesign
