/*
 * Classifies a constraint by its target: no target counts as GLOBAL, a reference to another
 * constraint as CONSTRAINT, any other target as OBJECT; kinds is a bitmask of accepted classes.
 */
#include "Cs/Cs_Collections.h"

bool Cs_ResolutionHelper::ResolvesTo(const Cs_Constraint* constraint, unsigned kinds) {
    if (!constraint)
        return false;
    const Cs_ResSpec* target = constraint->GetTargetResSpec();
    unsigned kind = Cs_ResolutionTypes::OBJECT;
    if (!target)
        kind = Cs_ResolutionTypes::GLOBAL;
    else if (dynamic_cast<const Cs_ResSpec_Constraint*>(target))
        kind = Cs_ResolutionTypes::CONSTRAINT;
    return (kinds & kind) != 0;
}
