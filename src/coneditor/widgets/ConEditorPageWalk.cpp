// The editor page as the randomizer walks it: the entries of its lists, chosen as a player
// clicks them, and values written through the value boxes.
#include "coneditor/widgets/ConEditorPage.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Selects an entry without the list's own signal, so the caller runs its click once, also when
// it is the entry already selected.
void select(QListWidget *list, int row)
{
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row);
}
} // namespace

void ConEditorPage::showPage(int page)
{
    categories()->setCurrentIndex(page);
}
QStringList ConEditorPage::weaponCategoryNames()
{
    return texts(weaponCategories());
}
QStringList ConEditorPage::entries(int page)
{
    return texts(list(page));
}

void ConEditorPage::chooseWeaponCategory(int row)
{
    select(weaponCategories(), row);
    lstWeapInfo_Click(row);
}

void ConEditorPage::chooseEntry(int page, int row)
{
    select(list(page), row);
    if (page == Catalogue::Weapons)
        lstWeapon_Click(row);
    else
        lstItem_Click(page, row);
}

void ConEditorPage::writeValue(int page, const QString &value)
{
    valueBox(page)->setEditText(value);
}
