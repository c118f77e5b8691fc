// A client's view: the library loaded by its path, registered into the store, the class found by its
// ProgID and called by name; and the check tool that a site runs.
#include "ScaleTestSupport.h"
#include "com/ComClient.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = ::dlopen(TREVAX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        registerServer = reinterpret_cast<DllRegisterServerFn>(::dlsym(library, "DllRegisterServer"));
        unregisterServer = reinterpret_cast<DllUnregisterServerFn>(::dlsym(library, "DllUnregisterServer"));
        getClassObject = reinterpret_cast<DllGetClassObjectFn>(::dlsym(library, "DllGetClassObject"));
        canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(::dlsym(library, "DllCanUnloadNow"));
        ASSERT_TRUE(registerServer && unregisterServer && getClassObject && canUnloadNow);
        config.setPorts({{"COM1", fake.devicePath()}});
    }

    TempConfigDir config;
    FakeScale fake;
    void* library = nullptr; // stays loaded, as loaded servers do
    DllRegisterServerFn registerServer = nullptr;
    DllUnregisterServerFn unregisterServer = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllCanUnloadNowFn canUnloadNow = nullptr;
};

TEST_F(ClientTest, ClassIsFoundByProgIdAndCalledByName)
{
    ASSERT_EQ(registerServer(), S_OK);
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(TREVAX_LIBRARY, resolved), nullptr);
    EXPECT_EQ(trevax::inprocServerPath(CLSID_Scale), resolved);

    for (const char16_t* progId : {u"Trevax.Scale", u"Trevax.Scale.1", u"trevax.scale"}) {
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(progId, &clsid), S_OK);
        EXPECT_EQ(clsid, CLSID_Scale);
    }
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Trevax.Scales", &clsid), CO_E_CLASSSTRING);

    ASSERT_EQ(CLSIDFromProgID(u"Trevax.Scale", &clsid), S_OK);
    ComRef<IDispatch> scale;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, scale.out()), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE);

    fake.queue({scaleFrame("  15.63", 'S', "  1.250", "  12.50")});
    ASSERT_EQ(callByName(scale.get(), u"Connect", DISPATCH_METHOD, {longArg(1), longArg(5)}).hr, S_OK);
    ASSERT_EQ(callByName(scale.get(), u"Update", DISPATCH_METHOD).hr, S_OK);
    const std::pair<const char16_t*, double> readings[] = {
        {u"Weight", 1.25}, {u"Price", 12.5}, {u"Cost", 15.63}};
    for (const auto& [name, expected] : readings) {
        const LateCall call = callByName(scale.get(), name, DISPATCH_PROPERTYGET);
        EXPECT_EQ(call.hr, S_OK);
        EXPECT_EQ(call.result.vt, VT_R8);
        EXPECT_DOUBLE_EQ(call.result.dblVal, expected);
    }
    const LateCall stable = callByName(scale.get(), u"Stable", DISPATCH_PROPERTYGET);
    EXPECT_EQ(stable.result.vt, VT_I4);
    EXPECT_EQ(stable.result.lVal, 1);
    EXPECT_EQ(callByName(scale.get(), u"Disconnect", DISPATCH_METHOD).hr, S_OK);

    scale.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(ClientTest, ClassObjectAndServerLocks)
{
    const CLSID other = trevax::guid("11111111-2222-3333-4444-555555555555");
    void* none = &none;
    EXPECT_EQ(getClassObject(other, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(getClassObject(CLSID_Scale, IID_IScale, &none), E_NOINTERFACE);

    ComRef<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_Scale, IID_IClassFactory, factory.out()), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE); // a held class object keeps the library
    ASSERT_EQ(factory->LockServer(1), S_OK);
    IClassFactory* raw = factory.get();
    raw->AddRef();
    factory.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    ASSERT_EQ(raw->LockServer(0), S_OK);
    IUnknown* outer = reinterpret_cast<IUnknown*>(raw); // any non-null outer
    void* refused = &refused;
    EXPECT_EQ(raw->CreateInstance(outer, IID_IScale, &refused), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(refused, nullptr);
    raw->Release();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(ClientTest, UnregisteredClassIsNotFound)
{
    ASSERT_EQ(registerServer(), S_OK);
    ASSERT_EQ(unregisterServer(), S_OK);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Trevax.Scale", &clsid), CO_E_CLASSSTRING);
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_Scale, nullptr, CLSCTX_INPROC_SERVER, IID_IScale, &object), REGDB_E_CLASSNOTREG);
    EXPECT_NE(config.read("registry").find("[HKEY_CLASSES_ROOT\\CLSID]"), std::string::npos);
}

TEST_F(ClientTest, DamagedStoreIsNotOverwritten)
{
    const std::string damaged = "[HKEY_CLASSES_ROOT\\Other]\n@=\"unterminated\n";
    config.write("registry", damaged);
    EXPECT_TRUE(FAILED(registerServer()));
    EXPECT_TRUE(FAILED(unregisterServer()));
    EXPECT_EQ(config.read("registry"), damaged);
}

struct ToolRun {
    int status;
    std::string output;
};

ToolRun runTool(const std::string& arguments)
{
    const std::string command = std::string(TREVAX_CHECK) + ' ' + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char chunk[256];
    while (pipe && std::fgets(chunk, sizeof chunk, pipe))
        output += chunk;
    const int status = pipe ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST_F(ClientTest, CheckToolRegistersAndPrintsAReading)
{
    const ToolRun notRegistered = runTool("--port 1");
    EXPECT_EQ(notRegistered.status, 1);
    EXPECT_NE(notRegistered.output.find("not registered"), std::string::npos) << notRegistered.output;

    ASSERT_EQ(runTool(std::string("--register ") + TREVAX_LIBRARY).status, 0);
    fake.queue({scaleFrame("  15.63", 'S', "  1.250", "  12.50")});
    const ToolRun reading = runTool("--port 1 --timeout 5");
    EXPECT_EQ(reading.status, 0) << reading.output;
    EXPECT_NE(reading.output.find("Port: COM1 (" + fake.devicePath() + ")\n"), std::string::npos) << reading.output;
    EXPECT_NE(reading.output.find("Weight: 1.25\nStable: 1\nPrice: 12.5\nCost: 15.63\n"), std::string::npos)
        << reading.output;

    const ToolRun silent = runTool("--port 1 --timeout 1");
    EXPECT_EQ(silent.status, 3) << silent.output;
    config.setPorts({{"COM2", config.file("missing")}});
    EXPECT_EQ(runTool("--port 2").status, 2);
    EXPECT_EQ(runTool("--port two").status, 1);
}

} // namespace
