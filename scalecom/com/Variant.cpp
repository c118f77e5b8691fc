#include "com/Variant.h"

#include <cmath>
#include <limits>

void VariantInit(VARIANT* v)
{
    *v = VARIANT{};
    v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    if ((v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) && v->punkVal)
        v->punkVal->Release();
    VariantInit(v);
    return S_OK;
}

namespace trevax {
namespace {

HRESULT fromInteger(long double value, LONG& out)
{
    if (value < std::numeric_limits<LONG>::min() || value > std::numeric_limits<LONG>::max())
        return DISP_E_OVERFLOW;
    out = static_cast<LONG>(value);
    return S_OK;
}

HRESULT fromFloating(double value, LONG& out)
{
    if (!std::isfinite(value))
        return DISP_E_OVERFLOW;
    return fromInteger(std::nearbyint(value), out); // default rounding mode: half to even
}

} // namespace

HRESULT variantToLong(const VARIANT& v, LONG& out)
{
    const bool byRef = (v.vt & VT_BYREF) != 0;
    const VARTYPE type = v.vt & ~VT_BYREF;
    if (byRef && !v.byref)
        return E_INVALIDARG;
    switch (type) {
    case VT_EMPTY: if (byRef) break; out = 0; return S_OK;
    case VT_I1: return fromInteger(byRef ? *v.pcVal : v.cVal, out);
    case VT_UI1: return fromInteger(byRef ? *v.pbVal : v.bVal, out);
    case VT_I2: return fromInteger(byRef ? *v.piVal : v.iVal, out);
    case VT_UI2: return fromInteger(byRef ? *v.puiVal : v.uiVal, out);
    case VT_I4: return fromInteger(byRef ? *v.plVal : v.lVal, out);
    case VT_UI4: return fromInteger(byRef ? *v.pulVal : v.ulVal, out);
    case VT_INT: return fromInteger(byRef ? *v.pintVal : v.intVal, out);
    case VT_UINT: return fromInteger(byRef ? *v.puintVal : v.uintVal, out);
    case VT_I8: return fromInteger(static_cast<long double>(byRef ? *v.pllVal : v.llVal), out);
    case VT_UI8: return fromInteger(static_cast<long double>(byRef ? *v.pullVal : v.ullVal), out);
    case VT_R4: return fromFloating(byRef ? *v.pfltVal : v.fltVal, out);
    case VT_R8: return fromFloating(byRef ? *v.pdblVal : v.dblVal, out);
    case VT_BOOL: out = (byRef ? *v.pboolVal : v.boolVal) ? -1 : 0; return S_OK;
    case VT_VARIANT: if (byRef) return variantToLong(*v.pvarVal, out); break;
    default: break;
    }
    return DISP_E_TYPEMISMATCH;
}

} // namespace trevax
