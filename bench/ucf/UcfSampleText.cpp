// Statement makers for the generated constraints file, picked by weight from a fixed seed.
#include "UcfSampleText.h"

#include <cstdint>

namespace {

// A fixed generator of our own, so the text does not depend on the standard library.
class Random {
public:
    // Xorshift step on 64 bits with shifts 13, 7 and 17; the result is bits 16 to 47 of the new
    // state, not its low bits.
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 16);
    }
    // Reduces by modulo, so bound must be nonzero; for example Below(4) yields 0 to 3, so a test
    // like r.Below(4) ? a : b picks a three times in four.
    unsigned Below(unsigned bound) { return Next() % bound; }

private:
    // The fixed start state is what makes each run yield the same sequence, and so the same text.
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

std::string Number(unsigned value) {
    return std::to_string(value);
}

std::string Pin(Random& r, unsigned i) {
    const unsigned bank = r.Below(8);
    std::string s = "NET \"u_io" + Number(bank) + "/pad";
    // One pin in four is written with square brackets instead of angle brackets around the bit;
    // the bit index wraps at 64.
    s += r.Below(4) ? "<" + Number(i % 64) + ">" : "[" + Number(i % 64) + "]";
    s += "\" LOC = P" + Number(1 + r.Below(900)) + " | IOSTANDARD = ";
    s += r.Below(3) ? "LVCMOS33" : "LVDS_25";
    if (r.Below(3) == 0)
        s += " | SLEW = FAST | DRIVE = " + Number(4 * (1 + r.Below(4)));
    return s + ";";
}

std::string NetTnm(Random& r, unsigned) {
    const std::string k = Number(r.Below(16));
    if (r.Below(2))
        return "NET \"clk" + k + "\" TNM_NET = \"clk" + k + "_grp\";";
    return "NET \"clk" + k + "\" TNM_NET = FFS \"clk" + k + "_ffs\";";
}

std::string InstTnm(Random& r, unsigned i) {
    return "INST \"u_core" + Number(r.Below(16)) + "/stage" + Number(i % 32) +
           "/r*\" TNM = \"core" + Number(r.Below(16)) + "_regs\";";
}

std::string TimeGroup(Random& r, unsigned i) {
    const std::string k = Number(r.Below(16));
    if (r.Below(2))
        return "TIMEGRP \"grp" + Number(i) + "\" = \"core" + k + "_regs\" \"core" +
               Number(r.Below(16)) + "_regs\" EXCEPT \"slow" + k + "\";";
    return "TIMEGRP \"ffs" + Number(i) + "\" = FFS(\"u_core" + k + "/*\");";
}

std::string Period(Random& r, unsigned i) {
    const std::string k = Number(r.Below(16));
    if (r.Below(2))
        return "TIMESPEC \"TS_clk" + Number(i) + "\" = PERIOD \"clk" + k + "_grp\" " +
               Number(5 + r.Below(20)) + " ns HIGH 50%;";
    return "TIMESPEC \"TS_clk" + Number(i) + "\" = PERIOD \"clk" + k + "_grp\" " +
           Number(50 + r.Below(200)) + " MHz LOW 40% INPUT_JITTER 200 ps;";
}

std::string Offset(Random& r, unsigned i) {
    const std::string clock = "\"clk" + Number(r.Below(16)) + "\"";
    // Three offset forms with equal odds: a global valid window, a per-net input offset, and an
    // output offset of 3 to 7 ns.
    switch (r.Below(3)) {
    case 0:
        return "OFFSET = IN 2 ns VALID 4 ns BEFORE " + clock + ";";
    case 1:
        return "NET \"din<" + Number(i % 64) + ">\" OFFSET = IN 1.5 ns BEFORE " + clock +
               " RISING;";
    default:
        return "OFFSET = OUT " + Number(3 + r.Below(5)) + " ns AFTER " + clock + ";";
    }
}

std::string FromTo(Random& r, unsigned i) {
    const std::string head =
        "TIMESPEC \"TS_path" + Number(i) + "\" = FROM \"core" + Number(r.Below(16)) + "_regs\" ";
    const std::string to = "TO \"core" + Number(r.Below(16)) + "_regs\" ";
    switch (r.Below(3)) {
    case 0:
        return head + to + Number(2 + r.Below(10)) + " ns;";
    case 1:
        return head + "THRU \"tp" + Number(r.Below(8)) + "\" " + to + "7.5 ns DATAPATHONLY;";
    default:
        return head + to + "TIG;";
    }
}

std::string NetTig(Random& r, unsigned i) {
    return "NET \"u_sync" + Number(r.Below(16)) + "/rst" + Number(i % 128) + "\" TIG;";
}

std::string MaxDelay(Random& r, unsigned i) {
    return "NET \"u_core" + Number(r.Below(16)) + "/n" + Number(i) +
           "\" MAXDELAY = " + Number(1 + r.Below(4)) + ".5 ns;";
}

std::string Init(Random& r, unsigned i) {
    // Sixty-four hex digits give 256 bits, the width written in the 256'h prefix.
    static const char kHex[] = "0123456789ABCDEF";
    std::string bits;
    for (int d = 0; d < 64; ++d)
        bits += kHex[r.Below(16)];
    return "INST \"u_ram" + Number(r.Below(8)) + "/mem" + Number(i % 512) + "\" INIT_0" +
           Number(r.Below(8)) + " = 256'h" + bits + ";";
}

std::string Other(Random& r, unsigned i) {
    const std::string index = Number(i % 256);
    switch (r.Below(4)) {
    case 0:
        return "INST \"u_io" + Number(r.Below(8)) + "/r" + index + "\" IOB = TRUE;";
    case 1:
        return "INST \"u_sync" + Number(r.Below(16)) + "/meta" + index + "\" ASYNC_REG = TRUE;";
    case 2:
        return "NET \"u_core" + Number(r.Below(16)) + "/keep" + index + "\" KEEP = TRUE;";
    default:
        return "NET \"clk" + Number(r.Below(16)) + "\" MAXSKEW = 500 ps;";
    }
}

// weight is the maker's share out of the 100 that Statement draws from.
struct Maker {
    unsigned weight;
    std::string (*make)(Random&, unsigned);
};

// Out of 100: pin placements dominate hand-written board files.
const Maker kMakers[] = {{36, Pin},     {6, NetTnm}, {6, InstTnm}, {5, TimeGroup},
                         {5, Period},   {6, Offset}, {10, FromTo}, {6, NetTig},
                         {6, MaxDelay}, {6, Init},   {8, Other}};

std::string Statement(Random& r, unsigned i) {
    // Walks the cumulative weights: with pick 40, Pin's 36 fails, leaving 4, which is below
    // NetTnm's 6. The weights sum to 100, so the Pin fallback after the loop is never reached.
    unsigned pick = r.Below(100);
    for (const Maker& m : kMakers) {
        if (pick < m.weight)
            return m.make(r, i);
        pick -= m.weight;
    }
    return Pin(r, i);
}

} // namespace

// The text starts with a header comment; before about one statement in 16 a blank line and a
// section comment are added, and about one in 10 ends with a trailing comment instead of a bare
// newline. All draws share one Random in a fixed order, so the output depends only on
// statementCount, and changing any maker's draws shifts every later statement.
std::string GenerateUcfText(std::size_t statementCount) {
    Random r;
    std::string text = "# Generated board constraints: pins, clocks, paths and memories.\n";
    for (std::size_t n = 0; n < statementCount; ++n) {
        // Indices are narrowed to unsigned; makers use them modulo small counts or as plain
        // numbers in names.
        const auto i = static_cast<unsigned>(n);
        if (r.Below(16) == 0)
            text += "\n# section " + Number(i) + ": placement and timing of the next block\n";
        text += Statement(r, i);
        text += r.Below(10) == 0 ? "   # checked on the board\n" : "\n";
    }
    return text;
}
