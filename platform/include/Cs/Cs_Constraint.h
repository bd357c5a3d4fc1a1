// Base of every constraint of the constraint model. Constraints are owned by the document
// (or constraints engine) that made them; everyone else borrows plain pointers.
#pragma once
#include "Cs/Cs_ConstraintType.h"

#include "Cs/Cs_ResSpec.h"

#include <memory>
#include <string>
#include <utility>

class Cs_Constraint;
class Cs_ConstraintSourceInfo;

// Told of every change to a constraint, so that its owner can keep the list of what a save
// must rewrite, and what it knows about its constraints up to date, without asking each one.
class Cs_ChangeObserver {
public:
    virtual void ConstraintChanged(const Cs_Constraint& constraint) = 0;

protected:
    ~Cs_ChangeObserver() = default;
};

// Result of every setter; 0 is success.
enum Cs_ReturnCode : int { CS_OK = 0, CS_INVALID = 1 };

class Cs_Constraint {
public:
    // Virtual table: the destructor takes positions 0 and 1, so GetName, GetTargetResSpec and
    // IsEnabled stand at positions 3, 4 and 7 as callers that reach them by position expect.
    virtual ~Cs_Constraint();
    virtual const Cs_ConstraintType& GetType() const = 0;
    virtual const char* GetName() const;
    virtual Cs_ResSpec* GetTargetResSpec() const;
    virtual Cs_ReturnCode SetName(const char* name);
    virtual Cs_ReturnCode SetEnabled(bool enabled);
    virtual bool IsEnabled() const;
    // The constraint in canonical text for the format ("UCF"), ending in ";".
    virtual std::string GetFormattedString(const char* format) const;
    // The object part of an attribute statement (NET "x"), "" for global statements.
    virtual std::string FormatObject() const;
    // The attribute part (LOC = "P12"), or the whole statement of a global one, without ";".
    virtual std::string FormatAttribute() const = 0;

    // The target is owned by the constraint.
    void SetTargetResSpec(std::unique_ptr<Cs_ResSpec> target);

    const Cs_ConstraintSourceInfo* GetSourceInfo() const { return sourceInfo_; }
    // The source information is owned by whoever made the constraint (the document).
    void SetSourceInfo(const Cs_ConstraintSourceInfo* info) { sourceInfo_ = info; }

    // Set by every setter, so that a writer rewrites exactly the edited statements.
    bool IsChanged() const { return changed_; }
    // Set by every setter but SetEnabled: the constraint's text is no longer what was read.
    bool IsEdited() const { return edited_; }
    void ClearChanged() { changed_ = edited_ = false; }
    // The observer is not owned and must outlive the constraint or be replaced first; one
    // set on a constraint already changed is told at once.
    void SetChangeObserver(Cs_ChangeObserver* observer);

protected:
    Cs_Constraint() = default;
    // edit: false when only the enabled state changed.
    void MarkChanged(bool edit = true);
    // The shape of every setter: store, remember the change, succeed.
    template <class Field, class Value> Cs_ReturnCode Change(Field& field, Value&& value) {
        field = std::forward<Value>(value);
        MarkChanged();
        return CS_OK;
    }

    std::string name_;
    std::unique_ptr<Cs_ResSpec> target_;

private:
    const Cs_ConstraintSourceInfo* sourceInfo_ = nullptr;
    Cs_ChangeObserver* observer_ = nullptr;
    bool enabled_ = true;
    bool changed_ = false;
    bool edited_ = false;
};
