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

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBareChar(char c) {
    return !IsBlank(c) && c != ';' && c != '#' && c != '|' && c != '=' && c != '"';
}

// Keywords are ASCII, so their case folds without the locale.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool Is(const Token& t, std::string_view keyword) {
    return t.kind == Kind::Word && CsText::SameIgnoringCase(t.text, keyword);
}

bool HasLineBreak(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

bool IsName(const Token& t) {
    return t.kind == Kind::Word || t.kind == Kind::Quoted;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (auto& c : upper)
        c = UpperAscii(c);
    return upper;
}

constexpr std::string_view kPredefinedGroups[] = {"FFS",         "PADS",       "RAMS",  "LATCHES",
                                                  "CPUS",        "HSIOS",      "MULTS", "DSPS",
                                                  "BRAMS_PORTA", "BRAMS_PORTB"};

bool IsPredefinedGroup(std::string_view name) {
    return std::any_of(
        std::begin(kPredefinedGroups), std::end(kPredefinedGroups),
        [name](std::string_view group) { return CsText::SameIgnoringCase(name, group); });
}

// A cursor over the tokens of one statement.
class Cursor {
public:
    Cursor(const std::vector<Token>& tokens, std::size_t at, std::size_t end)
        : tokens_(tokens), at_(at), end_(end) {}
    bool Done() const { return at_ >= end_; }
    const Token& Peek() const { return tokens_[at_]; }
    const Token& Take() { return tokens_[at_++]; }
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
        while (!Done() && (Peek().text == ":" || Peek().kind == Kind::Equals))
            ++at_;
    }

private:
    const std::vector<Token>& tokens_;
    std::size_t at_;
    std::size_t end_;
};

// strtod needs the number to end in a NUL; numbers are short enough to copy without an
// allocation.
bool ParseNumber(std::string_view token, double& value, std::string_view& rest) {
    if (token.empty())
        return false;
    const std::string text(token);
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return false;
    rest = token.substr(std::size_t(end - text.c_str()));
    return true;
}

// "10 ns", "10ns", "50%", "85 C"; a missing unit gives NONE.
bool TakeValue(Cursor& c, Cs_UnitValue& out) {
    if (c.Done() || c.Peek().kind != Kind::Word)
        return false;
    double value = 0;
    std::string_view unit;
    if (!ParseNumber(c.Peek().text, value, unit))
        return false;
    c.Take();
    if (unit.empty() && !c.Done() && c.Peek().kind == Kind::Word &&
        Cs_UnitValue::UnitOfWord(c.Peek().text) != Cs_UnitValue::NONE)
        unit = c.Take().text;
    const auto code = Cs_UnitValue::UnitOfWord(unit);
    if (!unit.empty() && code == Cs_UnitValue::NONE)
        return false;
    out = Cs_UnitValue(value, code);
    return true;
}

// The optional "* 2" or "/ 4" after a reference timespec; false when the factor is bad.
bool TakeFactor(Cursor& c, int& op, double& factor) {
    if (c.Done() || (c.Peek().text != "*" && c.Peek().text != "/"))
        return true;
    op = c.Take().text == "*" ? Cs_Constraint_Period::MULTIPLY : Cs_Constraint_Period::DIVIDE;
    std::string_view rest;
    return !c.Done() && ParseNumber(c.Take().text, factor, rest);
}

std::unique_ptr<Cs_ResSpec> GroupSpec(std::string_view name) {
    if (IsPredefinedGroup(name))
        return std::make_unique<Cs_ResSpec_TypeName>(Upper(name).c_str(),
                                                     Cs_ResSpec_TypeName::GROUP, "");
    return std::make_unique<Cs_ResSpec_Constraint>(std::string(name).c_str());
}

std::unique_ptr<Cs_Constraint_Period> ParsePeriodTiming(Cursor& c, const char* name,
                                                        const char* group) {
    auto period = std::make_unique<Cs_Constraint_Period>(name, group);
    Cs_UnitValue value;
    if (TakeValue(c, value)) {
        period->SetValue(value);
    } else if (!c.Done() && IsName(c.Peek())) {
        const std::string reference(c.Take().text);
        int op = Cs_Constraint_Period::NO_FACTOR;
        double factor = 0;
        if (!TakeFactor(c, op, factor))
            return nullptr;
        Cs_UnitValue phase;
        if (c.TakeIf("PHASE")) {
            if (!c.Done() && (c.Peek().text == "+" || c.Peek().text == "-"))
                c.Take();
            if (!TakeValue(c, phase))
                return nullptr;
        }
        period->SetValue(reference.c_str(), static_cast<Cs_Constraint_Period::FACTOROP>(op), factor,
                         phase);
    } else {
        return nullptr;
    }
    while (!c.Done()) {
        Cs_UnitValue v;
        if (c.TakeIf("HIGH"))
            period->SetPulseStart(Cs_Constraint_Period::PULSE_HIGH);
        else if (c.TakeIf("LOW"))
            period->SetPulseStart(Cs_Constraint_Period::PULSE_LOW);
        else if (c.TakeIf("INPUT_JITTER") && TakeValue(c, v))
            period->SetInputJitter(v);
        else if (c.TakeIf("PRIORITY") && !c.Done())
            period->SetPriority(std::atoi(std::string(c.Take().text).c_str()));
        else if (TakeValue(c, v) && v.GetUnit() == Cs_UnitValue::PERCENT)
            period->SetDutyCycle(v);
        else
            return nullptr;
    }
    return period;
}

std::unique_ptr<Cs_Constraint> ParsePath(Cursor& c, const std::string& name) {
    c.SkipColons();
    if (!c.TakeIf("FROM") && !c.Done() && !Is(c.Peek(), "TO"))
        return nullptr;
    std::unique_ptr<Cs_ResSpec> from, to;
    std::vector<std::string> thru;
    c.SkipColons();
    if (!c.Done() && IsName(c.Peek()) && !Is(c.Peek(), "TO") && !Is(c.Peek(), "THRU"))
        from = GroupSpec(c.Take().text);
    for (c.SkipColons(); c.TakeIf("THRU"); c.SkipColons())
        if (!c.Done() && IsName(c.Peek()))
            thru.emplace_back(c.Take().text);
    if (c.TakeIf("TO")) {
        c.SkipColons();
        if (c.Done() || !IsName(c.Peek()))
            return nullptr;
        to = GroupSpec(c.Take().text);
    }
    c.SkipColons();
    // Without its FROM group a path is written starting at THRU or at its value, which does
    // not read as a path: only TO alone may stand without it.
    if (!from && (!to || !thru.empty()))
        return nullptr;
    auto path = std::make_unique<Cs_ResSpec_Path>(std::move(from), thru, std::move(to));
    if (c.TakeIf("TIG"))
        return c.Done() ? std::make_unique<Cs_Constraint_TIg>(name.c_str(), std::move(path))
                        : nullptr;
    auto delay = std::make_unique<Cs_Constraint_MaxDelay>(name.c_str(), std::move(path));
    Cs_UnitValue value;
    if (TakeValue(c, value)) {
        delay->SetValue(value);
    } else if (!c.Done() && IsName(c.Peek())) {
        const std::string reference(c.Take().text);
        int op = Cs_Constraint_Period::NO_FACTOR;
        double factor = 0;
        if (!TakeFactor(c, op, factor))
            return nullptr;
        delay->SetRelativeValue(reference.c_str(), op, factor);
    } else {
        return nullptr;
    }
    if (c.TakeIf("DATAPATHONLY"))
        delay->SetDataPathOnly(true);
    return c.Done() ? std::move(delay) : nullptr;
}

std::unique_ptr<Cs_Constraint> ParseTimespec(Cursor& c, const std::string& name) {
    if (c.TakeIf("PERIOD")) {
        if (c.Done() || !IsName(c.Peek()))
            return nullptr;
        const std::string group(c.Take().text);
        return ParsePeriodTiming(c, name.c_str(), group.c_str());
    }
    return ParsePath(c, name);
}

std::unique_ptr<Cs_Constraint> ParseOffset(Cursor& c, std::unique_ptr<Cs_ResSpec> target) {
    Cs_Constraint_Offset::DIRECTION direction;
    if (c.TakeIf("IN"))
        direction = Cs_Constraint_Offset::IN;
    else if (c.TakeIf("OUT"))
        direction = Cs_Constraint_Offset::OUT;
    else
        return nullptr;
    auto offset = std::make_unique<Cs_Constraint_Offset>(direction, std::move(target));
    Cs_UnitValue value;
    if (!TakeValue(c, value))
        return nullptr;
    offset->SetValue(value);
    if (c.TakeIf("VALID")) {
        if (!TakeValue(c, value))
            return nullptr;
        offset->SetDuration(value);
    }
    if (!c.TakeIf(direction == Cs_Constraint_Offset::IN ? "BEFORE" : "AFTER") || c.Done() ||
        !IsName(c.Peek()))
        return nullptr;
    const std::string clock(c.Take().text);
    offset->SetClockResSpec("EXPANDED", Cs_ResSpec_TypeName::EXPANDED, clock.c_str());
    while (!c.Done()) {
        if (c.TakeIf("TIMEGRP") && !c.Done())
            offset->SetOtherGroup(std::string(c.Take().text).c_str());
        else if (c.TakeIf("HIGH"))
            offset->SetClockPhase(Cs_Constraint_Offset::PHASE_HIGH);
        else if (c.TakeIf("LOW"))
            offset->SetClockPhase(Cs_Constraint_Offset::PHASE_LOW);
        else if (c.TakeIf("RISING"))
            offset->SetClockEdge(Cs_Constraint_Offset::RISING);
        else if (c.TakeIf("FALLING"))
            offset->SetClockEdge(Cs_Constraint_Offset::FALLING);
        else if (c.TakeIf("REFERENCE_PIN") && !c.Done())
            offset->SetReferencePin(std::string(c.Take().text).c_str());
        else
            return nullptr;
    }
    return offset;
}

std::unique_ptr<Cs_ResSpec> ObjectSpec(std::string_view keyword, const std::string& name) {
    const auto type = keyword == "NET"    ? Cs_ResSpec_TypeName::NET
                      : keyword == "INST" ? Cs_ResSpec_TypeName::INST
                      : keyword == "PIN"  ? Cs_ResSpec_TypeName::PIN
                                          : Cs_ResSpec_TypeName::GROUP;
    return std::make_unique<Cs_ResSpec_TypeName>(std::string(keyword).c_str(), type, name.c_str());
}

std::unique_ptr<Cs_Constraint> ParseTnm(Cursor& c, const std::string& keyword,
                                        std::string_view object, const std::string& name) {
    std::string_view qualifier, group;
    if (c.Done() || !IsName(c.Peek()))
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
    if (!c.Done() || group.empty())
        return nullptr;
    return std::make_unique<Cs_Constraint_TNM>(std::string(group).c_str(), ObjectSpec(object, name),
                                               keyword, std::string(qualifier));
}

// One attribute of an object statement; unknown keys become unsupported constraints.
void Trim(const std::string& text, std::size_t& begin, std::size_t& end) {
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
}

TextPiece Trimmed(const std::string& text, std::size_t begin, std::size_t end) {
    Trim(text, begin, end);
    return TextPiece(begin, end - begin);
}

// Most values hold no line break, tab or run of blanks, and are kept as they stand.
bool IsOneLine(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsBlank(text[i]) && (text[i] != ' ' || (i > 0 && text[i - 1] == ' ')))
            return false;
    return true;
}

// A value as its constraint keeps it: trimmed, and each run of blanks and line breaks outside
// quotes made one blank, so that its canonical form stands on one line.
std::string OneLine(const std::string& text, std::size_t begin, std::size_t end) {
    Trim(text, begin, end);
    if (IsOneLine(std::string_view(text).substr(begin, end - begin)))
        return text.substr(begin, end - begin);
    std::string line;
    line.reserve(end - begin);
    bool quoted = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        quoted = quoted != (c == '"');
        if (!quoted && IsBlank(c)) {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += c;
        }
    }
    return line;
}

std::unique_ptr<Cs_Constraint> ParseAttribute(const std::string& statement, std::string_view object,
                                              const std::string& name, Cursor c,
                                              std::size_t valueBegin, std::size_t valueEnd) {
    const Token& key = c.Take();
    // Compared as a view: against a literal, the lengths are compared before the letters.
    const std::string upperKeyText = Upper(key.text);
    const std::string_view upperKey(upperKeyText);
    const bool hasValue = c.TakeEquals();
    if ((upperKey == "TNM" || upperKey == "TNM_NET") && hasValue)
        return ParseTnm(c, upperKeyText, object, name);
    if (upperKey == "OFFSET" && hasValue)
        return ParseOffset(c, object == "TIMEGRP"
                                  ? std::unique_ptr<Cs_ResSpec>(
                                        std::make_unique<Cs_ResSpec_Constraint>(name.c_str()))
                                  : ObjectSpec(object, name));
    if (upperKey == "PERIOD" && hasValue && object == "NET") {
        auto period = ParsePeriodTiming(c, name.c_str(), name.c_str());
        if (period)
            period->SetOnNet(true);
        return period;
    }
    if (upperKey == "TIG" && object == "NET") {
        std::vector<std::string> timespecs;
        while (!c.Done() && IsName(c.Peek()))
            timespecs.emplace_back(c.Take().text);
        return c.Done()
                   ? std::make_unique<Cs_Constraint_TIg>("", ObjectSpec(object, name), timespecs)
                   : nullptr;
    }
    Cs_UnitValue value;
    if (upperKey == "MAXDELAY" && hasValue && object == "NET" && TakeValue(c, value)) {
        auto delay = std::make_unique<Cs_Constraint_MaxDelay>("", ObjectSpec(object, name));
        delay->SetValue(value);
        if (c.TakeIf("DATAPATHONLY"))
            delay->SetDataPathOnly(true);
        return c.Done() ? std::move(delay) : nullptr;
    }
    if (upperKey == "MAXSKEW" && hasValue && object == "NET" && TakeValue(c, value) && c.Done())
        return std::make_unique<Cs_Constraint_MaxSkew>(ObjectSpec(object, name), value);
    if (upperKey == "FEEDBACK" && hasValue && object == "NET" && TakeValue(c, value) &&
        c.TakeIf("NET") && !c.Done()) {
        const std::string fb(c.Take().text);
        return c.Done() ? std::make_unique<Cs_Constraint_Feedback>(ObjectSpec(object, name), value,
                                                                   fb.c_str())
                        : nullptr;
    }
    const std::string valueText =
        hasValue && valueEnd > valueBegin ? OneLine(statement, valueBegin, valueEnd) : "";
    return std::make_unique<Cs_Constraint_Unsupported>(
        std::string(object), ObjectSpec(object, name), std::string(key.text), valueText, hasValue);
}

ParsedStatement Unknown(const std::string& why, std::size_t at) {
    ParsedStatement p;
    p.problem = why;
    p.problemAt = at;
    return p;
}

ParsedStatement ParseObjectStatement(const std::string& text, const std::vector<Token>& tokens,
                                     std::string_view object) {
    if (tokens.size() < 3 || !IsName(tokens[1]))
        return Unknown("expected a name and an attribute after " + std::string(object),
                       tokens[0].begin);
    ParsedStatement p;
    p.known = true;
    p.prefix = TextPiece(tokens[0].begin, tokens[1].end - tokens[0].begin);
    const std::string name(tokens[1].text);
    p.attributes.reserve(
        1 + std::size_t(std::count_if(tokens.begin(), tokens.end(),
                                      [](const Token& t) { return t.kind == Kind::Bar; })));
    std::size_t start = 2;
    while (start < tokens.size()) {
        std::size_t stop = start;
        while (stop < tokens.size() && tokens[stop].kind != Kind::Bar)
            ++stop;
        if (stop == start || tokens[start].kind != Kind::Word)
            return Unknown("expected an attribute",
                           tokens[start < tokens.size() ? start : 0].begin);
        const std::size_t attrBegin = tokens[start].begin, attrEnd = tokens[stop - 1].end;
        std::size_t valueBegin = attrEnd;
        if (start + 1 < stop && tokens[start + 1].kind == Kind::Equals)
            valueBegin = start + 2 < stop ? tokens[start + 2].begin : attrEnd;
        auto c =
            ParseAttribute(text, object, name, Cursor(tokens, start, stop), valueBegin, attrEnd);
        if (!c)
            return Unknown("cannot read the " + Upper(tokens[start].text) + " attribute",
                           tokens[start].begin);
        p.attributes.push_back({Trimmed(text, attrBegin, attrEnd), std::move(c), false});
        start = stop + 1;
    }
    return p;
}

ParsedStatement Global(const std::string& text, std::unique_ptr<Cs_Constraint> c) {
    ParsedStatement p;
    p.known = true;
    p.global = true;
    p.attributes.push_back({Trimmed(text, 0, text.size()), std::move(c), false});
    return p;
}

ParsedStatement ParseGlobalStatement(const std::string& text, const std::vector<Token>& tokens) {
    const Token& first = tokens[0];
    const std::size_t n = tokens.size();
    Cursor c(tokens, 1, n);
    if (Is(first, "TIMESPEC")) {
        if (n < 4 || !IsName(tokens[1]))
            return Unknown("expected a timespec name", first.begin);
        Cursor body(tokens, 2, n);
        body.TakeEquals();
        const std::string name(tokens[1].text);
        auto constraint = ParseTimespec(body, name);
        if (!constraint)
            return Unknown("cannot read the timespec " + name, tokens[1].begin);
        return Global(text, std::move(constraint));
    }
    if (Is(first, "TIMEGRP") && n >= 3 && tokens[2].kind == Kind::Equals) {
        if (n < 4)
            return Unknown("a group needs members", tokens[2].begin);
        const std::string members = OneLine(text, tokens[3].begin, text.size());
        return Global(text, std::make_unique<Cs_Constraint_TimeGrp>(
                                std::string(tokens[1].text).c_str(), members));
    }
    if (Is(first, "OFFSET") && c.TakeEquals()) {
        auto offset = ParseOffset(c, nullptr);
        if (!offset)
            return Unknown("cannot read the OFFSET", first.begin);
        return Global(text, std::move(offset));
    }
    Cs_UnitValue value;
    if ((Is(first, "TEMPERATURE") || Is(first, "VOLTAGE")) && c.TakeEquals() &&
        TakeValue(c, value) && c.Done()) {
        if (Is(first, "TEMPERATURE"))
            return Global(text, std::make_unique<Cs_Constraint_Temperature>(value));
        return Global(text, std::make_unique<Cs_Constraint_Voltage>(value));
    }
    // Only "CONFIG key = value" is a constraint: any other shape would lose its extra tokens
    // once written in canonical form, so it is kept as written instead.
    if (Is(first, "CONFIG") && n >= 3 && tokens[1].kind == Kind::Word &&
        tokens[2].kind == Kind::Equals) {
        const std::string valueText = n > 3 ? OneLine(text, tokens[3].begin, text.size()) : "";
        return Global(text, std::make_unique<Cs_Constraint_Unsupported>(
                                "CONFIG", nullptr, std::string(tokens[1].text), valueText, true));
    }
    if (Is(first, "SYSTEM_JITTER") && n >= 3 && tokens[1].kind == Kind::Equals)
        return Global(text, std::make_unique<Cs_Constraint_Unsupported>(
                                "", nullptr, std::string(first.text),
                                OneLine(text, tokens[2].begin, text.size()), true));
    return Unknown("unknown statement '" + std::string(first.text) + "'", first.begin);
}

} // namespace

void Tokenize(const std::string& text, std::vector<Token>& tokens) {
    tokens.clear();
    const std::string_view all(text);
    std::size_t i = 0;
    while (i < all.size()) {
        const char ch = all[i];
        if (IsBlank(ch)) {
            ++i;
        } else if (ch == '"') {
            const std::size_t close = all.find('"', i + 1);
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
            if (j == i)
                ++j;
            tokens.push_back({Kind::Word, all.substr(i, j - i), i, j});
            i = j;
        }
    }
}

ParsedStatement ParseStatement(const std::string& text) {
    std::vector<Token> tokens;
    return ParseStatement(text, tokens);
}

ParsedStatement ParseStatement(const std::string& text, std::vector<Token>& tokens) {
    Tokenize(text, tokens);
    if (tokens.empty())
        return Unknown("empty statement", 0);
    // A disabled constraint is written on one line, so a name that holds a line break could
    // never be disabled and read back; such a statement is kept as written instead.
    for (const Token& token : tokens)
        if (token.kind == Kind::Quoted && HasLineBreak(token.text))
            return Unknown("a quoted name runs over a line break", token.begin);
    const Token& first = tokens[0];
    for (const char* object : {"NET", "INST", "PIN", "AREA_GROUP"})
        if (Is(first, object))
            return ParseObjectStatement(text, tokens, object);
    if (Is(first, "TIMEGRP") && !(tokens.size() >= 3 && tokens[2].kind == Kind::Equals))
        return ParseObjectStatement(text, tokens, "TIMEGRP");
    return ParseGlobalStatement(text, tokens);
}

} // namespace Ucf
