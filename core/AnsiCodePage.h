#pragma once
// The system's ANSI code page: the single-byte code page in which bundle names, day logs and other
// files that older Windows peers read keep their texts. Windows-1251 (Cyrillic) unless set otherwise.
// Conversions go through iconv.

#include <QByteArray>
#include <QString>

#include <stdexcept>

class EAnsiConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The iconv name of the code page ("CP1251" by default). Process-wide; safe to read from any thread.
QString AnsiCodePage();
void SetAnsiCodePage(const QString& iconvName);

enum class AnsiMode {
    Strict,  // a character the code page lacks raises EAnsiConversionError
    Lossy    // such a character becomes "?" (to the code page) or U+FFFD (from it)
};

QByteArray toAnsi(const QString& text, AnsiMode mode = AnsiMode::Lossy);
QString fromAnsi(const QByteArray& bytes, AnsiMode mode = AnsiMode::Lossy);
