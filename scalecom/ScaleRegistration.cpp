#include "ScaleRegistration.h"

#include "TrevaxLib.h"

namespace trevax {
namespace {

using Mode = RegistrarKey::Mode;

// The automation marshaller that serves every dual interface described by a registered type library.
constexpr GUID kAutomationProxy = guid("00020424-0000-0000-C000-000000000046");

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

HRESULT run(RegistryStore& store, const std::string& modulePath, bool registering)
{
    const TypeLibDesc& typeLib = trevaxTypeLib();
    const RegistrarReplacements replacements = {
        {"APPID", guidToString(APPID_Trevax)},
        {"MODULE", modulePath},
        {"MODULEDIR", folderOf(modulePath)},
    };
    for (const RegistrarScript& script : {applicationScript(), classScript(), typeLibScript(typeLib)})
        if (const HRESULT hr = runRegistrarScript(store, script, replacements, registering); FAILED(hr))
            return hr;
    return S_OK;
}

} // namespace

const RegistrarScript& applicationScript()
{
    static const RegistrarScript script = {
        {"AppID", Mode::NoRemove, {}, {},
         {
             {"%APPID%", Mode::Normal, "Trevax", {}, {}},
             {"Trevax.DLL", Mode::Normal, {}, {{"AppID", "%APPID%"}}, {}},
         }},
    };
    return script;
}

const RegistrarScript& classScript()
{
    const std::string clsid = guidToString(CLSID_Scale);
    static const RegistrarScript script = {
        {"Trevax.Scale.1", Mode::Normal, "Scale Class", {}, {{"CLSID", Mode::Normal, clsid, {}, {}}}},
        {"Trevax.Scale", Mode::Normal, "Scale Class", {},
         {
             {"CLSID", Mode::Normal, clsid, {}, {}},
             {"CurVer", Mode::Normal, "Trevax.Scale.1", {}, {}},
         }},
        {"CLSID", Mode::NoRemove, {}, {},
         {
             {clsid, Mode::ForceRemove, "Scale Class", {{"AppID", "%APPID%"}},
              {
                  {"ProgID", Mode::Normal, "Trevax.Scale.1", {}, {}},
                  {"VersionIndependentProgID", Mode::Normal, "Trevax.Scale", {}, {}},
                  {"Programmable", Mode::ForceRemove, {}, {}, {}},
                  {"InprocServer32", Mode::Normal, "%MODULE%", {{"ThreadingModel", "Apartment"}}, {}},
                  {"TypeLib", Mode::Normal, guidToString(LIBID_TrevaxLib), {}, {}},
              }},
         }},
    };
    return script;
}

// What registering a type library writes: its version key with the help string, the file that holds it
// (the library itself) and its help folder, and each interface it describes with its marshaller.
RegistrarScript typeLibScript(const TypeLibDesc& typeLib)
{
    const std::string version = std::to_string(typeLib.majorVersion) + '.' + std::to_string(typeLib.minorVersion);
    const std::string libid = guidToString(typeLib.libid);
    const std::string proxy = guidToString(kAutomationProxy);
    const InterfaceDesc& iface = *typeLib.iface;
    return {
        {"TypeLib", Mode::NoRemove, {}, {},
         {{libid, Mode::Normal, {}, {},
           {{version, Mode::ForceRemove, typeLib.helpString, {},
             {
                 {"0", Mode::Normal, {}, {}, {{"linux", Mode::Normal, "%MODULE%", {}, {}}}},
                 {"FLAGS", Mode::Normal, "0", {}, {}},
                 {"HELPDIR", Mode::Normal, "%MODULEDIR%", {}, {}},
             }}}}}},
        {"Interface", Mode::NoRemove, {}, {},
         {{guidToString(iface.iid), Mode::ForceRemove, iface.name, {},
           {
               {"ProxyStubClsid", Mode::Normal, proxy, {}, {}},
               {"ProxyStubClsid32", Mode::Normal, proxy, {}, {}},
               {"TypeLib", Mode::Normal, libid, {{"Version", version}}, {}},
           }}}},
    };
}

HRESULT registerScaleServer(RegistryStore& store, const std::string& modulePath)
{
    return run(store, modulePath, true);
}

HRESULT unregisterScaleServer(RegistryStore& store, const std::string& modulePath)
{
    return run(store, modulePath, false);
}

} // namespace trevax
