#pragma once
// Number display formats as the forms write them: up to three sections separated by ';' (positive,
// negative, zero). In a section '0' is a digit always shown, '#' a digit shown when significant, '.'
// the decimal point, ',' (anywhere in the integer part) groups thousands; any other character, and text
// in single or double quotes, is shown as it stands, except that characters among the integer digits
// are left out while no digit has been shown before them ("### ##0.00" shows 5 as "5.00" and 12345 as
// "12 345.00"). Digits beyond the integer placeholders are shown at the first one. A negative section
// shows the absolute value (its own text carries the sign); without one a '-' leads. The zero section
// is used when the value rounds to zero.

#include <QString>

QString formatFloat(const QString& format, double value);
