#pragma once
// The file bundle: several files compressed into one file (language packs, stored archives).
//
// Layout, all integers 32-bit signed little-endian: the entry count; then per entry the name
// length, the name (the bare file name in the ANSI code page, not terminated), the uncompressed
// size and the whole file as one zlib stream (level 9). The compressed length is not stored: the
// next entry starts right after the end of the stream.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>

class QIODevice;

// A bundle that cannot be read or written: a file error or a damaged bundle. Nothing half-written
// is left behind when it is raised.
class EFileBundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Packs the files in list order into the bundle file (replacing it). An empty list creates nothing.
// The bundle is written into a unique temporary file beside it and put in place only when complete.
void PackFileBundle(const QStringList& files, const QString& bundleFileName);

// Unpacks every entry into targetFolder (which must exist) under the file-name part of its stored
// name, replacing files of the same names. The whole bundle is checked first: when any entry is
// damaged, no file is written.
void UnpackFileBundle(const QString& bundleFileName, const QString& targetFolder);

// Receives the entries of a bundle while it is read.
class FileBundleSink {
public:
    virtual ~FileBundleSink() = default;
    // name is the file-name part of the stored name.
    virtual void beginEntry(const QString& name, std::int32_t size) = 0;
    virtual void entryData(const char* data, std::size_t length) = 0;
    virtual void endEntry() = 0;
};

// Reads a whole bundle from the device, checking every length, name and stream, and hands each
// entry to the sink. Raises EFileBundleError on a damaged bundle.
void ReadFileBundle(QIODevice& in, FileBundleSink& sink);
