#include "coneditor/widgets/Randomizer.h"

#include "coneditor/Catalogue.h"
#include "coneditor/ConDefines.h"
#include "coneditor/RandomDraw.h"
#include "coneditor/TextBuffer.h"
#include "platform/Random.h"

#include <QRegularExpression>

#include <algorithm>

QString Randomizer::Report::summary() const
{
    QString out = drawn == 1 ? QStringLiteral("Randomized 1 value") : QStringLiteral("Randomized %1 values").arg(drawn);
    out += kept == 1 ? QStringLiteral("; 1 left as it was") : QStringLiteral("; %1 left as they were").arg(kept);
    if (notInFile > 0)
        out += QStringLiteral("; %1 not in this file").arg(notInFile);
    return out;
}

QStringList Randomizer::columns()
{
    return {QStringLiteral("Define"), QStringLiteral("Item"), QStringLiteral("Before"), QStringLiteral("After")};
}

QList<QStringList> Randomizer::Report::rows() const
{
    QList<QStringList> out;
    for (const Change &c : changes) {
        // The page and the entry as the lists show them, so the player can find it.
        const QString item = c.page + QStringLiteral(": ") + c.item;
        switch (c.outcome) {
        case Outcome::Drawn:
            if (c.after != c.before)
                out.append({c.define, item, c.before, c.after});
            break;
        case Outcome::NotANumber:
            out.append({c.define, item, c.before, QStringLiteral("(left: %1)").arg(c.why)});
            break;
        case Outcome::NotInFile:
            out.append({QString(), item, QString(), QStringLiteral("(not in this file)")});
            break;
        case Outcome::OutsideBounds:
            break;
        }
    }
    return out;
}

QString Randomizer::Report::table() const
{
    QString out = columns().join(u'\t') + u'\n';
    for (const QStringList &row : rows())
        out += row.join(u'\t') + u'\n';
    return out;
}

QString Randomizer::Report::alignedTable() const
{
    return lineUp(QList<QStringList>{columns()} + rows());
}

QString Randomizer::lineUp(const QList<QStringList> &lines)
{
    QList<qsizetype> widths;
    for (const QStringList &cells : lines)
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i == widths.size())
                widths.append(0);
            widths[i] = std::max(widths[i], cells[i].size());
        }
    QString out;
    for (const QStringList &cells : lines) {
        QString line;
        for (qsizetype i = 0; i < cells.size(); ++i)
            line += i + 1 < cells.size() ? cells[i].leftJustified(widths[i]) + QStringLiteral("  ") : cells[i];
        while (line.endsWith(u' '))
            line.chop(1);
        out += line + u'\n';
    }
    return out;
}

// The word in front of the selected value on its line: "define MAXPLAYERHEALTH 100" gives
// MAXPLAYERHEALTH.
static QString nameBeforeSelection(const TextBuffer &buffer)
{
    const QString text = buffer.Text();
    const qsizetype end = buffer.SelStart();
    const qsizetype lineStart = end > 0 ? text.lastIndexOf(QLatin1Char('\n'), end - 1) + 1 : 0;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.mid(lineStart, end - lineStart).split(blanks, Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
}

Randomizer::Randomizer(EditorEntries &editor, Random &random) : m_editor(editor), m_random(random) {}

Randomizer::Report Randomizer::run(const QString &section, const Bounds &bounds)
{
    Report report;
    if (section.isEmpty()) {
        for (int page = 0; page < Catalogue::PageCount; ++page) {
            m_editor.showPage(page);
            walkPage(page, bounds, report);
        }
        return report;
    }
    for (int page = 0; page < Catalogue::PageCount; ++page)
        if (Catalogue::PageNames[page] == section)
            walkPage(page, bounds, report);
    return report;
}

void Randomizer::walkPage(int page, const Bounds &bounds, Report &report)
{
    if (page == Catalogue::Weapons) {
        const QStringList categories = m_editor.weaponCategoryNames();
        for (int i = 0; i < categories.size(); ++i) {
            m_editor.chooseWeaponCategory(i);
            const QStringList weapons = m_editor.entries(Catalogue::Weapons);
            for (int j = 0; j < weapons.size(); ++j) {
                m_editor.chooseEntry(Catalogue::Weapons, j);
                treat(page, categories[i] + QStringLiteral(": ") + weapons[j], bounds, report);
            }
        }
        return;
    }
    const QStringList items = m_editor.entries(page);
    for (int i = 0; i < items.size(); ++i) {
        m_editor.chooseEntry(page, i);
        treat(page, items[i], bounds, report);
    }
}

// The define whose value is selected: the one whose value starts there, else the word in front of
// the selection on its line.
static QString defineOfSelection(const QList<ConDefines::Define> &defines, const TextBuffer &buffer)
{
    for (const ConDefines::Define &d : defines)
        if (d.valueAt == buffer.SelStart())
            return d.name;
    return nameBeforeSelection(buffer);
}

// What a value that is no number is, in the player's words.
static QString whatItIs(const QList<ConDefines::Define> &defines, const QString &value)
{
    if (value == QLatin1String("YES") || value == QLatin1String("NO"))
        return QStringLiteral("a yes/no setting");
    if (ConDefines::find(defines, value))
        return QStringLiteral("names a define");
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    if (digits.match(value).hasMatch())
        return QStringLiteral("too large for the game");
    return QStringLiteral("not a number");
}

void Randomizer::treat(int page, const QString &item, const Bounds &bounds, Report &report)
{
    const QString pageName = Catalogue::PageNames[page];
    // An entry whose define is not in the file is skipped: the selection still marks the value
    // shown before, which must not get a second draw (it may be one the player chose to keep).
    if (!m_editor.valueFound(page)) {
        report.changes.append({QString(), pageName, item, QString(), QString(), Outcome::NotInFile, QString()});
        ++report.notInFile;
        return;
    }
    TextBuffer &buffer = m_editor.buffer();
    const QString before = buffer.SelText();
    const QList<ConDefines::Define> defines = ConDefines::inForce(buffer.Text());
    const QString define = defineOfSelection(defines, buffer);
    // A value that names another define follows it ("define FIRSTAID_AMOUNT MAXPLAYERHEALTH"):
    // a number drawn over it would cut that link. YES/NO and other texts are no numbers either.
    if (!ConDefines::isNumber(before)) {
        report.changes.append({define, pageName, item, before, before, Outcome::NotANumber, whatItIs(defines, before)});
        ++report.kept;
        return;
    }
    if (!RandomDraw::shouldDraw(before, bounds.lower, bounds.upper, bounds.leaveAbove, bounds.leaveBelow)) {
        report.changes.append({define, pageName, item, before, before, Outcome::OutsideBounds, QString()});
        ++report.kept;
        return;
    }
    const int drawn = RandomDraw::draw(bounds.lower, bounds.upper, m_random.next());
    // The value box writes it over the value.
    m_editor.writeValue(page, QString::number(drawn));
    report.changes.append({define, pageName, item, before, buffer.SelText(), Outcome::Drawn, QString()});
    ++report.drawn;
}
