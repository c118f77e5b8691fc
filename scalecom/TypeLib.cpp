#include "TypeLib.h"

#include "TrevaxLib.h"

namespace trevax {
namespace {

constexpr ParamDesc kConnectParams[] = {{"nCom", VT_I4, PARAMFLAG_FIN}, {"timeout", VT_I4, PARAMFLAG_FIN}};
constexpr ParamDesc kDoubleResult[] = {{"pVal", VT_R8, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};
constexpr ParamDesc kLongResult[] = {{"pVal", VT_I4, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};

constexpr MemberDesc kScaleMembers[] = {
    {DISPID_IScale_Connect, "Connect", INVOKE_FUNC, kConnectParams, VT_HRESULT},
    {DISPID_IScale_Disconnect, "Disconnect", INVOKE_FUNC, {}, VT_HRESULT},
    {DISPID_IScale_Update, "Update", INVOKE_FUNC, {}, VT_HRESULT},
    {DISPID_IScale_Weight, "Weight", INVOKE_PROPERTYGET, kDoubleResult, VT_HRESULT},
    {DISPID_IScale_Stable, "Stable", INVOKE_PROPERTYGET, kLongResult, VT_HRESULT},
    {DISPID_IScale_Cost, "Cost", INVOKE_PROPERTYGET, kDoubleResult, VT_HRESULT},
    {DISPID_IScale_Price, "Price", INVOKE_PROPERTYGET, kDoubleResult, VT_HRESULT},
};

constexpr InterfaceDesc kScaleInterface = {
    "IScale", IID_IScale, "IScale Interface",
    TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE,
    "IDispatch", kScaleMembers};

constexpr CoClassDesc kScaleClass = {"Scale", CLSID_Scale, "Scale Class", TYPEFLAG_FCANCREATE, &kScaleInterface};

constexpr TypeLibDesc kTrevaxLib = {"TrevaxLib", LIBID_TrevaxLib, 1, 0, "Trevax 1.0 Type Library", &kScaleClass,
                                    &kScaleInterface};

// Member and parameter names compare as in automation: without regard to case.
bool sameName(LPCOLESTR given, const char* name)
{
    for (; *given && *name; ++given, ++name) {
        char16_t a = *given, b = static_cast<unsigned char>(*name);
        if (a >= u'A' && a <= u'Z')
            a += 32;
        if (b >= u'A' && b <= u'Z')
            b += 32;
        if (a != b)
            return false;
    }
    return *given == 0 && *name == 0;
}

} // namespace

UINT MemberDesc::argumentCount() const
{
    UINT count = 0;
    for (const ParamDesc& p : params)
        if (!(p.flags & PARAMFLAG_FRETVAL))
            ++count;
    return count;
}

const MemberDesc* InterfaceDesc::member(DISPID dispid) const
{
    for (const MemberDesc& m : members)
        if (m.dispid == dispid)
            return &m;
    return nullptr;
}

HRESULT InterfaceDesc::idsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    const MemberDesc* found = nullptr;
    for (const MemberDesc& m : members)
        if (names[0] && sameName(names[0], m.name))
            found = &m;
    if (!found)
        return DISP_E_UNKNOWNNAME;
    ids[0] = found->dispid;
    HRESULT hr = S_OK;
    for (UINT i = 1; i < count; ++i) {
        for (std::size_t p = 0; p < found->params.size(); ++p)
            if (names[i] && sameName(names[i], found->params[p].name))
                ids[i] = static_cast<DISPID>(p);
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

const TypeLibDesc& trevaxTypeLib() { return kTrevaxLib; }
const InterfaceDesc& scaleInterface() { return kScaleInterface; }

} // namespace trevax
