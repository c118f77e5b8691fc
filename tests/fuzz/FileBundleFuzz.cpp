// Feeds arbitrary bytes to the bundle reader: it must either hand out entries that hold exactly
// their stored sizes, or raise EFileBundleError; anything else is a fault.
#include "FileBundle.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

class CheckingSink : public FileBundleSink {
public:
    void beginEntry(const QString& name, std::int32_t size) override
    {
        if (open_ || size < 0 || name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            std::abort();
        open_ = true;
        expected_ = size;
        got_ = 0;
    }
    void entryData(const char*, std::size_t length) override
    {
        if (!open_) std::abort();
        got_ += static_cast<std::int64_t>(length);
        if (got_ > expected_) std::abort();
    }
    void endEntry() override
    {
        if (!open_ || got_ != expected_) std::abort();
        open_ = false;
    }

private:
    bool open_ = false;
    std::int64_t expected_ = 0, got_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    buffer.open(QIODevice::ReadOnly);
    CheckingSink sink;
    try {
        ReadFileBundle(buffer, sink);
    } catch (const EFileBundleError&) {
    }
    return 0;
}
