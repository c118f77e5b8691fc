// The client side of our COM layer: finding a class through the registry store and creating it from
// its in-process server, loaded by the path that registration wrote under InprocServer32.
#pragma once

#include "com/ComTypes.h"

#include <string>

// The CLSID registered under "<ProgID>\CLSID"; CO_E_CLASSSTRING when the ProgID is unknown.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// The server's class object; REGDB_E_CLASSNOTREG when the class has no InprocServer32, CO_E_DLLNOTFOUND
// when the library cannot be loaded, CO_E_ERRORINDLL when it lacks DllGetClassObject.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID riid, void** ppv);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);

namespace trevax {

std::u16string toOleString(const std::string& ascii);
// ASCII only; false for any other character.
bool fromOleString(LPCOLESTR text, std::string& ascii);
// The library path registered for a class, empty when none.
std::string inprocServerPath(REFCLSID clsid);

} // namespace trevax
