#pragma once

#include "platform/Beep.h"

#include <memory>

// The beep on a Linux desktop: the freedesktop event sound "alarm-clock-elapsed" (falling back
// to "bell") through libcanberra, which plays through the desktop's sound server; the X11 bell as
// the last resort (XBell alone is silent on most desktops, whose bell is switched off).
class DesktopBeep : public Beep
{
public:
    DesktopBeep();
    ~DesktopBeep() override;
    void beep() override;

private:
    struct Canberra;
    bool play(const char *eventId);

    std::unique_ptr<Canberra> m_sound;
    bool m_soundTried = false;
};
