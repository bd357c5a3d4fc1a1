// The kind of a constraint: one static object per kind, compared by identity.
#pragma once

class Cs_ConstraintType {
public:
    explicit constexpr Cs_ConstraintType(const char* name) : name_(name) {}
    Cs_ConstraintType(const Cs_ConstraintType&) = delete;
    Cs_ConstraintType& operator=(const Cs_ConstraintType&) = delete;
    const char* GetName() const { return name_; }

private:
    const char* name_;
};
