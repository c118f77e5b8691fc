#pragma once
// A control font as the program stores and exchanges it: face name, height, colour, character set
// and styles, with the Windows meanings of the values (TColor, charset numbers, negative height =
// character height in pixels).

#include <QFlags>
#include <QFont>
#include <QString>

#include <cstdint>
#include <cstdlib>

enum class TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// TColor values: 0x00BBGGRR, or a system colour (0xFF000000 plus the system colour index).
using TColor = std::int32_t;
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);
constexpr int DEFAULT_CHARSET = 1;

struct TFont {
    QString Name = QStringLiteral("Tahoma");
    int Height = -11;  // 8 points at 96 dots per inch
    TColor Color = clWindowText;
    int Charset = DEFAULT_CHARSET;
    TFontStyles Style;

    bool operator==(const TFont&) const = default;

    // The face, pixel height and styles as a Qt font (colour and character set are not part of it).
    QFont toQFont() const
    {
        QFont f(Name);
        if (Height != 0) f.setPixelSize(std::abs(Height));
        f.setBold(Style.testFlag(TFontStyle::fsBold));
        f.setItalic(Style.testFlag(TFontStyle::fsItalic));
        f.setUnderline(Style.testFlag(TFontStyle::fsUnderline));
        f.setStrikeOut(Style.testFlag(TFontStyle::fsStrikeOut));
        return f;
    }
};
