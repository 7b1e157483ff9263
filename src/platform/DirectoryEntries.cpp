#include "platform/DirectoryEntries.h"

#include <QDirIterator>
#include <QFile>

#include <dirent.h>

namespace DirectoryEntries {

namespace {

// Every name but "." and "..": what QDirIterator gives for AllEntries | Hidden | System. QDirIterator
// reads each entry's file information to filter it, about 5,000 instructions an entry; the names
// alone need none. Empty when the folder cannot be read, as for QDirIterator.
QStringList everyName(const QString &dir)
{
    QStringList out;
    DIR *d = ::opendir(QFile::encodeName(dir).constData());
    if (!d)
        return out;
    while (const dirent *entry = ::readdir(d)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        out << QFile::decodeName(name);
    }
    ::closedir(d);
    return out;
}

} // namespace

QStringList names(const QString &dir, QDir::Filters filters)
{
    constexpr QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System;
    // Any other filter (permissions, no links, ...) needs each entry's information.
    if (filters == (everything | QDir::NoDotAndDotDot))
        return everyName(dir.isEmpty() ? QStringLiteral(".") : dir);
    QStringList out;
    QDirIterator it(dir, filters);
    while (it.hasNext()) {
        it.next();
        out << it.fileName();
    }
    return out;
}

namespace {

// One character of a name, surrogate pairs as one, folded for a comparison in any letter case.
QList<char32_t> folded(QStringView text)
{
    QList<char32_t> out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        out << QChar::toCaseFolded(c);
    return out;
}

bool matches(const QList<char32_t> &name, qsizetype n, const QList<char32_t> &pattern)
{
    // The usual walk with one remembered star: on a mismatch the last star takes one more character.
    qsizetype i = 0, p = 0, starAt = -1, resumeAt = 0;
    while (i < n) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            resumeAt = i;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[i])) {
            ++p;
            ++i;
        } else if (starAt >= 0) {
            p = starAt + 1;
            i = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesWildcard(QStringView name, QStringView wildcard)
{
    const QList<char32_t> text = folded(name);
    QList<char32_t> pattern = folded(wildcard);
    if (!wildcard.endsWith(QLatin1String(".*")))
        return matches(text, text.size(), pattern);
    // "X.*": X with any extension, or X alone.
    pattern.resize(pattern.size() - 2);
    if (matches(text, text.size(), pattern))
        return true;
    for (qsizetype dot = 0; dot < text.size(); ++dot)
        if (text[dot] == U'.' && matches(text, dot, pattern))
            return true;
    return false;
}

} // namespace DirectoryEntries
