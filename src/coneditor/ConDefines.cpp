#include "coneditor/ConDefines.h"

#include <QSet>

namespace ConDefines {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v';
}

struct Word
{
    qsizetype at;
    qsizetype length;
};

// The words of the text outside its comments, in order.
QList<Word> words(const QString &text)
{
    QList<Word> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text.at(i + 1) == u'/') {
            // The scan stops on the '\n' itself, which the blank test then steps over.
            while (i < n && text.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        const qsizetype start = i;
        // A word ends at a blank or where a comment begins ("100//comment").
        while (i < n && !isBlank(text.at(i))
               && !(text.at(i) == u'/' && i + 1 < n && (text.at(i + 1) == u'/' || text.at(i + 1) == u'*')))
            ++i;
        out.append({start, i - start});
    }
    return out;
}

bool matches(const QString &name, const QString &wanted, Lookup lookup)
{
    switch (lookup) {
    case Lookup::Exact:
        return name.compare(wanted, Qt::CaseInsensitive) == 0;
    case Lookup::Prefix:
        return name.startsWith(wanted, Qt::CaseInsensitive);
    case Lookup::Contains:
        return name.contains(wanted, Qt::CaseInsensitive);
    }
    return false;
}

} // namespace

QList<Define> inForce(const QString &text)
{
    QList<Define> out;
    const QList<Word> all = words(text);
    // A define needs two words after the keyword, so a trailing "define X" with no value is not
    // read.
    for (qsizetype w = 0; w + 2 < all.size(); ++w) {
        const Word &keyword = all.at(w);
        // "define" is matched ignoring case, so "DEFINE" counts too.
        if (QStringView(text)
                .mid(keyword.at, keyword.length)
                .compare(QLatin1String("define"), Qt::CaseInsensitive)
            != 0)
            continue;
        const Word &name = all.at(w + 1);
        const Word &value = all.at(w + 2);
        out.append({text.mid(name.at, name.length), name.at, text.mid(value.at, value.length), value.at});
        // The name and value are stepped over, so neither is taken for a keyword. "define A 5
        // define B A" reads A=5 at word 0, then resumes at word 3 and reads B=A.
        w += 2;
    }
    return out;
}

std::optional<Define> find(const QList<Define> &defines, const QString &name, Lookup lookup)
{
    // The first match in text order wins, so a later define of the same name is never returned.
    for (const Define &d : defines)
        if (matches(d.name, name, lookup))
            return d;
    return std::nullopt;
}

std::optional<Define> find(const QString &text, const QString &name, Lookup lookup)
{
    return find(inForce(text), name, lookup);
}

bool isNumber(const QString &value)
{
    const qsizetype digitsAt = value.startsWith(u'-') ? 1 : 0;
    // An empty value, or a lone "-", has no digits.
    if (value.size() <= digitsAt)
        return false;
    for (qsizetype i = digitsAt; i < value.size(); ++i)
        if (value.at(i) < u'0' || value.at(i) > u'9')
            return false;
    // Digits alone can still overflow: "2147483648" passes the loop but fails toInt, so it is not
    // a number.
    bool fits = false;
    value.toInt(&fits);
    return fits;
}

std::optional<QString> numberBehind(const QList<Define> &defines, const QString &value)
{
    QSet<QString> seen;
    QString current = value;
    while (!isNumber(current)) {
        // Names are kept upper-cased because find ignores case: in A→B→a the chain stops at "a" as
        // a circle.
        const QString key = current.toUpper();
        if (seen.contains(key))
            return std::nullopt;
        seen.insert(key);
        // An exact lookup, the default: a value that names no define ends the chain with nothing.
        const std::optional<Define> next = find(defines, current);
        if (!next)
            return std::nullopt;
        current = next->value;
    }
    return current;
}

} // namespace ConDefines
