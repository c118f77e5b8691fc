// A serial port as the scale protocol expects one: opened exclusively, line settings changed in place,
// and reads and writes bounded by total time-outs in milliseconds (a multiplier per byte plus a
// constant), kept with poll() deadlines.
#pragma once

#include "com/ComTypes.h"

#include <string>

namespace trevax {

class SerialDevice {
public:
    struct Timeouts {
        DWORD readInterval = 0; // not used: reads are bounded by their total time-out only
        DWORD readMultiplier = 0;
        DWORD readConstant = 0;
        DWORD writeMultiplier = 0;
        DWORD writeConstant = 0;
    };

    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // False when the device is missing, is no terminal, or is held by another user.
    bool open(const std::string& path);
    bool isOpen() const { return m_fd >= 0; }
    void close();

    // 9600 baud, 8 data bits, no parity, one stop bit; the terminal layer raw: bytes pass unchanged,
    // nothing is echoed, no XON/XOFF (a stray 13h from the scale would otherwise stop our output);
    // modem status lines ignored; hardware handshake and the rest stay as the port had them. False
    // when the current settings cannot be read or the new ones not written.
    bool setLine9600_8N1();
    const Timeouts& timeouts() const { return m_timeouts; }
    void setTimeouts(const Timeouts& timeouts) { m_timeouts = timeouts; }
    // Drops pending input and output.
    void purge();

    // Returns when count bytes have moved or the total time-out (multiplier * count + constant) has
    // passed, with the number moved; 0 at once on a closed port. A hang-up ends the wait early.
    DWORD read(BYTE* buffer, DWORD count);
    DWORD write(const BYTE* buffer, DWORD count);

private:
    template <typename Io>
    DWORD transfer(DWORD count, DWORD multiplier, DWORD constant, short event, Io io);

    int m_fd = -1;
    Timeouts m_timeouts;
};

} // namespace trevax
