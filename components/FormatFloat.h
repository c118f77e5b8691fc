#pragma once
// Number display formats: up to three sections "positive;negative;zero". In a section "0" is a
// digit always shown, "#" a digit shown when significant, "." the decimal separator and "," asks
// for thousands separators (both as the locale writes them); other characters are literals, and a
// literal between digit places (a blank in "### ##0") is written only between shown digits.
// Quoted text is literal.

#include <QString>

QString FormatFloat(const QString& format, double value);
