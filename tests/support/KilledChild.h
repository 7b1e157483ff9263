#pragma once

// A child process the test kills with SIGKILL never removes the private folders every test
// program makes for itself: it works in its parent's instead, which the parent removes.
#include <QProcess>
#include <QProcessEnvironment>

namespace KilledChild {

inline void shareTestFolders(QProcess &child)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZENTREL_TEST_SHARE_FOLDERS"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
}

} // namespace KilledChild
