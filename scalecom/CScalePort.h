// The serial link to one CAS scale: opens and sets up the port, runs the ENQ/DC2 poll cycle, and keeps
// cost, weight and unit price as the texts of the last complete reply.
#pragma once

#include "SerialDevice.h"

#include <cstddef>

namespace trevax {

class CScalePort {
public:
    static constexpr std::size_t kBufferSize = 49;
    static constexpr DWORD kFrameSize = 37;
    static constexpr std::size_t kTextSize = 7;

    CScalePort();

    // Opens the port named by the number (see comPortName) for the device the port setting gives it and
    // sets it up; timeout is t in milliseconds (a read of n bytes waits at most (n + 1) * t). A port
    // that cannot be opened sets the error flag and leaves everything else as it was.
    CScalePort& Open(long portNumber, DWORD timeout);
    // One poll cycle; true when a complete reply was read.
    bool Poll();
    // Closes the port; a second call does nothing.
    void Close();

    // Status byte of the receive buffer as the most recent read left it, accepted or not.
    bool IsStable() const;
    const char* GetWeightText() const { return m_weight; }
    const char* GetPriceText() const { return m_price; }
    const char* GetCostText() const { return m_cost; }

    bool hasError() const { return m_error != 0; }
    const SerialDevice& device() const { return m_port; }

private:
    bool fail();

    SerialDevice m_port;
    BYTE m_error = 0;
    BYTE m_buffer[kBufferSize] = {}; // byte 0 also carries the byte being sent
    char m_price[kTextSize + 1] = {};
    char m_weight[kTextSize + 1] = {};
    char m_cost[kTextSize + 1] = {};
    DWORD m_count = 0; // bytes moved by the last read or write
};

// A reply field as a number: the C library's text-to-double conversion in the "C" locale, whatever
// the process locale (leading blanks skipped, a point as decimal separator, 0.0 without a number).
double scaleTextToDouble(const char* text);

} // namespace trevax
