#include "FileBundle.h"

#include "AnsiCodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtEndian>

#include <zlib.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr qint64 kChunk = 64 * 1024;
// Longer stored names than this are taken for damage (a name may carry folder parts).
constexpr std::int32_t kMaxNameLength = 4096;

[[noreturn]] void fail(const QString& text)
{
    throw EFileBundleError(text.toStdString());
}

[[noreturn]] void damaged(const QString& bundle, const QString& what)
{
    fail(QStringLiteral("The file bundle %1 is damaged: %2").arg(bundle, what));
}

// The file-name part of a stored name: everything after the last folder delimiter of either kind.
QString bareName(const QString& stored)
{
    const qsizetype cut = std::max(stored.lastIndexOf(QLatin1Char('\\')), stored.lastIndexOf(QLatin1Char('/')));
    return stored.mid(cut + 1);
}

// Buffered reading of the bundle, so that the bytes after a zlib stream stay for the next entry.
class BundleInput {
public:
    explicit BundleInput(QIODevice& dev) : dev_(dev), name_(describe(dev)) {}

    const QString& name() const { return name_; }

    // Bytes buffered and not consumed yet; refills when empty. Empty at the end of the device.
    std::pair<const char*, qint64> available()
    {
        if (pos_ == buf_.size()) {
            buf_.resize(kChunk);
            const qint64 n = dev_.read(buf_.data(), kChunk);
            if (n < 0) fail(QStringLiteral("Cannot read the file bundle %1: %2").arg(name_, dev_.errorString()));
            buf_.resize(n);
            pos_ = 0;
        }
        return {buf_.constData() + pos_, buf_.size() - pos_};
    }
    void consume(qint64 n) { pos_ += n; }

    QByteArray bytes(qint64 n, const char* what)
    {
        QByteArray out;
        while (out.size() < n) {
            const auto [p, len] = available();
            if (len == 0) damaged(name_, QStringLiteral("it ends inside %1").arg(QLatin1String(what)));
            const qint64 take = std::min(len, n - out.size());
            out.append(p, take);
            consume(take);
        }
        return out;
    }
    std::int32_t int32(const char* what) { return qFromLittleEndian<qint32>(bytes(4, what).constData()); }

private:
    static QString describe(QIODevice& dev)
    {
        if (auto* f = qobject_cast<QFile*>(&dev)) return f->fileName();
        return QStringLiteral("(stream)");
    }

    QIODevice& dev_;
    QString name_;
    QByteArray buf_;
    qint64 pos_ = 0;
};

// Inflates one zlib stream from the input into the sink; it must give exactly size bytes.
void inflateEntry(BundleInput& in, std::int32_t size, FileBundleSink& sink, const QString& entry)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK) fail(QStringLiteral("zlib cannot start inflating"));
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, inflateEnd);
    std::vector<char> out(kChunk);
    qint64 total = 0;
    for (;;) {
        const auto [p, len] = in.available();
        if (len == 0) damaged(in.name(), QStringLiteral("it ends inside the data of %1").arg(entry));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p));
        z.avail_in = static_cast<uInt>(len);
        int rc = Z_OK;
        while ((z.avail_in > 0 || z.avail_out == 0) && rc != Z_STREAM_END) {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            rc = inflate(&z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                damaged(in.name(), QStringLiteral("the data of %1 is not a valid zlib stream").arg(entry));
            const qint64 produced = static_cast<qint64>(out.size()) - z.avail_out;
            if (total + produced > size)
                damaged(in.name(), QStringLiteral("the data of %1 is longer than its size %2").arg(entry).arg(size));
            if (produced > 0) sink.entryData(out.data(), static_cast<std::size_t>(produced));
            total += produced;
            if (rc == Z_BUF_ERROR && produced == 0) break; // needs more input
        }
        in.consume(len - z.avail_in);
        if (rc == Z_STREAM_END) break;
    }
    if (total != size)
        damaged(in.name(), QStringLiteral("the data of %1 holds %2 bytes instead of %3").arg(entry).arg(total).arg(size));
}

// Collects the unpacked files in temporary files of the target folder and puts them in place
// only when the whole bundle has been read.
class FolderSink : public FileBundleSink {
public:
    explicit FolderSink(const QString& folder) : folder_(folder) {}

    void beginEntry(const QString& name, std::int32_t) override
    {
        auto f = std::make_unique<QTemporaryFile>(QDir(folder_).filePath(QStringLiteral(".unpack-XXXXXX")));
        if (!f->open())
            fail(QStringLiteral("Cannot create a file in %1: %2").arg(folder_, f->errorString()));
        files_.push_back({std::move(f), QDir(folder_).filePath(name)});
    }
    void entryData(const char* data, std::size_t length) override
    {
        QTemporaryFile& f = *files_.back().temp;
        if (f.write(data, static_cast<qint64>(length)) != static_cast<qint64>(length))
            fail(QStringLiteral("Cannot write %1: %2").arg(files_.back().target, f.errorString()));
    }
    void endEntry() override
    {
        QTemporaryFile& f = *files_.back().temp;
        if (!f.flush())
            fail(QStringLiteral("Cannot write %1: %2").arg(files_.back().target, f.errorString()));
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                         QFile::ReadGroup | QFile::ReadOther);
    }

    // Moves every finished file to its name; a later entry of the same name wins.
    void commit()
    {
        for (auto& e : files_) {
            if (std::rename(QFile::encodeName(e.temp->fileName()).constData(), QFile::encodeName(e.target).constData()) != 0)
                fail(QStringLiteral("Cannot create %1").arg(e.target));
            e.temp->setAutoRemove(false);
        }
    }

private:
    struct Pending {
        std::unique_ptr<QTemporaryFile> temp; // removed with the sink unless committed
        QString target;
    };
    QString folder_;
    std::vector<Pending> files_;
};

void writeInt32(QSaveFile& out, std::int32_t v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.write(b, 4);
}

// Appends the whole file as one zlib stream (level 9) and checks that it holds size bytes.
void deflateFile(QFile& in, qint64 size, QSaveFile& out)
{
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK) fail(QStringLiteral("zlib cannot start compressing"));
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, deflateEnd);
    std::vector<char> src(kChunk), dst(kChunk);
    qint64 total = 0;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 n = in.read(src.data(), kChunk);
        if (n < 0) fail(QStringLiteral("Cannot read %1: %2").arg(in.fileName(), in.errorString()));
        total += n;
        flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(src.data());
        z.avail_in = static_cast<uInt>(n);
        do {
            z.next_out = reinterpret_cast<Bytef*>(dst.data());
            z.avail_out = static_cast<uInt>(dst.size());
            deflate(&z, flush);
            out.write(dst.data(), static_cast<qint64>(dst.size()) - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    if (total != size) fail(QStringLiteral("The file %1 changed while it was packed").arg(in.fileName()));
}

} // namespace

void ReadFileBundle(QIODevice& device, FileBundleSink& sink)
{
    BundleInput in(device);
    const std::int32_t count = in.int32("the entry count");
    if (count < 0) damaged(in.name(), QStringLiteral("the entry count %1 is negative").arg(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t nameLength = in.int32("a name length");
        if (nameLength <= 0 || nameLength > kMaxNameLength)
            damaged(in.name(), QStringLiteral("entry %1 has the name length %2").arg(i + 1).arg(nameLength));
        QString stored;
        try {
            stored = fromAnsi(in.bytes(nameLength, "a name"), AnsiMode::Strict);
        } catch (const EAnsiConversionError& e) {
            damaged(in.name(), QString::fromStdString(e.what()));
        }
        const QString name = bareName(stored);
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0)))
            damaged(in.name(), QStringLiteral("entry %1 has no usable file name (\"%2\")").arg(i + 1).arg(stored));
        const std::int32_t size = in.int32("a size");
        if (size < 0) damaged(in.name(), QStringLiteral("the size of %1 is negative").arg(name));
        sink.beginEntry(name, size);
        inflateEntry(in, size, sink, name);
        sink.endEntry();
    }
}

void UnpackFileBundle(const QString& bundleFileName, const QString& targetFolder)
{
    if (!QFileInfo(targetFolder).isDir()) fail(QStringLiteral("The folder %1 does not exist").arg(targetFolder));
    QFile in(bundleFileName);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot open the file bundle %1: %2").arg(bundleFileName, in.errorString()));
    FolderSink sink(targetFolder);
    ReadFileBundle(in, sink);
    sink.commit();
}

void PackFileBundle(const QStringList& files, const QString& bundleFileName)
{
    if (files.isEmpty()) return;
    if (files.size() > std::numeric_limits<std::int32_t>::max()) fail(QStringLiteral("Too many files for one bundle"));
    QSaveFile out(bundleFileName);
    if (!out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Cannot create the file bundle %1: %2").arg(bundleFileName, out.errorString()));
    writeInt32(out, static_cast<std::int32_t>(files.size()));
    for (const QString& path : files) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) fail(QStringLiteral("Cannot open %1: %2").arg(path, in.errorString()));
        const qint64 size = in.size();
        if (size > std::numeric_limits<std::int32_t>::max())
            fail(QStringLiteral("The file %1 is too large for a file bundle").arg(path));
        QByteArray name;
        try {
            name = toAnsi(QFileInfo(path).fileName(), AnsiMode::Strict);
        } catch (const EAnsiConversionError& e) {
            fail(QStringLiteral("The name of %1 cannot be stored in a file bundle: %2").arg(path, QString::fromStdString(e.what())));
        }
        writeInt32(out, static_cast<std::int32_t>(name.size()));
        out.write(name);
        writeInt32(out, static_cast<std::int32_t>(size));
        deflateFile(in, size, out);
    }
    if (!out.commit())
        fail(QStringLiteral("Cannot write the file bundle %1: %2").arg(bundleFileName, out.errorString()));
}
