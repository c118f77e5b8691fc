#include "CScalePort.h"

#include "PortMap.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace trevax {
namespace {

constexpr BYTE ENQ = 0x05;
constexpr BYTE DC2 = 0x12;
constexpr unsigned kSilentAttempts = 3; // attempts with no reply that still lead to another attempt
constexpr unsigned kLastAttempt = 100;  // a reply in this attempt is not used
constexpr std::size_t kCostOffset = 3;
constexpr std::size_t kStatusOffset = 13;
constexpr std::size_t kWeightOffset = 14;
constexpr std::size_t kPriceOffset = 27;

void copyField(char (&text)[CScalePort::kTextSize + 1], const BYTE* field)
{
    std::memcpy(text, field, CScalePort::kTextSize);
    text[CScalePort::kTextSize] = 0;
}

} // namespace

CScalePort::CScalePort() = default;

CScalePort& CScalePort::Open(long portNumber, DWORD timeout)
{
    m_error = 0;
    if (!m_port.open(portDevice(comPortName(portNumber)).path)) {
        m_error = 1;
        return *this;
    }
    m_port.setLine9600_8N1();
    m_port.setTimeouts({0, timeout, timeout, timeout, timeout});
    m_port.purge();
    return *this;
}

void CScalePort::Close() { m_port.close(); }

bool CScalePort::Poll()
{
    for (unsigned attempt = 1;; ++attempt) {
        m_error = 0;
        m_buffer[0] = ENQ;
        m_count = m_port.write(m_buffer, 1);
        m_count = m_port.read(m_buffer, 1); // the scale's answer; not examined, and none is no error
        m_buffer[0] = DC2;
        m_count = m_port.write(m_buffer, 1);
        const DWORD received = m_count = m_port.read(m_buffer, kBufferSize);
        if (received == 0) {
            if (attempt <= kSilentAttempts)
                continue;
            return fail();
        }
        if (attempt >= kLastAttempt)
            return fail();
        m_buffer[kFrameSize] = 0;
        if (received != kFrameSize)
            continue;
        copyField(m_weight, m_buffer + kWeightOffset);
        copyField(m_price, m_buffer + kPriceOffset);
        copyField(m_cost, m_buffer + kCostOffset);
        return true;
    }
}

bool CScalePort::fail()
{
    m_error = 1;
    m_buffer[kFrameSize] = 0;
    return false;
}

bool CScalePort::IsStable() const { return m_buffer[kStatusOffset] == 'S'; }

double scaleTextToDouble(const char* text)
{
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = ::uselocale(cLocale);
    const double value = std::strtod(text, nullptr);
    ::uselocale(previous);
    return value;
}

} // namespace trevax
