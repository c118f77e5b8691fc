// The Scale object as a COM object: identity, vtable layout, late binding and aggregation.
#include "CScale.h"
#include "ModuleState.h"
#include "ScaleTestSupport.h"
#include "com/Variant.h"

#include <gtest/gtest.h>

using trevax::CScale;

namespace {

ComRef<IScale> newScale()
{
    ComRef<IScale> scale;
    EXPECT_EQ(CScale::Create(nullptr, IID_IScale, scale.out()), S_OK);
    return scale;
}

TEST(ScaleObject, InterfacesShareOneIdentity)
{
    ComRef<IScale> scale = newScale();
    ComRef<IUnknown> unknown, again;
    ComRef<IDispatch> dispatch;
    ASSERT_EQ(scale->QueryInterface(IID_IUnknown, unknown.out()), S_OK);
    ASSERT_EQ(scale->QueryInterface(IID_IDispatch, dispatch.out()), S_OK);
    ASSERT_EQ(dispatch->QueryInterface(IID_IUnknown, again.out()), S_OK);
    EXPECT_EQ(unknown.get(), again.get());
    EXPECT_EQ(static_cast<IDispatch*>(scale.get()), dispatch.get());
    void* none = &none;
    EXPECT_EQ(scale->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(scale->AddRef(), 5u); // scale, unknown, again, dispatch and this one
    EXPECT_EQ(scale->Release(), 4u);
    scale.reset();
    unknown.reset();
    again.reset();
    dispatch.reset();
    EXPECT_FALSE(trevax::moduleInUse());
}

// A C client calls through the vtable by slot: three IUnknown, four IDispatch, then IScale in order.
TEST(ScaleObject, VtableSlotsFollowTheInterfaceOrder)
{
    TempConfigDir config;
    FakeScale fake;
    config.setPorts({{"COM1", fake.devicePath()}});
    ComRef<IScale> scale = newScale();
    void** slots = *reinterpret_cast<void***>(scale.get());
    using Count = HRESULT (*)(void*, UINT*);
    using Connect = HRESULT (*)(void*, LONG, LONG);
    using Plain = HRESULT (*)(void*);
    using Double = HRESULT (*)(void*, DOUBLE*);
    using Long = HRESULT (*)(void*, LONG*);

    UINT count = 9;
    EXPECT_EQ(reinterpret_cast<Count>(slots[3])(scale.get(), &count), S_OK);
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(reinterpret_cast<Connect>(slots[7])(scale.get(), 1, 5), S_OK);
    fake.queue({scaleFrame("   3.00", 'S', "  1.000", "   2.00")});
    ASSERT_EQ(reinterpret_cast<Plain>(slots[9])(scale.get()), S_OK);
    DOUBLE weight = 0, cost = 0, price = 0;
    LONG stable = 0;
    EXPECT_EQ(reinterpret_cast<Double>(slots[10])(scale.get(), &weight), S_OK);
    EXPECT_EQ(reinterpret_cast<Long>(slots[11])(scale.get(), &stable), S_OK);
    EXPECT_EQ(reinterpret_cast<Double>(slots[12])(scale.get(), &cost), S_OK);
    EXPECT_EQ(reinterpret_cast<Double>(slots[13])(scale.get(), &price), S_OK);
    EXPECT_EQ(weight, 1.0);
    EXPECT_EQ(stable, 1);
    EXPECT_EQ(cost, 3.0);
    EXPECT_EQ(price, 2.0);
    EXPECT_EQ(reinterpret_cast<Plain>(slots[8])(scale.get()), S_OK);
    EXPECT_EQ(static_cast<CScale*>(scale.get())->port(), nullptr);
}

TEST(ScaleObject, NamesResolveToDispids)
{
    ComRef<IScale> scale = newScale();
    const std::pair<const char16_t*, DISPID> cases[] = {{u"Connect", 1}, {u"Disconnect", 2}, {u"Update", 3},
                                                        {u"Weight", 4},  {u"Stable", 5},     {u"Cost", 6},
                                                        {u"Price", 7},   {u"wEIGHT", 4}};
    for (const auto& [name, expected] : cases) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = 0;
        EXPECT_EQ(scale->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
        EXPECT_EQ(id, expected);
    }
    LPOLESTR withParams[] = {const_cast<LPOLESTR>(u"connect"), const_cast<LPOLESTR>(u"timeout"),
                             const_cast<LPOLESTR>(u"NCOM"), const_cast<LPOLESTR>(u"baud")};
    DISPID ids[4] = {};
    EXPECT_EQ(scale->GetIDsOfNames(IID_NULL, withParams, 4, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 1);
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(ids[3], DISPID_UNKNOWN);
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"Tare")};
    EXPECT_EQ(scale->GetIDsOfNames(IID_NULL, unknown, 1, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
    EXPECT_EQ(scale->GetIDsOfNames(IID_IScale, unknown, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
}

TEST(ScaleObject, InvokeChecksTheCallAndReportsFailuresAsExceptions)
{
    TempConfigDir config;
    config.setPorts({{"COM1", config.file("missing")}});
    ComRef<IScale> scale = newScale();
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    VARIANT nearlyOne;
    VariantInit(&nearlyOne);
    nearlyOne.vt = VT_R8;
    nearlyOne.dblVal = 0.6; // rounds to port 1

    EXPECT_EQ(callByName(scale.get(), u"Connect", DISPATCH_METHOD, {longArg(1)}).hr, DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(callByName(scale.get(), u"Update", DISPATCH_METHOD, {longArg(1)}).hr, DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(callByName(scale.get(), u"Weight", DISPATCH_PROPERTYPUT, {nearlyOne}).hr, DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(callByName(scale.get(), u"Update", DISPATCH_PROPERTYGET).hr, DISP_E_MEMBERNOTFOUND);

    VARIANT args[2] = {longArg(5), text}; // reverse order: text is nCom
    UINT argError = 99;
    DISPPARAMS params{args, nullptr, 2, 0};
    EXPECT_EQ(scale->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, &argError),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argError, 1u);
    DISPID named = 0;
    DISPPARAMS namedParams{args, &named, 2, 1};
    EXPECT_EQ(scale->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &namedParams, nullptr, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(scale->Invoke(42, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);

    // The member's own failure comes back as DISP_E_EXCEPTION with its HRESULT in the exception record.
    LateCall connect = callByName(scale.get(), u"Connect", DISPATCH_METHOD, {nearlyOne, longArg(0)});
    EXPECT_EQ(connect.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(connect.exception.scode, SCALE_E_PORT);
    LateCall update = callByName(scale.get(), u"Update", DISPATCH_METHOD);
    EXPECT_EQ(update.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(update.exception.scode, SCALE_E_NOREPLY);
    LateCall stable = callByName(scale.get(), u"Stable", DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    EXPECT_EQ(stable.hr, S_OK);
    EXPECT_EQ(stable.result.vt, VT_I4);
    EXPECT_EQ(callByName(scale.get(), u"Disconnect", DISPATCH_METHOD).hr, S_OK);
}

TEST(ScaleObject, ArgumentsCoerceToLong)
{
    const auto make = [](VARTYPE type, auto assign) {
        VARIANT v;
        VariantInit(&v);
        v.vt = type;
        assign(v);
        return v;
    };
    LONG byRefValue = 7;
    const std::tuple<VARIANT, HRESULT, LONG> cases[] = {
        {make(VT_I2, [](VARIANT& v) { v.iVal = -3; }), S_OK, -3},
        {make(VT_UI1, [](VARIANT& v) { v.bVal = 200; }), S_OK, 200},
        {make(VT_R8, [](VARIANT& v) { v.dblVal = 2.5; }), S_OK, 2},
        {make(VT_R8, [](VARIANT& v) { v.dblVal = 3.5; }), S_OK, 4},
        {make(VT_R4, [](VARIANT& v) { v.fltVal = -1.25f; }), S_OK, -1},
        {make(VT_BOOL, [](VARIANT& v) { v.boolVal = -1; }), S_OK, -1},
        {make(VT_EMPTY, [](VARIANT&) {}), S_OK, 0},
        {make(VT_I4 | VT_BYREF, [&](VARIANT& v) { v.plVal = &byRefValue; }), S_OK, 7},
        {make(VT_UI4, [](VARIANT& v) { v.ulVal = 0xFFFFFFFFu; }), DISP_E_OVERFLOW, 0},
        {make(VT_R8, [](VARIANT& v) { v.dblVal = 1e12; }), DISP_E_OVERFLOW, 0},
        {make(VT_BSTR, [](VARIANT&) {}), DISP_E_TYPEMISMATCH, 0},
        {make(VT_NULL, [](VARIANT&) {}), DISP_E_TYPEMISMATCH, 0},
    };
    for (const auto& [v, expectedHr, expected] : cases) {
        LONG out = 0;
        EXPECT_EQ(trevax::variantToLong(v, out), expectedHr) << v.vt;
        if (SUCCEEDED(expectedHr)) {
            EXPECT_EQ(out, expected) << v.vt;
        }
    }
}

// An outer object that aggregates a Scale and hands out its interfaces as its own.
class Outer final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        return inner->QueryInterface(riid, ppv);
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }

    ULONG refs = 1;
    IUnknown* inner = nullptr;
};

TEST(ScaleObject, AggregatedObjectDelegatesToItsOuter)
{
    Outer outer;
    void* refused = &refused;
    EXPECT_EQ(CScale::Create(&outer, IID_IScale, &refused), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(refused, nullptr);
    ASSERT_EQ(CScale::Create(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), S_OK);
    EXPECT_EQ(outer.refs, 1u);

    IScale* scale = nullptr;
    ASSERT_EQ(outer.QueryInterface(IID_IScale, reinterpret_cast<void**>(&scale)), S_OK);
    EXPECT_EQ(outer.refs, 2u); // the inner object's AddRef went to the outer one
    IUnknown* identity = nullptr;
    ASSERT_EQ(scale->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    EXPECT_EQ(identity, &outer);
    identity->Release();
    EXPECT_EQ(scale->Disconnect(), S_OK);
    scale->Release();
    EXPECT_EQ(outer.refs, 1u);

    EXPECT_TRUE(trevax::moduleInUse());
    EXPECT_EQ(outer.inner->Release(), 0u);
    EXPECT_FALSE(trevax::moduleInUse());
}

} // namespace
