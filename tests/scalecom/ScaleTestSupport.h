// Test helpers for the scale library: a private configuration folder, a fake scale on a
// pseudo-terminal, reply frames, and late-bound calls.
#pragma once

#include "TrevaxLib.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A fresh configuration folder in TREVAX_CONFIG_DIR for the life of the object.
class TempConfigDir {
public:
    TempConfigDir();
    ~TempConfigDir();
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + '/' + name; }
    // Writes the port setting: COM name to device.
    void setPorts(const std::map<std::string, std::string>& ports) const;
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::string m_path;
};

// The scale's side of a pseudo-terminal pair. It answers each ENQ with ACK (when asked to) and each DC2
// with the next queued reply; an empty reply, or an empty queue, is silence.
class FakeScale {
public:
    FakeScale();
    ~FakeScale();
    const std::string& devicePath() const { return m_path; }
    void queue(const std::vector<std::string>& replies);
    void clearQueue()
    {
        std::lock_guard lock(m_mutex);
        m_replies.clear();
    }
    void answerEnq(bool answer) { m_answerEnq = answer; }
    int requests() const { return m_requests; }   // DC2 bytes received
    int enquiries() const { return m_enquiries; } // ENQ bytes received
    void resetCounts() { m_requests = 0; m_enquiries = 0; }

private:
    void run();
    void send(const std::string& bytes);

    int m_master = -1;
    int m_slave = -1; // held open so that the master never sees a hang-up between the library's opens
    std::string m_path;
    std::mutex m_mutex;
    std::deque<std::string> m_replies;
    std::atomic<bool> m_answerEnq{true};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_enquiries{0};
    std::thread m_thread;
};

// A 37-byte reply: fields of 7 characters at their offsets, the rest filled with '#'.
std::string scaleFrame(const std::string& cost, char status, const std::string& weight, const std::string& price);

// Holds one reference and releases it.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    explicit ComRef(T* p) : m_p(p) {}
    ~ComRef() { reset(); }
    ComRef(ComRef&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    void** out() { reset(); return reinterpret_cast<void**>(&m_p); }
    void reset()
    {
        if (m_p)
            m_p->Release();
        m_p = nullptr;
    }

private:
    T* m_p = nullptr;
};

VARIANT longArg(LONG value);

// Late binding: the dispid by name, then Invoke with the arguments in call order.
struct LateCall {
    HRESULT hr;
    VARIANT result;
    EXCEPINFO exception;
};
LateCall callByName(IDispatch* object, const char16_t* name, WORD flags, std::vector<VARIANT> args = {});
