#pragma once

#include <QList>
#include <QString>
#include <optional>

// The defines a CON file puts in force, read the way the game's compiler reads them: words parted
// by blanks and line ends, "//" to the end of the line and "/* ... */" skipped as comments, and
// "define" followed by a name and a value. A define retired into a comment ("//define X 30") or
// inside a comment block is not in force; words that are no define (the names a statement lists
// on lines of their own) are passed over.
namespace ConDefines {

struct Define
{
    QString name;
    qsizetype nameAt = 0;
    QString value; // a number, or the name of another define ("MAXPLAYERHEALTH")
    qsizetype valueAt = 0;
};

// Every define in force, in the order of the text.
QList<Define> inForce(const QString &text);

// How an editor item names its define: the whole name, or (for the items that search a plain
// text) a name that begins with it ("define RPGAMMO" finds RPGAMMOBOX) or holds it.
enum class Lookup { Exact, Prefix, Contains };

// The first define in force whose name matches, letter case ignored.
std::optional<Define> find(const QString &text, const QString &name, Lookup lookup = Lookup::Exact);
std::optional<Define> find(const QList<Define> &defines, const QString &name, Lookup lookup = Lookup::Exact);

// A whole number the game can hold (32-bit signed), written as the game reads it: digits with an
// optional leading minus.
bool isNumber(const QString &value);

// What a value that names another define stands for, following names (never in a circle): the
// number, or nothing when no number is reached.
std::optional<QString> numberBehind(const QList<Define> &defines, const QString &value);

} // namespace ConDefines
