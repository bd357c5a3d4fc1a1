/*
 * Holds the state every constraint kind shares: name, target, enabled flag and change tracking,
 * which notifies an optional observer on each change. The UCF line is assembled here from the
 * object and attribute texts that each kind supplies.
 */
#include "Cs/Cs_Constraint.h"

#include <cstring>

Cs_Constraint::~Cs_Constraint() = default;

// An observer attached after a change is told at once, so it does not miss changes made before it
// was set.
void Cs_Constraint::SetChangeObserver(Cs_ChangeObserver* observer) {
    observer_ = observer;
    if (observer_ && changed_)
        observer_->ConstraintChanged(*this);
}

// edited_ only ever turns on; MarkChanged(false), as SetEnabled uses, records a change without
// counting it as an edit.
void Cs_Constraint::MarkChanged(bool edit) {
    changed_ = true;
    edited_ = edited_ || edit;
    if (observer_)
        observer_->ConstraintChanged(*this);
}

const char* Cs_Constraint::GetName() const {
    return name_.c_str();
}

Cs_ResSpec* Cs_Constraint::GetTargetResSpec() const {
    return target_.get();
}

void Cs_Constraint::SetTargetResSpec(std::unique_ptr<Cs_ResSpec> target) {
    target_ = std::move(target);
    MarkChanged();
}

Cs_ReturnCode Cs_Constraint::SetName(const char* name) {
    name_ = name ? name : "";
    MarkChanged();
    return CS_OK;
}

Cs_ReturnCode Cs_Constraint::SetEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        MarkChanged(false);
    }
    return CS_OK;
}

bool Cs_Constraint::IsEnabled() const {
    return enabled_;
}

std::string Cs_Constraint::FormatObject() const {
    return std::string();
}

std::string Cs_Constraint::GetFormattedString(const char* format) const {
    // Only the exact format name UCF yields text; a null or any other format gives an empty
    // string.
    if (!format || std::strcmp(format, "UCF") != 0)
        return std::string();
    const std::string object = FormatObject();
    // An empty object part gives just the attribute and a semicolon; otherwise object, one space,
    // attribute, then the semicolon.
    return (object.empty() ? FormatAttribute() : object + " " + FormatAttribute()) + ";";
}
