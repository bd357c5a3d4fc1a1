// What a constraint applies to: a named design object, a path between two specifications,
// or another constraint by name.
#pragma once
#include <memory>
#include <string>
#include <vector>

class Cs_ResSpec {
public:
    virtual ~Cs_ResSpec() = default;
    virtual std::unique_ptr<Cs_ResSpec> Clone() const = 0;
};

// A design object: its kind as a type name ("NET", "INST", "PIN", "PADS", "FFS", ...), a
// kind code, and the name (or pattern) it matches.
class Cs_ResSpec_TypeName : public Cs_ResSpec {
public:
    enum DESOBJ_TYPE : int { NET = 0, INST = 1, PIN = 2, GROUP = 3, EXPANDED = 7 };

    Cs_ResSpec_TypeName(const char* typeName, DESOBJ_TYPE type, const char* matchName)
        : typeName_(typeName ? typeName : ""), type_(type), matchName_(matchName ? matchName : "") {
    }
    const char* GetMatchName() const { return matchName_.c_str(); }
    const char* GetDesObjTypeName() const { return typeName_.c_str(); }
    DESOBJ_TYPE GetDesObjType() const { return type_; }
    std::unique_ptr<Cs_ResSpec> Clone() const override {
        return std::make_unique<Cs_ResSpec_TypeName>(*this);
    }

private:
    std::string typeName_;
    DESOBJ_TYPE type_;
    std::string matchName_;
};

// Another constraint, by its name: a group that a PERIOD or a group OFFSET targets.
class Cs_ResSpec_Constraint : public Cs_ResSpec {
public:
    explicit Cs_ResSpec_Constraint(const char* name) : name_(name ? name : "") {}
    const char* GetConstraintName() const { return name_.c_str(); }
    std::unique_ptr<Cs_ResSpec> Clone() const override {
        return std::make_unique<Cs_ResSpec_Constraint>(*this);
    }

private:
    std::string name_;
};

// A path: from one specification, through THRU points, to another. Owns its parts.
class Cs_ResSpec_Path : public Cs_ResSpec {
public:
    Cs_ResSpec_Path(std::unique_ptr<Cs_ResSpec> from, std::vector<std::string> thru,
                    std::unique_ptr<Cs_ResSpec> to)
        : from_(std::move(from)), thru_(std::move(thru)), to_(std::move(to)) {}
    Cs_ResSpec* GetFromResSpec() const { return from_.get(); }
    Cs_ResSpec* GetToResSpec() const { return to_.get(); }
    const std::vector<std::string>& GetThruPoints() const { return thru_; }
    std::unique_ptr<Cs_ResSpec> Clone() const override {
        return std::make_unique<Cs_ResSpec_Path>(from_ ? from_->Clone() : nullptr, thru_,
                                                 to_ ? to_->Clone() : nullptr);
    }

private:
    std::unique_ptr<Cs_ResSpec> from_;
    std::vector<std::string> thru_;
    std::unique_ptr<Cs_ResSpec> to_;
};
