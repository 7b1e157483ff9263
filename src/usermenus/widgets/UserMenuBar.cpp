/*
 * Keeps one menu action per stored user menu, built from the names in the settings and opened by
 * name when chosen. loadFromStore reads the names and hands them to rebuild, which replaces every
 * earlier action; open looks the path up again at the time of the click.
 */
#include "usermenus/widgets/UserMenuBar.h"

#include "core/Module1.h"
#include "core/OpenDocument.h"
#include "core/widgets/ProgramEndWatch.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

UserMenuBar::UserMenuBar(Module1 &module1, QMenu &menu, QAction &separator, QObject *parent)
    : QObject(parent), m(module1), m_menu(menu), m_separator(separator)
{
}

void UserMenuBar::loadFromStore()
{
    QStringList names;
    for (const UserMenu &menu : UserMenus::load(m.platform.settings))
        names << menu.name;
    rebuild(names);
}

void UserMenuBar::rebuild(const QStringList &names)
{
    // Deleting a QAction also takes it out of the menu, so the old items go before the new ones
    // are added.
    qDeleteAll(m_items);
    m_items.clear();
    for (const QString &name : names) {
        auto *item = new QAction(m_menu.parent());
        // The caption is the player's text: an "&" in it is shown, not taken for a mnemonic.
        item->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Numbered from 1 in list order: the third name gets mnuUserDefSpace_3.
        item->setObjectName(QStringLiteral("mnuUserDefSpace_%1").arg(m_items.size() + 1));
        // Only the name is captured, so a path changed in the settings after the rebuild is still
        // the one opened.
        connect(item, &QAction::triggered, this, [this, name] { open(name); });
        m_menu.addAction(item);
        m_items.append(item);
    }
    m_separator.setVisible(!names.isEmpty());
    m_separator.setEnabled(!names.isEmpty());
}

QStringList UserMenuBar::names() const
{
    QStringList out;
    for (const QAction *item : m_items)
        out << QString(item->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    return out;
}

void UserMenuBar::open(const QString &name)
{
    const QString path = UserMenus::pathOf(m.platform.settings, name);
    if (path.isEmpty())
        return; // nothing stored for it: nothing to open
    GameRunner::Result started;
    const QString problem = OpenDocument::open(m.platform, path, &started);
    if (!problem.isEmpty())
        m.platform.prompts.message(m_menu.window(), problem);
    else if (started.started && started.inDosBox && m.platform.runner)
        // Its DOSBox closes with it: what a program that fails says would vanish with the window.
        new ProgramEndWatch(*m.platform.runner, m.platform.prompts, m_menu.window(), started.pid,
                            QFileInfo(started.programPath).fileName(), ProgramEndWatch::Until::ProgramEnds);
}
