#include "app/widgets/FileDrops.h"

#include "app/DroppedFile.h"
#include "confiles/widgets/ConRtsPanel.h"
#include "core/Module1.h"
#include "launch/widgets/LaunchOptions.h"
#include "launch/widgets/MultiPlayerPanel.h"
#include "launch/widgets/SinglePlayerPanel.h"
#include "launch/widgets/UserMapChooser.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <iterator>

FileDrops::FileDrops(Module1 &module1, QWidget &window, LaunchOptions &options, ConRtsPanel &conRts,
                     QObject *parent)
    : QObject(parent), m(module1), window(window), options(options), conRts(conRts)
{
    window.setAcceptDrops(true);
    qApp->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != &window)
        return false;
    auto *drag = static_cast<QDropEvent *>(event); // a drag enter or move is a drop event too
    const DroppedFile file = DroppedFile::from(m.platform.files, drag->mimeData()->urls());
    // Any other drag over a text box is the text box's own.
    if (target != &window && !file.wanted())
        return false;
    if (!file.wanted() || blocked()) {
        drag->ignore();
        return true;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    // The choice may ask a question: that waits until the drop is over, so the program the file
    // came from is not kept waiting for the answer.
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, file] {
            if (!blocked())
                choose(file);
        });
    return true;
}

bool FileDrops::blocked() const
{
    const QWidget *modal = QApplication::activeModalWidget();
    return m_choosing || (modal && modal != &window);
}

void FileDrops::choose(const DroppedFile &file)
{
    const QScopedValueRollback choosing(m_choosing, true);
    if (!file.explanation.isEmpty()) {
        tell(file.explanation);
        return;
    }
    // The option tabs are off until the game directory is known, and their buttons with them.
    if (m.DukePath.isEmpty()) {
        tell(QStringLiteral("%1 was not chosen: Zentrel has no game directory yet. Choose the Duke3d directory "
                            "in View > Options first.")
                 .arg(QFileInfo(file.path).fileName()));
        return;
    }
    switch (file.kind) {
    case DroppedFile::Kind::Map:
        chooseMap(file.path);
        break;
    case DroppedFile::Kind::Con:
        chooseCon(file.path);
        break;
    case DroppedFile::Kind::Rts:
        conRts.chooseFile(StockNames::Role::Rts, file.path);
        break;
    case DroppedFile::Kind::None:
        break;
    }
}

// For the Multi Player panel while its tab is shown, else for the Single Player panel; a panel
// that is switched off takes no map, as its User Map button takes none then.
void FileDrops::chooseMap(const QString &path)
{
    const bool multi = options.multiPlayerPanel()->isVisibleTo(&window);
    const QAbstractButton *button = multi ? options.multi()->mapButton() : options.single()->mapButton();
    if (!button->isEnabled()) {
        const QString name = QFileInfo(path).fileName();
        tell(multi ? QStringLiteral("The map %1 was not chosen: tick \"Multi Player Net Game\" first, then drop it "
                                    "again.")
                         .arg(name)
                   : QStringLiteral("The map %1 was not chosen: tick \"Single Player Game\" first, then drop it "
                                    "again. (A map dropped while the Multi Player tab is shown is for the network "
                                    "game.)")
                         .arg(name));
        return;
    }
    options.userMaps().chooseMap(multi ? UserMapChooser::Panel::Multi : UserMapChooser::Panel::Single, path);
}

void FileDrops::chooseCon(const QString &path)
{
    using StockNames::Role;
    const QString name = QFileInfo(path).fileName();
    const Role roles[] = {Role::User, Role::Game, Role::Defs};
    const Role suggested = DroppedFile::conRoleByName(name);
    const int byName = int(std::find(std::begin(roles), std::end(roles), suggested) - std::begin(roles));
    const int picked = m.platform.prompts.choose(&window, QStringLiteral("Which CON file is %1?").arg(name),
                                                 {QStringLiteral("&User"), QStringLiteral("&Game"),
                                                  QStringLiteral("&Defs")},
                                                 byName);
    if (picked >= 0 && picked < int(std::size(roles)))
        conRts.chooseFile(roles[picked], path);
}

void FileDrops::tell(const QString &text)
{
    m.platform.prompts.message(&window, text, Prompts::Icon::Exclamation);
}
