// The registry store and the registration of the scale library.
#include "ScaleRegistration.h"
#include "TrevaxLib.h"
#include "com/RegistryStore.h"

#include <gtest/gtest.h>

using trevax::RegistryStore;

using namespace std::string_literals;

namespace {

const std::string kClsid = "{38E50395-70BA-4732-BF71-C902F94E7178}";
const std::string kClassKey = "CLSID\\" + kClsid;
const std::string kAppId = "{3E8C1901-EEDC-44B4-ADF8-0FF3453C7930}";
const std::string kLibId = "{C52D9F9E-7A3D-440D-9FC5-3C07822F690B}";
const std::string kIid = "{2247A38F-A929-4B35-AB08-D1FCB420D40A}";
const std::string kOtherClass = "CLSID\\{11111111-2222-3333-4444-555555555555}";

TEST(RegistryStore, KeepsKeysAndValuesThroughItsText)
{
    RegistryStore store;
    ASSERT_TRUE(store.setValue("Paths\\A", "", "C:\\dir \"quoted\"\nnext line"));
    ASSERT_TRUE(store.setValue("Paths\\A", "Named", "x"));
    ASSERT_TRUE(store.createKey("Paths\\AB\\Deep"));
    EXPECT_EQ(store.value("paths\\a", "NAMED"), "x");
    EXPECT_TRUE(store.keyExists("PATHS\\ab"));
    EXPECT_EQ(store.subkeys("Paths"), (std::vector<std::string>{"A", "AB"}));
    EXPECT_FALSE(store.createKey("Paths\\\\Empty"));
    EXPECT_FALSE(store.setValue("Paths\\Bad\nName", "", "x"));

    RegistryStore copy;
    ASSERT_TRUE(copy.parse(store.text())) << copy.error();
    EXPECT_EQ(copy.text(), store.text());
    EXPECT_EQ(copy.value("Paths\\A"), "C:\\dir \"quoted\"\nnext line");

    store.deleteTree("Paths\\A");
    EXPECT_FALSE(store.keyExists("Paths\\A"));
    EXPECT_TRUE(store.keyExists("Paths\\AB\\Deep"));
}

TEST(RegistryStore, DamagedTextIsRefusedWithItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"@=\"x\"\n", "line 1"},
        {"[HKEY_CLASSES_ROOT\\A]\n\"open=\"x\"\n", "line 2"},
        {"[HKEY_CLASSES_ROOT\\A]\n@=\"x\n", "line 2"},
        {"[HKEY_CLASSES_ROOT\\A]\n@=\"x\\q\"\n", "line 2"},
        {"[HKEY_CLASSES_ROOT\\A]\n@=\"x\" tail\n", "line 2"},
        {"; fine\n[HKEY_LOCAL_MACHINE\\A]\n", "line 2"},
        {"[HKEY_CLASSES_ROOT\\A\n", "line 1"},
        {"[HKEY_CLASSES_ROOT\\A\\\\B]\n", "line 1"},
        {"[HKEY_CLASSES_ROOT\\A]\nplain words\n", "line 2"},
    };
    for (const auto& [text, where] : cases) {
        RegistryStore store;
        EXPECT_FALSE(store.parse(text)) << text;
        EXPECT_NE(store.error().find(where), std::string::npos) << text << " -> " << store.error();
        EXPECT_FALSE(store.keyExists("A")) << text;
    }
}

TEST(ScaleRegistration, WritesTheClassTheApplicationAndTheTypeLibrary)
{
    RegistryStore store;
    ASSERT_EQ(trevax::registerScaleServer(store, "/opt/trevax/libTrevax.so"), S_OK);
    const std::tuple<std::string, std::string, std::string> expected[] = {
        {"AppID\\" + kAppId, "", "Trevax"},
        {"AppID\\Trevax.DLL", "AppID", kAppId},
        {"Trevax.Scale.1", "", "Scale Class"},
        {"Trevax.Scale.1\\CLSID", "", kClsid},
        {"Trevax.Scale", "", "Scale Class"},
        {"Trevax.Scale\\CLSID", "", kClsid},
        {"Trevax.Scale\\CurVer", "", "Trevax.Scale.1"},
        {kClassKey, "", "Scale Class"},
        {kClassKey, "AppID", kAppId},
        {kClassKey + "\\ProgID", "", "Trevax.Scale.1"},
        {kClassKey + "\\VersionIndependentProgID", "", "Trevax.Scale"},
        {kClassKey + "\\InprocServer32", "", "/opt/trevax/libTrevax.so"},
        {kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {kClassKey + "\\TypeLib", "", kLibId},
        {"TypeLib\\" + kLibId + "\\1.0", "", "Trevax 1.0 Type Library"},
        {"TypeLib\\" + kLibId + "\\1.0\\0\\linux", "", "/opt/trevax/libTrevax.so"},
        {"TypeLib\\" + kLibId + "\\1.0\\FLAGS", "", "0"},
        {"TypeLib\\" + kLibId + "\\1.0\\HELPDIR", "", "/opt/trevax"},
        {"Interface\\" + kIid, "", "IScale"},
        {"Interface\\" + kIid + "\\ProxyStubClsid32", "", "{00020424-0000-0000-C000-000000000046}"},
        {"Interface\\" + kIid + "\\TypeLib", "", kLibId},
        {"Interface\\" + kIid + "\\TypeLib", "Version", "1.0"},
    };
    for (const auto& [key, name, data] : expected)
        EXPECT_EQ(store.value(key, name), data) << key << " " << name;
    EXPECT_TRUE(store.keyExists(kClassKey + "\\Programmable"));
}

TEST(ScaleRegistration, RegisteringAgainRewritesTheClassKey)
{
    RegistryStore store;
    ASSERT_EQ(trevax::registerScaleServer(store, "/old/libTrevax.so"), S_OK);
    store.setValue(kClassKey + "\\LocalServer32", "", "/old/server");
    store.setValue(kClassKey + "\\InprocServer32", "ThreadingModel", "Free");
    store.setValue(kClassKey, "Stale", "1");
    store.setValue(kOtherClass, "", "Other Class");

    ASSERT_EQ(trevax::registerScaleServer(store, "/new/libTrevax.so"), S_OK);
    EXPECT_FALSE(store.keyExists(kClassKey + "\\LocalServer32"));
    EXPECT_FALSE(store.value(kClassKey, "Stale"));
    EXPECT_EQ(store.value(kClassKey + "\\InprocServer32"), "/new/libTrevax.so");
    EXPECT_EQ(store.value(kClassKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(store.value("TypeLib\\" + kLibId + "\\1.0\\0\\linux"), "/new/libTrevax.so");
    EXPECT_EQ(store.value(kOtherClass), "Other Class");
}

TEST(ScaleRegistration, UnregisteringKeepsTheRootKeysAndOtherServers)
{
    RegistryStore store;
    store.setValue(kOtherClass + "\\InprocServer32", "", "/other.so");
    store.setValue("AppID\\Other.DLL", "AppID", "{x}");
    ASSERT_EQ(trevax::registerScaleServer(store, "/opt/libTrevax.so"), S_OK);
    ASSERT_EQ(trevax::unregisterScaleServer(store, "/opt/libTrevax.so"), S_OK);

    for (const char* root : {"AppID", "CLSID", "TypeLib", "Interface"})
        EXPECT_TRUE(store.keyExists(root)) << root;
    EXPECT_EQ(store.value(kOtherClass + "\\InprocServer32"), "/other.so");
    EXPECT_TRUE(store.keyExists("AppID\\Other.DLL"));
    for (const std::string& gone : {kClassKey, "Trevax.Scale"s, "Trevax.Scale.1"s, "AppID\\" + kAppId,
                                    "AppID\\Trevax.DLL"s, "TypeLib\\" + kLibId, "Interface\\" + kIid})
        EXPECT_FALSE(store.keyExists(gone)) << gone;
    // Unregistering what is not there is no error.
    EXPECT_EQ(trevax::unregisterScaleServer(store, "/opt/libTrevax.so"), S_OK);
}

TEST(Registrar, UnknownReplacementFails)
{
    RegistryStore store;
    const trevax::RegistrarScript script = {{"Key", trevax::RegistrarKey::Mode::Normal, "%NOPE%", {}, {}}};
    EXPECT_EQ(trevax::runRegistrarScript(store, script, {{"MODULE", "/x"}}, true), E_INVALIDARG);
}

} // namespace
