// Attribute keywords nobody knows (V301), with the nearest known one, and attributes written
// without the value they need (V302).
#include "CheckRun.h"

#include "Cs/Cs_Kinds.h"

#include <cctype>

namespace NetFlat {

namespace {

// Attributes of nets, instances, pins and groups that the constraints tools of our families
// take; any other keyword is most likely misspelt.
constexpr const char* kObjectKeywords[] = {
    "LOC",
    "IOSTANDARD",
    "SLEW",
    "DRIVE",
    "IOB",
    "KEEP",
    "KEEPER",
    "PULLUP",
    "PULLDOWN",
    "ASYNC_REG",
    "RLOC",
    "RLOC_ORIGIN",
    "RLOC_RANGE",
    "U_SET",
    "HU_SET",
    "H_SET",
    "AREA_GROUP",
    "RANGE",
    "GROUP",
    "BEL",
    "INIT",
    "SRVAL",
    "TPTHRU",
    "TPSYNC",
    "TNM",
    "TNM_NET",
    "PERIOD",
    "OFFSET",
    "TIG",
    "MAXDELAY",
    "MAXSKEW",
    "FEEDBACK",
    "NODELAY",
    "IOBDELAY",
    "DIFF_TERM",
    "IN_TERM",
    "OUT_TERM",
    "SAVE",
    "S",
    "NOREDUCE",
    "PROHIBIT",
    "LOCK_PINS",
    "BLKNM",
    "HBLKNM",
    "XBLKNM",
    "MAP",
    "VREF",
    "FAST",
    "SLOW",
    "FILE",
    "COMPRESSION",
    "CONTAIN",
    "PRIORITY",
    "DATAPATHONLY",
    "USELOWSKEWLINES",
    "CLOCK_DEDICATED_ROUTE",
    "BUFG",
    "FLOAT",
    "SCHMITT_TRIGGER",
    "HYSTERESIS",
    "OPEN_DRAIN",
    "PWR_MODE",
    "KEEP_HIERARCHY",
    "MARK_DEBUG",
    "DONT_TOUCH",
    "IBUF_DELAY_VALUE",
    "IFD_DELAY_VALUE",
    "DCI_VALUE",
    "DRIVE_STRENGTH",
    "INIT_SANITY",
};
// Keywords of CONFIG statements.
constexpr const char* kConfigKeywords[] = {
    "PART",           "PROHIBIT",        "STEPPING",
    "VCCAUX",         "DCI_CASCADE",     "INTERNAL_VREF_BANK",
    "ENABLE_SUSPEND", "POST_CRC",        "POST_CRC_ACTION",
    "POST_CRC_FREQ",  "POST_CRC_SIGNAL", "MCB_PERFORMANCE",
};
// Attributes that mean nothing without a value.
constexpr const char* kNeedValue[] = {
    "LOC",   "IOSTANDARD", "SLEW",   "DRIVE",      "RLOC",     "RLOC_ORIGIN", "RLOC_RANGE",
    "U_SET", "HU_SET",     "H_SET",  "AREA_GROUP", "RANGE",    "BEL",         "INIT",
    "SRVAL", "TPTHRU",     "TPSYNC", "PART",       "PROHIBIT", "IOBDELAY",    "VREF",
};

// True only when exactly two hex digits sit at position at and end the text, so "INIT_0A" passes
// and "INIT_0AB" fails.
bool IsHexPair(const std::string& text, std::size_t at) {
    return text.size() == at + 2 && std::isxdigit(static_cast<unsigned char>(text[at])) &&
           std::isxdigit(static_cast<unsigned char>(text[at + 1]));
}

// This is an exact comparison, so the caller must pass an upper-case text.
template <std::size_t N> bool Listed(const char* const (&list)[N], const std::string& upper) {
    for (const char* keyword : list)
        if (upper == keyword)
            return true;
    return false;
}

template <std::size_t N>
std::vector<std::string> Nearest(const char* const (&list)[N], const std::string& upper) {
    // Short keywords allow one edit and longer ones two, so "LC" may suggest "LOC" while unrelated
    // short words draw no suggestion.
    const int bound = upper.size() <= 4 ? 1 : 2;
    int best = bound + 1;
    std::vector<std::string> nearest;
    for (const char* keyword : list) {
        const int d = NameSuggester::Distance(upper, keyword, bound);
        if (d < best) {
            best = d;
            nearest.clear();
        }
        // The bound check is needed because best starts at bound + 1. Without it, a first keyword
        // at that distance would be added even though it lies outside the bound.
        if (d == best && d <= bound)
            nearest.emplace_back(keyword);
    }
    // Ties keep list order and are capped at three. When nothing lies within the bound, the result
    // is empty.
    if (nearest.size() > 3)
        nearest.resize(3);
    return nearest;
}

// rfind(prefix, 0) == 0 is a prefix test, so "INIT_FF" and "INITP_00" are known while "INIT_"
// alone is not.
bool KnownObjectKeyword(const std::string& upper) {
    if (Listed(kObjectKeywords, upper))
        return true;
    // Memory contents: INIT_00 ... INIT_FF, INITP_00 ... INITP_FF.
    return (upper.rfind("INIT_", 0) == 0 && IsHexPair(upper, 5)) ||
           (upper.rfind("INITP_", 0) == 0 && IsHexPair(upper, 6));
}

// CONFIG statements are checked against the CONFIG list and everything else against the object
// list. An unknown keyword gets V301 and stops there, so it is never also reported as missing a
// value.
void CheckKeyword(CheckRun& run, const Cs_Constraint_Unsupported& c) {
    const std::string key = c.GetKey();
    const std::string upper = Upper(key);
    const bool config = c.FormatObject() == "CONFIG";
    const bool global = !c.GetTargetResSpec() && !config;
    if (global)
        return; // SYSTEM_JITTER, the only global statement kept this way
    const bool known = config ? Listed(kConfigKeywords, upper) : KnownObjectKeyword(upper);
    if (!known) {
        const auto nearest =
            config ? Nearest(kConfigKeywords, upper) : Nearest(kObjectKeywords, upper);
        run.Report(&c, key, EceI::Severity::Warning, "V301",
                   std::string(config ? "unknown CONFIG keyword \"" : "unknown attribute \"") +
                       key + "\"" + CheckRun::DidYouMean(nearest),
                   c.GetValueText().empty() ? "" : Unquoted(c.GetValueText()));
        return;
    }
    // A value whose text is non-empty after unquoting is accepted. For example, LOC = "" unquotes
    // to nothing and goes on to the next test.
    if (!c.GetValueText().empty() && Unquoted(c.GetValueText()) != "")
        return;
    // An error is raised when the statement reports a value but its text is empty, or when the
    // keyword is one that needs a value.
    if (c.HasValue() || Listed(kNeedValue, upper))
        run.Report(&c, key, EceI::Severity::Error, "V302",
                   upper + " has no value; write " + upper + " = <value>");
}

} // namespace

void CheckKeywords(CheckRun& run) {
    for (const Cs_Constraint* c : run.FromFiles())
        if (const auto* u = As<Cs_Constraint_Unsupported>(c))
            CheckKeyword(run, *u);
}

} // namespace NetFlat
