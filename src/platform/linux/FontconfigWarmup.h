#pragma once

#include <thread>

// Reads fontconfig's configuration and font caches on a helper thread while the main thread connects to
// the display and reads the settings. fontconfig does not wait for a load in progress: a second caller
// loads everything again, so the first font the window measures must come after wait().
// Without fontconfig in the process (another font back end) it does nothing.
class FontconfigWarmup
{
public:
    FontconfigWarmup();
    ~FontconfigWarmup();
    FontconfigWarmup(const FontconfigWarmup &) = delete;
    FontconfigWarmup &operator=(const FontconfigWarmup &) = delete;

    void wait();
    bool started() const { return m_started; }

private:
    std::thread m_thread;
    bool m_started = false;
};
