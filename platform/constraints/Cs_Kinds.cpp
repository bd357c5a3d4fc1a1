// The constraint kinds: their setters and their canonical UCF text.
#include "Cs/Cs_Kinds.h"
#include "Cs_Text.h"

using CsText::Number;
using CsText::Quote;

// Each kind gets one function-local static type object, built on the first call to Type() and
// returned by reference on every later call, so all constraints of a kind share it.
#define CS_DEFINE_TYPE(Kind, text)                                                                 \
    const Cs_ConstraintType& Kind::Type() {                                                        \
        static const Cs_ConstraintType type(text);                                                 \
        return type;                                                                               \
    }

CS_DEFINE_TYPE(Cs_Constraint_TNM, "TNM")
CS_DEFINE_TYPE(Cs_Constraint_TimeGrp, "TIMEGRP")
CS_DEFINE_TYPE(Cs_Constraint_Period, "PERIOD")
CS_DEFINE_TYPE(Cs_Constraint_Offset, "OFFSET")
CS_DEFINE_TYPE(Cs_Constraint_MaxDelay, "MAXDELAY")
CS_DEFINE_TYPE(Cs_Constraint_TIg, "TIG")
CS_DEFINE_TYPE(Cs_Constraint_MaxSkew, "MAXSKEW")
CS_DEFINE_TYPE(Cs_Constraint_Feedback, "FEEDBACK")
CS_DEFINE_TYPE(Cs_Constraint_Temperature, "TEMPERATURE")
CS_DEFINE_TYPE(Cs_Constraint_Voltage, "VOLTAGE")
CS_DEFINE_TYPE(Cs_Constraint_Unsupported, "UNSUPPORTED")

namespace {

// A path as written in a timespec: FROM "a" THRU "t" TO "b"; a net target gives "".
std::string FormatPath(const Cs_ResSpec* target) {
    // A target that is not a path gives an empty string. Parts are joined with single spaces only
    // after the first, so a path with no FROM starts directly with THRU or TO, without a leading
    // space.
    auto* path = dynamic_cast<const Cs_ResSpec_Path*>(target);
    if (!path)
        return std::string();
    std::string text;
    if (path->GetFromResSpec())
        text += "FROM " + CsText::Reference(path->GetFromResSpec());
    for (const auto& thru : path->GetThruPoints())
        text += (text.empty() ? "" : " ") + std::string("THRU ") + Quote(thru);
    if (path->GetToResSpec())
        text += (text.empty() ? "" : " ") + std::string("TO ") +
                CsText::Reference(path->GetToResSpec());
    return text;
}

// op 0 multiplies and 1 divides; any other op writes the quoted reference alone and drops the
// factor. For example, op 1 with factor 4 gives the quoted reference, then " / ", then the number
// 4.
std::string Relative(const std::string& reference, int op, double factor) {
    std::string text = Quote(reference);
    if (op == 0 || op == 1)
        text += std::string(op == 0 ? " * " : " / ") + Number(factor);
    return text;
}

} // namespace

Cs_Constraint_TNM::Cs_Constraint_TNM(const char* group, std::unique_ptr<Cs_ResSpec> target,
                                     std::string keyword, std::string qualifier)
    : keyword_(std::move(keyword)), qualifier_(std::move(qualifier)) {
    // Base fields are set directly rather than through SetName or SetTargetResSpec, so a freshly
    // built constraint is not marked changed and no observer is called; the other constructors
    // here do the same.
    name_ = group ? group : "";
    target_ = std::move(target);
}

std::string Cs_Constraint_TNM::FormatObject() const {
    return CsText::Object(target_.get());
}

std::string Cs_Constraint_TNM::FormatAttribute() const {
    // With a qualifier Q the text reads keyword = Q and the quoted group name; an empty qualifier
    // leaves no extra space.
    return keyword_ + " = " + (qualifier_.empty() ? "" : qualifier_ + " ") + Quote(name_);
}

Cs_Constraint_TimeGrp::Cs_Constraint_TimeGrp(const char* name, std::string members)
    : members_(std::move(members)) {
    name_ = name ? name : "";
}

Cs_ReturnCode Cs_Constraint_TimeGrp::SetMembers(std::string members) {
    return Change(members_, std::move(members));
}

std::string Cs_Constraint_TimeGrp::FormatAttribute() const {
    // members_ goes out as stored, without quoting, unlike the group name.
    return "TIMEGRP " + Quote(name_) + " = " + members_;
}

Cs_Constraint_Period::Cs_Constraint_Period(const char* name, const char* group) {
    name_ = name ? name : "";
    // The target is always a reference to the named group, which FormatAttribute writes after
    // PERIOD in the TIMESPEC form.
    target_ = std::make_unique<Cs_ResSpec_Constraint>(group);
}

Cs_ReturnCode Cs_Constraint_Period::SetValue(const Cs_UnitValue& value) {
    value_ = value;
    // Clearing reference_ drops any relative setting left by the other SetValue overload.
    reference_.clear();
    MarkChanged();
    return CS_OK;
}

Cs_ReturnCode Cs_Constraint_Period::SetValue(const char* reference, FACTOROP op, double factor,
                                             Cs_UnitValue phase) {
    // Unlike the absolute overload, this one leaves value_ untouched. The stored phase is printed
    // only when it has a unit and a non-zero value.
    reference_ = reference ? reference : "";
    op_ = op;
    factor_ = factor;
    phase_ = phase;
    MarkChanged();
    return CS_OK;
}

Cs_ReturnCode Cs_Constraint_Period::SetDutyCycle(const Cs_UnitValue& duty) {
    return Change(duty_, duty);
}

Cs_ReturnCode Cs_Constraint_Period::SetPulseStart(PULSESTART start) {
    return Change(pulseStart_, start);
}

Cs_ReturnCode Cs_Constraint_Period::SetPriority(int priority) {
    return Change(priority_, priority);
}

Cs_ReturnCode Cs_Constraint_Period::SetInputJitter(const Cs_UnitValue& jitter) {
    // Storing a filled optional makes INPUT_JITTER appear in FormatTiming; ClearInputJitter stores
    // an empty one to hide it again.
    return Change(jitter_, Cs_OptionalValueT<Cs_UnitValue>(jitter));
}

Cs_ReturnCode Cs_Constraint_Period::ClearInputJitter() {
    return Change(jitter_, Cs_OptionalValueT<Cs_UnitValue>());
}

std::string Cs_Constraint_Period::FormatTiming() const {
    std::string text = IsRelative() ? Relative(reference_, op_, factor_) : value_.Format();
    if (IsRelative() && phase_.GetUnit() != Cs_UnitValue::NONE && phase_.GetValue() != 0)
        text += " PHASE " + phase_.Format();
    // Any start other than PULSE_LOW prints HIGH.
    text += pulseStart_ == PULSE_LOW ? " LOW " : " HIGH ";
    // The first pulse is a time when it came with a time unit, else a percentage.
    text += Cs_UnitValue::IsTime(duty_.GetUnit())
                ? duty_.Format()
                : Cs_UnitValue(duty_.GetValue(), Cs_UnitValue::PERCENT).Format();
    if (jitter_.HasValue())
        text += " INPUT_JITTER " + jitter_.GetValue().Format();
    // PRIORITY appears only when it has been set to something other than PRIORITY_DEF.
    if (priority_ != PRIORITY_DEF)
        text += " PRIORITY " + std::to_string(priority_);
    return text;
}

std::string Cs_Constraint_Period::FormatObject() const {
    // onNet_ selects the net form, NET with the quoted name followed by PERIOD = timing; otherwise
    // the object is empty and FormatAttribute uses the TIMESPEC form.
    return onNet_ ? "NET " + Quote(name_) : std::string();
}

std::string Cs_Constraint_Period::FormatAttribute() const {
    if (onNet_)
        return "PERIOD = " + FormatTiming();
    // TIMESPEC form: the quoted name, then PERIOD, the group reference and the timing text.
    return "TIMESPEC " + Quote(name_) + " = PERIOD " + CsText::Reference(target_.get()) + " " +
           FormatTiming();
}

Cs_Constraint_Offset::Cs_Constraint_Offset(DIRECTION direction, std::unique_ptr<Cs_ResSpec> target)
    : direction_(direction), timing_(direction == IN ? BEFORE : AFTER) {
    target_ = std::move(target);
    // A group-reference target also gives the offset its name, taken from that group.
    if (auto* group = dynamic_cast<Cs_ResSpec_Constraint*>(target_.get()))
        name_ = group->GetConstraintName();
}

Cs_ReturnCode Cs_Constraint_Offset::SetValue(const Cs_UnitValue& value) {
    return Change(value_, value);
}

Cs_ReturnCode Cs_Constraint_Offset::SetDuration(const Cs_UnitValue& valid) {
    return Change(valid_, Cs_OptionalValueT<Cs_UnitValue>(valid));
}

Cs_ReturnCode Cs_Constraint_Offset::SetClockPhase(PHASE phase) {
    return Change(phase_, phase);
}

Cs_ReturnCode Cs_Constraint_Offset::SetClockEdge(EDGE edge) {
    return Change(edge_, edge);
}

Cs_ReturnCode Cs_Constraint_Offset::SetTiming(TIMING timing) {
    return Change(timing_, timing);
}

Cs_ReturnCode Cs_Constraint_Offset::SetClockResSpec(const char* typeName, int type,
                                                    const char* clock) {
    // The new clock spec replaces any earlier one; FormatAttribute writes it after BEFORE or
    // AFTER.
    clock_ = std::make_unique<Cs_ResSpec_TypeName>(
        typeName, static_cast<Cs_ResSpec_TypeName::DESOBJ_TYPE>(type), clock);
    MarkChanged();
    return CS_OK;
}

Cs_ReturnCode Cs_Constraint_Offset::SetOtherGroup(const char* group) {
    return Change(otherGroup_, group ? group : "");
}

Cs_ReturnCode Cs_Constraint_Offset::SetReferencePin(const char* pin) {
    return Change(referencePin_, pin ? pin : "");
}

std::string Cs_Constraint_Offset::FormatObject() const {
    // A group target is written as TIMEGRP and the quoted group name; other targets use the shared
    // object formatting.
    if (auto* group = dynamic_cast<const Cs_ResSpec_Constraint*>(target_.get()))
        return "TIMEGRP " + Quote(group->GetConstraintName());
    return CsText::Object(target_.get());
}

std::string Cs_Constraint_Offset::FormatAttribute() const {
    // Words follow a fixed order: direction, value, optional VALID, BEFORE or AFTER, clock, then
    // optional TIMEGRP, phase, edge and REFERENCE_PIN.
    std::string text = std::string("OFFSET = ") + (direction_ == IN ? "IN " : "OUT ");
    text += value_.Format();
    if (valid_.HasValue())
        text += " VALID " + valid_.GetValue().Format();
    text += timing_ == BEFORE ? " BEFORE " : " AFTER ";
    text += CsText::Reference(clock_.get());
    if (!otherGroup_.empty())
        text += " TIMEGRP " + Quote(otherGroup_);
    if (phase_ != PHASE_NONE)
        text += phase_ == PHASE_LOW ? " LOW" : " HIGH";
    if (edge_ != EDGE_NONE)
        text += edge_ == RISING ? " RISING" : " FALLING";
    if (!referencePin_.empty())
        text += " REFERENCE_PIN " + Quote(referencePin_);
    return text;
}

Cs_Constraint_MaxDelay::Cs_Constraint_MaxDelay(const char* name,
                                               std::unique_ptr<Cs_ResSpec> target) {
    name_ = name ? name : "";
    target_ = std::move(target);
}

Cs_ReturnCode Cs_Constraint_MaxDelay::SetValue(const Cs_UnitValue& value) {
    value_ = value;
    // An empty reference_ selects the absolute form in FormatAttribute, so clearing it makes
    // value_ take effect.
    reference_.clear();
    MarkChanged();
    return CS_OK;
}

Cs_ReturnCode Cs_Constraint_MaxDelay::SetRelativeValue(const char* reference, int op,
                                                       double factor) {
    // A null or empty reference leaves FormatAttribute on the absolute value_, since only a
    // non-empty reference selects the relative form.
    reference_ = reference ? reference : "";
    op_ = op;
    factor_ = factor;
    MarkChanged();
    return CS_OK;
}

Cs_ReturnCode Cs_Constraint_MaxDelay::SetDataPathOnly(bool only) {
    return Change(dataPathOnly_, only);
}

std::string Cs_Constraint_MaxDelay::FormatObject() const {
    return CsText::Object(target_.get());
}

std::string Cs_Constraint_MaxDelay::FormatAttribute() const {
    const std::string value =
        reference_.empty() ? value_.Format() : Relative(reference_, op_, factor_);
    const std::string tail = dataPathOnly_ ? " DATAPATHONLY" : "";
    // When the target renders as an object, the short MAXDELAY = form follows it; otherwise the
    // TIMESPEC form writes the name and the path before the value.
    if (!FormatObject().empty())
        return "MAXDELAY = " + value + tail;
    return "TIMESPEC " + Quote(name_) + " = " + FormatPath(target_.get()) + " " + value + tail;
}

Cs_Constraint_TIg::Cs_Constraint_TIg(const char* name, std::unique_ptr<Cs_ResSpec> target,
                                     std::vector<std::string> timespecs)
    : timespecs_(std::move(timespecs)) {
    name_ = name ? name : "";
    target_ = std::move(target);
}

std::string Cs_Constraint_TIg::FormatObject() const {
    return CsText::Object(target_.get());
}

std::string Cs_Constraint_TIg::FormatAttribute() const {
    // With no object the TIMESPEC path form is used and timespecs_ is not written. With an object
    // the text is TIG alone, or TIG = followed by the quoted timespec names separated by spaces;
    // two names give TIG = and both names.
    if (FormatObject().empty())
        return "TIMESPEC " + Quote(name_) + " = " + FormatPath(target_.get()) + " TIG";
    std::string text = "TIG";
    for (std::size_t i = 0; i < timespecs_.size(); ++i)
        text += (i == 0 ? " = " : " ") + Quote(timespecs_[i]);
    return text;
}

Cs_Constraint_MaxSkew::Cs_Constraint_MaxSkew(std::unique_ptr<Cs_ResSpec> net,
                                             const Cs_UnitValue& value)
    : value_(value) {
    target_ = std::move(net);
}

Cs_ReturnCode Cs_Constraint_MaxSkew::SetValue(const Cs_UnitValue& value) {
    return Change(value_, value);
}

std::string Cs_Constraint_MaxSkew::FormatObject() const {
    return CsText::Object(target_.get());
}

std::string Cs_Constraint_MaxSkew::FormatAttribute() const {
    return "MAXSKEW = " + value_.Format();
}

Cs_Constraint_Feedback::Cs_Constraint_Feedback(std::unique_ptr<Cs_ResSpec> net,
                                               const Cs_UnitValue& value, const char* feedbackNet)
    : value_(value), feedbackNet_(feedbackNet ? feedbackNet : "") {
    target_ = std::move(net);
}

std::string Cs_Constraint_Feedback::FormatObject() const {
    return CsText::Object(target_.get());
}

std::string Cs_Constraint_Feedback::FormatAttribute() const {
    return "FEEDBACK = " + value_.Format() + " NET " + Quote(feedbackNet_);
}

std::string Cs_Constraint_Condition::FormatAttribute() const {
    return std::string(keyword_) + " = " + value_.Format();
}

Cs_Constraint_Unsupported::Cs_Constraint_Unsupported(std::string objectKeyword,
                                                     std::unique_ptr<Cs_ResSpec> target,
                                                     std::string key, std::string value,
                                                     bool hasValue)
    : objectKeyword_(std::move(objectKeyword)), key_(std::move(key)), value_(std::move(value)),
      hasValue_(hasValue) {
    target_ = std::move(target);
    // A type-name target gives the constraint its match name, which FormatObject writes after the
    // object keyword.
    if (auto* named = dynamic_cast<Cs_ResSpec_TypeName*>(target_.get()))
        name_ = named->GetMatchName();
}

// hasValue_ is set as well, so after any call the attribute takes the key = value form, even for
// an empty text.
Cs_ReturnCode Cs_Constraint_Unsupported::SetValueText(std::string value) {
    value_ = std::move(value);
    hasValue_ = true;
    MarkChanged();
    return CS_OK;
}

std::string Cs_Constraint_Unsupported::FormatObject() const {
    // An empty keyword gives no object part, so the UCF line is the attribute alone; CONFIG is
    // written bare, without a name.
    if (objectKeyword_.empty() || objectKeyword_ == "CONFIG")
        return objectKeyword_;
    return objectKeyword_ + " " + Quote(name_);
}

std::string Cs_Constraint_Unsupported::FormatAttribute() const {
    // hasValue_ decides between a bare key and key = value.
    return hasValue_ ? key_ + " = " + value_ : key_;
}
