// The four exports of the in-process server.
#include "ClassFactory.h"
#include "ModuleState.h"
#include "ScaleRegistration.h"
#include "TrevaxLib.h"
#include "com/RegistryStore.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

#define TREVAX_EXPORT extern "C" __attribute__((visibility("default")))

TREVAX_EXPORT HRESULT DllRegisterServer();
TREVAX_EXPORT HRESULT DllUnregisterServer();
TREVAX_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
TREVAX_EXPORT HRESULT DllCanUnloadNow();

namespace {

// The library's own file, as an absolute path with links resolved, for InprocServer32.
std::string modulePath()
{
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    return ::realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

using Operation = HRESULT (*)(trevax::RegistryStore&, const std::string&);

// Loads the store under its lock, runs the scripts and saves only when all of them succeeded.
HRESULT editRegistry(Operation operation)
{
    const std::string path = modulePath();
    if (path.empty())
        return E_UNEXPECTED;
    trevax::RegistryEdit edit;
    if (FAILED(edit.status()))
        return edit.status();
    if (const HRESULT hr = operation(edit.store(), path); FAILED(hr))
        return hr;
    return edit.commit();
}

} // namespace

HRESULT DllRegisterServer() { return editRegistry(&trevax::registerScaleServer); }

HRESULT DllUnregisterServer() { return editRegistry(&trevax::unregisterScaleServer); }

HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (rclsid != CLSID_Scale)
        return CLASS_E_CLASSNOTAVAILABLE;
    return trevax::scaleClassFactory()->QueryInterface(riid, ppv);
}

HRESULT DllCanUnloadNow() { return trevax::moduleInUse() ? S_FALSE : S_OK; }
