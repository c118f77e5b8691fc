#include "FbApi.h"

#include "Iconv.h"

#include <ibase.h>

#include <QStringDecoder>

#include <vector>

namespace fbapi {

Firebird::IMaster* master()
{
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* provider()
{
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

Status::Status() : status_(master()->getStatus()), wrapper_(status_) {}

Status::~Status() { status_->dispose(); }

bool Status::failed() const
{
    return (const_cast<Firebird::CheckStatusWrapper&>(wrapper_).getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

EIBError Status::error() const
{
    auto& w = const_cast<Firebird::CheckStatusWrapper&>(wrapper_);
    const ISC_STATUS* vec = w.getErrors();
    const int sqlCode = static_cast<int>(isc_sqlcode(vec));
    const long engineCode = (vec[0] == isc_arg_gds) ? static_cast<long>(vec[1]) : 0;
    const TIBErrorKind kind = sqlCode == -551 ? TIBErrorKind::Permission : TIBErrorKind::Server;
    return EIBError(kind, sqlCode, engineCode, interpretStatus(vec));
}

void Status::check()
{
    if (!failed()) return;
    const EIBError e = error();
    wrapper_.init();
    raiseDBError(e);
}

QString interpretStatus(const ISC_STATUS* vector)
{
    QByteArray text;
    char buf[2048];
    const ISC_STATUS* p = vector;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!text.isEmpty() && !text.endsWith('\n')) text += "\n";
        text += buf;
    }
    if (text.endsWith('.')) text.chop(1);
    auto toUtf16 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = toUtf16(text);
    if (toUtf16.hasError()) s = QString::fromLocal8Bit(text);
    return s;
}

Codec::Codec(const QString& charset) : charset_(charset.trimmed().toUpper())
{
    if (charset_.isEmpty() || charset_ == QLatin1String("UTF8") || charset_ == QLatin1String("UNICODE_FSS"))
        kind_ = Kind::Utf8;
    else if (charset_ == QLatin1String("NONE") || charset_ == QLatin1String("ASCII") ||
             charset_ == QLatin1String("ISO8859_1") || charset_ == QLatin1String("OCTETS"))
        kind_ = Kind::Latin1;
    else {
        kind_ = Kind::Named;
        QString name = charset_;
        if (name.startsWith(QLatin1String("WIN"))) name = QStringLiteral("WINDOWS-") + name.mid(3);
        else if (name.startsWith(QLatin1String("ISO8859_"))) name = QStringLiteral("ISO-8859-") + name.mid(8);
        else if (name.startsWith(QLatin1String("DOS"))) name = QStringLiteral("CP") + name.mid(3);
        iconvName_ = name.toLatin1();
    }
}

namespace {
// Unconvertible characters become question marks: a connection text must still go out.
QByteArray iconvConvert(const QByteArray& to, const QByteArray& from, const char* data, size_t len)
{
    const QByteArray input(data, static_cast<qsizetype>(len));
    Iconv conv(to, from);
    if (!conv.valid()) return input;
    const bool fromUtf8 = from == "UTF-8";
    return conv.convert(input, [&](QByteArray& out, qsizetype at) -> size_t {
        out.append('?');
        return fromUtf8 ? Iconv::utf8Length(static_cast<unsigned char>(input[at])) : 1;
    });
}
}  // namespace

QByteArray Codec::encode(const QString& s) const
{
    switch (kind_) {
    case Kind::Utf8: return s.toUtf8();
    case Kind::Latin1: return s.toLatin1();
    case Kind::Named: {
        const QByteArray u = s.toUtf8();
        return iconvConvert(iconvName_, "UTF-8", u.constData(), static_cast<size_t>(u.size()));
    }
    }
    return {};
}

QString Codec::decode(const char* data, int len) const
{
    switch (kind_) {
    case Kind::Utf8: return QString::fromUtf8(data, len);
    case Kind::Latin1: return QString::fromLatin1(data, len);
    case Kind::Named: return QString::fromUtf8(iconvConvert("UTF-8", iconvName_, data, static_cast<size_t>(len)));
    }
    return {};
}

}  // namespace fbapi
