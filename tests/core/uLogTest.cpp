// The day log, event messages to a viewer peer, and the timing log.
#include "uLog.h"
#include "CommonFunc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

QByteArray readFile(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class uLogTest : public ::testing::Test {
protected:
    void SetUp() override { SetStartupDir(dir.path()); }
    QTemporaryDir dir;
    QString logFile(const char* folder, const char* date) const { return dir.filePath(QString(folder) + "/" + date + ".log"); }
};

TEST_F(uLogTest, DayLogLineAndFileName)
{
    WriteDayLogAt("Step=3", "PayCheckDelays", QDateTime(QDate(2024, 3, 9), QTime(14, 3, 27, 15)));
    WriteDayLogAt("Чек закрыт", "PayCheckDelays", QDateTime(QDate(2024, 3, 9), QTime(7, 0, 0, 0)));
    EXPECT_EQ(readFile(logFile("PayCheckDelays", "20240309")),
              QByteArray("14:03:27:015>Step=3\r\n07:00:00:000>\xD7\xE5\xEA \xE7\xE0\xEA\xF0\xFB\xF2\r\n"));
}

TEST_F(uLogTest, LineJustAfterMidnightGoesIntoTheNewDaysFile)
{
    WriteDayLogAt("before", "SendSMS", QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
    WriteDayLogAt("after", "SendSMS", QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0, 0)));
    EXPECT_EQ(readFile(logFile("SendSMS", "20231231")), QByteArray("23:59:59:999>before\r\n"));
    EXPECT_EQ(readFile(logFile("SendSMS", "20240101")), QByteArray("00:00:00:000>after\r\n"));
}

TEST_F(uLogTest, TopicFolderIsCreatedUnderTheStartupFolderWhateverTheCurrentDirectory)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    WriteDayLog("hello", "FP81");
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    // A line written around midnight may have gone into either day's file.
    const QStringList files = QDir(dir.filePath("FP81")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first() == today + ".log" || files.first() == QDate::currentDate().addDays(-1).toString("yyyyMMdd") + ".log");
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(uLogTest, UnwritableLogRaisesAnInputOutputError)
{
    QFile blocker(dir.filePath("SendCheckEmail"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_THROW(WriteDayLog("x", "SendCheckEmail"), EInOutError);
}

TEST_F(uLogTest, ManyThreadsWritingOneDayLogKeepEveryLineWhole)
{
    constexpr int threads = 8, lines = 400;
    const QString payload(300, QLatin1Char('x')); // long lines are the ones that tear
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t, &payload] {
            for (int i = 0; i < lines; ++i)
                WriteDayLogAt(QStringLiteral("t%1 n%2 %3").arg(t).arg(i).arg(payload), "SendCheckEmail",
                              QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
        });
    for (auto& w : workers) w.join();

    const QList<QByteArray> written = readFile(logFile("SendCheckEmail", "20240501")).split('\n');
    ASSERT_EQ(written.size(), threads * lines + 1);
    EXPECT_TRUE(written.last().isEmpty());
    const QRegularExpression line(QStringLiteral("^12:00:00:000>t(\\d) n(\\d+) x{300}\r$"));
    std::vector<int> next(threads, 0);
    for (int i = 0; i < threads * lines; ++i) {
        const auto m = line.match(QString::fromLatin1(written[i]));
        ASSERT_TRUE(m.hasMatch()) << written[i].left(80).toStdString();
        int& expected = next[m.captured(1).toInt()];
        EXPECT_EQ(m.captured(2).toInt(), expected++); // each thread's lines in its own order
    }
}

// A stand-in for the event viewer, a Qt local server: takes the given number of messages and
// answers each.
class ViewerPeer {
public:
    explicit ViewerPeer(int messages) : name_(QStringLiteral("nelvo-viewer-%1").arg(QCoreApplication::applicationPid()))
    {
        thread_.reset(QThread::create([this, messages] {
            QLocalServer server;
            QLocalServer::removeServer(name_);
            listening_ = server.listen(name_);
            ready_ = true;
            for (int i = 0; listening_ && i < messages && server.waitForNewConnection(10000); ++i) {
                QLocalSocket* s = server.nextPendingConnection();
                QByteArray data;
                while (s->waitForReadyRead(10000)) {
                    data += s->readAll();
                    if (data.size() >= 8 && data.size() >= 8 + qFromLittleEndian<quint32>(data.constData() + 4)) break;
                }
                received.push_back(data);
                s->write(QByteArray(4, '\0'));
                s->waitForBytesWritten(10000);
                s->waitForDisconnected(10000);
                delete s;
            }
        }));
        thread_->start();
        while (!ready_) std::this_thread::yield();
    }
    ~ViewerPeer() { thread_->wait(); }
    void wait() { thread_->wait(); }
    const QString& name() const { return name_; }
    bool listening() const { return listening_; }
    std::vector<QByteArray> received;

private:
    QString name_;
    std::atomic<bool> ready_{false}, listening_{false};
    std::unique_ptr<QThread> thread_;
};

TEST_F(uLogTest, EventMessagesCarryTheCopyDataRecord)
{
    ViewerPeer viewer(2);
    ASSERT_TRUE(viewer.listening());
    SetEventViewerName(viewer.name());
    SendEventMessage(QStringLiteral("Ошибка 1"));
    SendEventMessage(QString());
    viewer.wait();

    ASSERT_EQ(viewer.received.size(), 2u);
    QByteArray first = QByteArray::fromHex("00000000") + QByteArray::fromHex("12000000");
    for (QChar c : QStringLiteral("Ошибка 1")) first += QByteArray(1, char(c.unicode() & 0xFF)) + char(c.unicode() >> 8);
    first += QByteArray(2, '\0');
    EXPECT_EQ(viewer.received[0].toHex(), first.toHex());
    EXPECT_EQ(viewer.received[1].toHex(), QByteArray::fromHex("00000000020000000000").toHex()); // cbData = 2
}

TEST_F(uLogTest, NoViewerMeansNothingIsSentAndNothingFails)
{
    SetEventViewerName(dir.filePath("no-viewer-here"));
    EXPECT_NO_THROW(SendEventMessage("lost"));
}

class PerfLogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void start(const QStringList& parameters)
    {
        SetCommandLineParameters(parameters);
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        InitPerfLog();
    }
    static QDateTime at(int h, int m, int s, int ms) { return QDateTime(QDate(2024, 2, 2), QTime(h, m, s, ms)); }
};

TEST_F(PerfLogTest, KeptMarksMeasureFromOneStart)
{
    start({"-PERFOM"});
    EXPECT_TRUE(PerfLogEnabled());
    EXPECT_EQ(PerfLogFileName(), QDir(dir.path()).filePath("perfom.log"));
    PerfLogAt("start", false, at(10, 0, 0, 0));
    PerfLogAt("a", true, at(10, 0, 1, 250));
    PerfLogAt("b", true, at(10, 0, 2, 500));
    PerfLogAt("c", false, at(10, 1, 3, 7));
    PerfLogAt("d", false, at(11, 1, 3, 8));
    EXPECT_EQ(readFile(dir.filePath("perfom.log")), QByteArray("10:00:00 000 00:00:00 000 start\r\n"
                                                               "10:00:01 250 00:00:01 250 a\r\n"
                                                               "10:00:02 500 00:00:02 500 b\r\n"
                                                               "10:01:03 007 00:01:03 007 c\r\n"
                                                               "11:01:03 008 01:00:00 001 d\r\n"));
}

TEST_F(PerfLogTest, OffUnlessTheSwitchIsGivenExactly)
{
    for (const QStringList& parameters : {QStringList{"-perfom=1"}, QStringList{}, QStringList{"perfom"}}) {
        start(parameters);
        EXPECT_FALSE(PerfLogEnabled()) << parameters.join(' ').toStdString();
        PerfLog("nothing");
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("perfom.log")));
}

} // namespace
