// The file bundle: layout, round trips, and damaged bundles that must leave nothing behind.
#include "AnsiCodePage.h"
#include "FileBundle.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QByteArray int32(qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}

QByteArray zlib9(const QByteArray& data)
{
    uLongf len = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(len), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(data.constData()),
              static_cast<uLong>(data.size()), 9);
    out.resize(static_cast<qsizetype>(len));
    return out;
}

// One entry as the format lays it out; name given in the ANSI code page.
QByteArray entry(const QByteArray& ansiName, const QByteArray& content)
{
    return int32(static_cast<qint32>(ansiName.size())) + ansiName + int32(static_cast<qint32>(content.size())) + zlib9(content);
}

class FileBundleTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }
    static QByteArray readFile(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString makeFolder(const QString& name)
    {
        QDir(dir.path()).mkdir(name);
        return path(name);
    }
    static QStringList everything(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_F(FileBundleTest, PackedLayoutIsCountThenNameSizeAndLevelNineStreamPerFile)
{
    const QString empty = writeFile(QStringLiteral("empty.txt"), QByteArray());
    const QString ten = writeFile(QStringLiteral("ten.bin"), QByteArray("0123456789"));
    PackFileBundle({empty, ten}, path(QStringLiteral("b.lng")));

    const QByteArray expected = int32(2) + entry("empty.txt", QByteArray()) + entry("ten.bin", "0123456789");
    const QByteArray bundle = readFile(path(QStringLiteral("b.lng")));
    EXPECT_EQ(bundle.toHex(), expected.toHex());
    EXPECT_EQ(bundle.mid(4 + 4 + 9 + 4, 2), QByteArray("\x78\xDA", 2)); // zlib header of level 9
}

TEST_F(FileBundleTest, RoundTripKeepsEveryFileByteForByteIncludingEmptyAndCyrillicNames)
{
    QByteArray big;
    for (int i = 0; i < 300000; ++i) big.append(static_cast<char>((i * 31) % 251)); // several buffers
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("empty.xml"), QByteArray()},
        {QStringLiteral("Меню.xml"), QByteArray("<menu>Щи</menu>")},
        {QStringLiteral("big.bin"), big},
    };
    QStringList paths;
    for (const auto& f : files) paths << writeFile(f.first, f.second);
    const QString bundle = path(QStringLiteral("pack.lng"));
    PackFileBundle(paths, bundle);
    EXPECT_TRUE(readFile(bundle).contains(QByteArray("\xCC\xE5\xED\xFE.xml"))); // the name in Windows-1251

    const QString out = makeFolder(QStringLiteral("out"));
    writeFile(QStringLiteral("out/empty.xml"), "old content is replaced");
    UnpackFileBundle(bundle, out);
    EXPECT_EQ(everything(out).size(), files.size());
    for (const auto& f : files) EXPECT_EQ(readFile(QDir(out).filePath(f.first)), f.second) << f.first.toStdString();
}

TEST_F(FileBundleTest, EmptyListCreatesNoBundle)
{
    PackFileBundle({}, path(QStringLiteral("none.lng")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.lng"))));
}

TEST_F(FileBundleTest, FailedPackLeavesTheOldBundleAndNoTemporaryFile)
{
    const QString bundle = writeFile(QStringLiteral("b.lng"), "previous bundle");
    const QString good = writeFile(QStringLiteral("a.txt"), "a");
    EXPECT_THROW(PackFileBundle({good, path(QStringLiteral("missing.txt"))}, bundle), EFileBundleError);
    EXPECT_EQ(readFile(bundle), QByteArray("previous bundle"));
    // A name the code page cannot hold is refused rather than stored as question marks.
    const QString chinese = writeFile(QStringLiteral("菜单.xml"), "x");
    EXPECT_THROW(PackFileBundle({chinese}, bundle), EFileBundleError);
    EXPECT_EQ(readFile(bundle), QByteArray("previous bundle"));
    EXPECT_EQ(everything(dir.path()), (QStringList{"a.txt", "b.lng", "菜单.xml"}));
}

TEST_F(FileBundleTest, StoredFolderPartsAreDroppedOnUnpack)
{
    const QString bundle = writeFile(QStringLiteral("b.lng"),
                                     int32(2) + entry("..\\..\\skins\\a.txt", "A") + entry("/etc/b.txt", "B"));
    const QString out = makeFolder(QStringLiteral("out"));
    UnpackFileBundle(bundle, out);
    EXPECT_EQ(everything(out), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(readFile(QDir(out).filePath("a.txt")), QByteArray("A"));
}

TEST_F(FileBundleTest, DamagedBundlesRaiseAndWriteNoFile)
{
    const QByteArray good = entry("good.txt", "content");
    QByteArray broken = entry("x.txt", "0123456789");
    broken[broken.size() - 6] = static_cast<char>(broken[broken.size() - 6] ^ 0x55);
    const QByteArray stream = zlib9("0123456789");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"count cut short", QByteArray("\x01\x00", 2)},
        {"negative count", int32(-1) + good},
        {"count larger than the entries", int32(0x7FFFFFFF) + good},
        {"negative name length", int32(1) + int32(-5) + good},
        {"zero name length", int32(1) + int32(0) + int32(0) + zlib9("")},
        {"huge name length", int32(1) + int32(0x7FFFFFFF) + "x.txt"},
        {"name without a file part", int32(1) + entry("dir\\", "x")},
        {"name of the parent folder", int32(1) + entry("..", "x")},
        {"name byte the code page lacks", int32(1) + entry("a\x98.txt", "x")},
        {"negative size", int32(1) + int32(5) + "x.txt" + int32(-1) + stream},
        {"huge size", int32(2) + good + int32(5) + "x.txt" + int32(0x7FFFFFFF) + stream},
        {"stream shorter than its size", int32(1) + int32(5) + "x.txt" + int32(11) + stream},
        {"stream longer than its size", int32(1) + int32(5) + "x.txt" + int32(9) + stream},
        {"broken zlib stream", int32(2) + good + broken},
        {"not a zlib stream", int32(1) + int32(5) + "x.txt" + int32(3) + "abcdefgh"},
        {"stream cut short", int32(2) + good + entry("x.txt", "0123456789").chopped(3)},
    };
    const QString out = makeFolder(QStringLiteral("out"));
    for (const auto& c : cases) {
        const QString bundle = writeFile(QStringLiteral("bad.lng"), c.bytes);
        EXPECT_THROW(UnpackFileBundle(bundle, out), EFileBundleError) << c.what;
        EXPECT_TRUE(everything(out).isEmpty()) << c.what << ": " << everything(out).join(',').toStdString();
    }
}

TEST_F(FileBundleTest, EveryTruncationOfAValidBundleIsAnError)
{
    const QByteArray whole = int32(2) + entry("a.txt", "first file") + entry("b.txt", QByteArray());
    for (qsizetype n = 0; n < whole.size(); ++n) {
        QBuffer buffer;
        buffer.setData(whole.left(n));
        buffer.open(QIODevice::ReadOnly);
        struct : FileBundleSink {
            void beginEntry(const QString&, std::int32_t) override {}
            void entryData(const char*, std::size_t) override {}
            void endEntry() override {}
        } sink;
        EXPECT_THROW(ReadFileBundle(buffer, sink), EFileBundleError) << "cut at " << n;
    }
}

TEST_F(FileBundleTest, MissingBundleOrTargetFolderIsAClearError)
{
    const QString bundle = writeFile(QStringLiteral("b.lng"), int32(1) + entry("a.txt", "a"));
    EXPECT_THROW(UnpackFileBundle(path(QStringLiteral("nothing.lng")), dir.path()), EFileBundleError);
    EXPECT_THROW(UnpackFileBundle(bundle, path(QStringLiteral("no-such-folder"))), EFileBundleError);
}

} // namespace
