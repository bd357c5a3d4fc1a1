// Reaches sideways into authoring, which the check must report.
#include "../authoring/SModelManipulator.h"
#include "design/SEngine.h"
