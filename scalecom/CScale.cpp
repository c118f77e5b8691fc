#include "CScale.h"

#include "ModuleState.h"
#include "TypeLib.h"
#include "com/Variant.h"

#include <iterator>
#include <new>

namespace trevax {
namespace {

constexpr DWORD kDefaultTimeout = 5;

} // namespace

CScale::CScale(IUnknown* outer) : m_inner(*this), m_controlling(outer ? outer : &m_inner) { objectCreated(); }

CScale::~CScale() { objectDestroyed(); }

HRESULT CScale::Create(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer && riid != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;
    CScale* object = new (std::nothrow) CScale(outer);
    if (!object)
        return E_OUTOFMEMORY;
    object->m_inner.AddRef();
    const HRESULT hr = object->m_inner.QueryInterface(riid, ppv);
    object->m_inner.Release();
    return hr;
}

HRESULT CScale::Inner::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown)
        *ppv = static_cast<IUnknown*>(this);
    else if (riid == IID_IDispatch || riid == IID_IScale)
        *ppv = static_cast<IScale*>(&m_owner);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    static_cast<IUnknown*>(*ppv)->AddRef();
    return S_OK;
}

ULONG CScale::Inner::AddRef() { return ++m_owner.m_refs; }

ULONG CScale::Inner::Release()
{
    const ULONG left = --m_owner.m_refs;
    if (left == 0)
        delete &m_owner; // closes the port through the link object
    return left;
}

HRESULT CScale::QueryInterface(REFIID riid, void** ppv) { return m_controlling->QueryInterface(riid, ppv); }
ULONG CScale::AddRef() { return m_controlling->AddRef(); }
ULONG CScale::Release() { return m_controlling->Release(); }

HRESULT CScale::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

HRESULT CScale::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CScale::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    return scaleInterface().idsOfNames(names, count, ids);
}

HRESULT CScale::Invoke(DISPID dispid, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* exception, UINT* argError)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    const MemberDesc* member = scaleInterface().member(dispid);
    if (!member || !(flags & member->kind))
        return DISP_E_MEMBERNOTFOUND;
    if (!params)
        return E_INVALIDARG;
    if (params->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    if (params->cArgs != member->argumentCount())
        return DISP_E_BADPARAMCOUNT;
    if (params->cArgs != 0 && !params->rgvarg)
        return E_INVALIDARG;

    LONG arguments[2] = {};
    if (params->cArgs > std::size(arguments))
        return E_UNEXPECTED;
    for (UINT i = 0; i < params->cArgs; ++i) {
        const UINT slot = params->cArgs - 1 - i; // arguments come last first
        if (const HRESULT hr = variantToLong(params->rgvarg[slot], arguments[i]); FAILED(hr)) {
            if (argError)
                *argError = slot;
            return hr;
        }
    }

    VARIANT value;
    VariantInit(&value);
    HRESULT hr = E_UNEXPECTED;
    switch (dispid) {
    case DISPID_IScale_Connect: hr = Connect(arguments[0], arguments[1]); break;
    case DISPID_IScale_Disconnect: hr = Disconnect(); break;
    case DISPID_IScale_Update: hr = Update(); break;
    case DISPID_IScale_Weight: value.vt = VT_R8; hr = get_Weight(&value.dblVal); break;
    case DISPID_IScale_Stable: value.vt = VT_I4; hr = get_Stable(&value.lVal); break;
    case DISPID_IScale_Cost: value.vt = VT_R8; hr = get_Cost(&value.dblVal); break;
    case DISPID_IScale_Price: value.vt = VT_R8; hr = get_Price(&value.dblVal); break;
    }
    // A failing member reaches a late-bound caller as an exception carrying its HRESULT, as the
    // standard dispatch of dual interfaces reports it.
    if (FAILED(hr)) {
        if (exception) {
            *exception = EXCEPINFO{};
            exception->scode = hr;
        }
        return DISP_E_EXCEPTION;
    }
    if (result)
        *result = value;
    return S_OK;
}

HRESULT CScale::Connect(LONG nCom, LONG timeout)
{
    m_port.reset(); // a second Connect lets go of the first port before opening the next
    m_port = std::make_unique<CScalePort>();
    // The time-out goes to the port as the unsigned millisecond count the port's time-outs hold.
    m_port->Open(nCom, timeout == 0 ? kDefaultTimeout : static_cast<DWORD>(timeout));
    return m_port->hasError() ? SCALE_E_PORT : S_OK;
}

HRESULT CScale::Disconnect()
{
    if (m_port) {
        m_port->Close();
        m_port.reset();
    }
    return S_OK;
}

HRESULT CScale::Update()
{
    // Without a link object there is nothing to poll: the same answer as a cycle without a reply.
    if (!m_port)
        return SCALE_E_NOREPLY;
    return m_port->Poll() ? S_OK : SCALE_E_NOREPLY;
}

HRESULT CScale::getText(const char* (CScalePort::*text)() const, DOUBLE* pVal) const
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_port ? scaleTextToDouble((m_port.get()->*text)()) : 0.0;
    return S_OK;
}

HRESULT CScale::get_Weight(DOUBLE* pVal) { return getText(&CScalePort::GetWeightText, pVal); }
HRESULT CScale::get_Cost(DOUBLE* pVal) { return getText(&CScalePort::GetCostText, pVal); }
HRESULT CScale::get_Price(DOUBLE* pVal) { return getText(&CScalePort::GetPriceText, pVal); }

HRESULT CScale::get_Stable(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_port && m_port->IsStable() ? 1 : 0;
    return S_OK;
}

} // namespace trevax
