// Feeds arbitrary bytes to the stored-font reader: it must raise EStoredFontError or give a font
// that writes and reads back unchanged.
#include "StoredFont.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TFont font;
    try {
        LoadFontFromBlob(font, stream);
    } catch (const EStoredFontError&) {
        return 0;
    }
    TFont again;
    LoadFontFromBlob(again, SaveFontToBlob(font));
    if (!(again == font)) std::abort();
    return 0;
}
