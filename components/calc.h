#pragma once
// The arithmetic of amount fields: an expression evaluator on fixed-point numbers with four
// decimal places (the currency type: a 64-bit integer of ten-thousandths).
//
// Grammar, all binary operators left-associative:
//   sum    = term { ("+" | "-") term }
//   term   = signed { ("*" | "/") signed }
//   signed = [ "+" | "-" ] factor          (a sign is followed by a number or "(")
//   factor = "(" sum [")"] | number
// A number runs from a digit, "," or "." up to the next operator or parenthesis (blanks and
// letters inside it make it unreadable). Either "." or "," is the decimal separator. Text that
// no rule reads counts as 0, and whatever follows the last complete sum is ignored, so "1+x" is 1
// and "2(3)" is 2. Numbers are rounded to four decimals, halves to even, and so are products
// and quotients.

#include "Variant.h"

#include <QString>

#include <cstdint>
#include <stdexcept>

// A text that does not read as a number.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Arithmetic failures: division by zero, results outside the currency range.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// The value of the expression as a currency Variant. Throws EConvertError or EMathError.
Variant CalcExpression(const QString& text);

// A currency value as text in the locale's form: no thousands separators, up to four decimals,
// no trailing zeros.
QString CurrToStr(std::int64_t tenThousandths);
