/*
 * Gives the X11 test suites the window system's view of windows through the xcb connection Qt
 * itself uses, so it needs a QGuiApplication running on the xcb platform. Each query sends one
 * request, blocks on its reply (errors are dropped by passing a null error pointer), reads one
 * field or one 32-bit property word, frees the reply with std::free, and falls back to 0,
 * Withdrawn or false when no reply or fewer than four bytes come back. windowOfProcess is built on
 * windowPid over the root's client list. DesktopHelper runs one side program per instance, and its
 * destructor stops it.
 */
#include "X11TestTools.h"

#include <QCoreApplication>

#include <QGuiApplication>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

namespace X11TestTools {

xcb_connection_t *qtConnection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow()
{
    // Takes the first entry of the roots iterator, so this is always the root of screen 0 of the
    // connection.
    return xcb_setup_roots_iterator(xcb_get_setup(qtConnection())).data->root;
}

xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = qtConnection();
    // only_if_exists is 0, so the server creates an unknown name rather than answering NONE; NONE
    // comes back only when there is no reply at all.
    auto *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

bool isMapped(quint32 window)
{
    auto *r = xcb_get_window_attributes_reply(qtConnection(),
                                              xcb_get_window_attributes(qtConnection(), window), nullptr);
    // Viewable and Unviewable both count as mapped, so a mapped window under an unmapped parent
    // still gives true.
    const bool mapped = r && r->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(r);
    return mapped;
}

int wmState(quint32 window)
{
    xcb_connection_t *c = qtConnection();
    const xcb_atom_t wmStateAtom = atom("WM_STATE");
    // The requested type is WM_STATE itself, and the length is two 32-bit words (state and icon
    // window); with any other stored type the server sends no value bytes, and the state stays
    // Withdrawn.
    auto *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, wmStateAtom, wmStateAtom, 0, 2), nullptr);
    int state = Withdrawn;
    if (r && xcb_get_property_value_length(r) >= 4)
        state = int(*static_cast<quint32 *>(xcb_get_property_value(r)));
    std::free(r);
    return state;
}

quint32 parentOf(quint32 window)
{
    auto *r = xcb_query_tree_reply(qtConnection(), xcb_query_tree(qtConnection(), window), nullptr);
    // A failed query gives 0, which is also the parent the server reports for the root.
    const quint32 parent = r ? r->parent : 0;
    std::free(r);
    return parent;
}

quint32 windowPid(quint32 window)
{
    xcb_connection_t *c = qtConnection();
    auto *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr);
    quint32 pid = 0;
    if (r && xcb_get_property_value_length(r) >= 4)
        pid = *static_cast<quint32 *>(xcb_get_property_value(r));
    std::free(r);
    return pid;
}

quint32 windowOfProcess(qint64 pid)
{
    xcb_connection_t *c = qtConnection();
    auto *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindow(), atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 1024), nullptr);
    quint32 found = 0;
    if (r) {
        const auto *ids = static_cast<const quint32 *>(xcb_get_property_value(r));
        // The byte length over 4 gives the number of ids, at most 1024 here; it stops at the first
        // match, after one pid round trip per window.
        for (int i = 0; i < xcb_get_property_value_length(r) / 4 && !found; ++i)
            if (windowPid(ids[i]) == quint32(pid))
                found = ids[i];
    }
    std::free(r);
    return found;
}

bool activate(quint32 window)
{
    // execute blocks until xdotool exits, and with --sync that is after the window is active; a
    // missing xdotool or a non-zero exit gives false.
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"),
                                                         QStringLiteral("--sync"), QString::number(window)})
           == 0;
}

quint32 activeWindow()
{
    xcb_connection_t *c = qtConnection();
    auto *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindow(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    quint32 window = 0;
    if (r && xcb_get_property_value_length(r) >= 4)
        window = *static_cast<quint32 *>(xcb_get_property_value(r));
    std::free(r);
    return window;
}

bool DesktopHelper::start(const QProcessEnvironment &environment)
{
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // It goes with the test whichever way the test ends.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, {});
    return process.waitForStarted();
}

bool DesktopHelper::stop()
{
    if (!running())
        return true;
    // SIGTERM first with up to 3 s to end, then SIGKILL with another 3 s; false only if it
    // outlives both.
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
    return !running();
}

} // namespace X11TestTools

void X11TestTools::handleEventsSoFar()
{
    xcb_connection_t *c = qtConnection();
    // The reply to this round trip comes after every event the server sent earlier, so they are
    // all queued before processEvents runs.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}
