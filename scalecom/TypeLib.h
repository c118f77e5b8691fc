// The type library of the scale library as a static description: what the registration writes for it
// and what late binding (GetIDsOfNames, Invoke) resolves against.
#pragma once

#include "com/ComTypes.h"

#include <span>

namespace trevax {

enum TypeFlags : unsigned {
    TYPEFLAG_FCANCREATE = 0x2,
    TYPEFLAG_FDUAL = 0x40,
    TYPEFLAG_FNONEXTENSIBLE = 0x80,
    TYPEFLAG_FOLEAUTOMATION = 0x100,
    TYPEFLAG_FDISPATCHABLE = 0x1000,
};
enum ParamFlags : unsigned { PARAMFLAG_FIN = 0x1, PARAMFLAG_FOUT = 0x2, PARAMFLAG_FRETVAL = 0x8 };
// The same bits as DISPATCH_METHOD and DISPATCH_PROPERTYGET.
enum InvokeKind : WORD { INVOKE_FUNC = 1, INVOKE_PROPERTYGET = 2 };

struct ParamDesc {
    const char* name;
    VARTYPE type;
    unsigned flags;
};

struct MemberDesc {
    DISPID dispid;
    const char* name;
    InvokeKind kind;
    std::span<const ParamDesc> params; // including the retval parameter of a property
    VARTYPE result;                    // HRESULT for every member here

    UINT argumentCount() const; // the parameters a caller passes: all but the retval one
};

struct InterfaceDesc {
    const char* name;
    IID iid;
    const char* helpString;
    unsigned flags;
    const char* base;
    std::span<const MemberDesc> members;

    const MemberDesc* member(DISPID dispid) const;
    // GetIDsOfNames over this interface: the member's dispid, then the positions of named parameters.
    HRESULT idsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const;
};

struct CoClassDesc {
    const char* name;
    CLSID clsid;
    const char* helpString;
    unsigned flags;
    const InterfaceDesc* defaultInterface;
};

struct TypeLibDesc {
    const char* name;
    GUID libid;
    WORD majorVersion;
    WORD minorVersion;
    const char* helpString;
    const CoClassDesc* coclass;
    const InterfaceDesc* iface; // the one interface it describes
};

const TypeLibDesc& trevaxTypeLib();
const InterfaceDesc& scaleInterface();

} // namespace trevax
