#pragma once
// First match of a regular expression in a text (scanned codes, card numbers), through PCRE2.

#include <QString>

#include <stdexcept>

// A pattern that does not compile.
class ERegExError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RegExDialect {
    Perl,     // Perl-compatible defaults: "." stops at line breaks
    Controls  // the defaults of the controls' engine: "." matches line breaks as well
};

// The first match of pattern in text; empty when there is none. Raises ERegExError for a bad pattern.
QString FirstMatchOf(const QString& pattern, const QString& text, RegExDialect dialect);

// The first match of the Perl-compatible pattern in the text; empty when none.
QString RegExFirstMatch(const QString& pattern, const QString& text);
