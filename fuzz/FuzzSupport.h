#pragma once

// What every fuzz target shares: a property check that ends the run (libFuzzer then keeps the
// input as a finding), game files held in memory, and a scratch folder for the stores that work
// on real files.

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

// A broken property is a finding: say which, then abort so libFuzzer saves the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace Fuzz {

inline QByteArray bytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Text as a player or a file would give it: the bytes as UTF-8 (broken sequences become U+FFFD).
inline QString text(FuzzedDataProvider &in, size_t maxLength = 64)
{
    return QString::fromStdString(in.ConsumeRandomLengthString(maxLength));
}

// One of a few likely names (so writes meet each other and the file's own names), or any text.
inline QString name(FuzzedDataProvider &in, std::initializer_list<const char *> likely)
{
    const uint8_t pick = in.ConsumeIntegral<uint8_t>();
    if (pick < 160 && likely.size() > 0)
        return QString::fromUtf8(likely.begin()[pick % likely.size()]);
    return text(in, 24);
}

// A folder of its own for the whole run, in memory where the machine offers that.
inline QString scratchDir()
{
    static QTemporaryDir *dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        return QFileInfo(shm).isWritable() ? new QTemporaryDir(shm + QStringLiteral("/zentrel-fuzz-XXXXXX"))
                                           : new QTemporaryDir();
    }();
    FUZZ_CHECK(dir->isValid());
    return dir->path();
}

// A path's folder and last component, as QFileInfo's path() and fileName() give them on Unix,
// without building a QFileInfo for every key of every lookup.
inline QStringView folderOf(QStringView path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringView(u".") : slash == 0 ? path.first(1) : path.first(slash);
}

inline QStringView fileNameOf(QStringView path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

// Files held in memory, with the last path component matched in any letter case as on the disk.
class MemoryFiles : public Files
{
public:
    QHash<QString, QByteArray> files;
    QSet<QString> readOnly;

    QString resolve(const QString &path) const override
    {
        if (files.contains(path))
            return path;
        const QStringView dir = folderOf(path);
        const QStringView last = fileNameOf(path);
        for (auto it = files.keyBegin(); it != files.keyEnd(); ++it) {
            if (folderOf(*it) == dir && fileNameOf(*it).compare(last, Qt::CaseInsensitive) == 0)
                return *it;
        }
        return path;
    }
    bool exists(const QString &path) const override { return files.contains(resolve(path)); }
    bool dirExists(const QString &path) const override
    {
        const QString prefix = path + QLatin1Char('/');
        return std::any_of(files.keyBegin(), files.keyEnd(), [&](const QString &f) { return f.startsWith(prefix); });
    }
    Kind kind(const QString &path) const override
    {
        return exists(path) ? Kind::File : dirExists(path) ? Kind::Folder : Kind::Missing;
    }
    QString linkTarget(const QString &) const override { return {}; }
    QString canonicalPath(const QString &path) const override
    {
        return kind(path) == Kind::Missing ? QString() : resolve(path);
    }
    bool isReadOnly(const QString &path) const override { return readOnly.contains(resolve(path)); }
    bool setReadOnly(const QString &path, bool on) override
    {
        if (on)
            readOnly.insert(resolve(path));
        else
            readOnly.remove(resolve(path));
        return true;
    }
    bool remove(const QString &path) override { return files.remove(resolve(path)) > 0 || fail(); }
    bool copy(const QString &from, const QString &to) override
    {
        const auto data = read(from);
        return data && write(to, *data);
    }
    std::optional<QByteArray> read(const QString &path) const override
    {
        const auto it = files.constFind(resolve(path));
        if (it == files.cend()) {
            fail();
            return std::nullopt;
        }
        return *it;
    }
    std::optional<QByteArray> readStart(const QString &path, qint64 maxBytes) const override
    {
        const auto data = read(path);
        return data ? std::optional<QByteArray>(data->left(maxBytes)) : std::nullopt;
    }
    bool write(const QString &path, const QByteArray &data) override
    {
        const QString target = resolve(path);
        if (readOnly.contains(target))
            return fail();
        files[target] = data;
        return true;
    }
    QStringList list(const QString &dir, const QString &wildcard) const override
    {
        const QRegularExpression &pattern = wildcardPattern(wildcard);
        QStringList names;
        for (auto it = files.keyBegin(); it != files.keyEnd(); ++it) {
            if (folderOf(*it) != dir)
                continue;
            const QString name = fileNameOf(*it).toString();
            if (pattern.match(name).hasMatch())
                names << name;
        }
        names.sort();
        return names;
    }
    QString errorString() const override { return m_error; }

private:
    bool fail() const
    {
        m_error = QStringLiteral("no such file in memory");
        return false;
    }
    // The code asks for a few fixed wildcards only: each is compiled once for the whole run.
    static const QRegularExpression &wildcardPattern(const QString &wildcard)
    {
        static QHash<QString, QRegularExpression> compiled;
        auto it = compiled.find(wildcard);
        if (it == compiled.end()) {
            if (compiled.size() >= 64)
                compiled.clear();
            it = compiled.insert(wildcard, QRegularExpression(QRegularExpression::wildcardToRegularExpression(wildcard),
                                                              QRegularExpression::CaseInsensitiveOption));
            it->optimize();
        }
        return *it;
    }
    mutable QString m_error;
};

} // namespace Fuzz
