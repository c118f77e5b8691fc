#pragma once
// Conversion of byte strings between character sets through iconv, for the texts that leave the
// program in an 8-bit code page (connection character sets, the system's ANSI code page).

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

class Iconv {
public:
    Iconv(const QByteArray& to, const QByteArray& from) : cd_(iconv_open(to.constData(), from.constData())) {}
    ~Iconv()
    {
        if (valid()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // False when iconv knows no such conversion.
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; onInvalid is called with the input position of a sequence the target
    // lacks and answers how many input bytes to skip (after it has appended its replacement to out).
    template <typename OnInvalid>
    QByteArray convert(const QByteArray& input, OnInvalid onInvalid)
    {
        QByteArray out;
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        char buffer[4096];
        while (inLeft > 0) {
            char* o = buffer;
            size_t oLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<qsizetype>(o - buffer));
            if (rc != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ (no such character) or EINVAL (an incomplete sequence at the end).
            const size_t skip = onInvalid(out, static_cast<qsizetype>(in - input.constData()));
            in += std::min(skip, inLeft);
            inLeft -= std::min(skip, inLeft);
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

    // Length of the UTF-8 sequence that starts with the given byte (1 for a stray byte).
    static size_t utf8Length(unsigned char lead)
    {
        if (lead >= 0xF0) return 4;
        if (lead >= 0xE0) return 3;
        if (lead >= 0xC0) return 2;
        return 1;
    }

private:
    iconv_t cd_;
};
