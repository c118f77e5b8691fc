#pragma once
// The edit-mask language of masked edits.
//
// A mask has up to three fields separated by ";": the mask itself, the save-literals flag ("0"
// keeps literals out of the text; anything else, or no field, saves them) and the blank character
// (default "_"). Mask characters:
//   L letter, required        l letter, optional
//   A letter or digit, req.   a letter or digit, optional
//   C any character, req.     c any character, optional
//   0 digit, required         9 digit, optional
//   # digit or sign, optional
//   >  upper case from here   <  lower case from here   <> no case conversion from here
//   !  optional characters are leading blanks (reverse direction)
//   \  the next character is a literal      _  a blank (space) literal
//   :  the time separator     /  the date separator (both of the current locale)
// Any other character is a literal.
//
// The edit text is the text shown: one character per position, literals in place, empty
// positions holding the blank character.

#include <QChar>
#include <QString>
#include <QVector>

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    const QString& source() const { return source_; }
    bool isEmpty() const { return positions_.isEmpty(); }
    bool saveLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }
    bool reverse() const { return reverse_; }
    int length() const { return positions_.size(); }

    bool isLiteral(int pos) const;
    bool isRequired(int pos) const;
    // Whether ch may stand at pos; on success ch is converted to the position's case.
    bool acceptChar(int pos, QChar& ch) const;

    // First editable position at or after pos (length() when none), at or before pos (-1 when none).
    int nextEditable(int pos) const;
    int prevEditable(int pos) const;

    QString emptyEditText() const;
    // Edit text for a value as the Text property gives it (with or without literals, as the mask says).
    QString formatText(const QString& value) const;
    // Edit text from a raw text of the same shape: literals forced, missing positions blank.
    QString normalizeEditText(const QString& raw) const;
    // The Text property: literals removed unless saved; trailing blanks (leading with "!") dropped
    // when literals are not saved; remaining blanks read as spaces.
    QString text(const QString& editText) const;
    // The first required position that is empty, or -1 when the edit text is complete.
    int firstInvalid(const QString& editText) const;

private:
    enum class Kind { Literal, Letter, AlphaNum, AnyChar, Digit, DigitSign };
    enum class Case { None, Upper, Lower };
    struct Position {
        Kind kind;
        bool required;
        Case charCase;
        QChar literal;
    };
    QString source_;
    QVector<Position> positions_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
    bool reverse_ = false;
};
