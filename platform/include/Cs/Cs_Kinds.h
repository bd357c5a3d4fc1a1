// Every kind of constraint of the model. Each kind marks itself changed in its setters, so
// that a writer rewrites exactly the statements that were edited.
#pragma once
#include "Cs/Cs_Constraint.h"
#include "Cs/Cs_UnitValue.h"

#include <string>
#include <vector>

// A group definition on an object: NET "clk" TNM_NET = FFS "clk_grp".
class Cs_Constraint_TNM : public Cs_Constraint {
public:
    static const Cs_ConstraintType& Type();
    // keyword: "TNM" or "TNM_NET"; qualifier: "" or a predefined group kind such as "FFS".
    Cs_Constraint_TNM(const char* group, std::unique_ptr<Cs_ResSpec> target,
                      std::string keyword = "TNM", std::string qualifier = "");
    const Cs_ConstraintType& GetType() const override { return Type(); }
    const std::string& GetKeyword() const { return keyword_; }
    const std::string& GetQualifier() const { return qualifier_; }
    std::string FormatObject() const override;
    std::string FormatAttribute() const override;

private:
    std::string keyword_;
    std::string qualifier_;
};

// TIMEGRP "name" = <members>: the member text is kept in canonical form.
class Cs_Constraint_TimeGrp : public Cs_Constraint {
public:
    static const Cs_ConstraintType& Type();
    Cs_Constraint_TimeGrp(const char* name, std::string members);
    const Cs_ConstraintType& GetType() const override { return Type(); }
    const std::string& GetMembers() const { return members_; }
    Cs_ReturnCode SetMembers(std::string members);
    std::string FormatAttribute() const override;

private:
    std::string members_;
};

class Cs_Constraint_Period : public Cs_Constraint {
public:
    enum PULSESTART : int { PULSE_HIGH = 0, PULSE_LOW = 1 };
    enum FACTOROP : int { MULTIPLY = 0, DIVIDE = 1, NO_FACTOR = 2 };
    static constexpr int PRIORITY_DEF = -1;
    static const Cs_ConstraintType& Type();

    // name: the timespec ("TS_clk"); group: the TNM group it targets.
    Cs_Constraint_Period(const char* name, const char* group);
    const Cs_ConstraintType& GetType() const override { return Type(); }

    Cs_ReturnCode SetValue(const Cs_UnitValue& value);
    // Relative to another timespec: reference op factor, with a phase shift.
    Cs_ReturnCode SetValue(const char* reference, FACTOROP op, double factor, Cs_UnitValue phase);
    // A percentage, or the first pulse's length as a time (HIGH 10 ns).
    Cs_ReturnCode SetDutyCycle(const Cs_UnitValue& duty);
    Cs_ReturnCode SetPulseStart(PULSESTART start);
    Cs_ReturnCode SetPriority(int priority);
    Cs_ReturnCode SetInputJitter(const Cs_UnitValue& jitter);
    Cs_ReturnCode ClearInputJitter();

    Cs_OptionalValueT<Cs_UnitValue> GetInputJitter() const { return jitter_; }
    const Cs_UnitValue& GetValue() const { return value_; }
    const Cs_UnitValue& GetDutyCycle() const { return duty_; }
    PULSESTART GetPulseStart() const { return pulseStart_; }
    int GetPriority() const { return priority_; }
    bool IsRelative() const { return !reference_.empty(); }
    const std::string& GetReference() const { return reference_; }
    FACTOROP GetFactorOp() const { return op_; }
    double GetFactor() const { return factor_; }
    const Cs_UnitValue& GetPhase() const { return phase_; }
    // A PERIOD written on a net (NET "clk" PERIOD = ...) rather than as a timespec.
    void SetOnNet(bool onNet) { onNet_ = onNet; }
    std::string FormatObject() const override;
    std::string FormatAttribute() const override;

private:
    std::string FormatTiming() const;

    Cs_UnitValue value_;
    Cs_UnitValue duty_{50, Cs_UnitValue::PERCENT};
    PULSESTART pulseStart_ = PULSE_HIGH;
    int priority_ = PRIORITY_DEF;
    Cs_OptionalValueT<Cs_UnitValue> jitter_;
    std::string reference_;
    FACTOROP op_ = NO_FACTOR;
    double factor_ = 0;
    Cs_UnitValue phase_;
    bool onNet_ = false;
};

class Cs_Constraint_Offset : public Cs_Constraint {
public:
    enum DIRECTION : int { IN = 0, OUT = 1 };
    enum PHASE : int { PHASE_HIGH = 0, PHASE_LOW = 1, PHASE_NONE = 2 };
    enum EDGE : int { EDGE_NONE = 0, RISING = 1, FALLING = 2 };
    // Whether the value counts before or after the clock edge: IN is read BEFORE and OUT
    // AFTER unless the statement says otherwise (an OUT before the next edge, an IN after it).
    enum TIMING : int { BEFORE = 0, AFTER = 1 };
    static const Cs_ConstraintType& Type();

    // target: none (global), a NET type name (a port) or a constraint name (a group).
    Cs_Constraint_Offset(DIRECTION direction, std::unique_ptr<Cs_ResSpec> target);
    const Cs_ConstraintType& GetType() const override { return Type(); }

    Cs_ReturnCode SetValue(const Cs_UnitValue& value);
    Cs_ReturnCode SetDuration(const Cs_UnitValue& valid);
    Cs_ReturnCode SetClockPhase(PHASE phase);
    Cs_ReturnCode SetClockEdge(EDGE edge);
    Cs_ReturnCode SetTiming(TIMING timing);
    // typeName "EXPANDED", type code 7, the clock net's name.
    Cs_ReturnCode SetClockResSpec(const char* typeName, int type, const char* clock);
    Cs_ReturnCode SetOtherGroup(const char* group);
    Cs_ReturnCode SetReferencePin(const char* pin);

    DIRECTION GetDirection() const { return direction_; }
    Cs_ResSpec* GetClockResSpec() const { return clock_.get(); }
    const Cs_UnitValue& GetValue() const { return value_; }
    const Cs_OptionalValueT<Cs_UnitValue>& GetDuration() const { return valid_; }
    PHASE GetClockPhase() const { return phase_; }
    TIMING GetTiming() const { return timing_; }
    // The destination or source group named after the clock (TIMEGRP "g"); "" when none.
    const std::string& GetOtherGroup() const { return otherGroup_; }
    std::string FormatObject() const override;
    std::string FormatAttribute() const override;

private:
    DIRECTION direction_;
    TIMING timing_;
    Cs_UnitValue value_;
    Cs_OptionalValueT<Cs_UnitValue> valid_;
    std::unique_ptr<Cs_ResSpec> clock_;
    PHASE phase_ = PHASE_NONE;
    EDGE edge_ = EDGE_NONE;
    std::string otherGroup_;
    std::string referencePin_;
};

// A FROM:TO (or pad-to-pad) delay on a path, or a MAXDELAY on a net.
class Cs_Constraint_MaxDelay : public Cs_Constraint {
public:
    static const Cs_ConstraintType& Type();
    // name: the timespec for a path, "" for a net MAXDELAY.
    Cs_Constraint_MaxDelay(const char* name, std::unique_ptr<Cs_ResSpec> target);
    const Cs_ConstraintType& GetType() const override { return Type(); }
    Cs_ReturnCode SetValue(const Cs_UnitValue& value);
    Cs_ReturnCode SetRelativeValue(const char* reference, int op, double factor);
    Cs_ReturnCode SetDataPathOnly(bool only);
    const Cs_UnitValue& GetValue() const { return value_; }
    bool IsDataPathOnly() const { return dataPathOnly_; }
    // The timespec a relative delay is a multiple of; "" for an absolute one.
    const std::string& GetReference() const { return reference_; }
    std::string FormatObject() const override;
    std::string FormatAttribute() const override;

private:
    Cs_UnitValue value_;
    std::string reference_;
    int op_ = 2;
    double factor_ = 0;
    bool dataPathOnly_ = false;
};

// Timing ignore on a path (a timespec) or on a net, optionally for some timespecs only.
class Cs_Constraint_TIg : public Cs_Constraint {
public:
    static const Cs_ConstraintType& Type();
    Cs_Constraint_TIg(const char* name, std::unique_ptr<Cs_ResSpec> target,
                      std::vector<std::string> timespecs = {});
    const Cs_ConstraintType& GetType() const override { return Type(); }
    const std::vector<std::string>& GetTimespecs() const { return timespecs_; }
    std::string FormatObject() const override;
    std::string FormatAttribute() const override;

private:
    std::vector<std::string> timespecs_;
};

class Cs_Constraint_MaxSkew : public Cs_Constraint {
public:
    static const Cs_ConstraintType& Type();
    Cs_Constraint_MaxSkew(std::unique_ptr<Cs_ResSpec> net, const Cs_UnitValue& value);
    const Cs_ConstraintType& GetType() const override { return Type(); }
    Cs_ReturnCode SetValue(const Cs_UnitValue& value);
    const Cs_UnitValue& GetValue() const { return value_; }
    std::string FormatObject() const override;
    std::string FormatAttribute() const override;

private:
    Cs_UnitValue value_;
};

class Cs_Constraint_Feedback : public Cs_Constraint {
public:
    static const Cs_ConstraintType& Type();
    Cs_Constraint_Feedback(std::unique_ptr<Cs_ResSpec> net, const Cs_UnitValue& value,
                           const char* feedbackNet);
    const Cs_ConstraintType& GetType() const override { return Type(); }
    const Cs_UnitValue& GetValue() const { return value_; }
    const std::string& GetFeedbackNet() const { return feedbackNet_; }
    std::string FormatObject() const override;
    std::string FormatAttribute() const override;

private:
    Cs_UnitValue value_;
    std::string feedbackNet_;
};

// An operating condition of the design, KEYWORD = value: TEMPERATURE = 85 C, VOLTAGE = 1.2 V.
class Cs_Constraint_Condition : public Cs_Constraint {
public:
    const Cs_UnitValue& GetValue() const { return value_; }
    Cs_ReturnCode SetValue(const Cs_UnitValue& value) { return Change(value_, value); }
    std::string FormatAttribute() const override;

protected:
    Cs_Constraint_Condition(const char* keyword, const Cs_UnitValue& value)
        : keyword_(keyword), value_(value) {}

private:
    const char* keyword_;
    Cs_UnitValue value_;
};

class Cs_Constraint_Temperature : public Cs_Constraint_Condition {
public:
    static const Cs_ConstraintType& Type();
    explicit Cs_Constraint_Temperature(const Cs_UnitValue& value)
        : Cs_Constraint_Condition("TEMPERATURE", value) {}
    const Cs_ConstraintType& GetType() const override { return Type(); }
};

class Cs_Constraint_Voltage : public Cs_Constraint_Condition {
public:
    static const Cs_ConstraintType& Type();
    explicit Cs_Constraint_Voltage(const Cs_UnitValue& value)
        : Cs_Constraint_Condition("VOLTAGE", value) {}
    const Cs_ConstraintType& GetType() const override { return Type(); }
};

// Every attribute without a kind of its own (LOC, IOSTANDARD, INIT, IOB, CONFIG PART, ...):
// its keyword and its value text, kept exactly.
class Cs_Constraint_Unsupported : public Cs_Constraint {
public:
    static const Cs_ConstraintType& Type();
    // objectKeyword: "NET", "INST", "PIN", "TIMEGRP", "AREA_GROUP", "CONFIG" or "" (global).
    Cs_Constraint_Unsupported(std::string objectKeyword, std::unique_ptr<Cs_ResSpec> target,
                              std::string key, std::string value, bool hasValue);
    const Cs_ConstraintType& GetType() const override { return Type(); }
    const char* GetKey() const { return key_.c_str(); }
    const std::string& GetValueText() const { return value_; }
    Cs_ReturnCode SetValueText(std::string value);
    // Whether the attribute was written with "=", even when nothing follows it.
    bool HasValue() const { return hasValue_; }
    std::string FormatObject() const override;
    std::string FormatAttribute() const override;

private:
    std::string objectKeyword_;
    std::string key_;
    std::string value_;
    bool hasValue_;
};
