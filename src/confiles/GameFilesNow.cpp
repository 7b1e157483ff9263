/*
 * Classifies each of the four game files by hashing its current bytes with SHA-256. It compares
 * that hash with the manifest of kept originals and with the swaps recorded for the kept version.
 * now() yields one File per role, in AllRoles order. describe() and summary() turn the results
 * into text for one file and for the status bar.
 */
#include "confiles/GameFilesNow.h"

#include "confiles/StockStore.h"
#include "core/Module1.h"
#include "platform/Files.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace GameFilesNow {

namespace {

QString gameName(StockNames::Role role)
{
    return StockNames::gameFile(role).toUpper();
}

} // namespace

QList<File> now(Files &files, const StockStore &store, const QString &gameDir)
{
    QList<File> out;
    // Without a game directory or a kept version there is nothing to compare with, so every role
    // comes back Unknown.
    const std::optional<bool> version = gameDir.isEmpty() ? std::nullopt : store.keptVersion(gameDir);
    const StockStore::Manifest kept = version ? store.manifest(gameDir, *version) : StockStore::Manifest{};
    const QList<StockStore::Swap> swaps = version ? store.swapsRecorded(gameDir) : QList<StockStore::Swap>{};
    for (const StockNames::Role role : StockNames::AllRoles) {
        File file{role, State::Unknown, {}};
        if (!version) {
            out << file;
            continue;
        }
        const QString stockName = StockNames::stockFile(role, *version);
        const QString path = Module1::JoinPath(gameDir, StockNames::gameFile(role));
        QByteArray sha;
        if (files.exists(path))
            if (const std::optional<QByteArray> bytes = files.read(path))
                sha = QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex();
        // A missing or unreadable file leaves the hash empty and counts as not there.
        const bool there = !sha.isEmpty();
        const auto entry = std::find_if(kept.entries.cbegin(), kept.entries.cend(), [&](const StockStore::Entry &e) {
            return e.stockName.compare(stockName, Qt::CaseInsensitive) == 0;
        });
        const bool absentAtFirst = kept.absent.contains(stockName, Qt::CaseInsensitive);
        // A file is Original when its hash equals the kept one, or when there was no file when the
        // originals were kept and there is none now. It is Unknown when the manifest says nothing
        // about this stock name.
        if ((entry != kept.entries.cend() && there && entry->sha256 == sha) || (absentAtFirst && !there))
            file.state = State::Original;
        else if (entry == kept.entries.cend() && !absentAtFirst)
            file.state = State::Unknown;
        else {
            file.state = State::Changed;
            // Every recorded swap is checked, and the last match in the list sets the source. For
            // example, a kept hash A, a current hash B and a swap recorded with B give SwappedIn.
            for (const StockStore::Swap &s : swaps)
                if (s.stockName.compare(stockName, Qt::CaseInsensitive) == 0 && there && s.sha256 == sha) {
                    file.state = State::SwappedIn;
                    file.source = s.source;
                }
        }
        out << file;
    }
    return out;
}

QString describe(const File &file)
{
    switch (file.state) {
    case State::Original: return QStringLiteral("the original");
    case State::SwappedIn: {
        const QString name = QFileInfo(file.source).fileName();
        return QStringLiteral("%1, swapped in").arg(name.isEmpty() ? file.source : name);
    }
    case State::Changed: return QStringLiteral("not the original: changed outside Zentrel");
    case State::Unknown: return QStringLiteral("no original kept to compare");
    }
    return {};
}

QString summary(const QList<File> &files)
{
    QStringList notOriginal;
    for (const File &file : files) {
        // Original and Unknown files are left out, so the text names only differences, such as
        // "Not the originals now: USER.CON is MYUSER.CON, GAME.CON changed".
        if (file.state == State::SwappedIn)
            notOriginal << QStringLiteral("%1 is %2").arg(gameName(file.role), QFileInfo(file.source).fileName());
        else if (file.state == State::Changed)
            notOriginal << QStringLiteral("%1 changed").arg(gameName(file.role));
    }
    if (notOriginal.isEmpty())
        return {};
    return QStringLiteral("Not the originals now: ") + notOriginal.join(QStringLiteral(", "));
}

} // namespace GameFilesNow
