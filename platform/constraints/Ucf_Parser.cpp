// Statement grammar of user constraints files. Anything this parser does not understand is
// reported as unknown, so that the document keeps it verbatim.
#include "Ucf_Parser.h"
#include "Cs/Cs_Kinds.h"
#include "Cs_Text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Ucf {

namespace {

using Kind = Token::Kind;

// Only these four characters count as blanks; any other control character, such as a form feed,
// becomes part of a bare word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Keywords are ASCII, so their case folds without the locale.
char UpperAscii(char c) {
    // Bytes outside a to z, including any non-ASCII byte, pass through unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only bare words can be keywords, compared without regard to case. A quoted "TO" is therefore
// always a name and never the keyword.
bool Is(const Token& t, std::string_view keyword) {
    return t.kind == Kind::Word && CsText::SameIgnoringCase(t.text, keyword);
}

// Used by ParseStatement to turn away a quoted name that spans more than one line.
bool HasLineBreak(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

// Bare keywords count as names too, so callers that must tell them apart test for the keywords
// first, as ParsePath does with TO and THRU.
bool IsName(const Token& t) {
    return t.kind == Kind::Word || t.kind == Kind::Quoted;
}

// Returns an upper-cased copy, leaving the caller's text untouched.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (auto& c : upper)
        c = UpperAscii(c);
    return upper;
}

// GroupSpec turns these names into typed group specs; any other group name becomes a reference to
// a user-defined group.
constexpr std::string_view kPredefinedGroups[] = {"FFS",         "PADS",       "RAMS",  "LATCHES",
                                                  "CPUS",        "HSIOS",      "MULTS", "DSPS",
                                                  "BRAMS_PORTA", "BRAMS_PORTB"};

// Matches regardless of case, so "ffs" finds FFS; GroupSpec then writes the upper-case form.
bool IsPredefinedGroup(std::string_view name) {
    return std::any_of(
        std::begin(kPredefinedGroups), std::end(kPredefinedGroups),
        [name](std::string_view group) { return CsText::SameIgnoringCase(name, group); });
}

// A cursor over the tokens of one statement. The first step that cannot read notes why and
// where, so that the message points at the word the user wrote.
class Cursor {
public:
    // Reads the tokens in [at, end). The end may stop short of the vector, so an attribute's
    // cursor halts at its "|" bar. Peek and Take do no bounds check, so callers test Done first.
    // The token vector is held by reference and must outlive the cursor.
    Cursor(const std::vector<Token>& tokens, std::size_t at, std::size_t end)
        : tokens_(tokens), at_(at), end_(end) {}
    bool Done() const { return at_ >= end_; }
    const Token& Peek() const { return tokens_[at_]; }
    const Token& Take() { return tokens_[at_++]; }
    // Undoes one Take. TakeValue uses it to hand back a number that turned out to start a name.
    void Back() { --at_; }
    bool TakeIf(std::string_view keyword) {
        if (!Done() && Is(Peek(), keyword)) {
            ++at_;
            return true;
        }
        return false;
    }
    bool TakeEquals() {
        if (!Done() && Peek().kind == Kind::Equals) {
            ++at_;
            return true;
        }
        return false;
    }
    // Skips the ":" and "=" of the old colon form of paths.
    void SkipColons() {
        // Skips any number of ":" words and "=" tokens. The tokenizer keeps a colon inside a word,
        // so ":" is a token of its own only when blanks surround it; "FROM:ffs" stays a single
        // word.
        while (!Done() && (Peek().text == ":" || Peek().kind == Kind::Equals))
            ++at_;
    }
    // Skips the ":" between the parts of the colon form of PERIOD.
    bool SkipColon() {
        bool skipped = false;
        // Unlike SkipColons this leaves "=" in place. The result tells TakePulse that a colon came
        // first, so a number must follow.
        while (!Done() && Peek().kind == Kind::Word && Peek().text == ":") {
            ++at_;
            skipped = true;
        }
        return skipped;
    }
    // Where the next word stands, or the end of the last one.
    std::size_t Here() const {
        // Gives an offset into the statement text. At the end it is the end of the last token, so
        // the message points just past the last word; with nothing read it is 0.
        if (!Done())
            return Peek().begin;
        return at_ > 0 && at_ - 1 < tokens_.size() ? tokens_[at_ - 1].end : 0;
    }
    // Notes why reading stops here (the first reason given counts); false.
    bool Fail(std::string why) { return FailAt(Here(), std::move(why)); }
    // Only the first reason is kept, so the innermost failure survives as callers unwind and add
    // their own. It always returns false, which lets callers write "return c.Fail(...)".
    bool FailAt(std::size_t at, std::string why) {
        if (problem_.empty()) {
            problem_ = std::move(why);
            problemAt_ = at;
        }
        return false;
    }
    // What the next word is, for a message: 'word', or "the end".
    std::string Next() const {
        // Phrases the next token for a message: the token text in quotes, or the end of the
        // statement.
        return Done() ? std::string("the end of the statement")
                      : "'" + std::string(Peek().text) + "'";
    }
    bool Unexpected() { return Fail(Next() + " is not expected here"); }
    const std::string& Problem() const { return problem_; }
    std::size_t ProblemAt() const { return problemAt_; }

private:
    // The token vector, held by reference; the text views inside each token point into the
    // statement text.
    const std::vector<Token>& tokens_;
    std::size_t at_;
    std::size_t end_;
    std::string problem_;
    std::size_t problemAt_ = 0;
};

// A number as written: sign, digits, a point, an exponent; what follows is its unit. The
// scan is our own so that words such as "infinity" or "0x1p3" never read as numbers.
std::size_t NumberLength(std::string_view token) {
    // Returns the length of the numeric prefix, or 0. For example, "10ns" gives 2 and "-1.5e3ps"
    // gives 6. In "1ex" the exponent has no digit, so the result is 1 and "ex" is left as the
    // unit.
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i, ++digits;
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i, ++digits;
    }
    // A sign or a point without digits, such as "+", "." or "-.", is no number.
    if (digits == 0)
        return 0;
    // An 'e' counts only when at least one digit follows it, after an optional sign; otherwise it
    // is left as the start of the unit.
    if (i + 1 < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < token.size() && (token[j] == '+' || token[j] == '-'))
            ++j;
        if (j < token.size() && token[j] >= '0' && token[j] <= '9') {
            while (j < token.size() && token[j] >= '0' && token[j] <= '9')
                ++j;
            i = j;
        }
    }
    return i;
}

// strtod needs the number to end in a NUL; numbers are short enough to copy.
bool ParseNumber(std::string_view token, double& value, std::string_view& rest) {
    // The value comes from exactly the scanned prefix, and rest is the text glued to it. For
    // example, "50%" gives the value 50 and the rest "%".
    const std::size_t length = NumberLength(token);
    if (length == 0)
        return false;
    const std::string text(token.substr(0, length));
    value = std::strtod(text.c_str(), nullptr);
    rest = token.substr(length);
    return true;
}

// Only tests that the word starts with a number, so "2x_clk" counts here even though TakeValue
// hands it back as a name.
bool IsNumber(const Token& t) {
    return t.kind == Kind::Word && NumberLength(t.text) > 0;
}

// A word that can only have been meant as a unit: a few letters, none of them a keyword that
// may follow a value.
bool LooksLikeUnit(std::string_view word) {
    // Accepts one to four ASCII letters: "MHz" passes, while "DATAPATHONLY" is too long and "ns2"
    // has a digit.
    if (word.empty() || word.size() > 4)
        return false;
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    // These words may follow a value, so a number before them is read without a unit rather than
    // failing.
    for (std::string_view keyword : {"HIGH", "LOW", "NET", "TIG", "IN", "OUT"})
        if (CsText::SameIgnoringCase(word, keyword))
            return false;
    return true;
}

// What a value without a unit means: no unit, or a time in ns where only a time can stand
// (the first pulse after HIGH or LOW, which a bare number would else make a percentage).
enum class Bare { None, Nanoseconds };

// "10 ns", "10ns", "50%", "85 C". False with nothing taken when the next word is no number;
// false with the reason noted when the number's unit is unknown.
bool TakeValue(Cursor& c, Cs_UnitValue& out, Bare bare = Bare::None) {
    // Reads only a bare word; quoted text is never a value.
    if (c.Done() || c.Peek().kind != Kind::Word)
        return false;
    double value = 0;
    std::string_view unit;
    if (!ParseNumber(c.Peek().text, value, unit))
        return false;
    const Token& number = c.Take();
    // The unit may stand as the next word, as in "10 ns". A word that looks like a unit but is not
    // known fails here. Any other word, such as "HIGH" in "10 HIGH", is left for the caller.
    if (unit.empty() && !c.Done() && c.Peek().kind == Kind::Word) {
        if (Cs_UnitValue::UnitOfWord(c.Peek().text) != Cs_UnitValue::NONE)
            unit = c.Take().text;
        else if (LooksLikeUnit(c.Peek().text))
            return c.Fail("the unit '" + std::string(c.Peek().text) + "' is unknown");
    }
    // A unit glued to the number is checked here; one taken from the next word is already known.
    const auto code = Cs_UnitValue::UnitOfWord(unit);
    if (!unit.empty() && code == Cs_UnitValue::NONE) {
        // A name that begins with digits (2x_clk) is no value at all.
        if (!LooksLikeUnit(unit)) {
            c.Back();
            return false;
        }
        // The unit is glued to the number, so the message points at the start of the token.
        return c.FailAt(number.begin, "the unit '" + std::string(unit) + "' is unknown");
    }
    // A bare number stays without a unit unless the caller asked for nanoseconds. For example,
    // "HIGH 5" gives 5 ns.
    out = Cs_UnitValue(
        value, code == Cs_UnitValue::NONE && bare == Bare::Nanoseconds ? Cs_UnitValue::NS : code);
    return true;
}

// A value that must stand here, after the word named.
bool ExpectValue(Cursor& c, Cs_UnitValue& out, std::string_view after, Bare bare) {
    // When TakeValue has already noted an unknown unit, that reason is kept, because Fail keeps
    // only the first one.
    if (TakeValue(c, out, bare))
        return true;
    return c.Fail("a number is expected after " + std::string(after) + ", not " + c.Next());
}

// A time, or a bare number, which the model keeps without a unit as it was written.
bool ExpectTime(Cursor& c, Cs_UnitValue& out, std::string_view after) {
    // The position is taken before the value, so a wrong unit is reported at the number and not
    // after it. A percentage or any other non-time unit is rejected; a bare number stays without a
    // unit.
    const std::size_t at = c.Here();
    if (!ExpectValue(c, out, after, Bare::None))
        return false;
    if (Cs_UnitValue::IsTime(out.GetUnit()) || out.GetUnit() == Cs_UnitValue::NONE)
        return true;
    return c.FailAt(at, "a time is expected after " + std::string(after));
}

// The optional "* 2" or "/ 4" after a reference timespec; false when the factor is bad.
bool TakeFactor(Cursor& c, int& op, double& factor) {
    // With no "*" or "/" next, this returns true and leaves op and factor as the caller set them,
    // so callers set NO_FACTOR first. The sign must stand apart, because "*2" tokenizes as a
    // single word.
    if (c.Done() || (c.Peek().text != "*" && c.Peek().text != "/"))
        return true;
    const std::string sign(c.Take().text);
    op = sign == "*" ? Cs_Constraint_Period::MULTIPLY : Cs_Constraint_Period::DIVIDE;
    std::string_view rest;
    // The factor must be a plain number; "2ns" leaves a rest and is refused.
    if (c.Done() || !ParseNumber(c.Peek().text, factor, rest) || !rest.empty())
        return c.Fail("a factor is expected after " + sign + ", not " + c.Next());
    // Takes the factor token, whose value was read from Peek.
    c.Take();
    return true;
}

std::unique_ptr<Cs_ResSpec> GroupSpec(std::string_view name) {
    // A predefined group becomes a typed GROUP spec with its name in upper case and an empty
    // instance name. Any other name becomes a constraint reference, written as given.
    if (IsPredefinedGroup(name))
        return std::make_unique<Cs_ResSpec_TypeName>(Upper(name).c_str(),
                                                     Cs_ResSpec_TypeName::GROUP, "");
    return std::make_unique<Cs_ResSpec_Constraint>(std::string(name).c_str());
}

// HIGH or LOW, then the first pulse: a percentage (the duty cycle) or a time, a bare
// number meaning ns. In the colon form a ":" stands before the pulse.
bool TakePulse(Cursor& c, Cs_Constraint_Period& period, bool high) {
    // The caller has already taken HIGH or LOW. Without a colon the pulse is optional, so "HIGH"
    // alone sets only the pulse start.
    const char* word = high ? "HIGH" : "LOW";
    period.SetPulseStart(high ? Cs_Constraint_Period::PULSE_HIGH : Cs_Constraint_Period::PULSE_LOW);
    const bool colon = c.SkipColon();
    if (c.Done() || !IsNumber(c.Peek())) {
        if (colon)
            return c.Fail(std::string("a number is expected after ") + word + ", not " + c.Next());
        return true;
    }
    Cs_UnitValue pulse;
    const std::size_t at = c.Here();
    // Bare::Nanoseconds gives a bare number a unit, so only a non-time unit can fail the check
    // below. Both a percentage and a time go to SetDutyCycle.
    if (!TakeValue(c, pulse, Bare::Nanoseconds))
        return false;
    if (pulse.GetUnit() != Cs_UnitValue::PERCENT && !Cs_UnitValue::IsTime(pulse.GetUnit()))
        return c.FailAt(at, std::string("a time or a percentage is expected after ") + word);
    period.SetDutyCycle(pulse);
    return true;
}

std::unique_ptr<Cs_Constraint_Period> ParsePeriodTiming(Cursor& c, const char* name,
                                                        const char* group) {
    // Reads the period first, then any options. The period is either a literal value or a
    // reference timespec, optionally with a factor and a PHASE. TakeValue is tried before a name,
    // so a numeric word is never taken as a reference.
    auto period = std::make_unique<Cs_Constraint_Period>(name, group);
    Cs_UnitValue value;
    c.SkipColon();
    if (TakeValue(c, value)) {
        period->SetValue(value);
    } else if (!c.Problem().empty()) {
        return nullptr;
    } else if (!c.Done() && IsName(c.Peek())) {
        // Any name is taken as the reference, including one starting with digits that TakeValue
        // gave back.
        const std::string reference(c.Take().text);
        int op = Cs_Constraint_Period::NO_FACTOR;
        double factor = 0;
        if (!TakeFactor(c, op, factor))
            return nullptr;
        Cs_UnitValue phase;
        if (c.TakeIf("PHASE")) {
            // A sign before the phase time is taken here so that ExpectTime sees the number.
            if (!c.Done() && (c.Peek().text == "+" || c.Peek().text == "-"))
                c.Take();
            if (!ExpectTime(c, phase, "PHASE"))
                return nullptr;
        }
        period->SetValue(reference.c_str(), static_cast<Cs_Constraint_Period::FACTOROP>(op), factor,
                         phase);
    } else {
        c.Fail("a period is expected, not " + c.Next());
        return nullptr;
    }
    // Colons are skipped before each option, so "PERIOD clk : 10 ns : HIGH : 50%" reads like the
    // form without colons.
    for (c.SkipColon(); !c.Done(); c.SkipColon()) {
        Cs_UnitValue v;
        if (Is(c.Peek(), "HIGH") || Is(c.Peek(), "LOW")) {
            if (!TakePulse(c, *period, Is(c.Take(), "HIGH")))
                return nullptr;
        } else if (c.TakeIf("INPUT_JITTER")) {
            if (!ExpectTime(c, v, "INPUT_JITTER"))
                return nullptr;
            period->SetInputJitter(v);
        } else if (c.TakeIf("PRIORITY")) {
            std::string_view rest;
            double priority = 0;
            // The priority is checked as a number with nothing glued on. atoi then reads the
            // token, so "2.5" becomes 2.
            if (c.Done() || !ParseNumber(c.Peek().text, priority, rest) || !rest.empty()) {
                c.Fail("a number is expected after PRIORITY, not " + c.Next());
                return nullptr;
            }
            period->SetPriority(std::atoi(std::string(c.Take().text).c_str()));
        } else if (IsNumber(c.Peek())) {
            const std::size_t at = c.Here();
            if (!TakeValue(c, v))
                return nullptr;
            if (v.GetUnit() != Cs_UnitValue::PERCENT) {
                c.FailAt(at, "a duty cycle in % is expected after the period");
                return nullptr;
            }
            period->SetDutyCycle(v);
        } else {
            c.Unexpected();
            return nullptr;
        }
    }
    return period;
}

// A name must stand here, after the word named.
bool ExpectName(Cursor& c, std::string_view after) {
    // Leaves the name in place; the caller takes it.
    if (!c.Done() && IsName(c.Peek()))
        return true;
    return c.Fail("a name is expected after " + std::string(after) + ", not " + c.Next());
}

std::unique_ptr<Cs_Constraint> ParsePath(Cursor& c, const std::string& name) {
    // The path must start with FROM, or with TO, or the statement must end here. An empty path
    // then fails below for lack of a FROM group.
    c.SkipColons();
    if (!c.TakeIf("FROM") && !c.Done() && !Is(c.Peek(), "TO")) {
        c.Fail("PERIOD, FROM or TO is expected, not " + c.Next());
        return nullptr;
    }
    std::unique_ptr<Cs_ResSpec> from, to;
    std::vector<std::string> thru;
    c.SkipColons();
    // The keyword checks matter because IsName also accepts TO and THRU as names.
    if (!c.Done() && IsName(c.Peek()) && !Is(c.Peek(), "TO") && !Is(c.Peek(), "THRU"))
        from = GroupSpec(c.Take().text);
    // Each THRU adds one name, kept in the order written.
    for (c.SkipColons(); c.TakeIf("THRU"); c.SkipColons()) {
        c.SkipColons();
        if (!ExpectName(c, "THRU"))
            return nullptr;
        thru.emplace_back(c.Take().text);
    }
    if (c.TakeIf("TO")) {
        c.SkipColons();
        if (!ExpectName(c, "TO"))
            return nullptr;
        to = GroupSpec(c.Take().text);
    }
    c.SkipColons();
    // Without its FROM group a path is written starting at THRU or at its value, which does
    // not read as a path: only TO alone may stand without it.
    if (!from && (!to || !thru.empty())) {
        c.Fail("a path needs a FROM group");
        return nullptr;
    }
    auto path = std::make_unique<Cs_ResSpec_Path>(std::move(from), thru, std::move(to));
    // TIG must be the last word of a path timespec.
    if (c.TakeIf("TIG")) {
        if (!c.Done()) {
            c.Unexpected();
            return nullptr;
        }
        return std::make_unique<Cs_Constraint_TIg>(name.c_str(), std::move(path));
    }
    auto delay = std::make_unique<Cs_Constraint_MaxDelay>(name.c_str(), std::move(path));
    Cs_UnitValue value;
    // The delay is a literal value or a reference timespec with an optional factor, as in
    // ParsePeriodTiming but without PHASE. DATAPATHONLY may follow, and nothing else.
    if (TakeValue(c, value)) {
        delay->SetValue(value);
    } else if (!c.Problem().empty()) {
        return nullptr;
    } else if (!c.Done() && IsName(c.Peek())) {
        const std::string reference(c.Take().text);
        int op = Cs_Constraint_Period::NO_FACTOR;
        double factor = 0;
        if (!TakeFactor(c, op, factor))
            return nullptr;
        delay->SetRelativeValue(reference.c_str(), op, factor);
    } else {
        c.Fail("a delay, a timespec or TIG is expected, not " + c.Next());
        return nullptr;
    }
    if (c.TakeIf("DATAPATHONLY"))
        delay->SetDataPathOnly(true);
    if (!c.Done()) {
        c.Unexpected();
        return nullptr;
    }
    return delay;
}

std::unique_ptr<Cs_Constraint> ParseTimespec(Cursor& c, const std::string& name) {
    // The timespec's name has already been read. Anything other than PERIOD is read as a path.
    if (c.TakeIf("PERIOD")) {
        c.SkipColon();
        if (!ExpectName(c, "PERIOD"))
            return nullptr;
        const std::string group(c.Take().text);
        return ParsePeriodTiming(c, name.c_str(), group.c_str());
    }
    return ParsePath(c, name);
}

std::unique_ptr<Cs_Constraint> ParseOffset(Cursor& c, std::unique_ptr<Cs_ResSpec> target) {
    // The target is null for a global OFFSET statement. The order is fixed: IN or OUT, a time, an
    // optional VALID time, BEFORE or AFTER, and a clock name. After that, options may come in any
    // order until the end.
    Cs_Constraint_Offset::DIRECTION direction;
    if (c.TakeIf("IN")) {
        direction = Cs_Constraint_Offset::IN;
    } else if (c.TakeIf("OUT")) {
        direction = Cs_Constraint_Offset::OUT;
    } else {
        c.Fail("IN or OUT is expected, not " + c.Next());
        return nullptr;
    }
    auto offset = std::make_unique<Cs_Constraint_Offset>(direction, std::move(target));
    Cs_UnitValue value;
    // The same value variable is reused for the VALID duration, after the offset has been stored.
    if (!ExpectTime(c, value, direction == Cs_Constraint_Offset::IN ? "IN" : "OUT"))
        return nullptr;
    offset->SetValue(value);
    if (c.TakeIf("VALID")) {
        if (!ExpectTime(c, value, "VALID"))
            return nullptr;
        offset->SetDuration(value);
    }
    if (c.TakeIf("BEFORE")) {
        offset->SetTiming(Cs_Constraint_Offset::BEFORE);
    } else if (c.TakeIf("AFTER")) {
        offset->SetTiming(Cs_Constraint_Offset::AFTER);
    } else {
        c.Fail("BEFORE or AFTER is expected, not " + c.Next());
        return nullptr;
    }
    if (!ExpectName(c, offset->GetTiming() == Cs_Constraint_Offset::BEFORE ? "BEFORE" : "AFTER"))
        return nullptr;
    const std::string clock(c.Take().text);
    // The clock is kept as an EXPANDED type spec named by the clock as written.
    offset->SetClockResSpec("EXPANDED", Cs_ResSpec_TypeName::EXPANDED, clock.c_str());
    while (!c.Done()) {
        if (c.TakeIf("TIMEGRP")) {
            if (!ExpectName(c, "TIMEGRP"))
                return nullptr;
            offset->SetOtherGroup(std::string(c.Take().text).c_str());
        } else if (c.TakeIf("HIGH")) {
            offset->SetClockPhase(Cs_Constraint_Offset::PHASE_HIGH);
        } else if (c.TakeIf("LOW")) {
            offset->SetClockPhase(Cs_Constraint_Offset::PHASE_LOW);
        } else if (c.TakeIf("RISING")) {
            offset->SetClockEdge(Cs_Constraint_Offset::RISING);
        } else if (c.TakeIf("FALLING")) {
            offset->SetClockEdge(Cs_Constraint_Offset::FALLING);
        } else if (c.TakeIf("REFERENCE_PIN")) {
            if (!ExpectName(c, "REFERENCE_PIN"))
                return nullptr;
            offset->SetReferencePin(std::string(c.Take().text).c_str());
        } else {
            c.Unexpected();
            return nullptr;
        }
    }
    return offset;
}

std::unique_ptr<Cs_ResSpec> ObjectSpec(std::string_view keyword, const std::string& name) {
    // The comparison is exact, so callers pass the upper-case keyword. Any other keyword, such as
    // AREA_GROUP or TIMEGRP, becomes GROUP. The keyword text is kept as the spec's type name.
    const auto type = keyword == "NET"    ? Cs_ResSpec_TypeName::NET
                      : keyword == "INST" ? Cs_ResSpec_TypeName::INST
                      : keyword == "PIN"  ? Cs_ResSpec_TypeName::PIN
                                          : Cs_ResSpec_TypeName::GROUP;
    return std::make_unique<Cs_ResSpec_TypeName>(std::string(keyword).c_str(), type, name.c_str());
}

std::unique_ptr<Cs_Constraint> ParseTnm(Cursor& c, const std::string& keyword,
                                        std::string_view object, const std::string& name) {
    // Accepts three shapes: "FFS:grp" in one word, split at its first colon; "FFS grp" as two
    // names; and "grp" alone. For example, "FFS:my_ffs" gives the qualifier "FFS" and the group
    // "my_ffs". A quoted first token is never split.
    std::string_view qualifier, group;
    if (!ExpectName(c, keyword + " ="))
        return nullptr;
    const Token first = c.Take();
    const auto colon = first.text.find(':');
    if (first.kind == Kind::Word && colon != std::string::npos) {
        qualifier = first.text.substr(0, colon);
        group = first.text.substr(colon + 1);
    } else if (first.kind == Kind::Word && !c.Done() && IsName(c.Peek())) {
        // A qualifier is a bare keyword (FFS); a quoted first name followed by another is
        // no TNM the canonical form could write.
        qualifier = first.text;
        group = c.Take().text;
    } else {
        group = first.text;
    }
    // "FFS:" or an empty quoted name leaves no group.
    if (group.empty()) {
        c.FailAt(first.begin, "the group name is empty");
        return nullptr;
    }
    if (!c.Done()) {
        c.Unexpected();
        return nullptr;
    }
    return std::make_unique<Cs_Constraint_TNM>(std::string(group).c_str(), ObjectSpec(object, name),
                                               keyword, std::string(qualifier));
}

// One attribute of an object statement; unknown keys become unsupported constraints.
void Trim(const std::string& text, std::size_t& begin, std::size_t& end) {
    // Narrows [begin, end) past blanks at both ends; an all-blank range ends up empty.
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
}

TextPiece Trimmed(const std::string& text, std::size_t begin, std::size_t end) {
    // Gives the trimmed range as an offset and a length into the statement text.
    Trim(text, begin, end);
    return TextPiece(begin, end - begin);
}

// Most values hold no line break, tab or run of blanks, and are kept as they stand.
bool IsOneLine(std::string_view text) {
    // True when the only blanks are single spaces. For example, "a b" passes, while "a  b" and
    // "a\tb" do not.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsBlank(text[i]) && (text[i] != ' ' || (i > 0 && text[i - 1] == ' ')))
            return false;
    return true;
}

// A value as its constraint keeps it: trimmed, and each run of blanks and line breaks outside
// quotes made one blank, so that its canonical form stands on one line.
std::string OneLine(const std::string& text, std::size_t begin, std::size_t end) {
    // The common case returns the trimmed slice without rebuilding it.
    Trim(text, begin, end);
    if (IsOneLine(std::string_view(text).substr(begin, end - begin)))
        return text.substr(begin, end - begin);
    std::string line;
    line.reserve(end - begin);
    bool quoted = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        // Each quote toggles the state before the character is judged, so the closing quote is
        // copied and blanks inside quotes, line breaks included, are kept as they are.
        quoted = quoted != (c == '"');
        if (!quoted && IsBlank(c)) {
            // The check keeps runs of blanks to one space. Trimming has already removed any
            // leading blank.
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
    }
    return line;
}

// The end of an attribute that must stand alone after what was read.
template <class Kind> std::unique_ptr<Cs_Constraint> Finished(Cursor& c, std::unique_ptr<Kind> k) {
    // A null result passes through, because its reason is already noted. Otherwise the attribute
    // must end here. For example, "MAXSKEW = 1 ns 2 ns" fails at the second "2".
    if (!k)
        return nullptr;
    if (!c.Done()) {
        c.Unexpected();
        return nullptr;
    }
    return k;
}

std::unique_ptr<Cs_Constraint> ParseNetTiming(Cursor& c, std::string_view key,
                                              std::string_view object, const std::string& name) {
    Cs_UnitValue value;
    // Callers pass only MAXSKEW, MAXDELAY or FEEDBACK, and each starts with a time.
    if (!ExpectTime(c, value, std::string(key) + " ="))
        return nullptr;
    if (key == "MAXSKEW")
        return Finished(c,
                        std::make_unique<Cs_Constraint_MaxSkew>(ObjectSpec(object, name), value));
    if (key == "MAXDELAY") {
        // A delay on a net has an empty timespec name.
        auto delay = std::make_unique<Cs_Constraint_MaxDelay>("", ObjectSpec(object, name));
        delay->SetValue(value);
        if (c.TakeIf("DATAPATHONLY"))
            delay->SetDataPathOnly(true);
        return Finished(c, std::move(delay));
    }
    // What remains is FEEDBACK, written as "FEEDBACK = 2 ns NET fb_net".
    if (!c.TakeIf("NET")) {
        c.Fail("NET and the feedback net are expected after the delay, not " + c.Next());
        return nullptr;
    }
    if (!ExpectName(c, "NET"))
        return nullptr;
    const std::string fb(c.Take().text);
    return Finished(
        c, std::make_unique<Cs_Constraint_Feedback>(ObjectSpec(object, name), value, fb.c_str()));
}

std::unique_ptr<Cs_Constraint> ParseAttribute(const std::string& statement, std::string_view object,
                                              const std::string& name, Cursor& c,
                                              std::size_t valueBegin, std::size_t valueEnd) {
    // The cursor starts at the key. valueBegin and valueEnd are text offsets, used only when the
    // attribute is kept as unsupported.
    const Token& key = c.Take();
    // Compared as a view: against a literal, the lengths are compared before the letters.
    const std::string upperKeyText = Upper(key.text);
    const std::string_view upperKey(upperKeyText);
    const bool hasValue = c.TakeEquals();
    // The key is upper-cased, so "tnm_net" matches, and ParseTnm receives the upper-case keyword.
    if ((upperKey == "TNM" || upperKey == "TNM_NET") && hasValue)
        return ParseTnm(c, upperKeyText, object, name);
    // OFFSET on a TIMEGRP names the group as a constraint reference; on other objects the object
    // itself is the target.
    if (upperKey == "OFFSET" && hasValue)
        return ParseOffset(c, object == "TIMEGRP"
                                  ? std::unique_ptr<Cs_ResSpec>(
                                        std::make_unique<Cs_ResSpec_Constraint>(name.c_str()))
                                  : ObjectSpec(object, name));
    if (upperKey == "PERIOD" && hasValue && object == "NET") {
        // The net's name serves both as the constraint name and as its group.
        auto period = ParsePeriodTiming(c, name.c_str(), name.c_str());
        if (period)
            period->SetOnNet(true);
        return period;
    }
    // TIG needs no "="; when an "=" is given, the names after it are the timespecs that are
    // ignored.
    if (upperKey == "TIG" && object == "NET") {
        std::vector<std::string> timespecs;
        while (!c.Done() && IsName(c.Peek()))
            timespecs.emplace_back(c.Take().text);
        return Finished(
            c, std::make_unique<Cs_Constraint_TIg>("", ObjectSpec(object, name), timespecs));
    }
    // A key that matches but lacks "=", or stands on the wrong kind of object, falls through to
    // unsupported. PERIOD on an INST is one example.
    if ((upperKey == "MAXDELAY" || upperKey == "MAXSKEW" || upperKey == "FEEDBACK") && hasValue &&
        object == "NET")
        return ParseNetTiming(c, upperKey, object, name);
    // A word after a key without "=" is a value the user meant to give: read as a bare key,
    // the word would be lost without a message.
    if (!hasValue && !c.Done()) {
        c.Fail(c.Next() + " follows " + std::string(key.text) + " without '='; write " +
               std::string(key.text) + " = VALUE");
        return nullptr;
    }
    // The value is empty without "=" or with nothing after it; in both cases valueBegin equals
    // valueEnd.
    const std::string valueText =
        hasValue && valueEnd > valueBegin ? OneLine(statement, valueBegin, valueEnd) : "";
    // The key keeps its written case, and hasValue tells "KEY" apart from "KEY =" so that each is
    // written back as it was.
    return std::make_unique<Cs_Constraint_Unsupported>(
        std::string(object), ObjectSpec(object, name), std::string(key.text), valueText, hasValue);
}

ParsedStatement Unknown(const std::string& why, std::size_t at) {
    // Carries only the reason and where it points in the text; nothing marks the statement as
    // known.
    ParsedStatement p;
    p.problem = why;
    p.problemAt = at;
    return p;
}

ParsedStatement ParseObjectStatement(const std::string& text, const std::vector<Token>& tokens,
                                     std::string_view object) {
    // tokens[0] is the object keyword. A name and at least one more token must follow it.
    if (tokens.size() < 3 || !IsName(tokens[1]))
        return Unknown("expected a name and an attribute after " + std::string(object),
                       tokens[0].begin);
    ParsedStatement p;
    p.known = true;
    // The prefix covers the keyword and the name, as written.
    p.prefix = TextPiece(tokens[0].begin, tokens[1].end - tokens[0].begin);
    const std::string name(tokens[1].text);
    // There is one attribute per "|"-separated part, hence one more than the number of bars.
    p.attributes.reserve(
        1 + std::size_t(std::count_if(tokens.begin(), tokens.end(),
                                      [](const Token& t) { return t.kind == Kind::Bar; })));
    std::size_t start = 2;
    while (start < tokens.size()) {
        std::size_t stop = start;
        while (stop < tokens.size() && tokens[stop].kind != Kind::Bar)
            ++stop;
        // An empty part, as in "||" or a bar right after the name, fails here, as does a part that
        // starts with "=" or a quoted name. A single trailing bar ends the loop and is accepted.
        if (stop == start || tokens[start].kind != Kind::Word)
            return Unknown("expected an attribute",
                           tokens[start < tokens.size() ? start : 0].begin);
        const std::size_t attrBegin = tokens[start].begin, attrEnd = tokens[stop - 1].end;
        std::size_t valueBegin = attrEnd;
        // After "=", the value starts at its first token. "KEY =" with nothing after it gives an
        // empty range at attrEnd.
        if (start + 1 < stop && tokens[start + 1].kind == Kind::Equals)
            valueBegin = start + 2 < stop ? tokens[start + 2].begin : attrEnd;
        Cursor cursor(tokens, start, stop);
        auto c = ParseAttribute(text, object, name, cursor, valueBegin, attrEnd);
        // One attribute that cannot be read makes the whole statement unknown, so the statement is
        // kept as written.
        if (!c)
            return Unknown("cannot read the " + Upper(tokens[start].text) +
                               " attribute: " + cursor.Problem(),
                           cursor.ProblemAt());
        p.attributes.push_back({Trimmed(text, attrBegin, attrEnd), std::move(c), false, true});
        // Steps past the bar to the next part.
        start = stop + 1;
    }
    return p;
}

ParsedStatement Global(const std::string& text, std::unique_ptr<Cs_Constraint> c) {
    // The whole statement, trimmed, becomes its single attribute.
    ParsedStatement p;
    p.known = true;
    p.global = true;
    p.attributes.push_back({Trimmed(text, 0, text.size()), std::move(c), false, true});
    return p;
}

ParsedStatement ParseGlobalStatement(const std::string& text, const std::vector<Token>& tokens) {
    const Token& first = tokens[0];
    const std::size_t n = tokens.size();
    // This cursor is shared by the OFFSET, TEMPERATURE and VOLTAGE branches.
    Cursor c(tokens, 1, n);
    if (Is(first, "TIMESPEC")) {
        // For example, "TIMESPEC TS01 = PERIOD clk 10 ns". The "=" is optional, since its result
        // is ignored, but a name and at least two more tokens are required.
        if (n < 4 || !IsName(tokens[1]))
            return Unknown("expected a timespec name", first.begin);
        Cursor body(tokens, 2, n);
        body.TakeEquals();
        const std::string name(tokens[1].text);
        auto constraint = ParseTimespec(body, name);
        if (!constraint)
            return Unknown("cannot read the timespec " + name + ": " + body.Problem(),
                           body.ProblemAt());
        return Global(text, std::move(constraint));
    }
    // "TIMEGRP name = members" defines a group. Without "=" as the third token, ParseStatement
    // sends TIMEGRP to the object parser instead.
    if (Is(first, "TIMEGRP") && n >= 3 && tokens[2].kind == Kind::Equals) {
        if (n < 4)
            return Unknown("a group needs members", tokens[2].begin);
        // The members are not parsed; they are kept as the rest of the text on one line.
        const std::string members = OneLine(text, tokens[3].begin, text.size());
        return Global(text, std::make_unique<Cs_Constraint_TimeGrp>(
                                std::string(tokens[1].text).c_str(), members));
    }
    // Short-circuiting means the "=" is taken only when the statement starts with OFFSET.
    if (Is(first, "OFFSET") && c.TakeEquals()) {
        auto offset = ParseOffset(c, nullptr);
        if (!offset)
            return Unknown("cannot read the OFFSET: " + c.Problem(), c.ProblemAt());
        return Global(text, std::move(offset));
    }
    Cs_UnitValue value;
    if ((Is(first, "TEMPERATURE") || Is(first, "VOLTAGE")) && c.TakeEquals()) {
        const std::string keyword = Upper(first.text);
        // Unexpected always returns false, so trailing tokens make the condition true with their
        // reason noted. For example, "TEMPERATURE = 85 C extra" fails at 'extra'.
        if (!ExpectValue(c, value, keyword + " =", Bare::None) || (!c.Done() && !c.Unexpected()))
            return Unknown("cannot read the " + keyword + ": " + c.Problem(), c.ProblemAt());
        if (Is(first, "TEMPERATURE"))
            return Global(text, std::make_unique<Cs_Constraint_Temperature>(value));
        return Global(text, std::make_unique<Cs_Constraint_Voltage>(value));
    }
    // Only "CONFIG key = value" is a constraint: any other shape would lose its extra tokens
    // once written in canonical form, so it is kept as written instead.
    if (Is(first, "CONFIG") && n >= 3 && tokens[1].kind == Kind::Word &&
        tokens[2].kind == Kind::Equals) {
        // The value is the rest of the text, made one line, or empty when nothing follows the "=".
        const std::string valueText = n > 3 ? OneLine(text, tokens[3].begin, text.size()) : "";
        return Global(text, std::make_unique<Cs_Constraint_Unsupported>(
                                "CONFIG", nullptr, std::string(tokens[1].text), valueText, true));
    }
    // "SYSTEM_JITTER = value" is kept as an unsupported constraint with no object and no target.
    if (Is(first, "SYSTEM_JITTER") && n >= 3 && tokens[1].kind == Kind::Equals)
        return Global(text, std::make_unique<Cs_Constraint_Unsupported>(
                                "", nullptr, std::string(first.text),
                                OneLine(text, tokens[2].begin, text.size()), true));
    return Unknown("unknown statement '" + std::string(first.text) + "'", first.begin);
}

} // namespace

bool IsBareChar(char c) {
    // Colons, "*" and "/" are word characters, so they only stand alone when blanks surround them.
    return !IsBlank(c) && c != ';' && c != '#' && c != '|' && c != '=' && c != '"';
}

void Tokenize(const std::string& text, std::vector<Token>& tokens) {
    // The token texts are views into text, which must outlive the tokens. Begin and end are
    // offsets into text, and a quoted token's range includes its quotes.
    tokens.clear();
    const std::string_view all(text);
    std::size_t i = 0;
    while (i < all.size()) {
        const char ch = all[i];
        if (IsBlank(ch)) {
            ++i;
        } else if (ch == '"') {
            const std::size_t close = all.find('"', i + 1);
            // An unclosed quote runs to the end of the text. Its token text is everything after
            // the opening quote: for `"ab` the length is 3 - 0 - 2 + 1 = 2, giving "ab".
            const std::size_t end = close == std::string::npos ? all.size() : close + 1;
            tokens.push_back({Kind::Quoted,
                              all.substr(i + 1, end - i - 2 + (close == std::string::npos)), i,
                              end});
            i = end;
        } else if (ch == '=' || ch == '|') {
            tokens.push_back({ch == '=' ? Kind::Equals : Kind::Bar, all.substr(i, 1), i, i + 1});
            ++i;
        } else {
            std::size_t j = i;
            while (j < all.size() && IsBareChar(all[j]))
                ++j;
            // Only ';' and '#' get here without being word characters; each becomes a
            // one-character word so the scan still advances.
            if (j == i)
                ++j;
            tokens.push_back({Kind::Word, all.substr(i, j - i), i, j});
            i = j;
        }
    }
}

ParsedStatement ParseStatement(const std::string& text) {
    // Uses a local token vector; the other overload lets a caller reuse one vector and look at the
    // tokens afterwards.
    std::vector<Token> tokens;
    return ParseStatement(text, tokens);
}

ParsedStatement ParseStatement(const std::string& text, std::vector<Token>& tokens) {
    // The order is: tokenize, reject an empty statement or a quoted name spanning lines, then try
    // the object keywords, then the global statements.
    Tokenize(text, tokens);
    if (tokens.empty())
        return Unknown("empty statement", 0);
    // A disabled constraint is written on one line, so a name that holds a line break could
    // never be disabled and read back; such a statement is kept as written instead.
    for (const Token& token : tokens)
        if (token.kind == Kind::Quoted && HasLineBreak(token.text))
            return Unknown("a quoted name runs over a line break", token.begin);
    const Token& first = tokens[0];
    // Matching ignores case, but the object passed on is the upper-case literal, which ObjectSpec
    // compares exactly.
    for (const char* object : {"NET", "INST", "PIN", "AREA_GROUP"})
        if (Is(first, object))
            return ParseObjectStatement(text, tokens, object);
    if (Is(first, "TIMEGRP") && !(tokens.size() >= 3 && tokens[2].kind == Kind::Equals))
        return ParseObjectStatement(text, tokens, "TIMEGRP");
    return ParseGlobalStatement(text, tokens);
}

} // namespace Ucf
