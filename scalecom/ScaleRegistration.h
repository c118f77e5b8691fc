// The registration of the scale library: the application script, the class script and the type library.
#pragma once

#include "TypeLib.h"
#include "com/Registrar.h"

#include <string>

namespace trevax {

const RegistrarScript& applicationScript(); // the AppID keys
const RegistrarScript& classScript();       // ProgIDs and the CLSID key
RegistrarScript typeLibScript(const TypeLibDesc& typeLib);

// Runs the three in register or unregister mode; modulePath is the library's full path.
HRESULT registerScaleServer(RegistryStore& store, const std::string& modulePath);
HRESULT unregisterScaleServer(RegistryStore& store, const std::string& modulePath);

} // namespace trevax
