// A number with a unit code; the codes are fixed because they cross component boundaries.
#pragma once
#include <string>
#include <string_view>

class Cs_UnitValue {
public:
    enum UNITTYPE : int {
        KHZ = 0,
        MHZ = 1,
        GHZ = 2,
        FAHRENHEIT = 3,
        KELVIN = 4,
        CELSIUS = 5,
        VOLT = 6,
        MS = 7,
        US = 8,
        NS = 9,
        PS = 10,
        PERCENT = 11,
        NONE = 12, // a text that names no unit
    };

    Cs_UnitValue() = default;
    Cs_UnitValue(double value, UNITTYPE unit) : value_(value), unit_(unit) {}

    double GetValue() const { return value_; }
    UNITTYPE GetUnit() const { return unit_; }
    // "10 ns", "50%", "85 C": the canonical text of the value.
    std::string Format() const;
    // The unit word of the canonical text ("" for NONE).
    static const char* UnitWord(UNITTYPE unit);
    // The unit a word names, letter case ignored; NONE when it names none.
    static UNITTYPE UnitOfWord(std::string_view word);
    static bool IsTime(UNITTYPE unit) { return unit >= MS && unit <= PS; }

    friend bool operator==(const Cs_UnitValue& a, const Cs_UnitValue& b) {
        return a.value_ == b.value_ && a.unit_ == b.unit_;
    }

private:
    double value_ = 0;
    UNITTYPE unit_ = NONE;
};

// A value or none; the holder owns the value.
template <class T> class Cs_OptionalValueT {
public:
    Cs_OptionalValueT() = default;
    explicit Cs_OptionalValueT(const T& value) : has_(true), value_(value) {}
    bool HasValue() const { return has_; }
    const T& GetValue() const { return value_; }

private:
    bool has_ = false;
    T value_{};
};
