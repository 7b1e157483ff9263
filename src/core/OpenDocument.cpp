/*
 * Opens a file given its path. It first checks that the folder and then the file exist. A DOS
 * program, or anything the prepared runner says it runs natively, is started through the runner in
 * its own folder; everything else goes to the desktop opener. Each call returns an empty string on
 * success or a sentence for the player, and copies out the runner's result when the caller passes
 * a pointer.
 */
#include "core/OpenDocument.h"

#include "core/PreparedRunner.h"
#include "platform/DesktopOpener.h"
#include "platform/Files.h"
#include "platform/GameRunner.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace OpenDocument {

bool isDosProgramName(const QString &fileName)
{
    // suffix is the text after the last dot, so "setup.tar.EXE" gives "EXE" and matches; a name
    // with no dot gives an empty suffix and false.
    const QString suffix = QFileInfo(fileName).suffix();
    for (const char *dos : {"exe", "com", "bat"})
        if (suffix.compare(QLatin1String(dos), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString open(Platform &platform, const QString &path, GameRunner::Result *started)
{
    const QFileInfo info(path);
    const QString directory = info.path();
    const QString shown = QDir::toNativeSeparators(path);
    // A relative path gets the folder message too, before any existence check, so the runner and
    // the desktop only see absolute paths whose folder exists.
    if (!info.isAbsolute() || !platform.files.dirExists(directory))
        return QCoreApplication::translate("OpenDocument", "The folder %1 is not there any more, so %2 cannot be opened.")
            .arg(QDir::toNativeSeparators(directory), info.fileName());
    if (!platform.files.exists(path))
        return shown + QStringLiteral(" not found.");

    // A null runner sends every file, DOS programs included, to the desktop opener below.
    GameRunner *runner = preparedRunner(platform);
    if (runner && (isDosProgramName(info.fileName()) || runner->runsNatively(path))) {
        GameRunner::Request request;
        request.directory = directory;
        request.program = info.fileName();
        request.closeWhenDone = true; // a tool's DOSBox goes when the tool ends
        const GameRunner::Result result = runner->start(request);
        // The result is handed out whether or not the start succeeded, so a caller can read a
        // failure as well.
        if (started)
            *started = result;
        if (result.started)
            return {};
        // A failed start with no message of its own is reported in the same words as a missing
        // file.
        return result.message.isEmpty() ? shown + QStringLiteral(" not found.") : result.message;
    }
    // The file is there: what is missing is a program that opens it.
    if (!platform.desktop || !platform.desktop->openFile(path))
        return QCoreApplication::translate("OpenDocument",
                                           "No program on this computer opens %1: the desktop has none set for "
                                           "files of its kind. Choose one in your desktop's settings for its file "
                                           "type, or install xdg-utils (sudo apt-get install xdg-utils).")
            .arg(shown);
    return {};
}

} // namespace OpenDocument
