// What a client of the scale library compiles against: the identifiers of the type library TrevaxLib,
// the coclass Scale and its dual interface IScale, and the results of its members.
#pragma once

#include "com/ComTypes.h"

inline constexpr GUID LIBID_TrevaxLib = trevax::guid("C52D9F9E-7A3D-440D-9FC5-3C07822F690B");
inline constexpr CLSID CLSID_Scale = trevax::guid("38E50395-70BA-4732-BF71-C902F94E7178");
inline constexpr IID IID_IScale = trevax::guid("2247A38F-A929-4B35-AB08-D1FCB420D40A");
inline constexpr GUID APPID_Trevax = trevax::guid("3E8C1901-EEDC-44B4-ADF8-0FF3453C7930");

inline constexpr DISPID DISPID_IScale_Connect = 1;
inline constexpr DISPID DISPID_IScale_Disconnect = 2;
inline constexpr DISPID DISPID_IScale_Update = 3;
inline constexpr DISPID DISPID_IScale_Weight = 4;
inline constexpr DISPID DISPID_IScale_Stable = 5;
inline constexpr DISPID DISPID_IScale_Cost = 6;
inline constexpr DISPID DISPID_IScale_Price = 7;

// Connect: the port did not open.
inline constexpr HRESULT SCALE_E_PORT = makeHresult(0xFFFFFFFF);
// Update: no complete reply in this poll cycle.
inline constexpr HRESULT SCALE_E_NOREPLY = makeHresult(0xFFFFFFFE);

// Dual interface: the vtable continues after the seven IUnknown and IDispatch entries in this order.
struct IScale : IDispatch {
    virtual HRESULT Connect(LONG nCom, LONG timeout) = 0;
    virtual HRESULT Disconnect() = 0;
    virtual HRESULT Update() = 0;
    virtual HRESULT get_Weight(DOUBLE* pVal) = 0;
    virtual HRESULT get_Stable(LONG* pVal) = 0;
    virtual HRESULT get_Cost(DOUBLE* pVal) = 0;
    virtual HRESULT get_Price(DOUBLE* pVal) = 0;
};
