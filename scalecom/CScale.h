// The coclass Scale: a dual IScale over one serial link object, aggregatable.
#pragma once

#include "CScalePort.h"
#include "TrevaxLib.h"

#include <atomic>
#include <memory>

namespace trevax {

class CScale final : public IScale {
public:
    // Creates an object and hands out the interface asked for. With an outer object the object is
    // aggregated: only IUnknown may be asked for, and what comes back is the inner, non-delegating one.
    static HRESULT Create(IUnknown* outer, REFIID riid, void** ppv);

    // IUnknown, delegating to the controlling unknown (the outer object when aggregated).
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IDispatch over the static description of IScale; no type-info objects are handed out.
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override;

    HRESULT Connect(LONG nCom, LONG timeout) override;
    HRESULT Disconnect() override;
    HRESULT Update() override;
    HRESULT get_Weight(DOUBLE* pVal) override;
    HRESULT get_Stable(LONG* pVal) override;
    HRESULT get_Cost(DOUBLE* pVal) override;
    HRESULT get_Price(DOUBLE* pVal) override;

    const CScalePort* port() const { return m_port.get(); }

private:
    class Inner final : public IUnknown {
    public:
        explicit Inner(CScale& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override;
        ULONG Release() override;

    private:
        CScale& m_owner;
    };

    explicit CScale(IUnknown* outer);
    ~CScale();
    HRESULT getText(const char* (CScalePort::*text)() const, DOUBLE* pVal) const;

    Inner m_inner;
    IUnknown* m_controlling;
    std::atomic<ULONG> m_refs{0};
    std::unique_ptr<CScalePort> m_port; // absent before Connect and after Disconnect
};

} // namespace trevax
