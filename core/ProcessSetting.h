#pragma once
// A process-wide value that any thread may read and set.

#include <mutex>
#include <utility>

template <typename T>
class ProcessSetting {
public:
    explicit ProcessSetting(T initial = T()) : value_(std::move(initial)) {}

    T get() const
    {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void set(T value)
    {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    // The value, first set by make() when it has none yet (the settings that default lazily).
    template <typename Make>
    auto getOr(Make make) const
    {
        std::lock_guard lock(mutex_);
        if (!value_) value_ = make();
        return *value_;
    }

private:
    mutable std::mutex mutex_;
    mutable T value_;
};
