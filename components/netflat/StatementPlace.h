// Where a name or keyword stands in the statement a constraint was read from, as a line and
// column of its file, so that a message points at the word the user wrote.
#pragma once
#include "Cs/Cs_ConstraintSourceInfo.h"

#include <string>

namespace NetFlat {

// The place of needle (a name, quoted or bare, or with a value an attribute keyword followed
// by that value) in source's statement; the statement's own place when it is not there.
void PlaceInStatement(const Cs_ConstraintSourceInfo& source, const std::string& needle,
                      const std::string& value, int& line, int& column);

} // namespace NetFlat
