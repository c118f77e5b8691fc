// The class object of Scale.
#pragma once

#include "com/ComTypes.h"

namespace trevax {

// A static object: its references, like LockServer, keep the library loaded.
IClassFactory* scaleClassFactory();

} // namespace trevax
