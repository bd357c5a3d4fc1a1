// Names shared by every public interface of the engine library.
#pragma once
#include "CitI/IInterface.h"
#include "CommonI/RefCountPtr.h"
#include "Port/StringBase.h"

// Objects of the constraint model; the constraints engine owns them.
class Cs_Constraint;
class Cs_ConstraintType;
class Cs_Constraint_Period;
class Cs_Constraint_Offset;
class Cs_Constraint_MaxDelay;
class Cs_Constraint_MaxSkew;
class Cs_Constraint_TNM;
class Cs_Constraint_TimeGrp;
class Cs_Constraint_TIg;
class Cs_Constraint_Unsupported;
class Cs_Constraint_Feedback;
class Cs_Constraint_Temperature;
class Cs_Constraint_Voltage;

namespace VorI {
namespace Engine {
using StringBase = Port::StringBase<char>;
using CommonI::RefCountPtr;
using Status = CitI::Status;
} // namespace Engine
} // namespace VorI
