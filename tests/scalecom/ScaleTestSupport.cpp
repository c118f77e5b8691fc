#include "ScaleTestSupport.h"

#include "com/Variant.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

TempConfigDir::TempConfigDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "trevax-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    ::setenv("TREVAX_CONFIG_DIR", m_path.c_str(), 1);
}

TempConfigDir::~TempConfigDir()
{
    ::unsetenv("TREVAX_CONFIG_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TempConfigDir::setPorts(const std::map<std::string, std::string>& ports) const
{
    std::string content = "# ports of the test\n";
    for (const auto& [name, device] : ports)
        content += name + " = " + device + '\n';
    write("ports", content);
}

void TempConfigDir::write(const std::string& name, const std::string& content) const
{
    std::ofstream(file(name), std::ios::binary) << content;
}

std::string TempConfigDir::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

FakeScale::FakeScale()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    m_path = ::ptsname(m_master);
    m_slave = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0)
        throw std::runtime_error("cannot open " + m_path);
    m_thread = std::thread([this] { run(); });
}

FakeScale::~FakeScale()
{
    m_stop = true;
    m_thread.join();
    ::close(m_slave);
    ::close(m_master);
}

void FakeScale::queue(const std::vector<std::string>& replies)
{
    std::lock_guard lock(m_mutex);
    m_replies.insert(m_replies.end(), replies.begin(), replies.end());
}

void FakeScale::send(const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + sent, bytes.size() - sent);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

void FakeScale::run()
{
    while (!m_stop) {
        pollfd entry{m_master, POLLIN, 0};
        if (::poll(&entry, 1, 10) <= 0 || !(entry.revents & POLLIN))
            continue;
        unsigned char bytes[256];
        const ssize_t n = ::read(m_master, bytes, sizeof bytes);
        for (ssize_t i = 0; i < n; ++i) {
            if (bytes[i] == 0x05) {
                ++m_enquiries;
                if (m_answerEnq)
                    send("\x06");
            } else if (bytes[i] == 0x12) {
                std::string reply;
                {
                    std::lock_guard lock(m_mutex);
                    if (!m_replies.empty()) {
                        reply = m_replies.front();
                        m_replies.pop_front();
                    }
                }
                ++m_requests; // counted before the reply goes, so a caller that has the reply sees the count
                send(reply);
            }
        }
    }
}

std::string scaleFrame(const std::string& cost, char status, const std::string& weight, const std::string& price)
{
    std::string frame(37, '#');
    const auto put = [&](std::size_t offset, std::string field) {
        field = field.substr(0, 7);
        field.insert(0, 7 - field.size(), ' ');
        frame.replace(offset, 7, field);
    };
    put(3, cost);
    frame[13] = status;
    put(14, weight);
    put(27, price);
    return frame;
}

VARIANT longArg(LONG value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

LateCall callByName(IDispatch* object, const char16_t* name, WORD flags, std::vector<VARIANT> args)
{
    LateCall call{};
    VariantInit(&call.result);
    DISPID dispid = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    call.hr = object->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid);
    if (FAILED(call.hr))
        return call;
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    call.hr = object->Invoke(dispid, IID_NULL, 0, flags, &params, &call.result, &call.exception, nullptr);
    return call;
}
