/*
 * Finds, watches and acts on the X11 windows of registered game processes through xcb. The
 * constructor either borrows Qt's xcb connection, seeing events through a native event filter, or
 * opens its own connection and drains it from a socket notifier; either way it then interns its
 * atoms. findWindow rereads the windows the tracker knows, then scans the root's children, the
 * client list and frame interiors for windows whose _NET_WM_PID is registered, and watches their
 * title changes. The acting methods take an EWMH path when a window manager is present and plain X
 * requests otherwise. m_watched and m_hiddenAt follow the tracker's windows and are dropped with
 * them.
 */
#include "platform/linux/X11GameWindows.h"

#include "platform/GameWindowTitles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// The focus value X reports when focus follows the pointer (PointerRoot), which names no window.
constexpr quint32 kPointerRoot = 1;

// Owns one xcb reply, which xcb allocates with malloc, and frees it on leaving scope. Copying is
// deleted so each reply is freed exactly once.
template <typename T> struct Reply
{
    T *p = nullptr;
    explicit Reply(T *reply) : p(reply) {}
    ~Reply() { std::free(p); }
    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// Signal 0 only tests whether the process exists. EPERM means it exists but belongs to another
// user, so it still counts as alive. Ids of zero or below are refused, because kill would treat
// them as process groups.
bool processAlive(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace

// Filled once by internAtoms right after connecting, then read by the property requests that
// follow.
struct X11GameWindows::Atoms
{
    xcb_atom_t netWmPid = 0, netWmName = 0, utf8String = 0, netClientList = 0, netActiveWindow = 0,
               netSupportingWmCheck = 0, wmState = 0, wmProtocols = 0, wmDeleteWindow = 0, netWmUserTime = 0,
               netMoveResizeWindow = 0, wmChangeState = 0, netSupported = 0;
};

X11GameWindows::X11GameWindows(Connection connection, QObject *parent)
    : QObject(parent), m_atoms(std::make_unique<Atoms>())
{
    int screenNumber = 0;
    // Auto uses Qt's connection when the application runs on xcb. Otherwise, or with any other
    // Connection value, a private connection is opened.
    if (connection == Connection::Auto && qGuiApp) {
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            m_conn = x11->connection();
    }
    if (!m_conn) {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty()) {
            m_reason =
                qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                    ? tr("This Wayland session offers no X11 display (Xwayland), so Zentrel cannot hide "
                         "or close the game's window.")
                    : tr("There is no X11 display (DISPLAY is not set), so Zentrel cannot hide or close "
                         "the game's window.");
            return;
        }
        // A null display name makes xcb read DISPLAY itself and write the default screen number
        // into screenNumber.
        xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c)) {
            // On failure xcb returns an error connection object rather than null, and that object
            // still has to be disconnected.
            xcb_disconnect(c);
            m_reason = tr("Zentrel could not reach the X11 display \"%1\", so it cannot hide or close "
                          "the game's window.")
                           .arg(QString::fromLocal8Bit(display));
            return;
        }
        m_conn = c;
        m_own = true;
    }

    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_conn));
    // Steps to the screen xcb reported, stopping at the last one if the number is too high. With
    // Qt's connection screenNumber stays 0, which means the first screen.
    for (int i = 0; i < screenNumber && it.rem > 1; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    internAtoms();

    if (m_own) {
        // Property changes of the watched windows arrive on our own socket.
        m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_conn), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { drainOwnEvents(); });
    } else {
        // With Qt's connection, Qt reads the events and hands each one to nativeEventFilter.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

X11GameWindows::~X11GameWindows()
{
    // Only a connection opened here is closed. For Qt's own connection only the filter is removed,
    // and only while the application object still exists.
    if (!m_conn)
        return;
    if (m_own) {
        delete m_notifier;
        xcb_disconnect(m_conn);
    } else if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool X11GameWindows::available() const
{
    return m_conn != nullptr;
}
bool X11GameWindows::reportsFrontWindow() const
{
    if (!m_conn)
        return false;
    // Reads up to 4096 atoms of the root's _NET_SUPPORTED list. A failed reply or a list without
    // _NET_ACTIVE_WINDOW both mean no.
    Reply r(xcb_get_property_reply(
        m_conn, xcb_get_property(m_conn, 0, m_root, m_atoms->netSupported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!r)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r.p));
    // The value length is in bytes, so dividing by the atom size gives the number of atoms.
    const int count = xcb_get_property_value_length(r.p) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        if (atoms[i] == m_atoms->netActiveWindow)
            return true;
    return false;
}

QString X11GameWindows::reason() const
{
    return m_reason;
}

void X11GameWindows::internAtoms()
{
    const struct
    {
        const char *name;
        xcb_atom_t *atom;
    } wanted[] = {
        {"_NET_WM_PID", &m_atoms->netWmPid},
        {"_NET_WM_NAME", &m_atoms->netWmName},
        {"UTF8_STRING", &m_atoms->utf8String},
        {"_NET_CLIENT_LIST", &m_atoms->netClientList},
        {"_NET_ACTIVE_WINDOW", &m_atoms->netActiveWindow},
        {"_NET_SUPPORTING_WM_CHECK", &m_atoms->netSupportingWmCheck},
        {"WM_STATE", &m_atoms->wmState},
        {"WM_PROTOCOLS", &m_atoms->wmProtocols},
        {"WM_DELETE_WINDOW", &m_atoms->wmDeleteWindow},
        {"_NET_WM_USER_TIME", &m_atoms->netWmUserTime},
        {"_NET_MOVERESIZE_WINDOW", &m_atoms->netMoveResizeWindow},
        {"WM_CHANGE_STATE", &m_atoms->wmChangeState},
        {"_NET_SUPPORTED", &m_atoms->netSupported},
    };
    // Every intern request goes out before any reply is awaited, so all thirteen names cost one
    // round trip. A name whose reply fails is left as XCB_ATOM_NONE.
    QList<xcb_intern_atom_cookie_t> cookies;
    for (const auto &w : wanted)
        cookies << xcb_intern_atom(m_conn, 0, std::strlen(w.name), w.name);
    for (int i = 0; i < cookies.size(); ++i) {
        Reply r(xcb_intern_atom_reply(m_conn, cookies[i], nullptr));
        *wanted[i].atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
}

// ---- reading --------------------------------------------------------------------------------

quint32 X11GameWindows::readWindowProperty(quint32 window, quint32 atom, bool *present)
{
    // Asks for a single 32-bit unit of any type. A value of any other format, or shorter than four
    // bytes, counts as absent and yields 0. Callers that must tell a real 0 apart from absence
    // pass present.
    Reply r(xcb_get_property_reply(m_conn, xcb_get_property(m_conn, 0, window, atom, XCB_ATOM_ANY, 0, 1),
                                   nullptr));
    const bool ok = r && r->format == 32 && xcb_get_property_value_length(r.p) >= 4;
    if (present)
        *present = ok;
    return ok ? *static_cast<quint32 *>(xcb_get_property_value(r.p)) : 0;
}

QList<quint32> X11GameWindows::readWindowList(quint32 window, quint32 atom)
{
    QList<quint32> out;
    // Reads up to 4096 window ids. A property of a different type or format gives no ids.
    Reply r(xcb_get_property_reply(
        m_conn, xcb_get_property(m_conn, 0, window, atom, XCB_ATOM_WINDOW, 0, 4096), nullptr));
    if (r && r->format == 32) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(r.p));
        for (int i = 0; i < xcb_get_property_value_length(r.p) / 4; ++i)
            out << v[i];
    }
    return out;
}

QList<quint32> X11GameWindows::rootChildren()
{
    QList<quint32> out;
    Reply r(xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, m_root), nullptr));
    if (r) {
        const xcb_window_t *c = xcb_query_tree_children(r.p);
        for (int i = 0; i < xcb_query_tree_children_length(r.p); ++i)
            out << c[i];
    }
    return out;
}

bool X11GameWindows::isViewable(quint32 window)
{
    Reply r(xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, window), nullptr));
    // Every state except unmapped counts, including mapped windows whose ancestors are unmapped.
    return r && r->map_state != XCB_MAP_STATE_UNMAPPED;
}

// Pipelined: every request goes out before the first reply is awaited.
QHash<quint32, X11GameWindows::Info> X11GameWindows::readInfo(const QList<quint32> &windows, bool withTitles)
{
    struct Cookies
    {
        xcb_get_property_cookie_t pid, netName, name;
    };
    QList<Cookies> cookies;
    for (quint32 w : windows) {
        // Title cookies stay zero when withTitles is false and are never waited on.
        Cookies c{};
        c.pid = xcb_get_property(m_conn, 0, w, m_atoms->netWmPid, XCB_ATOM_CARDINAL, 0, 1);
        if (withTitles) {
            c.netName = xcb_get_property(m_conn, 0, w, m_atoms->netWmName, m_atoms->utf8String, 0, 1024);
            c.name = xcb_get_property(m_conn, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 1024);
        }
        cookies << c;
    }
    QHash<quint32, Info> out;
    for (int i = 0; i < windows.size(); ++i) {
        Info info;
        xcb_generic_error_t *error = nullptr;
        // An error on the pid request, such as a window that no longer exists, is what marks the
        // window as gone. A window without _NET_WM_PID still exists, with pid 0.
        Reply pid(xcb_get_property_reply(m_conn, cookies[i].pid, &error));
        info.exists = !error;
        std::free(error);
        if (pid && pid->format == 32 && xcb_get_property_value_length(pid.p) >= 4)
            info.pid = *static_cast<quint32 *>(xcb_get_property_value(pid.p));
        if (withTitles) {
            Reply netName(xcb_get_property_reply(m_conn, cookies[i].netName, nullptr));
            Reply name(xcb_get_property_reply(m_conn, cookies[i].name, nullptr));
            // _NET_WM_NAME in UTF-8 takes precedence. The older WM_NAME is used only when it is
            // 8-bit and is read as Latin-1. Either title is limited to 1024 32-bit units, which is
            // 4096 bytes.
            if (netName && xcb_get_property_value_length(netName.p) > 0)
                info.title = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(netName.p)),
                                               xcb_get_property_value_length(netName.p));
            else if (name && name->format == 8)
                info.title = QString::fromLatin1(static_cast<const char *>(xcb_get_property_value(name.p)),
                                                 xcb_get_property_value_length(name.p));
        }
        // Every window asked about gets an entry, so callers' lookups always find one.
        out.insert(windows[i], info);
    }
    return out;
}

// ---- the registered processes and their windows ---------------------------------------------

void X11GameWindows::registerProcess(qint64 pid, const QString &program, bool inDosBox)
{
    m_tracker.registerProcess(pid, program, inDosBox);
}

void X11GameWindows::programEnded(qint64 pid) { m_tracker.programEnded(pid); }

void X11GameWindows::noteTitle(quint32 window, const Info &info)
{
    // Windows of unregistered processes are ignored. Property-change events are selected once per
    // window and remembered in m_watched, so later title changes reach handleEvent.
    if (!m_tracker.isRegistered(info.pid))
        return;
    m_tracker.note(window, info.pid, info.title);
    if (!m_watched.contains(window)) {
        const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_conn, window, XCB_CW_EVENT_MASK, &mask);
        m_watched.insert(window);
    }
}

// Reads the known windows again: drops the gone ones and ids now owned by someone else.
void X11GameWindows::refreshKnown()
{
    const QList<quint32> windows = m_tracker.knownWindows();
    const QHash<quint32, Info> info = readInfo(windows, true);
    for (quint32 w : windows) {
        const Info &i = info[w];
        // The tracker, the watched set and the saved hide positions drop the id together, so none
        // of them keeps a stale window.
        if (!i.exists || i.pid != m_tracker.pidOf(w)) {
            m_tracker.forget(w);
            m_watched.remove(w);
            m_hiddenAt.remove(w);
        }
        // Windows that still exist are noted again. A reused id that now belongs to a registered
        // process is therefore picked up afresh, and titles stay current.
        if (i.exists)
            noteTitle(w, i);
    }
}

// Only while a running registered process has no window yet.
bool X11GameWindows::needsScan() { return m_tracker.awaitsWindow(processAlive); }

void X11GameWindows::scanForNewWindows()
{
    QList<quint32> candidates = rootChildren();
    // _NET_CLIENT_LIST adds clients that are not direct children of the root, such as windows
    // reparented into frames. It is read only when a live window manager is confirmed.
    if (windowManagerPresent()) {
        for (quint32 w : readWindowList(m_root, m_atoms->netClientList))
            if (!candidates.contains(w))
                candidates << w;
    }
    QHash<quint32, Info> pids = readInfo(candidates, false);
    // A window manager that is just taking a window over has framed it but not yet listed it:
    // look inside the frames (root children without a process id) too.
    QList<xcb_query_tree_cookie_t> trees;
    // A frame is taken to be an existing root child with no _NET_WM_PID of its own.
    const QList<quint32> frames = [&] {
        QList<quint32> out;
        for (quint32 w : candidates)
            if (pids[w].exists && pids[w].pid == 0)
                out << w;
        return out;
    }();
    for (quint32 w : frames)
        trees << xcb_query_tree(m_conn, w);
    QList<quint32> inner;
    for (const xcb_query_tree_cookie_t &cookie : trees) {
        Reply r(xcb_query_tree_reply(m_conn, cookie, nullptr));
        if (!r)
            continue;
        const xcb_window_t *c = xcb_query_tree_children(r.p);
        for (int i = 0; i < xcb_query_tree_children_length(r.p); ++i)
            if (!candidates.contains(c[i]))
                inner << c[i];
    }
    // insert merges the inner windows' entries into the same table, so the next loop can look up
    // every candidate.
    pids.insert(readInfo(inner, false));
    candidates << inner;
    QList<quint32> ours;
    // Only windows of registered processes that the tracker does not hold yet are read again with
    // their titles.
    for (quint32 w : candidates)
        if (pids[w].exists && m_tracker.isRegistered(pids[w].pid) && !m_tracker.knows(w))
            ours << w;
    const QHash<quint32, Info> info = readInfo(ours, true);
    for (quint32 w : ours) {
        const Info &i = info[w];
        // Untitled windows are skipped here; a later scan may pick them up once they are named.
        if (!m_tracker.isRegistered(i.pid) || i.title.isEmpty())
            continue;
        // DOSBox's full-screen helper and other unnamed windows carry no "Program:" title; a
        // program started directly counts with its visible, titled windows.
        if (m_tracker.inDosBox(i.pid) ? GameWindowTitles::programWord(i.title).isEmpty() : !isViewable(w))
            continue;
        noteTitle(w, i);
    }
}

GameWindows::Handle X11GameWindows::findWindow(const QString &title)
{
    const GameWindowTitles::Query query = GameWindowTitles::parse(title);
    // There is nothing to look for without a connection, a title the parser accepts and at least
    // one registered process. A result of 0 means not found.
    if (!m_conn || !query.valid || !m_tracker.anyProcess())
        return 0;
    // Pending title events are handled before the known windows are reread, and again afterwards
    // for events that arrived while waiting on replies.
    if (m_own)
        drainOwnEvents();
    refreshKnown();
    if (needsScan())
        scanForNewWindows();
    const Handle found = m_tracker.find(query);
    if (m_own)
        drainOwnEvents();
    return found;
}

bool X11GameWindows::isWindow(Handle window)
{
    if (!m_conn || window == 0)
        return false;
    // The error is collected and freed here. A reply alone means the id names a window.
    xcb_generic_error_t *error = nullptr;
    Reply r(xcb_get_window_attributes_reply(m_conn, xcb_get_window_attributes(m_conn, window), &error));
    std::free(error);
    return bool(r);
}

// ---- foreground -----------------------------------------------------------------------------

bool X11GameWindows::windowManagerPresent()
{
    if (!m_conn)
        return false;
    bool present = false;
    const quint32 check = readWindowProperty(m_root, m_atoms->netSupportingWmCheck, &present);
    // A window manager that went away leaves the root's property behind: the check window
    // itself must still exist and point at itself.
    return present && check != 0 && readWindowProperty(check, m_atoms->netSupportingWmCheck) == check;
}

// The client window a focus window belongs to: the first ancestor with WM_STATE, else the
// top-level (a child of the root) or, under a frame, the framed client.
quint32 X11GameWindows::clientOf(quint32 window)
{
    quint32 w = window;
    // The walk is capped at 32 levels, so a broken or changing tree ends with 0 instead of looping
    // forever.
    for (int depth = 0; depth < 32; ++depth) {
        bool managed = false;
        readWindowProperty(w, m_atoms->wmState, &managed);
        if (managed)
            return w;
        Reply tree(xcb_query_tree_reply(m_conn, xcb_query_tree(m_conn, w), nullptr));
        if (!tree)
            return 0;
        if (tree->parent == m_root || tree->parent == XCB_WINDOW_NONE) {
            // A frame of a window manager without EWMH: the client is one of its children.
            const xcb_window_t *c = xcb_query_tree_children(tree.p);
            for (int i = 0; i < xcb_query_tree_children_length(tree.p); ++i) {
                readWindowProperty(c[i], m_atoms->wmState, &managed);
                if (managed)
                    return c[i];
            }
            // With no managed child, the top-level window itself is taken as the client.
            return w;
        }
        w = tree->parent;
    }
    return 0;
}

GameWindows::Foreground X11GameWindows::foreground()
{
    if (!m_conn)
        return {};
    if (windowManagerPresent()) {
        bool present = false;
        const quint32 active = readWindowProperty(m_root, m_atoms->netActiveWindow, &present);
        // With a window manager, its _NET_ACTIVE_WINDOW is used as it stands. A value of 0 is
        // included and reports that no window is active.
        if (present)
            return {true, active};
    }
    Reply focus(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr));
    if (m_own)
        drainOwnEvents();
    // No focus, focus following the pointer, or focus on the root: none of these names a window,
    // so the result is empty.
    if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == kPointerRoot || focus->focus == m_root)
        return {};
    const quint32 client = clientOf(focus->focus);
    if (client == 0)
        return {};
    return {true, client};
}

// ---- acting ---------------------------------------------------------------------------------

void X11GameWindows::hide(Handle window)
{
    if (!m_conn || window == 0 || !isWindow(window))
        return;
    // The window's position in root coordinates is saved so that showWithoutActivating can put it
    // back.
    Reply where(xcb_translate_coordinates_reply(
        m_conn, xcb_translate_coordinates(m_conn, window, m_root, 0, 0), nullptr));
    if (where)
        m_hiddenAt.insert(window, QPoint(where->dst_x, where->dst_y));
    xcb_unmap_window(m_conn, window);
    // ICCCM withdraw: the synthetic UnmapNotify tells the window manager to let go of it.
    xcb_unmap_notify_event_t notice{};
    notice.response_type = XCB_UNMAP_NOTIFY;
    notice.event = m_root;
    notice.window = window;
    notice.from_configure = 0;
    xcb_send_event(m_conn, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&notice));
    xcb_flush(m_conn);
}

void X11GameWindows::showWithoutActivating(Handle window)
{
    if (!m_conn || window == 0 || !isWindow(window))
        return;
    // A user time of 0 asks the window manager not to focus the window when it maps.
    const quint32 zero = 0;
    xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, window, m_atoms->netWmUserTime, XCB_ATOM_CARDINAL, 32,
                        1, &zero);
    const bool managed = windowManagerPresent();
    const auto at = m_hiddenAt.constFind(window);
    // Without a window manager the saved position is restored directly before mapping. With one,
    // it is restored after mapping through a request the window manager carries out.
    if (at != m_hiddenAt.cend() && !managed) {
        const quint32 xy[] = {quint32(at->x()), quint32(at->y())};
        xcb_configure_window(m_conn, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
    }
    xcb_map_window(m_conn, window);
    if (at != m_hiddenAt.cend() && managed) {
        // The window manager places a newly mapped window by its own rules; put it back where it
        // was (static gravity: the client's own position; source 2: a pager, which it obeys).
        askWindowManager(window, m_atoms->netMoveResizeWindow,
                         {XCB_GRAVITY_STATIC | (1u << 8) | (1u << 9) | (2u << 12), quint32(at->x()), quint32(at->y())});
    }
    // The saved position is used once, whether or not it was applied.
    m_hiddenAt.remove(window);
    xcb_flush(m_conn);
}

// A 32-bit client message about window, sent to destination: the window itself, or the root,
// where the window manager takes it.
void X11GameWindows::sendClientMessage(quint32 destination, Handle window, quint32 type,
                                       std::initializer_list<quint32> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = quint32(window);
    message.type = type;
    int i = 0;
    // data32 holds five values, and the callers here pass at most three.
    for (const quint32 value : data)
        message.data.data32[i++] = value;
    // Messages to the root need the substructure masks to reach the window manager. With an empty
    // mask, a message to the window itself goes to the client that created it.
    const quint32 mask = destination == m_root
                             ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY
                             : XCB_EVENT_MASK_NO_EVENT;
    xcb_send_event(m_conn, 0, destination, mask, reinterpret_cast<const char *>(&message));
}

void X11GameWindows::askWindowManager(Handle window, quint32 type, std::initializer_list<quint32> data)
{
    sendClientMessage(m_root, window, type, data);
}

void X11GameWindows::requestClose(Handle window)
{
    if (!m_conn || window == 0)
        return;
    // WM_DELETE_WINDOW sent through WM_PROTOCOLS asks the program to close itself; the program
    // decides what happens.
    sendClientMessage(window, window, m_atoms->wmProtocols, {m_atoms->wmDeleteWindow, XCB_CURRENT_TIME});
    xcb_flush(m_conn);
}

void X11GameWindows::iconify(Handle window)
{
    if (!m_conn || window == 0 || !isWindow(window))
        return;
    // ICCCM: a WM_CHANGE_STATE client message to the root asks for IconicState (3).
    askWindowManager(window, m_atoms->wmChangeState, {3});
    xcb_flush(m_conn);
}

void X11GameWindows::activate(Handle window)
{
    if (!m_conn || window == 0)
        return;
    if (windowManagerPresent()) {
        // Source indication 2: a pager, that is the player's own wish, which focus-stealing
        // prevention honours.
        askWindowManager(window, m_atoms->netActiveWindow, {2, XCB_CURRENT_TIME});
    } else {
        // Without a window manager the window is raised and focused directly. Focus falls back to
        // the pointer root if the window stops being viewable.
        const quint32 above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_conn, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(m_conn, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    }
    xcb_flush(m_conn);
}

// ---- events ---------------------------------------------------------------------------------

bool X11GameWindows::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // Qt on xcb passes its events under this type name; other event types are left alone.
    if (eventType == "xcb_generic_event_t")
        handleEvent(message);
    return false; // Qt still sees everything
}

// Also run after our own requests: events xcb read from the socket while waiting for a reply
// sit in its queue, and the socket notifier would not wake up for them.
void X11GameWindows::drainOwnEvents()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_conn)) {
        handleEvent(event);
        // xcb_poll_for_event hands over each event, so it is freed here after handling. Events
        // that reach handleEvent through Qt's filter belong to Qt and are not freed.
        std::free(event);
    }
}

void X11GameWindows::handleEvent(void *message)
{
    auto *event = static_cast<xcb_generic_event_t *>(message);
    // The top bit of response_type marks events sent with SendEvent. Masking it lets synthetic
    // property notices through as well.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    auto *change = reinterpret_cast<xcb_property_notify_event_t *>(event);
    // Only title changes on watched windows are of interest.
    if (!m_watched.contains(change->window)
        || (change->atom != XCB_ATOM_WM_NAME && change->atom != m_atoms->netWmName))
        return;
    // The title is read fresh rather than taken from the event. It is kept only if the window
    // still belongs to the process the tracker recorded for it.
    const Info info = readInfo({change->window}, true).value(change->window);
    if (info.exists && info.pid == m_tracker.pidOf(change->window))
        noteTitle(change->window, info);
}
