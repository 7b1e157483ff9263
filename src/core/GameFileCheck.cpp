/*
 * Decides whether one game-directory file may be used, and says why not as a sentence. Three tests
 * run in order: several spellings of the name, a link leading out of the game directory, and a
 * path that is neither missing nor a regular file. The first that applies gives the answer; an
 * empty text means the file may be used.
 */
#include "core/GameFileCheck.h"

#include "core/Module1.h"
#include "platform/Files.h"

#include <QDir>

namespace GameFileCheck {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool isInside(const QString &path, const QString &dir)
{
    // Example: for dir "/games/duke" the prefix is "/games/duke/", so "/games/duke3d/x" is not
    // inside. An empty dir contains nothing.
    return !dir.isEmpty() && path.startsWith(dir.endsWith(u'/') ? dir : dir + u'/');
}

} // namespace

QString refusal(const Files &files, const QString &gameDir, const QString &name)
{
    const QStringList spellings = files.list(gameDir, name);
    if (spellings.size() > 1)
        return QStringLiteral(
                   "The game directory %1 holds %2 under one DOS name: which of them the game reads is "
                   "DOSBox's choice, so Zentrel changes none of them. Remove or rename all but one.")
            .arg(shown(gameDir), spellings.join(QStringLiteral(" and ")));
    const QString path = files.resolve(Module1::JoinPath(gameDir, name));
    const QString target = files.linkTarget(path);
    // The target is compared with the game directory's canonical path, not with gameDir as given.
    if (!target.isEmpty() && !isInside(target, files.canonicalPath(gameDir)))
        return QStringLiteral(
                   "%1 is a link to %2, outside the game directory. Zentrel neither keeps nor writes a file "
                   "elsewhere through it: put the game's own file in its place.")
            .arg(shown(path), shown(target));
    switch (files.kind(path)) {
    case Files::Kind::Missing:
    case Files::Kind::File:
        return {};
    case Files::Kind::Folder:
        return QStringLiteral("%1 is a folder, not the game's file.").arg(shown(path));
    case Files::Kind::Other:
        return QStringLiteral(
                   "%1 is not a regular file but a pipe, a device or a socket: Zentrel leaves it alone.")
            .arg(shown(path));
    }
    // Reached only for a kind outside the four handled cases.
    return {};
}

} // namespace GameFileCheck
