// The few VARIANT operations the dispatch side needs.
#pragma once

#include "com/ComTypes.h"

void VariantInit(VARIANT* v);
// Releases an interface the variant holds and leaves it empty. The library makes no BSTRs, so it frees none.
HRESULT VariantClear(VARIANT* v);

namespace trevax {

// Coerces an automation argument to a 32-bit integer as VariantChangeType does for VT_I4: integer kinds
// by range, floating kinds rounded half to even, Booleans as -1 and 0, empty as 0, references followed.
// DISP_E_OVERFLOW when out of range, DISP_E_TYPEMISMATCH for other kinds.
HRESULT variantToLong(const VARIANT& v, LONG& out);

} // namespace trevax
