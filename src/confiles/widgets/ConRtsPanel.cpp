/*
 * Keeps the CON and RTS files chosen for the next launch in m_chosen and what each of the four
 * one-entry lists is to show in m_shown. Both are filled even before the widgets exist, and
 * build() replays them into the lists. The Select buttons go through an open-file prompt to
 * chooseFile, which stores the full path and shows only the file name. Clear resets the choices
 * but keeps the editor's User CON mark. DeCON and DeRTS ask first, build a plan from Originals for
 * the game directory and ticked version, apply it, emit gameFilesChanged and report the outcome.
 */
#include "confiles/widgets/ConRtsPanel.h"

#include "ui_ConRtsPanel.h"

#include "confiles/Originals.h"
#include "confiles/StockStore.h"
#include "core/Module1.h"
#include "core/widgets/IconFactory.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"

#include <QEvent>
#include <QFileInfo>

namespace {
const QString ConFilter = QStringLiteral("CON Files (*.con)");
const QString RtsFilter = QStringLiteral("RTS Files (*.rts)");
// Shown in the User list instead of a file name while the editor's text is to be the User CON.
const QString EditorEntry = QStringLiteral("CON EDITOR");
} // namespace

// Only the Ui object is made here: its widgets come from setupUi in build(), so every ui-> access
// before then must be guarded by isBuilt().
ConRtsPanel::ConRtsPanel(Module1 &module1, StockStore &stock, QWidget *parent)
    : LazyWidget(parent), ui(std::make_unique<Ui::ConRtsPanel>()), m(module1), m_stock(stock)
{
    setObjectName(QStringLiteral("ConRtsPanel"));
}

void ConRtsPanel::build()
{
    contents()->setObjectName(QStringLiteral("ConRtsContents"));
    // setupUi must come first: every later step here reads ui widgets.
    ui->setupUi(contents());
    using IconFactory::Picture;
    for (QToolButton *choose : {ui->cmdUser, ui->cmdGame, ui->cmdDefs, ui->cmdRTS})
        choose->setIcon(IconFactory::icon(Picture::Folder));
    ui->cmdConClear->setIcon(IconFactory::icon(Picture::ClearPanel));
    fitListsToOneEntry();
    // Each list is read out with its label ("User.con:, list").
    for (const auto &[label, list] : {std::pair{ui->lblUser, ui->lstUser}, std::pair{ui->lblGame, ui->lstGame},
                                      std::pair{ui->lblDefs, ui->lstDefs}, std::pair{ui->lblRts, ui->lstRTS}})
        label->setBuddy(list);
    connectSignals();
    // Calls to showIn, refreshOriginals and showGameFilesNow before the build only stored their
    // values or returned early; these three steps put that stored state on screen.
    for (int which = 0; which < ListCount; ++which)
        showIn(List(which), m_shown[which]);
    refreshOriginals();
    showGameFilesNow(m_now);
}

void ConRtsPanel::showGameFilesNow(const QList<GameFilesNow::File> &files)
{
    // Stored before the isBuilt() check so that build() can show it later.
    m_now = files;
    if (!isBuilt())
        return;
    QLabel *const labels[] = {ui->lblNowUser, ui->lblNowGame, ui->lblNowDefs, ui->lblNowRts};
    // Each label is reset to a dash first, so a role with no entry in files shows a dash and not
    // the text of an earlier call.
    for (QLabel *label : labels)
        label->setText(QStringLiteral("\u2014"));
    for (const GameFilesNow::File &file : files) {
        // Indexed by the role's integer value, so the labels array must keep the order of the Role
        // enumeration.
        QLabel *label = labels[int(file.role)];
        label->setText(GameFilesNow::describe(file));
        label->setToolTip(file.source);
    }
}

ConRtsPanel::~ConRtsPanel() = default;

void ConRtsPanel::connectSignals()
{
    connect(ui->cmdUser, &QToolButton::clicked, this, &ConRtsPanel::cmdUser_Click);
    connect(ui->cmdGame, &QToolButton::clicked, this, &ConRtsPanel::cmdGame_Click);
    connect(ui->cmdDefs, &QToolButton::clicked, this, &ConRtsPanel::cmdDefs_Click);
    connect(ui->cmdRTS, &QToolButton::clicked, this, &ConRtsPanel::cmdRTS_Click);
    connect(ui->cmdConClear, &QToolButton::clicked, this, &ConRtsPanel::cmdConClear_Click);
    connect(ui->cmdDeCon, &QPushButton::clicked, this, &ConRtsPanel::cmdDeCon_Click);
    connect(ui->cmdDeRTS, &QPushButton::clicked, this, &ConRtsPanel::cmdDeRTS_Click);
}

// A launch or a new game directory may have kept originals since the panel was last seen.
void ConRtsPanel::showEvent(QShowEvent *event)
{
    LazyWidget::showEvent(event);
    // refreshOriginals does nothing until the panel is built, so it runs after the base class's
    // handling.
    refreshOriginals();
    emit shown(); // what the game directory holds may have changed meanwhile
}

void ConRtsPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only after the build, since the lists exist only then; a new font or style changes the
    // heights fitListsToOneEntry works from.
    if (isBuilt() && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        fitListsToOneEntry();
}

// Each list shows one file name, so it is one entry tall, like a read-only text box.
void ConRtsPanel::fitListsToOneEntry()
{
    for (QListWidget *list : {ui->lstUser, ui->lstGame, ui->lstDefs, ui->lstRTS}) {
        // Example: font height 16 gives 22, and a Select button hint of 28 with frame width 1
        // gives 26, so entry is 26 and the list is fixed at 28.
        const int entry =
            qMax(list->fontMetrics().height() + 6, ui->cmdUser->sizeHint().height() - 2 * list->frameWidth());
        list->setFixedHeight(entry + 2 * list->frameWidth());
    }
}

QListWidget *ConRtsPanel::list(List which) const
{
    QListWidget *const lists[] = {ui->lstUser, ui->lstGame, ui->lstDefs, ui->lstRTS};
    // which must be below ListCount; the array's order matches the List enumeration.
    return lists[which];
}

void ConRtsPanel::showIn(List which, const QString &entry)
{
    // Recorded even when unbuilt so build() can replay it; an empty entry leaves the list empty.
    m_shown[which] = entry;
    if (!isBuilt())
        return;
    list(which)->clear();
    if (!entry.isEmpty())
        list(which)->addItem(entry);
}

QString ConRtsPanel::ChooseConFile()
{
    const QString path = m.platform.prompts.openFile(this, QStringLiteral("Open"), m.CONPath, ConFilter);
    // chooseConFor and other callers test DialogCancelled rather than the path itself.
    m.DialogCancelled = path.isEmpty();
    return path;
}

void ConRtsPanel::cmdUser_Click() { chooseConFor(StockNames::Role::User); }
void ConRtsPanel::cmdGame_Click() { chooseConFor(StockNames::Role::Game); }
void ConRtsPanel::cmdDefs_Click() { chooseConFor(StockNames::Role::Defs); }

void ConRtsPanel::chooseConFor(StockNames::Role role)
{
    const QString path = ChooseConFile();
    if (!m.DialogCancelled)
        chooseFile(role, path);
}

void ConRtsPanel::cmdRTS_Click()
{
    // Opens in m.RTSPath, and an empty path is tested directly to mean the dialog gave nothing.
    const QString path = m.platform.prompts.openFile(this, QStringLiteral("Open"), m.RTSPath, RtsFilter);
    if (!path.isEmpty())
        chooseFile(StockNames::Role::Rts, path);
}

void ConRtsPanel::chooseFile(StockNames::Role role, const QString &path)
{
    // The list shows only the file name; the full path goes into m_chosen for the launch.
    const QString name = QFileInfo(path).fileName();
    switch (role) {
    case StockNames::Role::User:
        // Only the User role emits this, so that the owner can untick "Use This Con When Launching
        // Duke3d".
        emit userConChosen();
        m_chosen.ChosenUserCon = path;
        showIn(UserList, name);
        break;
    case StockNames::Role::Game:
        m_chosen.ChosenGameCon = path;
        showIn(GameList, name);
        break;
    case StockNames::Role::Defs:
        m_chosen.ChosenDefsCon = path;
        showIn(DefsList, name);
        break;
    case StockNames::Role::Rts:
        showIn(RtsList, name);
        m_chosen.ChosenRts = path;
        break;
    }
}

void ConRtsPanel::cmdConClear_Click()
{
    for (const List which : {RtsList, UserList, GameList, DefsList})
        showIn(which, QString());
    // The editor mark is copied out before the reset wipes it. Putting it back keeps "CON EDITOR"
    // in the User list while that box stays ticked.
    const std::optional<QByteArray> editor = m_chosen.editorUserCon;
    m_chosen = ChosenFiles{};
    m_chosen.editorUserCon = editor; // chkUseCon keeps its state
    if (editor)
        showIn(UserList, EditorEntry);
}

void ConRtsPanel::showEditorAsUserCon(bool ticked)
{
    showIn(UserList, ticked ? EditorEntry : QString());
    // The editor's text is taken at the launch; the mark here only says it will be. The tick
    // replaces a chosen User CON in the list, and so in the launch: a file the list no longer
    // shows is never swapped in.
    if (ticked) {
        // An engaged but empty optional marks that the editor's text will be used; unticking
        // resets it to none.
        m_chosen.editorUserCon = QByteArray();
        m_chosen.ChosenUserCon.clear();
    } else {
        m_chosen.editorUserCon.reset();
    }
}

void ConRtsPanel::setVersion15(bool version15)
{
    // The originals text depends on the version, so it is rebuilt at once.
    m_version15 = version15;
    refreshOriginals();
}

void ConRtsPanel::refreshOriginals()
{
    if (!isBuilt())
        return; // the panel says it once it is built
    // The long description goes into the tooltips and the accessible name; the visible label gets
    // the short summary.
    const QString text = m_stock.describe(m.DukePath, m_version15);
    ui->lblOriginals->setText(m_stock.summary(m.DukePath, m_version15));
    for (QWidget *w : {static_cast<QWidget *>(ui->fraDeCon), static_cast<QWidget *>(ui->cmdDeCon),
                       static_cast<QWidget *>(ui->cmdDeRTS)})
        w->setToolTip(text);
    ui->lblOriginals->setAccessibleName(text);
}

void ConRtsPanel::cmdDeCon_Click()
{
    Prompts &prompts = m.platform.prompts;
    if (prompts.message(this, QStringLiteral("Return USER, GAME, and DEFS cons to original?"), Prompts::Icon::None,
                        Prompts::Buttons::YesNo)
        != Prompts::Answer::Yes)
        return;
    // apply returns an empty text on success, or the message to show.
    const Originals::Plan plan = Originals::conPlan(m.platform.files, m_stock, m.DukePath, m_version15);
    const QString failed = Originals::apply(m.platform.files, plan);
    // Emitted whether or not apply failed, so that listeners read the game directory's files again
    // either way.
    emit gameFilesChanged();
    if (!failed.isEmpty()) {
        prompts.message(this, failed);
        return;
    }
    prompts.message(this, QStringLiteral("USER, GAME, and DEFS cons have been returned to original."));
}

void ConRtsPanel::cmdDeRTS_Click()
{
    Prompts &prompts = m.platform.prompts;
    if (prompts.message(this, QStringLiteral("Return DUKE.RTS to original?"), Prompts::Icon::None,
                        Prompts::Buttons::YesNo)
        != Prompts::Answer::Yes)
        return;
    // Same flow as cmdDeCon_Click, with a plan for DUKE.RTS only.
    const Originals::Plan plan = Originals::deRtsPlan(m.platform.files, m_stock, m.DukePath, m_version15);
    const QString failed = Originals::apply(m.platform.files, plan);
    emit gameFilesChanged();
    if (!failed.isEmpty()) {
        prompts.message(this, failed);
        return;
    }
    prompts.message(this, QStringLiteral("DUKE.RTS has been returned to original."));
}
