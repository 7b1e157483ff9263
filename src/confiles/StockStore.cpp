/*
 * Keeps copies of a game directory's original files and finds them again. Each directory gets a
 * folder under the root named by directoryKey. Inside it, a "13d" or "15" subfolder holds the
 * copies and a tab-separated manifest giving each copy's size and SHA-256, plus the names the
 * directory lacked. keep fills a set once, first taking over any sets in the layout directly under
 * the root; findName hands back a copy only while it still matches its manifest entry, otherwise a
 * reason. A separate swapped file beside the set records what was last put over each game file.
 */
#include "confiles/StockStore.h"

#include "confiles/GrpDirectory.h"
#include "core/GameFileCheck.h"
#include "core/Module1.h"
#include "platform/Files.h"
#include "platform/StaleTemporaries.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace {

using StockNames::Role;

const QString ManifestName = QStringLiteral("manifest");

// The name an original has in a game directory, as a DOS install spells it.
QString gameName(Role role)
{
    // Upper case whatever letter case gameFile returns, so messages and source paths use one
    // spelling.
    return StockNames::gameFile(role).toUpper();
}

QByteArray sha256(const QByteArray &bytes)
{
    // Lower-case hex, 64 characters long: the form the manifest stores and that lookups compare
    // against.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The role a stock name stands for, in either version's spelling.
std::optional<Role> roleOf(const QString &stockName)
{
    // Tries the 1.3d spellings before the 1.5 ones. The first role whose name matches in any
    // letter case wins; no match gives nullopt.
    for (const bool v15 : {false, true})
        for (const Role role : StockNames::AllRoles)
            if (sameName(StockNames::stockFile(role, v15), stockName))
                return role;
    return std::nullopt;
}

// Manifest fields are tab-separated; a tab, a line break or a % inside a field (a path holding
// one) is written as %XX. So are blanks at a field's ends, which reading trims off a line (a game
// folder "Duke " would otherwise never be found kept again).
QByteArray escaped(const QString &field)
{
    const QByteArray utf8 = field.toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // atEnd holds for the first and last byte. So "Duke " is written "Duke%20" and trimmed()
        // on reading cannot eat its blank, while blanks inside a field stay as they are.
        const bool atEnd = i == 0 || i == utf8.size() - 1;
        if (c == '%' || c == '\t' || c == '\n' || c == '\r' || (atEnd && (c == ' ' || c == '\v' || c == '\f')))
            out += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
        else
            out += c;
    }
    return out;
}

QString unescaped(const QByteArray &field)
{
    // Undoes escaped: a literal % was written as %25, so it comes back as one %.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// A plain rename: QFile::rename would copy where it cannot rename, and a copy can be cut short.
bool renameFile(const QString &from, const QString &to)
{
    // std::rename returns 0 only when the name itself moved; it does not fall back to copying
    // across file systems.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

StockStore::StockStore(Files &files, const QString &root, const QString &programDir)
    : m_files(files), m_root(root), m_programDir(programDir)
{
}

QString StockStore::defaultRoot()
{
    // The store sits in a fixed subfolder of the user's generic data location.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zentrel/stock");
}

QString StockStore::canonical(const QString &dir)
{
    const QString canonicalPath = QFileInfo(dir).canonicalFilePath();
    // A path that does not exist has no canonical form, so its absolute form is used instead. In
    // both cases cleanPath removes . and .. parts and doubled separators.
    return QDir::cleanPath(canonicalPath.isEmpty() ? QFileInfo(dir).absoluteFilePath() : canonicalPath);
}

QString StockStore::directoryKey(const QString &gameDir)
{
    const QString path = canonical(gameDir);
    QString safe;
    // Keeps letters, digits, - and . as they are, and turns each run of other characters into one
    // _. For example, "/home/a/Duke 3D" becomes "_home_a_Duke_3D".
    for (const QChar c : path) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
                           || c == u'.';
        if (plain)
            safe += c;
        else if (!safe.endsWith(u'_'))
            safe += u'_';
    }
    // Leading _ and . are stripped, so the folder name cannot begin with a dot; the example
    // becomes "home_a_Duke_3D".
    while (safe.startsWith(u'_') || safe.startsWith(u'.'))
        safe.remove(0, 1);
    // The end of the path names the game; the hash tells apart paths that are made the same. A
    // folder name cut by the limit goes whole.
    if (safe.size() > 48) {
        // With more than 48 characters, the last 48 are kept and everything up to the first _ is
        // dropped. If that _ is the last character, all 48 stay.
        safe = safe.right(48);
        if (const qsizetype cut = safe.indexOf(u'_'); cut >= 0 && cut + 1 < safe.size())
            safe = safe.mid(cut + 1);
    }
    // The 12 hex digits hash the full canonical path, so "/a b" and "/a_b", which both reduce to
    // "a_b", still get different keys.
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    // A path with no plain characters, such as "/", is named "game" before its hash.
    return (safe.isEmpty() ? QStringLiteral("game") : safe) + u'-' + QString::fromLatin1(hash);
}

QString StockStore::setDir(const QString &gameDir, bool version15) const
{
    // One game directory can have two sets, <key>/13d and <key>/15, one for each version.
    return Module1::JoinPath(Module1::JoinPath(m_root, directoryKey(gameDir)),
                             version15 ? QStringLiteral("15") : QStringLiteral("13d"));
}

QString StockStore::oldLayoutDir(bool version15) const
{
    // The layout that takeOverOldLayout empties: one set per version directly under the root,
    // holding copies from any game directory.
    return Module1::JoinPath(m_root, version15 ? QStringLiteral("15") : QStringLiteral("13d"));
}

bool StockStore::Manifest::records(const QString &stockName) const
{
    for (const Entry &e : entries)
        if (sameName(e.stockName, stockName))
            return true;
    // A name counts as recorded whether it was copied or noted absent. Both checks ignore letter
    // case.
    return absent.contains(stockName, Qt::CaseInsensitive);
}

bool StockStore::Manifest::complete(bool version15) const
{
    // A set is complete when every role of that version is recorded, so a set with one failed copy
    // stays incomplete and keep tries that copy again.
    for (const Role role : StockNames::AllRoles)
        if (!records(StockNames::stockFile(role, version15)))
            return false;
    return true;
}

StockStore::Manifest StockStore::parseManifest(const QByteArray &text)
{
    Manifest out;
    for (const QByteArray &line : text.split('\n')) {
        // Lines are trimmed before splitting, so \r\n endings do no harm. Comment lines, lines of
        // an unknown kind and lines with the wrong field count give other field counts or keys and
        // are passed over.
        const QList<QByteArray> f = line.trimmed().split('\t');
        if (f.size() == 2 && f[0] == "dir") {
            out.directories << unescaped(f[1]);
        } else if (f.size() == 2 && f[0] == "absent") {
            const QString name = unescaped(f[1]);
            if (!name.isEmpty())
                out.absent << name;
        } else if (f.size() == 6 && f[0] == "file") {
            bool ok = false;
            Entry e;
            e.stockName = unescaped(f[1]);
            e.size = f[2].toLongLong(&ok);
            e.sha256 = f[3].toLower();
            // A time that does not parse gives an invalid QDateTime, but the entry is still kept.
            e.captured = QDateTime::fromString(QString::fromLatin1(f[4]), Qt::ISODate);
            e.source = unescaped(f[5]);
            // An entry is kept only with a size that parsed and is not negative, a 64-character
            // hash and a name. Any other line is dropped silently, so its file reads as not
            // recorded and keep would copy it again.
            if (ok && e.size >= 0 && e.sha256.size() == 64 && !e.stockName.isEmpty())
                out.entries << e;
        }
    }
    return out;
}

QByteArray StockStore::writeManifest(const Manifest &manifest)
{
    // The heading line becomes one field on reading, so parseManifest passes over it.
    QByteArray out = "# Zentrel's kept originals of a game directory's files: the directory, then name, size, "
                     "SHA-256, time and source of every copy, and the names the directory did not have.\n";
    for (const QString &dir : manifest.directories)
        out += "dir\t" + escaped(dir) + '\n';
    for (const Entry &e : manifest.entries)
        out += "file\t" + escaped(e.stockName) + '\t' + QByteArray::number(e.size) + '\t' + e.sha256 + '\t'
               + e.captured.toUTC().toString(Qt::ISODate).toLatin1() + '\t' + escaped(e.source) + '\n';
    for (const QString &name : manifest.absent)
        out += "absent\t" + escaped(name) + '\n';
    return out;
}

StockStore::Manifest StockStore::manifest(const QString &gameDir, bool version15) const
{
    // A set without a readable manifest gives an empty Manifest, which records nothing.
    const std::optional<QByteArray> text = m_files.read(Module1::JoinPath(setDir(gameDir, version15), ManifestName));
    return text ? parseManifest(*text) : Manifest{};
}

std::optional<bool> StockStore::keptVersion(const QString &gameDir) const
{
    // Checks 1.3d, then 1.5. The first complete set wins, otherwise the first set begun. So an
    // incomplete 1.3d set beside a complete 1.5 set gives 1.5, and two incomplete sets give 1.3d.
    std::optional<bool> begun;
    for (const bool v15 : {false, true}) {
        if (!m_files.exists(Module1::JoinPath(setDir(gameDir, v15), ManifestName)))
            continue;
        if (manifest(gameDir, v15).complete(v15))
            return v15;
        if (!begun)
            begun = v15;
    }
    return begun;
}

bool StockStore::isKept(const QString &gameDir) const
{
    const std::optional<bool> version = keptVersion(gameDir);
    // A set that is begun but incomplete does not count as kept.
    return version && manifest(gameDir, *version).complete(*version);
}

bool StockStore::saveManifest(const QString &folder, const Manifest &manifest, QString *error)
{
    const QString path = Module1::JoinPath(folder, ManifestName);
    const QByteArray text = writeManifest(manifest);
    // error must point to a string: it is written on every failure.
    if (!m_files.write(path, text)) {
        *error = m_files.errorString();
        return false;
    }
    // The manifest is read back and compared byte for byte, so a write that reports success but
    // stores something else fails too.
    if (m_files.read(path) != text) {
        *error = QStringLiteral("Zentrel's list of the kept originals, %1, did not read back as it was written.")
                     .arg(shown(path));
        return false;
    }
    return true;
}

StockStore::Capture StockStore::keep(const QString &gameDir, bool tickedVersion15)
{
    Capture result;
    // An empty or missing game directory gives an empty Capture with no error.
    if (gameDir.isEmpty() || !m_files.dirExists(gameDir))
        return result;
    // The takeover runs first, so keptVersion below already sees the sets the old layout held for
    // this directory.
    if (const QString failed = takeOverOldLayout(); !failed.isEmpty()) {
        result.error = failed;
        return result;
    }
    const std::optional<bool> begun = keptVersion(gameDir);
    Manifest kept = begun ? manifest(gameDir, *begun) : Manifest{};
    // A complete set is never refreshed: copying the game's files now could keep swapped-in files
    // as originals.
    if (begun && kept.complete(*begun))
        return result; // kept before: its files may be swapped-in ones by now
    result.newDirectory = !begun;
    // A new set takes its version from the directory's GRP when that can be judged, and otherwise
    // from the version the player ticked. A begun set keeps its own version.
    result.version15 = begun ? *begun : GrpDirectory::isVersion15(gameDir).value_or(tickedVersion15);

    const QString folder = setDir(gameDir, result.version15);
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("Zentrel could not keep the game's original files: the folder %1 could not "
                                      "be created.").arg(shown(folder));
        return result;
    }
    // The manifest names exactly this one canonical directory, replacing whatever it named before.
    kept.directories = QStringList{canonical(gameDir)};
    QStringList errors;
    for (const Role role : StockNames::AllRoles) {
        const QString stockName = StockNames::stockFile(role, result.version15);
        // Names already recorded are skipped, so a second keep only fills in what the first left
        // out.
        if (kept.records(stockName))
            continue;
        if (const QString refused = GameFileCheck::refusal(m_files, gameDir, gameName(role)); !refused.isEmpty()) {
            errors << refused;
            continue;
        }
        const QString source = m_files.resolve(Module1::JoinPath(gameDir, gameName(role)));
        // A game file that does not exist is noted as absent rather than as a failure; findName
        // later explains the lack with this note.
        if (!m_files.exists(source)) {
            kept.absent << stockName;
            continue;
        }
        const QString target = Module1::JoinPath(folder, stockName);
        const std::optional<QByteArray> bytes = m_files.read(source);
        // A copy the manifest does not name (a keep killed before it saved the manifest) is
        // replaced: it could never be put back.
        if (!bytes || !m_files.write(target, *bytes)) {
            errors << m_files.errorString();
            continue;
        }
        // Read back what was kept: only a copy identical to the source counts.
        const std::optional<QByteArray> copy = m_files.read(target);
        // A copy that reads back differently is removed and its role stays unrecorded, so the set
        // holds no copy its manifest does not vouch for.
        if (!copy || sha256(*copy) != sha256(*bytes)) {
            m_files.remove(target);
            errors << QStringLiteral("The copy of %1 in %2 did not read back whole.").arg(shown(source), shown(folder));
            continue;
        }
        // The entry's hash is taken from the source bytes, which the read-back has just shown to
        // equal the copy.
        kept.entries << Entry{stockName, bytes->size(), sha256(*bytes), QDateTime::currentDateTimeUtc(), source};
        result.stored << stockName;
    }
    QString error;
    // The manifest is saved even when some copies failed, so the copies that succeeded are
    // recorded and the next keep fetches only the rest.
    if (!saveManifest(folder, kept, &error))
        errors << error;
    if (!errors.isEmpty()) {
        QStringList missing;
        // missing lists the game names still unrecorded, for example "USER.CON, DUKE.RTS". When
        // every name is recorded and only the manifest save failed, the message says "files"
        // instead.
        for (const Role role : StockNames::AllRoles)
            if (!kept.records(StockNames::stockFile(role, result.version15)))
                missing << gameName(role);
        // One reason is enough: a full disk or a read-only store fails every copy alike.
        result.error = QStringLiteral("Zentrel could not keep the original %1 of the game directory\n%2\n\n%3")
                           .arg(missing.isEmpty() ? QStringLiteral("files") : missing.join(QStringLiteral(", ")),
                                shown(canonical(gameDir)), errors.first());
    }
    return result;
}

QString StockStore::takeOverOldLayout()
{
    // Takes over the 1.3d set, then the 1.5 one. The first failure returns its message and leaves
    // the rest for a later keep.
    for (const bool v15 : {false, true}) {
        const QString oldDir = oldLayoutDir(v15);
        const QString oldManifestPath = Module1::JoinPath(oldDir, ManifestName);
        if (!m_files.exists(oldManifestPath))
            continue;
        const std::optional<QByteArray> text = m_files.read(oldManifestPath);
        if (!text)
            return QStringLiteral("Zentrel could not take over the originals kept by an earlier version: %1")
                .arg(m_files.errorString());
        const Manifest old = parseManifest(*text);

        // Each copy belongs to the directory it was kept from; every directory the old set names
        // gets a set, whole or to be completed from its files as they are now.
        QStringList directories;
        // Directories come both from the old manifest's dir lines and from the folder of each
        // entry's source, each canonical and listed once, so a copy from an unlisted directory
        // still gets a set.
        for (const QString &dir : old.directories)
            if (!directories.contains(canonical(dir)))
                directories << canonical(dir);
        for (const Entry &e : old.entries)
            if (const QString dir = canonical(QFileInfo(e.source).absolutePath()); !directories.contains(dir))
                directories << dir;
        for (const QString &dir : std::as_const(directories)) {
            const QString folder = setDir(dir, v15);
            if (!QDir().mkpath(folder))
                return QStringLiteral("Zentrel could not take over the originals kept by an earlier version: the "
                                      "folder %1 could not be created.").arg(shown(folder));
            Manifest set = manifest(dir, v15); // a takeover killed half-way has begun it
            set.directories = QStringList{dir};
            QList<Entry> moving;
            // Only entries from this directory that the set does not yet record are added and
            // moved.
            for (const Entry &e : old.entries)
                if (canonical(QFileInfo(e.source).absolutePath()) == dir && !set.records(e.stockName)) {
                    set.entries << e;
                    moving << e;
                }
            QString error;
            if (!saveManifest(folder, set, &error))
                return QStringLiteral("Zentrel could not take over the originals kept by an earlier version: %1")
                    .arg(error);
            // A rename in one folder tree: nothing is copied, so a full disk cannot stop it.
            for (const Entry &e : std::as_const(moving)) {
                const QString from = m_files.resolve(Module1::JoinPath(oldDir, e.stockName));
                const QString to = Module1::JoinPath(folder, e.stockName);
                // A file already gone from the old folder, or already present at the target, is
                // passed over without error.
                if (m_files.exists(from) && !m_files.exists(to) && !renameFile(from, to))
                    return QStringLiteral("Zentrel could not take over the original %1 kept by an earlier version: "
                                          "it could not be moved from %2 to %3.")
                        .arg(e.stockName, shown(from), shown(to));
            }
        }
        // The old list goes last and is kept under another name: nothing the player had is lost.
        const QString done = Module1::JoinPath(oldDir, QStringLiteral("manifest.taken-over"));
        // The old manifest is renamed only after every directory's files have been handled, so its
        // presence marks a takeover still to do. Once it is renamed, later keeps skip this
        // version.
        if (!renameFile(m_files.resolve(oldManifestPath), done))
            return QStringLiteral("Zentrel could not take over the originals kept by an earlier version: %1 could "
                                  "not be renamed.").arg(shown(oldManifestPath));
    }
    return {};
}

StockStore::Lookup StockStore::findName(const QString &gameDir, const QString &stockName, bool version15) const
{
    // A stock file in the program folder, when one is set, takes precedence over any kept copy and
    // needs no manifest check.
    if (!m_programDir.isEmpty()) {
        const QString installed = m_files.resolve(Module1::JoinPath(m_programDir, stockName));
        if (m_files.exists(installed))
            return {installed, {}};
    }
    // An empty Lookup, with neither path nor problem, is what callers read as not found without a
    // reason.
    if (gameDir.isEmpty())
        return {};
    const Manifest kept = manifest(gameDir, version15);
    const QString copy = m_files.resolve(Module1::JoinPath(setDir(gameDir, version15), stockName));
    const std::optional<Role> role = roleOf(stockName);
    // Messages name the game file when the stock name belongs to a role, and the stock name itself
    // otherwise.
    const QString what = role ? gameName(*role) : stockName;
    const QString dir = shown(canonical(gameDir));
    // The copy is returned only if it exists and its size and SHA-256 match the entry; the first
    // entry with this name decides.
    for (const Entry &e : kept.entries) {
        if (!sameName(e.stockName, stockName))
            continue;
        if (!m_files.exists(copy))
            return {{},
                    QStringLiteral("The original %1 that Zentrel kept of %2 is gone: %3 was removed after it was kept.")
                        .arg(what, dir, shown(copy))};
        const std::optional<QByteArray> bytes = m_files.read(copy);
        if (bytes && bytes->size() == e.size && sha256(*bytes) == e.sha256)
            return {copy, {}};
        return {{},
                QStringLiteral("The original %1 that Zentrel kept of %2 no longer matches what was kept: %3 was "
                               "changed after it was kept, so Zentrel does not put it back.")
                    .arg(what, dir, shown(copy))};
    }
    // A name noted absent gets a reason. A name neither kept nor noted absent falls through to an
    // empty lookup.
    if (kept.absent.contains(stockName, Qt::CaseInsensitive))
        return {{}, QStringLiteral("%1 had no %2 when Zentrel first saw it, so there is no original %2 of it to put "
                                   "back.").arg(dir, what)};
    return {};
}

StockStore::Lookup StockStore::find(const QString &gameDir, Role role, bool version15) const
{
    return findName(gameDir, StockNames::stockFile(role, version15), version15);
}

QString StockStore::describe(const QString &gameDir, bool version15) const
{
    QStringList have;
    // A role is listed only when find gives a usable path, so a kept copy that has since been
    // changed or removed is left out.
    for (const Role role : StockNames::AllRoles)
        if (find(gameDir, role, version15))
            have << gameName(role);
    const QString version = StockNames::versionName(version15);
    if (have.isEmpty())
        return QStringLiteral("No originals of version %1 are kept for %2 yet: Zentrel keeps a game directory's own "
                              "files before it first changes any of them.")
            .arg(version, shown(canonical(gameDir)));
    return QStringLiteral("Originals of version %1 kept from %2: %3 (in %4).")
        .arg(version, shown(canonical(gameDir)), have.join(QStringLiteral(", ")), shown(setDir(gameDir, version15)));
}

QString StockStore::summary(const QString &gameDir, bool version15) const
{
    QStringList have;
    // The same count as describe, without the directory and the set's folder.
    for (const Role role : StockNames::AllRoles)
        if (find(gameDir, role, version15))
            have << gameName(role);
    if (have.isEmpty())
        return QStringLiteral("No originals kept for %1 yet.").arg(StockNames::versionName(version15));
    return QStringLiteral("Originals kept for %1: %2.")
        .arg(StockNames::versionName(version15), have.join(QStringLiteral(", ")));
}

namespace {
const QString SwapsName = QStringLiteral("swapped");
}

QList<StockStore::Swap> StockStore::swapsRecorded(const QString &gameDir) const
{
    QList<Swap> out;
    // The swaps file lives in the set of the version keptVersion picks, so a directory with no set
    // has no swaps.
    const std::optional<bool> version = keptVersion(gameDir);
    if (!version)
        return out;
    const std::optional<QByteArray> text = m_files.read(Module1::JoinPath(setDir(gameDir, *version), SwapsName));
    if (!text)
        return out;
    for (const QByteArray &line : text->split('\n')) {
        const QList<QByteArray> f = line.trimmed().split('\t');
        // Only lines of five fields that start with swap and carry a 64-character hash are read;
        // the heading line and anything else are skipped.
        if (f.size() != 5 || f[0] != "swap" || f[2].size() != 64)
            continue;
        out << Swap{unescaped(f[1]), f[2].toLower(), QDateTime::fromString(QString::fromLatin1(f[3]), Qt::ISODate),
                    unescaped(f[4])};
    }
    return out;
}

bool StockStore::recordSwapIn(const QString &gameDir, StockNames::Role role, const QString &source,
                              const QByteArray &bytes)
{
    // Without a set there is no folder for the record, so nothing is written and false is
    // returned.
    const std::optional<bool> version = keptVersion(gameDir);
    if (!version)
        return false;
    const QString stockName = StockNames::stockFile(role, *version);
    QList<Swap> swaps = swapsRecorded(gameDir);
    // Each name keeps only its latest swap: the old record is removed before the new one is added,
    // and the whole file is rewritten each time.
    swaps.removeIf([&](const Swap &s) { return sameName(s.stockName, stockName); });
    swaps << Swap{stockName, sha256(bytes), QDateTime::currentDateTimeUtc(), source};
    QByteArray text = "# What Zentrel last swapped in over the game directory's files: name, SHA-256, time, source.\n";
    for (const Swap &s : std::as_const(swaps))
        text += "swap\t" + escaped(s.stockName) + '\t' + s.sha256 + '\t'
                + s.when.toUTC().toString(Qt::ISODate).toLatin1() + '\t' + escaped(s.source) + '\n';
    return m_files.write(Module1::JoinPath(setDir(gameDir, *version), SwapsName), text);
}

void StockStore::removeStaleTemporaries() const
{
    const QDir root(m_root);
    // Cleans each key folder and its 13d and 15 subfolders. Folders whose names begin with a dot
    // are not listed, so they are not cleaned.
    for (const QString &key : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        StaleTemporaries::removeIn(root.filePath(key));
        for (const QString &version : {QStringLiteral("13d"), QStringLiteral("15")})
            StaleTemporaries::removeIn(root.filePath(key + u'/' + version));
    }
}
