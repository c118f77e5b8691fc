#pragma once
// The result shapes of the query layer: one row of values, and a list of rows.

#include "Variant.h"

#include <vector>

using TParams = std::vector<Variant>;
using TResults = std::vector<TParams>;

// A pair of integers, kind and identifier, attached to a combo-box item when one list mixes records
// of several kinds (a payer list: payer kind and payer identifier). Set once, never changed.
class Tcid {
public:
    Tcid(int type_, int id) : type_(type_), id(id) {}
    const int type_;
    const int id;
};
