#include "platform/linux/FontconfigWarmup.h"

#include <dlfcn.h>

FontconfigWarmup::FontconfigWarmup()
{
    // Looked up rather than linked: Qt's font database brings fontconfig into the process.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init)
        return;
    m_thread = std::thread([init] { init(); });
    m_started = true;
}

FontconfigWarmup::~FontconfigWarmup()
{
    wait();
}

void FontconfigWarmup::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
