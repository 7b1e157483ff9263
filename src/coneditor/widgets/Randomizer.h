#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Random;
class TextBuffer;

// What the randomizer's walk needs of the editor: its pages' entries, chosen through the editor's
// own handlers (so the chosen entry's value is selected in the buffer as for a player), whether
// that value was found, and writing a value as the value box does.
class EditorEntries
{
public:
    virtual ~EditorEntries() = default;
    virtual void showPage(int page) = 0; // the page's tab comes to the front
    virtual QStringList weaponCategoryNames() = 0;
    // The page's entries; of the Weapons page, the weapons of the category chosen last.
    virtual QStringList entries(int page) = 0;
    virtual void chooseWeaponCategory(int row) = 0;
    virtual void chooseEntry(int page, int row) = 0;
    virtual bool valueFound(int page) const = 0;
    virtual TextBuffer &buffer() = 0;
    virtual void writeValue(int page, const QString &value) = 0;
};

// The randomizer's walk: it drives the editor's own lists and value boxes as a player would —
// selecting an entry shows its define's value, setting the box's text writes a new number over
// it — page by page (Players, Weapons with every weapon under every category, Enemies, Misc).
// Only a number gets a draw: a value that names another define ("define FIRSTAID_AMOUNT
// MAXPLAYERHEALTH"), YES/NO or any other text is left as it is.
class Randomizer
{
public:
    struct Bounds
    {
        int upper = 0;
        int lower = 0;
        bool leaveAbove = false; // chkLvUp
        bool leaveBelow = false; // chkLvLw
    };
    enum class Outcome {
        Drawn,         // given a drawn number (which may be the one it had)
        OutsideBounds, // a number the leave-as-is boxes keep
        NotANumber,    // no number: never drawn for
        NotInFile,     // the entry's define is not in the file
    };
    struct Change
    {
        QString define; // the name the value belongs to, as the file has it; empty when not in the file
        QString page;
        QString item;
        QString before;
        QString after; // equal to before when left as it was
        Outcome outcome = Outcome::Drawn;
        QString why; // for a value that is no number: what it is ("names a define")
    };
    struct Report
    {
        QList<Change> changes; // every entry visited, in walk order
        int drawn = 0;         // values given a new number
        int kept = 0;          // values left as they were (outside the bounds, YES/NO, no number)
        int notInFile = 0;     // entries whose define the file does not have
        QString summary() const;
        // The list of changes, one row per value that changed, value left because it is no
        // number, and entry not in the file (Define, Item, Before, After); values left because
        // they lay outside the bounds are counted in the summary only.
        QList<QStringList> rows() const;
        // The header and the rows, one line each with the cells parted by tabs: the form the
        // list travels in to the changes window.
        QString table() const;
        // The header and the rows with their columns lined up by spaces, to paste anywhere.
        QString alignedTable() const;
    };

    // The list's column headings.
    static QStringList columns();
    // Lines of cells as plain text: every column but the last padded to its widest cell.
    static QString lineUp(const QList<QStringList> &lines);

    Randomizer(EditorEntries &editor, Random &random);

    // One page ("Players", "Weapons", "Enemies", "Misc"), or the whole file for an empty section,
    // each tab selected before its page is walked.
    Report run(const QString &section, const Bounds &bounds);

private:
    void walkPage(int page, const Bounds &bounds, Report &report);
    void treat(int page, const QString &item, const Bounds &bounds, Report &report);

    EditorEntries &m_editor;
    Random &m_random;
};
