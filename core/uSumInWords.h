#pragma once
// Money amounts, week-day sets and counts in words.
//
// The words are not built into the program. Amounts follow a template stored per language and
// currency in SYS_SUM_IN_WORDS: lines "key=form1;form2;..." with the keys One, Ten, Twen, Hndr,
// Thou, Mill, Bill, Currency and Cop (see SumToWords). Week days and counts use message texts.
// The grammar is that of Slavic languages: three number forms chosen by the last two digits, and
// separate forms of "one" and "two" for units and thousands.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// ---- message texts
// The text of a message key as the program's message component gives it (the main window connects
// its component here). Until then the key itself.
using TMessageTextSource = std::function<QString(const QString& key)>;
void SetMessageTextSource(TMessageTextSource source);
QString MessageText(const QString& key);

// ---- amounts (currency values in ten-thousandths)
// The amount in words for a language and a currency; 0 for either means the report language and the
// currency of the global options. Without a template the words are empty.
QString SumInWords(std::int64_t amount, int language, int currency);
// The amount in words by a template's lines. Amounts are rounded to hundredths first (halves to
// even), so a fraction of .9999 carries into the whole part. Amounts of 1 000 000 000 000 and more
// give 18 asterisks. A negative amount is the words of its magnitude after a minus sign.
QString SumToWords(const QStringList& templateLines, std::int64_t amount);

// ---- week days
// Names 1 to 7 of the week days; entry 0 is not used.
using TWeekDayNames = std::array<QString, 8>;
// Fills entries 1 to 7 from the comma-separated message "daysofweek".
void LoadWeekDayNames(TWeekDayNames& names);
// The set days of a mask (0 to 127; 127 and more: all seven) as text: runs of three or more days as
// "first-last", items separated by ",". With firstDayFlag 1 bits 1 to 6 are the days 1 to 6 and bit 0
// is day 7; with 0 bit i is day i + 1.
QString WeekDaysToText(int mask, const TWeekDayNames& names, int firstDayFlag = 1);

// ---- counts
// The key that fits a count of 0 or more, by its last two digits: 1 oneKey, 2 to 4 fewKey, 0 and 5
// to 20 manyKey (121 is read as 21 and then 1, 111 as 11).
QString PluralMessageKey(std::int64_t number, const QString& oneKey, const QString& fewKey, const QString& manyKey);
// The message text of that key.
QString PluralMessage(std::int64_t number, const QString& oneKey, const QString& fewKey, const QString& manyKey);
