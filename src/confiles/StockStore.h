#pragma once

#include "confiles/StockNames.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class Files;

// The game's own USER.CON, GAME.CON, DEFS.CON and DUKE.RTS as the player had them, kept once for
// each game directory before Zentrel first changes any of them, so that "Return to Original" puts
// back that directory's originals and never a file of Zentrel's own writing or another
// directory's. Each directory's set lives in <root>/<directory key>/<13d|15>: the copies under
// the stock names of its version, and a manifest with the size and SHA-256 of every copy and the
// names its directory did not have. Until the set is whole (every name kept or known to be
// absent, each copy read back and compared), no file of that directory may be replaced. A kept
// copy is never overwritten; one that no longer matches its manifest is never handed out.
class StockStore
{
public:
    // root: the store's folder; programDir: where a packager may install real stock copies,
    // looked in first.
    StockStore(Files &files, const QString &root, const QString &programDir);

    // $XDG_DATA_HOME/Zentrel/stock
    static QString defaultRoot();

    QString root() const { return m_root; }
    QString programDir() const { return m_programDir; }

    // A game directory's folder in the store: its path made safe as one folder name, and a short
    // hash of the path, so that two directories never share one.
    static QString directoryKey(const QString &gameDir);
    // The folder of one game directory's originals of one version.
    QString setDir(const QString &gameDir, bool version15) const;

    struct Entry
    {
        QString stockName;
        qint64 size = 0;
        QByteArray sha256; // hex
        QDateTime captured;
        QString source;
    };
    struct Manifest
    {
        QStringList directories; // the game directory the set belongs to (the old layout: several)
        QList<Entry> entries;
        QStringList absent;      // stock names of the files the directory did not have
        bool records(const QString &stockName) const;
        bool complete(bool version15) const; // every one of the version's four names recorded
    };
    static Manifest parseManifest(const QByteArray &text);
    static QByteArray writeManifest(const Manifest &manifest);
    Manifest manifest(const QString &gameDir, bool version15) const;

    // The version of the set begun for the directory, if any.
    std::optional<bool> keptVersion(const QString &gameDir) const;
    // Whether every original of the directory is kept: only then may its files be replaced.
    bool isKept(const QString &gameDir) const;

    struct Capture
    {
        bool newDirectory = false; // the directory had no set yet
        bool version15 = false;
        QStringList stored;        // stock names copied now
        QString error;             // empty when all went well
    };
    // Keeps the directory's originals that are not kept yet: all of them the first time it is
    // seen, or what a failed keep (a full disk) left out. A whole set is never touched again. The
    // version comes from the directory's DUKE3D.GRP, or is the one ticked now.
    Capture keep(const QString &gameDir, bool tickedVersion15);

    // Where a stock copy is to be had: the program directory first, then the directory's own kept
    // set, and only a copy that still matches its manifest. `problem` says why there is none
    // when a copy was kept and is gone or changed, or the directory had no such file.
    struct Lookup
    {
        QString path;
        QString problem;
        explicit operator bool() const { return !path.isEmpty(); }
        const QString &operator*() const { return path; }
    };
    Lookup find(const QString &gameDir, StockNames::Role role, bool version15) const;
    Lookup findName(const QString &gameDir, const QString &stockName, bool version15) const;

    // For the player: what originals of the directory there are and where they are kept; and the
    // short form ("Originals kept for 1.3d: USER.CON, ...").
    QString describe(const QString &gameDir, bool version15) const;
    QString summary(const QString &gameDir, bool version15) const;

    // The earlier layout, one set per version (<root>/13d, <root>/15), is taken over by the game
    // directories its manifests name: each copy moves to the set of the directory it was kept
    // from. Returns an empty text, or why it could not be done (the old set then stays as it is,
    // and no directory it names is kept anew).
    QString takeOverOldLayout();

    // What Zentrel last swapped in for each of the directory's files, beside its originals, so
    // that what the game directory holds now can be told by name.
    struct Swap
    {
        QString stockName;
        QByteArray sha256; // hex
        QDateTime when;
        QString source;    // the chosen file's path, or what the text was
    };
    bool recordSwapIn(const QString &gameDir, StockNames::Role role, const QString &source, const QByteArray &bytes);
    QList<Swap> swapsRecorded(const QString &gameDir) const;

    // Leftovers of writes into the store that were killed before their rename (at start-up).
    void removeStaleTemporaries() const;

private:
    static QString canonical(const QString &dir);
    QString oldLayoutDir(bool version15) const;
    bool saveManifest(const QString &folder, const Manifest &manifest, QString *error);

    Files &m_files;
    QString m_root;
    QString m_programDir;
};
