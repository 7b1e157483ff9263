#include "platform/linux/DesktopBeep.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibrary>

#include <canberra.h>
#include <xcb/xcb.h>

// libcanberra and the codecs it pulls in are opened on the first beep, not at start-up: most
// sessions never beep, and loading them cost every start a few milliseconds.
struct DesktopBeep::Canberra
{
    using Create = int (*)(ca_context **);
    using Destroy = int (*)(ca_context *);
    using ChangeProps = int (*)(ca_context *, ...);
    using Play = int (*)(ca_context *, uint32_t, ...);
    using Playing = int (*)(ca_context *, uint32_t, int *);

    QLibrary library{QStringLiteral("canberra"), 0};
    Create create = nullptr;
    Destroy destroy = nullptr;
    ChangeProps changeProps = nullptr;
    Play play = nullptr;
    Playing playing = nullptr; // optional: without it every beep plays
    ca_context *context = nullptr;

    bool open()
    {
        if (!library.load())
            return false;
        create = reinterpret_cast<Create>(library.resolve("ca_context_create"));
        destroy = reinterpret_cast<Destroy>(library.resolve("ca_context_destroy"));
        changeProps = reinterpret_cast<ChangeProps>(library.resolve("ca_context_change_props"));
        play = reinterpret_cast<Play>(library.resolve("ca_context_play"));
        playing = reinterpret_cast<Playing>(library.resolve("ca_context_playing"));
        if (!create || !destroy || !changeProps || !play || create(&context) != CA_SUCCESS) {
            context = nullptr;
            return false;
        }
        changeProps(context, CA_PROP_APPLICATION_NAME, "Zentrel", CA_PROP_APPLICATION_ID, "zentrel", nullptr);
        return true;
    }
    ~Canberra()
    {
        if (context)
            destroy(context);
    }
};

DesktopBeep::DesktopBeep() = default;

DesktopBeep::~DesktopBeep() = default;

namespace {
constexpr uint32_t AlarmId = 1; // every beep of ours is this sound, so its end can be asked for
} // namespace

bool DesktopBeep::play(const char *eventId)
{
    return m_sound && m_sound->context
           && m_sound->play(m_sound->context, AlarmId, CA_PROP_EVENT_ID, eventId, CA_PROP_EVENT_DESCRIPTION,
                            "Game time limit expired", nullptr)
                  == CA_SUCCESS;
}

void DesktopBeep::beep()
{
    if (!m_soundTried) {
        m_soundTried = true;
        m_sound = std::make_unique<Canberra>();
        if (!m_sound->open())
            m_sound.reset();
    }
    // The desktop's alarm sound lasts longer than the two seconds between beeps: the next one
    // starts only once the last has ended, rather than three of them sounding over each other.
    int sounding = 0;
    if (m_sound && m_sound->context && m_sound->playing
        && m_sound->playing(m_sound->context, AlarmId, &sounding) == CA_SUCCESS && sounding)
        return;
    // Once the sound server has played neither sound, the bell it is: a sound system that is not
    // there would only be asked again, and complain, every two seconds.
    if (play("alarm-clock-elapsed") || play("bell"))
        return;
    m_sound.reset();
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
        xcb_bell(connection, 100);
        xcb_flush(connection);
    } else {
        QApplication::beep();
    }
}
