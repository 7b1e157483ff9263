/*
 * Turns the URLs of a drop into at most one file to choose: kindOf accepts only a local regular
 * file whose lower-cased extension is map, con or rts. from rejects the whole drop if any URL
 * fails that test. Only then does it count the URLs, so several usable files give just an
 * explanation and one gives its kind and local path.
 */
#include "app/DroppedFile.h"

#include "platform/Files.h"

#include <QFileInfo>

namespace {

DroppedFile::Kind kindOf(const Files &files, const QUrl &url)
{
    if (!url.isLocalFile())
        return DroppedFile::Kind::None;
    const QString path = url.toLocalFile();
    if (files.kind(path) != Files::Kind::File)
        return DroppedFile::Kind::None;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("map"))
        return DroppedFile::Kind::Map;
    if (suffix == QLatin1String("con"))
        return DroppedFile::Kind::Con;
    if (suffix == QLatin1String("rts"))
        return DroppedFile::Kind::Rts;
    return DroppedFile::Kind::None;
}

} // namespace

DroppedFile DroppedFile::from(const Files &files, const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return {};
    // Every URL is checked before the count, so two maps and a folder make no drop at all, not an
    // explanation.
    for (const QUrl &url : urls)
        if (kindOf(files, url) == Kind::None)
            return {};
    if (urls.size() > 1)
        return {Kind::None, {},
                QStringLiteral("Zentrel takes one file per drop, and %1 files were dropped: nothing was chosen. "
                               "Drop the map, CON or RTS file you want on its own.")
                    .arg(urls.size())};
    return {kindOf(files, urls.first()), urls.first().toLocalFile(), {}};
}

StockNames::Role DroppedFile::conRoleByName(const QString &fileName)
{
    // Only the name's start counts, in any case: "gamefix.con" gives Game, while "mygame.con"
    // falls through to User.
    if (fileName.startsWith(QLatin1String("GAME"), Qt::CaseInsensitive))
        return StockNames::Role::Game;
    if (fileName.startsWith(QLatin1String("DEFS"), Qt::CaseInsensitive))
        return StockNames::Role::Defs;
    return StockNames::Role::User;
}
