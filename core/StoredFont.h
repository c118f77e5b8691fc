#pragma once
// The stored font: the component stream of one TFontWrapper, as kept in the font blobs of the
// workstation and user settings.
//
// Layout: "TPF0"; the class name and the component name, each a length byte and its characters;
// one record per property (path as a length byte and characters, "WFont.Charset", "WFont.Color",
// "WFont.Height", "WFont.Name", "WFont.Style"; a value-type byte; the value); a zero byte ends the
// properties and another ends the (empty) list of child components.
// Value types: 2/3/4 signed 8/16/32-bit integers, 6 text with a length byte (ANSI code page),
// 7 identifier with a length byte (a character-set or colour name), 11 set (identifiers ending with
// an empty one), 18 UTF-16 text with a 32-bit character count. Integers are little-endian.

#include "NFont.h"

#include <QByteArray>
#include <QObject>

#include <stdexcept>

class EStoredFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The component whose one published property of its own is the font WFont.
class TFontWrapper : public QObject {
public:
    explicit TFontWrapper(QObject* owner = nullptr) : QObject(owner) {}

    TFont WFont;

    // Reads the stream into WFont; properties the stream does not hold keep their values.
    // Raises EStoredFontError when the stream is not a stored font.
    void ReadFromStream(const QByteArray& stream);
    QByteArray WriteToStream() const;
};

// Reads the stored font from a blob's bytes and copies it into font. Raises EStoredFontError.
void LoadFontFromBlob(TFont& font, const QByteArray& blob);
// The stored-font stream of font, for writing into a font blob.
QByteArray SaveFontToBlob(const TFont& font);
