#include "SerialDevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace trevax {
namespace {

using Clock = std::chrono::steady_clock;

// Waits until the event is possible or the deadline passes; false on time-out, hang-up or error.
bool waitUntil(int fd, short event, Clock::time_point deadline)
{
    while (true) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{fd, event, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (ready > 0)
            return (entry.revents & event) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

SerialDevice::~SerialDevice() { close(); }

bool SerialDevice::open(const std::string& path)
{
    close();
    // Non-blocking so that neither a missing carrier nor an empty line ever blocks; waits are poll()'s.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Exclusive: TIOCEXCL keeps other users from opening the terminal, the lock keeps out anyone
    // (root included) who asks for it as we do.
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void SerialDevice::close()
{
    if (m_fd < 0)
        return;
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
}

bool SerialDevice::setLine9600_8N1()
{
    termios settings{};
    if (m_fd < 0 || ::tcgetattr(m_fd, &settings) != 0)
        return false;
    ::cfsetispeed(&settings, B9600);
    ::cfsetospeed(&settings, B9600);
    settings.c_cflag = (settings.c_cflag & ~tcflag_t(CSIZE | PARENB | CSTOPB)) | CS8 | CREAD | CLOCAL;
    settings.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IMAXBEL | IXON | IXOFF | IXANY);
    settings.c_oflag &= ~tcflag_t(OPOST);
    settings.c_lflag &= ~tcflag_t(ICANON | ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN);
    settings.c_cc[VMIN] = 1; // so that an empty non-blocking read says EAGAIN rather than end of file
    settings.c_cc[VTIME] = 0;
    return ::tcsetattr(m_fd, TCSANOW, &settings) == 0;
}

void SerialDevice::purge()
{
    if (m_fd >= 0)
        ::tcflush(m_fd, TCIOFLUSH);
}

template <typename Io>
DWORD SerialDevice::transfer(DWORD count, DWORD multiplier, DWORD constant, short event, Io io)
{
    if (m_fd < 0)
        return 0;
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(std::uint64_t(multiplier) * count + std::uint64_t(constant));
    DWORD moved = 0;
    while (moved < count) {
        const ssize_t n = io(moved);
        if (n > 0) {
            moved += static_cast<DWORD>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN || !waitUntil(m_fd, event, deadline))
            break;
    }
    return moved;
}

DWORD SerialDevice::read(BYTE* buffer, DWORD count)
{
    return transfer(count, m_timeouts.readMultiplier, m_timeouts.readConstant, POLLIN,
                    [&](DWORD done) { return ::read(m_fd, buffer + done, count - done); });
}

DWORD SerialDevice::write(const BYTE* buffer, DWORD count)
{
    return transfer(count, m_timeouts.writeMultiplier, m_timeouts.writeConstant, POLLOUT,
                    [&](DWORD done) { return ::write(m_fd, buffer + done, count - done); });
}

} // namespace trevax
