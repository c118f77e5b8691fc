#include "uLog.h"

#include "CommonFunc.h"
#include "ProcessSetting.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

ProcessSetting<QString> viewerName(QStringLiteral("TfNelvoEventsShower"));

struct PerfLogState {
    std::mutex mutex;
    bool initialised = false;
    bool enabled = false;
    QString fileName;
    QDateTime lastMark; // invalid until the first mark
};

PerfLogState& perf()
{
    static PerfLogState state;
    return state;
}

void initPerfLogLocked(PerfLogState& s)
{
    s.initialised = true;
    s.enabled = HasCmdLineSwitch(QStringLiteral("perfom"));
    s.fileName = QDir::current().filePath(QStringLiteral("perfom.log"));
    s.lastMark = QDateTime();
}

// A span of time as "hh:mm:ss zzz"; hours count modulo a day, as a time of day does.
QString formatSpan(qint64 ms)
{
    if (ms < 0) ms = 0;
    return QStringLiteral("%1:%2:%3 %4")
        .arg((ms / 3600000) % 24, 2, 10, QLatin1Char('0'))
        .arg((ms / 60000) % 60, 2, 10, QLatin1Char('0'))
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// The copy-data record of a text, as it goes over the socket.
QByteArray EventMessageRecord(const QString& text)
{
    const quint32 cbData = static_cast<quint32>(text.size()) * 2 + 2;
    QByteArray record(8 + static_cast<qsizetype>(cbData), '\0');
    char* p = record.data();
    qToLittleEndian<quint32>(0, p);
    qToLittleEndian<quint32>(cbData, p + 4);
    for (qsizetype i = 0; i < text.size(); ++i) qToLittleEndian<quint16>(text.at(i).unicode(), p + 8 + 2 * i);
    return record; // the terminating zero is already there
}

} // namespace

void WriteDayLog(const QString& text, const QString& folder)
{
    WriteDayLogAt(text, folder, QDateTime::currentDateTime());
}

void WriteDayLogAt(const QString& text, const QString& folder, const QDateTime& now)
{
    const QString dir = QDir(StartupDir()).filePath(folder);
    if (!QDir(dir).exists() && !QDir().mkdir(dir) && !QDir(dir).exists())
        throw EInOutError(QStringLiteral("Cannot create the log folder %1").arg(dir).toStdString());
    const QString file = QDir(dir).filePath(now.date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
    AppendLineToFile(now.time().toString(QStringLiteral("HH:mm:ss:zzz")) + QLatin1Char('>') + text, file);
}

void AppendLineToFile(const QString& text, const QString& fileName)
{
    AppendToTextFile(fileName, text);
}

QString EventViewerName()
{
    return viewerName.get();
}

void SetEventViewerName(const QString& name)
{
    viewerName.set(name);
}

QString EventViewerSocketPath()
{
    const QString name = EventViewerName();
    return QDir::isAbsolutePath(name) ? name : QDir(QDir::tempPath()).filePath(name);
}

void SendEventMessage(const QString& text)
{
    // Plain socket calls with time-outs, so that any thread can send (the customer-display thread
    // has no event loop) and a hung viewer cannot hold the sender for long.
    const QByteArray path = QFile::encodeName(EventViewerSocketPath());
    sockaddr_un address{};
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    const timeval timeout{EventViewerTimeoutMs / 1000, (EventViewerTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const QByteArray record = EventMessageRecord(text);
        qsizetype sent = 0;
        while (sent < record.size()) {
            const ssize_t n = ::send(fd, record.constData() + sent, static_cast<size_t>(record.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            sent += n;
        }
        // Wait until the viewer has processed the message (its 32-bit answer), closes, or times out.
        char answer[4];
        for (size_t got = 0; sent == record.size() && got < sizeof answer;) {
            const ssize_t n = ::recv(fd, answer + got, sizeof answer - got, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
    }
    ::close(fd); // no viewer: the message is dropped
}

// Runs f on the timing-log state under its lock, deciding the timing log first when nobody has.
template <typename F>
auto withPerfLog(F f)
{
    PerfLogState& s = perf();
    std::lock_guard lock(s.mutex);
    if (!s.initialised) initPerfLogLocked(s);
    return f(s);
}

void InitPerfLog()
{
    PerfLogState& s = perf();
    std::lock_guard lock(s.mutex);
    initPerfLogLocked(s);
}

bool PerfLogEnabled()
{
    return withPerfLog([](PerfLogState& s) { return s.enabled; });
}

QString PerfLogFileName()
{
    return withPerfLog([](PerfLogState& s) { return s.fileName; });
}

void PerfLog(const QString& text, bool keepMark)
{
    PerfLogAt(text, keepMark, QDateTime::currentDateTime());
}

void PerfLogAt(const QString& text, bool keepMark, const QDateTime& now)
{
    withPerfLog([&](PerfLogState& s) {
        if (!s.enabled) return;
        const qint64 elapsed = s.lastMark.isValid() ? s.lastMark.msecsTo(now) : 0;
        AppendToTextFile(s.fileName, now.time().toString(QStringLiteral("HH:mm:ss zzz")) + QLatin1Char(' ') +
                                         formatSpan(elapsed) + QLatin1Char(' ') + text);
        if (!keepMark) s.lastMark = now;
    });
}
