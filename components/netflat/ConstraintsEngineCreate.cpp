// The constraints engine's creating operations: each writes the canonical statement of the
// new constraint and creates it from that text.
#include "ConstraintsEngine.h"
#include "StatementText.h"

#include <cstdio>
#include <cstdlib>

namespace NetFlat {

namespace {

// The name quoted, or "" when it cannot be written: every caller then refuses.
std::string Q(const Port::StringBase<char>& name) {
    // StatementText::Quote fills out and reports whether the name could be written; a failed quote
    // becomes "", the value every builder below treats as a refusal.
    std::string out;
    return StatementText::Quote(name.str(), out) ? out : std::string();
}

// Joins the quoted names with single spaces, e.g. {a, b} gives "a b" (each as Quote writes it).
// One unwritable name empties the whole list rather than dropping that name. A null or empty Names
// also gives "", which AddTimeGroup refuses but AddTypedTimeGroup accepts as "no members".
std::string Members(const EceI::IExpandedConstraintsEngine::Names& names) {
    std::string text;
    const int count = names ? names->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const std::string member = Q(names->Get(i));
        if (member.empty())
            return {};
        text += (text.empty() ? "" : " ") + member;
    }
    return text;
}

// Splits the list with StatementText::SplitList and writes one " THRU q" per point, so "p1" and
// "p2" give " THRU p1 THRU p2". An empty list gives "", meaning no THRU clause at all.
std::string Thru(const std::string& list) {
    std::string text;
    for (const auto& point : StatementText::SplitList(list)) {
        const std::string quoted = Q(Port::StringBase<char>(point));
        if (quoted.empty())
            return {};
        text += " THRU " + quoted;
    }
    return text;
}

// A timespec statement, or "" when a name cannot be written.
std::string Timespec(const Port::StringBase<char>& name, const std::string& body) {
    const std::string quoted = Q(name);
    // An empty body is how the body builders signal a refusal, so it also yields "" and Create
    // then makes nothing.
    return quoted.empty() || body.empty() ? std::string() : "TIMESPEC " + quoted + " = " + body;
}

// Each end is written by StatementText::PathEnd rather than Q. Either end failing refuses the
// path; otherwise the result is "FROM a<thru> TO b", with thru already carrying its leading
// spaces.
std::string Path(const Port::StringBase<char>& from, const Port::StringBase<char>& to,
                 const std::string& thru) {
    const std::string a = StatementText::PathEnd(from.str());
    const std::string b = StatementText::PathEnd(to.str());
    if (a.empty() || b.empty())
        return {};
    return "FROM " + a + thru + " TO " + b;
}

// Writes "ref * 2" for FACTOR_MULTIPLY; every other op is written as division, "ref / 2".
std::string Factor(const Port::StringBase<char>& reference, EceI::PeriodFactorOp op,
                   double factor) {
    const std::string ref = Q(reference);
    if (ref.empty())
        return {};
    return ref + (op == EceI::FACTOR_MULTIPLY ? " * " : " / ") + StatementText::Number(factor);
}

std::string PeriodTail(int pulseStart, const Cs_UnitValue& duty, unsigned priority,
                       const Cs_UnitValue* jitter) {
    // A pulseStart of 0 writes HIGH and any other value writes LOW.
    std::string text = pulseStart == 0 ? " HIGH" : " LOW";
    // A duty cycle of 0 without a unit is one that was not given: the statement then takes
    // the default of 50%, where "LOW 0" would not read back at all.
    if (duty.GetValue() != 0 || duty.GetUnit() != Cs_UnitValue::NONE)
        text += " " + StatementText::Value(duty);
    // Jitter is written only when the caller passes a pointer; a null pointer leaves the clause
    // out.
    if (jitter)
        text += " INPUT_JITTER " + StatementText::Value(*jitter);
    // No priority text gives 0, and the model's "no priority" is all bits set: neither is written.
    if (priority != 0 && priority != static_cast<unsigned>(Cs_Constraint_Period::PRIORITY_DEF))
        text += " PRIORITY " + std::to_string(priority);
    return text;
}

// Propagates refusal: if either side is empty, the result is "". Nesting, as in Joined(Joined("NET
// ", Q(x)), ...), therefore empties a whole statement whenever any quoted part failed.
std::string Joined(const std::string& a, const std::string& b) {
    return a.empty() || b.empty() ? std::string() : a + b;
}

} // namespace

// An empty statement never reaches CreateStatement and gives nullptr. When the text parses to a
// constraint of a different kind than Kind, that constraint is removed again, so a mismatch leaves
// nothing behind and also returns nullptr.
template <class Kind>
Kind* ConstraintsEngine::Create(const std::string& statement, const Text& trailing) {
    if (statement.empty())
        return nullptr;
    Cs_Constraint* made = CreateStatement(statement, trailing);
    auto* kind = dynamic_cast<Kind*>(made);
    if (made && !kind)
        RemoveConstraint(made);
    return kind;
}

// Makes one statement per name, of the form "keyword q attribute", e.g. "NET a TNM_NET = g". An
// empty attribute makes nothing at all. Unwritable names are skipped, unlike Members, which
// refuses the whole list. The result is the first constraint that was actually created, so an
// early failure does not hide later successes.
template <class Kind>
Kind* ConstraintsEngine::CreateForEach(const char* keyword, const Names& names,
                                       const std::string& attribute, const Text& trailing) {
    Kind* first = nullptr;
    const int count = names ? names->GetCount() : 0;
    for (int i = 0; i < count && !attribute.empty(); ++i) {
        const std::string object = Q(names->Get(i));
        if (object.empty())
            continue;
        Kind* made = Create<Kind>(std::string(keyword) + " " + object + " " + attribute, trailing);
        if (!first)
            first = made;
    }
    return first;
}

// Writes e.g. "OFFSET = IN 2 ns VALID 1 ns BEFORE clk". An empty clock, which is what callers pass
// when Q failed, turns the whole text into "" and so refuses it.
std::string ConstraintsEngine::Offset(EceI::OffsetDirection direction, const Cs_UnitValue& value,
                                      const Cs_UnitValue* valid, EceI::OffsetTiming timing,
                                      const std::string& clock) const {
    std::string text = direction == EceI::OFFSET_IN ? "OFFSET = IN " : "OFFSET = OUT ";
    text += StatementText::Value(value);
    if (valid)
        text += " VALID " + StatementText::Value(*valid);
    text += timing == EceI::OFFSET_BEFORE ? " BEFORE " : " AFTER ";
    return clock.empty() ? std::string() : text + clock;
}

// Nets take TNM_NET while instances and pins take TNM. An unwritable group passes an empty
// attribute, and CreateForEach then creates nothing.
Cs_Constraint_TNM* ConstraintsEngine::AddNetTnm(const Text& group, const Names& names,
                                                const Text& trailing) {
    const std::string g = Q(group);
    return CreateForEach<Cs_Constraint_TNM>("NET", names, g.empty() ? "" : "TNM_NET = " + g,
                                            trailing);
}

Cs_Constraint_TNM* ConstraintsEngine::AddInstTnm(const Text& group, const Names& names,
                                                 const Text& trailing) {
    const std::string g = Q(group);
    return CreateForEach<Cs_Constraint_TNM>("INST", names, g.empty() ? "" : "TNM = " + g, trailing);
}

Cs_Constraint_TNM* ConstraintsEngine::AddPinTnm(const Text& group, const Names& names,
                                                const Text& trailing) {
    const std::string g = Q(group);
    return CreateForEach<Cs_Constraint_TNM>("PIN", names, g.empty() ? "" : "TNM = " + g, trailing);
}

// Both the name and at least one writable member are required, e.g. "TIMEGRP g = a b".
Cs_Constraint_TimeGrp* ConstraintsEngine::AddTimeGroup(const Text& name, const Names& names,
                                                       const Text& trailing) {
    const std::string q = Q(name);
    const std::string members = Members(names);
    if (q.empty() || members.empty())
        return nullptr;
    return Create<Cs_Constraint_TimeGrp>("TIMEGRP " + q + " = " + members, trailing);
}

// With no members, the body is the kind word alone; otherwise it is word(members). Only the group
// name can refuse here.
Cs_Constraint_TimeGrp* ConstraintsEngine::AddTypedTimeGroup(const Text& name,
                                                            EceI::ResSpecDesignObjectType kind,
                                                            const Names& names,
                                                            const Text& trailing) {
    const std::string q = Q(name);
    const std::string members = Members(names);
    const std::string word = StatementText::ObjectKindWord(kind);
    if (q.empty())
        return nullptr;
    const std::string body = members.empty() ? word : word + "(" + members + ")";
    return Create<Cs_Constraint_TimeGrp>("TIMEGRP " + q + " = " + body, trailing);
}

// Kinds pair with names one to one by index, and a count mismatch or an empty list refuses. Each
// member is written word(name), separated by spaces.
Cs_Constraint_TimeGrp*
ConstraintsEngine::AddMixedTimeGroup(const Text& name,
                                     std::vector<EceI::ResSpecDesignObjectType> kinds,
                                     const Names& names, const Text& trailing) {
    const std::string q = Q(name);
    const int count = names ? names->GetCount() : 0;
    if (q.empty() || count == 0 || static_cast<size_t>(count) != kinds.size())
        return nullptr;
    std::string body;
    for (int i = 0; i < count; ++i) {
        const std::string member = Q(names->Get(i));
        if (member.empty())
            return nullptr;
        body += (body.empty() ? "" : " ") + std::string(StatementText::ObjectKindWord(kinds[i])) +
                "(" + member + ")";
    }
    return Create<Cs_Constraint_TimeGrp>("TIMEGRP " + q + " = " + body, trailing);
}

Cs_Constraint_TimeGrp* ConstraintsEngine::AddClockEdgeGroup(const Text& name, int edge,
                                                            const Text& sourceGroup,
                                                            const Text& trailing) {
    const std::string q = Q(name);
    const std::string source = Q(sourceGroup);
    if (q.empty() || source.empty())
        return nullptr;
    // An edge of 0 means RISING; any other value means FALLING.
    const char* word = edge == 0 ? " = RISING " : " = FALLING ";
    return Create<Cs_Constraint_TimeGrp>("TIMEGRP " + q + word + source, trailing);
}

Cs_Constraint* ConstraintsEngine::AddTpThru(const Text& name, const Text& item,
                                            const Text& trailing) {
    // Gives "NET item TPTHRU = name"; an unwritable item or name empties it through Joined.
    return Create<Cs_Constraint>(Joined(Joined("NET ", Q(item)), Joined(" TPTHRU = ", Q(name))),
                                 trailing);
}

Cs_Constraint* ConstraintsEngine::AddTpSync(const Text& name, const Text& item,
                                            const Text& trailing) {
    return Create<Cs_Constraint>(Joined(Joined("NET ", Q(item)), Joined(" TPSYNC = ", Q(name))),
                                 trailing);
}

Cs_Constraint_Period* ConstraintsEngine::AddPeriod(const Text& name, const Text& group,
                                                   int pulseStart, const Cs_UnitValue& duty,
                                                   const Cs_UnitValue& value, unsigned priority,
                                                   const Text& trailing) {
    const std::string g = Q(group);
    // Gives e.g. "TIMESPEC n = PERIOD g 10 ns HIGH 40 %"; an unwritable group leaves an empty
    // body, which Timespec turns into a refusal.
    const std::string body = g.empty() ? ""
                                       : "PERIOD " + g + " " + StatementText::Value(value) +
                                             PeriodTail(pulseStart, duty, priority, nullptr);
    return Create<Cs_Constraint_Period>(Timespec(name, body), trailing);
}

Cs_Constraint_Period*
ConstraintsEngine::AddPeriodWithJitter(const Text& name, const Text& group, int pulseStart,
                                       const Cs_UnitValue& duty, const Cs_UnitValue& value,
                                       unsigned priority, const Cs_UnitValue& jitter,
                                       const Text& trailing) {
    const std::string g = Q(group);
    const std::string body = g.empty() ? ""
                                       : "PERIOD " + g + " " + StatementText::Value(value) +
                                             PeriodTail(pulseStart, duty, priority, &jitter);
    return Create<Cs_Constraint_Period>(Timespec(name, body), trailing);
}

Cs_Constraint_Period* ConstraintsEngine::AddRelativePeriod(
    const Text& name, const Text& group, int pulseStart, const Cs_UnitValue& duty,
    const Text& reference, EceI::PeriodFactorOp op, double factor, const Cs_UnitValue& time,
    unsigned priority, const Text& trailing) {
    // A default-constructed Cs_UnitValue stands for "no jitter". AddRelativePeriodWithJitter
    // writes jitter only when its unit is not NONE.
    return AddRelativePeriodWithJitter(name, group, pulseStart, duty, reference, op, factor, time,
                                       priority, Cs_UnitValue(), trailing);
}

Cs_Constraint_Period* ConstraintsEngine::AddRelativePeriodWithJitter(
    const Text& name, const Text& group, int pulseStart, const Cs_UnitValue& duty,
    const Text& reference, EceI::PeriodFactorOp op, double factor, const Cs_UnitValue& time,
    unsigned priority, const Cs_UnitValue& jitter, const Text& trailing) {
    const std::string g = Q(group);
    const std::string relative = Factor(reference, op, factor);
    if (g.empty() || relative.empty())
        return nullptr;
    std::string body = "PERIOD " + g + " " + relative;
    // A phase of exactly 0 is left out; any other value adds " PHASE t".
    if (time.GetValue() != 0)
        body += " PHASE " + StatementText::Value(time);
    // A jitter whose unit is NONE counts as not given, so no INPUT_JITTER clause is written.
    const bool hasJitter = jitter.GetUnit() != Cs_UnitValue::NONE;
    body += PeriodTail(pulseStart, duty, priority, hasJitter ? &jitter : nullptr);
    return Create<Cs_Constraint_Period>(Timespec(name, body), trailing);
}

Cs_Constraint_MaxDelay* ConstraintsEngine::AddPadToPad(const Text& name,
                                                       EceI::ResSpecDesignObjectType from,
                                                       EceI::ResSpecDesignObjectType to,
                                                       const Cs_UnitValue& value,
                                                       const Text& trailing) {
    // Both ends are kind words and need no quoting, so only the timespec name can refuse here.
    const std::string body = std::string("FROM ") + StatementText::ObjectKindWord(from) + " TO " +
                             StatementText::ObjectKindWord(to) + " " + StatementText::Value(value);
    return Create<Cs_Constraint_MaxDelay>(Timespec(name, body), trailing);
}

Cs_Constraint_MaxDelay* ConstraintsEngine::AddFromTo(const Text& name, const Text& from,
                                                     const Text& to, const Cs_UnitValue& value,
                                                     const Text& trailing) {
    return AddFromToThru(name, from, to, Text(), value, trailing);
}

Cs_Constraint_MaxDelay* ConstraintsEngine::AddFromToThru(const Text& name, const Text& from,
                                                         const Text& to, const Text& thru,
                                                         const Cs_UnitValue& value,
                                                         const Text& trailing) {
    // AddFromTo reaches this with an empty thru, which produces no THRU clause. The value is
    // appended through Joined so that a refused path stays refused.
    const std::string path = Path(from, to, Thru(thru.str()));
    const std::string body = Joined(path, " " + StatementText::Value(value));
    return Create<Cs_Constraint_MaxDelay>(Timespec(name, body), trailing);
}

Cs_Constraint_MaxDelay* ConstraintsEngine::AddRelativeFromTo(const Text& name, const Text& from,
                                                             const Text& to, const Text& reference,
                                                             EceI::PeriodFactorOp op, double factor,
                                                             const Text& trailing) {
    return AddRelativeFromToThru(name, from, to, Text(), reference, op, factor, trailing);
}

Cs_Constraint_MaxDelay* ConstraintsEngine::AddRelativeFromToThru(
    const Text& name, const Text& from, const Text& to, const Text& thru, const Text& reference,
    EceI::PeriodFactorOp op, double factor, const Text& trailing) {
    const std::string path = Path(from, to, Thru(thru.str()));
    const std::string relative = Factor(reference, op, factor);
    // Gives "TIMESPEC n = FROM a TO b ref * 2"; refusing either the path or the factor refuses the
    // whole statement.
    return Create<Cs_Constraint_MaxDelay>(Timespec(name, Joined(path, Joined(" ", relative))),
                                          trailing);
}

Cs_Constraint_TIg* ConstraintsEngine::AddFromToTig(const Text& name, const Text& from,
                                                   const Text& to, const Text& trailing) {
    return AddFromToTigThru(name, from, to, Text(), trailing);
}

Cs_Constraint_TIg* ConstraintsEngine::AddFromToTigThru(const Text& name, const Text& from,
                                                       const Text& to, const Text& thru,
                                                       const Text& trailing) {
    const std::string path = Path(from, to, Thru(thru.str()));
    // Gives "TIMESPEC n = FROM a TO b TIG", with THRU clauses between the ends when thru lists
    // points.
    return Create<Cs_Constraint_TIg>(Timespec(name, Joined(path, " TIG")), trailing);
}

Cs_Constraint_TIg* ConstraintsEngine::AddNetTig(const Text& tigName, const Text& net,
                                                const Text& trailing) {
    const std::string n = Q(net);
    if (n.empty())
        return nullptr;
    // An empty TIG name writes the bare "NET n TIG". A name that is given but cannot be written
    // refuses the statement rather than falling back to the bare form.
    if (tigName.IsEmpty())
        return Create<Cs_Constraint_TIg>("NET " + n + " TIG", trailing);
    return Create<Cs_Constraint_TIg>(Joined("NET " + n + " TIG = ", Q(tigName)), trailing);
}

Cs_Constraint_MaxDelay* ConstraintsEngine::AddNetMaxDelay(const Text& net,
                                                          const Cs_UnitValue& value,
                                                          const Text& trailing) {
    return Create<Cs_Constraint_MaxDelay>(
        Joined(Joined("NET ", Q(net)), " MAXDELAY = " + StatementText::Value(value)), trailing);
}

Cs_Constraint_MaxSkew* ConstraintsEngine::AddNetMaxSkew(const Text& net, const Cs_UnitValue& value,
                                                        const Text& trailing) {
    return Create<Cs_Constraint_MaxSkew>(
        Joined(Joined("NET ", Q(net)), " MAXSKEW = " + StatementText::Value(value)), trailing);
}

// The int argument is not used.
Cs_Constraint* ConstraintsEngine::AddLowSkew(const Text& net, int, const Text& trailing) {
    return Create<Cs_Constraint>(Joined(Joined("NET ", Q(net)), " USELOWSKEWLINES"), trailing);
}

Cs_Constraint_Feedback* ConstraintsEngine::AddFeedback(const Cs_UnitValue& value, const Text& first,
                                                       const Text& second, const Text& trailing) {
    const std::string a = Q(first);
    const std::string b = Q(second);
    if (a.empty() || b.empty())
        return nullptr;
    return Create<Cs_Constraint_Feedback>(
        "NET " + a + " FEEDBACK = " + StatementText::Value(value) + " NET " + b, trailing);
}

// The int argument is not used; the statement always sets IOB = TRUE.
Cs_Constraint* ConstraintsEngine::AddIob(const Text& name, int, const Text& trailing) {
    return Create<Cs_Constraint>(Joined(Joined("INST ", Q(name)), " IOB = TRUE"), trailing);
}

Cs_Constraint* ConstraintsEngine::AddAsyncReg(const Text& name, int, const Text& trailing) {
    return Create<Cs_Constraint>(Joined(Joined("INST ", Q(name)), " ASYNC_REG = TRUE"), trailing);
}

// Gives "INST name AREA_GROUP = group"; the int argument is not used.
Cs_Constraint* ConstraintsEngine::AddAreaGroup(const Text& group, const Text& name, int,
                                               const Text& trailing) {
    return Create<Cs_Constraint>(
        Joined(Joined("INST ", Q(name)), Joined(" AREA_GROUP = ", Q(group))), trailing);
}

Cs_Constraint_Unsupported* ConstraintsEngine::AddInit(const Text& value, int memoryKind,
                                                      const Text& range, const Text& instance,
                                                      const Text& trailing) {
    const std::string inst = Q(instance);
    const std::string& text = value.str();
    // The value is written unquoted, so an empty value or one holding a space, tab, semicolon,
    // quote, bar or hash is refused.
    const bool writable = !text.empty() && text.find_first_of(" \t;\"|#") == std::string::npos;
    if (inst.empty() || !writable)
        return nullptr;
    // A range "a..b" gives one line per address, all with the same value; the first is returned.
    std::string first = range.str();
    std::string last = first;
    const auto dots = first.find("..");
    if (dots != std::string::npos) {
        last = first.substr(dots + 2);
        first = first.substr(0, dots);
    }
    // Any nonzero memoryKind selects the parity form of the key.
    const bool parity = memoryKind != 0;
    // Without "..", or with nothing before it, the range text is used as one address in a single
    // statement.
    if (first.empty() || dots == std::string::npos)
        return Create<Cs_Constraint_Unsupported>(
            "INST " + inst + " " + StatementText::InitKey(parity, first) + " = " + text, trailing);
    char* end = nullptr;
    const long from = std::strtol(first.c_str(), &end, 16);
    const long to = std::strtol(last.c_str(), nullptr, 16);
    // The start must be entirely hexadecimal, the end must not come before it, and at most 256
    // addresses are allowed. For example, "1e..21" passes and gives the four addresses 1E, 1F, 20
    // and 21.
    if (*end != '\0' || to < from || to - from > 255)
        return nullptr;
    Cs_Constraint_Unsupported* result = nullptr;
    for (long address = from; address <= to; ++address) {
        char hex[16];
        // Addresses are written as uppercase hex with at least two digits, so 5 becomes "05".
        std::snprintf(hex, sizeof hex, "%02lX", address);
        auto* made = Create<Cs_Constraint_Unsupported>(
            "INST " + inst + " " + StatementText::InitKey(parity, hex) + " = " + text, trailing);
        // A failed create does not stop the loop; the first constraint actually created is
        // returned.
        if (!result)
            result = made;
    }
    return result;
}

Cs_Constraint_Temperature* ConstraintsEngine::AddTemperature(const Cs_UnitValue& value,
                                                             const Text& trailing) {
    return Create<Cs_Constraint_Temperature>("TEMPERATURE = " + StatementText::Value(value),
                                             trailing);
}

Cs_Constraint_Voltage* ConstraintsEngine::AddVoltage(double value, const Text& trailing) {
    // The value is written in volts, e.g. 1.2 gives "VOLTAGE = 1.2 V".
    return Create<Cs_Constraint_Voltage>("VOLTAGE = " + StatementText::Number(value) + " V",
                                         trailing);
}

Cs_Constraint_Offset* ConstraintsEngine::AddGlobalOffset(EceI::OffsetDirection direction,
                                                         const Cs_UnitValue& value,
                                                         EceI::OffsetTiming timing,
                                                         const Text& clock, const Text& trailing) {
    // An unwritable clock makes Offset return "", so nothing is created.
    return Create<Cs_Constraint_Offset>(Offset(direction, value, nullptr, timing, Q(clock)),
                                        trailing);
}

Cs_Constraint_Offset*
ConstraintsEngine::AddNetOffset(const Text& port, EceI::OffsetDirection direction,
                                const Cs_UnitValue& value, EceI::OffsetTiming timing,
                                const Text& clock, const Text& referencePin, const Text& trailing) {
    // Gives "NET p OFFSET = IN ... clk", and then " REFERENCE_PIN r" when a pin is given; an
    // unwritable pin refuses the whole statement.
    std::string text = Joined(Joined("NET ", Q(port)),
                              Joined(" ", Offset(direction, value, nullptr, timing, Q(clock))));
    if (!referencePin.IsEmpty())
        text = Joined(text, Joined(" REFERENCE_PIN ", Q(referencePin)));
    return Create<Cs_Constraint_Offset>(text, trailing);
}

Cs_Constraint_Offset*
ConstraintsEngine::AddGroupOffset(const Text& group, EceI::OffsetDirection direction,
                                  const Cs_UnitValue& value, EceI::OffsetTiming timing,
                                  const Text& clock, const Text& otherGroup, const Text& trailing) {
    // Gives "TIMEGRP g OFFSET = ... clk", and then " TIMEGRP other" when a second group is given.
    std::string text = Joined(Joined("TIMEGRP ", Q(group)),
                              Joined(" ", Offset(direction, value, nullptr, timing, Q(clock))));
    if (!otherGroup.IsEmpty())
        text = Joined(text, Joined(" TIMEGRP ", Q(otherGroup)));
    return Create<Cs_Constraint_Offset>(text, trailing);
}

Cs_Constraint_Offset*
ConstraintsEngine::AddAdvancedOffset(const Text& group, EceI::OffsetDirection direction,
                                     const Cs_UnitValue& value, EceI::OffsetTiming timing,
                                     const Text& clock, const Text& otherGroup, int phase,
                                     const Cs_UnitValue* valid, Cs_ResSpec_TypeName* clockSpec,
                                     const Text& referencePin, int, int, const Text& trailing) {
    // Takes ownership of clockSpec, so it is deleted on every return path, including refusals. The
    // two unnamed int arguments are not used.
    std::unique_ptr<Cs_ResSpec_TypeName> ownedClock(clockSpec);
    // Without a clock name the clock specification names the clock net.
    Text clockName = clock;
    if (clockName.IsEmpty() && ownedClock)
        clockName = ownedClock->GetMatchName();
    std::string text = Joined(Joined("TIMEGRP ", Q(group)),
                              Joined(" ", Offset(direction, value, valid, timing, Q(clockName))));
    if (!otherGroup.IsEmpty())
        text = Joined(text, Joined(" TIMEGRP ", Q(otherGroup)));
    // A phase of 1 adds LOW; other values add nothing.
    if (phase == 1)
        text = Joined(text, " LOW");
    if (!referencePin.IsEmpty())
        text = Joined(text, Joined(" REFERENCE_PIN ", Q(referencePin)));
    return Create<Cs_Constraint_Offset>(text, trailing);
}

Cs_Constraint_Offset*
ConstraintsEngine::AddSourceSyncOffset(const Text& group, EceI::OffsetDirection direction,
                                       const Cs_UnitValue& value, EceI::OffsetTiming timing,
                                       const Text& clock, const Text& otherGroup, int phase,
                                       const Cs_UnitValue& valid, const Text& trailing) {
    std::string text = Joined(Joined("TIMEGRP ", Q(group)),
                              Joined(" ", Offset(direction, value, &valid, timing, Q(clock))));
    if (!otherGroup.IsEmpty())
        text = Joined(text, Joined(" TIMEGRP ", Q(otherGroup)));
    // This form always carries VALID, and always ends in LOW when phase is 1 and HIGH otherwise.
    return Create<Cs_Constraint_Offset>(Joined(text, phase == 1 ? " LOW" : " HIGH"), trailing);
}

} // namespace NetFlat
