#include "com/ComClient.h"

#include "com/RegistryStore.h"

#include <dlfcn.h>
#include <map>
#include <mutex>

namespace trevax {

std::u16string toOleString(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

bool fromOleString(LPCOLESTR text, std::string& ascii)
{
    ascii.clear();
    if (!text)
        return false;
    for (; *text; ++text) {
        if (*text >= 0x80)
            return false;
        ascii += static_cast<char>(*text);
    }
    return true;
}

std::string inprocServerPath(REFCLSID clsid)
{
    return classesRootValue("CLSID\\" + guidToString(clsid) + "\\InprocServer32").value_or("");
}

namespace {

// Loaded servers stay loaded for the life of the process, as they do until CoUninitialize.
void* loadServer(const std::string& path)
{
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    std::lock_guard lock(mutex);
    if (const auto found = loaded.find(path); found != loaded.end())
        return found->second;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle)
        loaded.emplace(path, handle);
    return handle;
}

} // namespace
} // namespace trevax

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid)
{
    if (!clsid)
        return E_INVALIDARG;
    *clsid = IID_NULL;
    std::string name;
    if (!trevax::fromOleString(progId, name) || name.empty() || name.find('\\') != std::string::npos)
        return CO_E_CLASSSTRING;
    const auto text = trevax::classesRootValue(name + "\\CLSID");
    const auto parsed = text ? trevax::parseGuid(*text) : std::nullopt;
    if (!parsed)
        return CO_E_CLASSSTRING;
    *clsid = *parsed;
    return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    const std::string path = trevax::inprocServerPath(clsid);
    if (path.empty())
        return REGDB_E_CLASSNOTREG;
    void* library = trevax::loadServer(path);
    if (!library)
        return CO_E_DLLNOTFOUND;
    const auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(::dlsym(library, "DllGetClassObject"));
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    return getClassObject(clsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    hr = factory->CreateInstance(outer, riid, ppv);
    factory->Release();
    return hr;
}
