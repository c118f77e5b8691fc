#pragma once
// Option values in the controls of options forms: which control classes carry an option value, and
// how a value is read from and written into each of them. The options manager of the core reaches
// this table through the two functions that InstallOptionControls hands it; the program and the
// tests call it once before an options form is bound.

#include "Variant.h"

class QObject;

// Reads a control's option value; false (value untouched) when its class carries none.
bool ReadOptionControl(QObject* control, Variant& value);
// Writes an option value into a control; false when its class carries none. Raises when the value
// does not suit the control (the manager then leaves the control as it was).
bool WriteOptionControl(QObject* control, const Variant& value);
// Installs the two functions above into the options manager.
void InstallOptionControls();
