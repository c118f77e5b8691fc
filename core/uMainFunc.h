#pragma once
// General routines that accompany the main window: switches, regular-expression extraction, text
// checks, money rounding, short names, the password digest, pictures read by their signature.

#include "Variant.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <stdexcept>

class QIODevice;

// The same as HasCmdLineSwitch.
bool IsCmdLineSwitch(const QString& name);

// The first match of the pattern with the controls' regular-expression rules ("." also matches line
// breaks); empty when none.
QString FirstRegExprMatch(const QString& pattern, const QString& text);

// The text after the first match of startPattern and before the following match of endPattern
// (either may be empty: no cut on that side); empty when a given pattern does not match.
QString TextBetweenPatterns(const QString& text, const QString& startPattern, const QString& endPattern);

// The value as text reads as a floating number: leading blanks, an optional sign, digits with "." as
// the decimal point, an optional exponent.
bool IsNumberText(const Variant& value);
// The text reads as a date, a time, or a date and a time in the current locale's formats.
bool IsDateTimeText(const QString& text);

// value * 10^digits formed in extended precision, rounded to the nearest integer with halves to
// even, divided back in the same precision: 2.675 -> 2.67, 0.125 -> 0.12, 0.135 -> 0.14.
double RoundToDigits(double value, int digits);

// "Surname N. M." with a surname; otherwise the first and middle names, one blank between them
// only when both are given.
QString FormatShortName(const QString& surname, const QString& firstName, const QString& middleName);

// MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits (how passwords are stored).
QString TextMD5(const QString& text);

// Moves every character 192..255 up by 848 (to U+0410..U+044F): repairs Windows-1251 bytes that were
// read as Latin-1.
QString FixCyrillicText(const QString& text);

// The three-letter upper-case name of the current keyboard language ("RUS", "UKR", "ENG").
QString KeyboardLayoutName();

// Deletes the file; any error is ignored.
void DeleteFileQuietly(const QString& fileName);

// A picture of a known kind; Kind None is an empty picture.
struct TPicture {
    enum class TKind { None, Gif, Bitmap, Png, Jpeg, Other };
    TKind Kind = TKind::None;
    QImage Image;
    bool isEmpty() const { return Kind == TKind::None; }
};

// Picture data whose signature names a kind that the data then fails to be.
class EPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a picture by its first bytes: "GIF8" GIF, "BM" bitmap, 89 50 4E 47 PNG, FF D8 JPEG; other
// data is read as any picture format the platform knows, else the picture stays empty. Empty data
// gives an empty picture. The stream is read from its position to its end.
TPicture PictureFromStream(QIODevice& stream);
TPicture PictureFromStream(const QByteArray& data);
