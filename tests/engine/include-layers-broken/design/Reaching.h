// Reaches up into the manager, which the check must report.
#include "frame/SRefCount.h"
#include "manager/CEngineManager.h"
