/*
 * Handles the two User Map buttons. A click opens the map file dialog, and the chosen file is
 * copied into the game folder as copyName(). Only when that copy succeeds does the panel show the
 * map and set its switches. The last path chosen is kept in m_lastPath, and the next Multi Player
 * dialog starts from it.
 */
#include "launch/widgets/UserMapChooser.h"

#include "core/GameFileCheck.h"
#include "core/Module1.h"
#include "launch/widgets/LaunchContext.h"
#include "launch/widgets/MultiPlayerPanel.h"
#include "launch/widgets/SinglePlayerPanel.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"

#include <QAbstractButton>
#include <QFileInfo>

namespace {
const QString MapFilter = QStringLiteral("MAP Files (*.map)");
}

UserMapChooser::UserMapChooser(Module1 &module1, LaunchContext &context, QObject *parent)
    : QObject(parent), m(module1), ctx(context)
{
    // A button is connected only when its panel exists; a missing panel simply gets no handler.
    if (ctx.single)
        connect(ctx.single->mapButton(), &QAbstractButton::clicked, this, &UserMapChooser::cmdSmap_Click);
    if (ctx.multi())
        connect(ctx.multi()->mapButton(), &QAbstractButton::clicked, this, &UserMapChooser::cmdMap_Click);
}

std::optional<UserMapChooser::Choice> UserMapChooser::ChooseMapFile(bool clearFileName, QWidget *owner)
{
    // The last choice, with its folder, as a file dialog that keeps its name box shows it.
    const QString start = !clearFileName && !m_lastPath.isEmpty() ? m_lastPath : m.MAPPath;
    const QString path = m.platform.prompts.openFile(owner, QStringLiteral("Open"), start, MapFilter);
    // DialogCancelled records whether this dialog was cancelled; an empty path counts as a cancel.
    m.DialogCancelled = path.isEmpty();
    if (path.isEmpty())
        return std::nullopt;
    m_lastPath = path;
    return Choice{path, QFileInfo(path).fileName()};
}

bool UserMapChooser::copyIntoGame(const Choice &choice, QWidget *owner)
{
    Files &files = m.platform.files;
    // The destination comes from gameFile() with the fixed copy name, so every chosen map ends up
    // under the same name.
    const QString copy = m.gameFile(copyName());
    // Replaced in one step: a copy that fails leaves the one before whole, and nothing is chosen.
    const QString refused = GameFileCheck::refusal(files, m.DukePath, copyName());
    // A refusal from GameFileCheck stops things before any copy is made. Otherwise the message for
    // a failed copy comes from files.errorString().
    if (refused.isEmpty() && files.copy(choice.path, copy))
        return true;
    m.platform.prompts.message(owner,
                               (refused.isEmpty() ? files.errorString() : refused)
                                   + QStringLiteral("\n\nThe map %1 was not chosen; the game would not get it.")
                                         .arg(choice.fileName),
                               Prompts::Icon::Exclamation);
    return false;
}

void UserMapChooser::cmdSmap_Click()
{
    QWidget *owner = ctx.single ? ctx.single->window() : nullptr;
    // Single Player passes true, so its dialog always starts in MAPPath; Multi Player's dialog
    // shows the last choice.
    if (const std::optional<Choice> choice = ChooseMapFile(true, owner))
        chooseMap(Panel::Single, choice->path);
}

void UserMapChooser::cmdMap_Click()
{
    MultiPlayerPanel *multi = ctx.multi();
    if (const std::optional<Choice> choice = ChooseMapFile(false, multi ? multi->window() : nullptr))
        chooseMap(Panel::Multi, choice->path);
}

void UserMapChooser::chooseMap(Panel panel, const QString &path)
{
    const Choice choice{path, QFileInfo(path).fileName()};
    m_lastPath = path; // the Multi Player dialog shows it next time
    if (panel == Panel::Single) {
        // The panel is updated only after a successful copy, so after a failure it keeps its
        // previous map and switches.
        if (ctx.single && copyIntoGame(choice, ctx.single->window()))
            ctx.single->showUserMap(choice.fileName);
        return;
    }
    MultiPlayerPanel *multi = ctx.multi();
    if (multi && copyIntoGame(choice, multi->window()))
        multi->showUserMap(choice.fileName);
}
