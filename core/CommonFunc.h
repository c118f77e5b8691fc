#pragma once
// Small routines that every subsystem uses: texts, regular expressions, Variant conversions and
// comparisons, bits and font styles, command-line switches, column letters, folders, resources,
// text files; with the file bundle and the stored font.

#include "FileBundle.h"
#include "NFont.h"
#include "StoredFont.h"

#include "Variant.h"

#include <QChar>
#include <QImage>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A file that cannot be created, opened or written.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The start-up folder: where nelvo.ini, logs, help pages and unpacked files live. Unless set, the
// current directory at the first call. Process-wide, safe from any thread.
QString StartupDir();
void SetStartupDir(const QString& folder);

// The program's command-line parameters without the program name. Unless set, those of the
// application object.
QStringList CommandLineParameters();
void SetCommandLineParameters(const QStringList& parameters);

// True when a parameter equals "-" + name, without regard to case; the whole parameter must match.
bool HasCmdLineSwitch(const QString& name);

// Position (from 1) of the first occurrence of sub at or after start (start <= 1: the whole text);
// 0 when absent.
int PosFrom(const QString& sub, const QString& text, int start);
// Every occurrence of oldText replaced, case-sensitive, left to right; inserted text is not searched.
QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText);
// Mode 0 without regard to case, mode 1 case-sensitive: the first remaining occurrence is replaced
// until none is left. Any other mode gives an empty text.
QString ReplaceTextByMode(const QString& text, const QString& oldText, const QString& newText, int mode);
// The text without the first occurrence of sub.
QString RemoveSubstring(const QString& sub, const QString& text);
// Every apostrophe doubled, for an SQL string literal.
QString DoubleQuotes(const QString& text);
// The first match of the Perl-compatible pattern in subject; empty when none.
QString MatchRegEx(const QString& subject, const QString& pattern);

// 0 for Null and unassigned; otherwise the value as an integer (VariantCastError for a text that
// is not a number).
int VariantToInteger(const Variant& value);
// a when a is greater (smaller) than b, otherwise b. Null and unassigned compare with nothing,
// texts compare exactly, other kinds by their numeric value.
Variant MaxVariant(const Variant& a, const Variant& b);
Variant MinVariant(const Variant& a, const Variant& b);
Variant IifVariant(bool condition, const Variant& a, const Variant& b);

bool IntToBoolean(int value);
int BooleanToInt(bool value);
// Bits 0 to 31; another bit raises std::out_of_range.
bool IsBitSet(int value, int bit);
void SetBitValue(int& value, int bit, bool on);
// 2 to the power n, n from 0 to 30 (else std::out_of_range).
int PowerOfTwo(int n);
TFontStyles IntToFontStyles(int value);
int FontStylesToInt(TFontStyles styles);
// The decimal separator of the current locale.
QChar DecimalSeparatorChar();

// Advances spreadsheet column letters (lower case: a..z, aa, ab, ...) count times, stopping at
// "iv", the 256th column; stores and answers the result. std::invalid_argument for letters that
// are not a column.
QString NextColumnLetters(QString& letters, int count);

// Deletes every file directly in the folder (not its subfolders), then the folder when it is empty.
void DeleteFolder(const QString& folder);

// A JPEG picture stored as a named data resource of the program (files named like the resource
// under the resource root, ":/jpeg" unless set). Raises std::runtime_error when there is none.
QImage LoadJpegResource(const QString& name);
QString JpegResourceRoot();
void SetJpegResourceRoot(const QString& root);

// Appends the text and a line break (CR LF) to the file in the ANSI code page, creating the file
// when missing. Appends from all threads are serialised, so lines are never torn. Raises EInOutError.
void AppendToTextFile(const QString& fileName, const QString& text);
