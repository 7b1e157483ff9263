/*
 * Builds and runs the Preferences dialog. The constructor adds the explanatory notes, puts a
 * DosBoxPage on the DOSBox tab, connects the signals, fills the widgets from m.prefs and the
 * stored DosBoxNetwork through Form_Load, and centres the window. cmdOk_Click checks the network
 * fields first, writes only what changed, saves the chosen preferences and the DosBoxPage, reports
 * any failed save and closes with accept. Each note label is appended as a new bottom row of its
 * group's grid, so the order of these calls decides the order of the notes.
 */
#include "app/widgets/frmPrefs.h"
#include "ui_frmPrefs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "core/Module1.h"
#include "app/widgets/DialogPictures.h"
#include "core/widgets/DialogPlacement.h"
#include "app/widgets/SettingsFailure.h"
#include "core/Preferences.h"
#include "launch/DosBoxNetwork.h"
#include "launch/widgets/DosBoxPage.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

frmPrefs::frmPrefs(Module1 &module1, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPrefs>()), m(module1)
{
    ui->setupUi(this);
    if (!m.SupervisionUnavailable.isEmpty()) {
        // Say so beside the two boxes that would have no effect.
        // The reason is a sentence of its own: after the colon it goes on in lower case.
        QString reason = m.SupervisionUnavailable;
        // Only the first word is lowercased, so a reason starting "The game…" reads "…here: the
        // game…". A reason starting with any other word keeps its capital. After one change, the
        // case-sensitive checks no longer match.
        for (const char *word : {"This ", "There ", "The "})
            if (reason.startsWith(QLatin1String(word)))
                reason[0] = reason.at(0).toLower();
        auto *note = new QLabel(QStringLiteral("Hiding and closing the game's window is not available here: ")
                                    + reason,
                                ui->frmStealth);
        note->setObjectName(QStringLiteral("lblStealthUnavailable"));
        note->setWordWrap(true);
        // The note is placed on a new bottom row spanning every column, and only when the frame's
        // layout is a grid.
        auto *grid = qobject_cast<QGridLayout *>(ui->frmStealth->layout());
        if (grid)
            grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    }
    m_dosBoxPage = new DosBoxPage(m, ui->tabDosBox);
    m_dosBoxPage->setObjectName(QStringLiteral("pgDosBox"));
    // Index 0 puts the page above whatever the tab's layout already holds, and the tab order then
    // runs from chkCloseDosWin into it.
    ui->layDosBoxTab->insertWidget(0, m_dosBoxPage);
    setTabOrder(ui->chkCloseDosWin, m_dosBoxPage);
    addDesktopNotes();
    showPictures();
    // Signals are connected before Form_Load, so selecting the stored launch choice and ticking
    // the stored network option already update the notice and the host box.
    connectSignals();
    Form_Load();
    centreOnScreen(this);
}

frmPrefs::~frmPrefs() = default;

// What this desktop cannot do, said beside the choices it concerns.
void frmPrefs::addDesktopNotes()
{
    const auto note = [](QGroupBox *frame, const char *name, const QString &text) {
        auto *label = new QLabel(text, frame);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        if (auto *grid = qobject_cast<QGridLayout *>(frame->layout()))
            grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    };
    if (m.SystemTrayMissing)
        note(ui->fraPDM, "lblNoTray",
             m.WaylandWindows
                 ? QStringLiteral("No system tray on this desktop, and on Wayland a minimised Zentrel could not "
                                  "come back: \u201cMinimized\u201d and \u201cMinimized to Tray\u201d leave the "
                                  "window as it is.")
                 : QStringLiteral("No system tray on this desktop: Zentrel minimises instead"));
    // The front-window note is left out when supervision is unavailable, because the constructor's
    // note already covers those boxes then.
    if (m.SupervisionUnavailable.isEmpty() && m.FrontWindowUnknown)
        note(ui->frmStealth, "lblNoFrontWindow",
             QStringLiteral("This window manager does not say which window is in front, so the game's window "
                            "cannot be hidden when you switch away from it."));
}

void frmPrefs::connectSignals()
{
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmPrefs::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmPrefs::cmdCancel_Click);
    connect(ui->optNetJoin, &QRadioButton::toggled, ui->txtNetHost, &QWidget::setEnabled);
    connect(ui->cmbDukeWin, &QComboBox::currentIndexChanged, this, &frmPrefs::showLaunchNotice);
}

// What the chosen Launch Preference does, on the box; "Closed" says it beside it too, as it
// decides what becomes of the files chosen for the game.
void frmPrefs::showLaunchNotice()
{
    // With no selection (index -1), currentData is invalid and the notice is an empty string,
    // which clears the tooltip.
    const QString notice = ui->cmbDukeWin->currentData(Qt::ToolTipRole).toString();
    ui->cmbDukeWin->setToolTip(notice);
    const bool closed = ui->cmbDukeWin->currentIndex() == 3;
    // The label is created only the first time "Closed" (index 3) is chosen. After that the same
    // label is kept: it is retexted and hidden for the other choices.
    if (!m_closedNote && !closed)
        return;
    if (!m_closedNote) {
        m_closedNote = new QLabel(ui->fraPDM);
        m_closedNote->setObjectName(QStringLiteral("lblClosedNote"));
        m_closedNote->setWordWrap(true);
        if (auto *grid = qobject_cast<QGridLayout *>(ui->fraPDM->layout()))
            grid->addWidget(m_closedNote, grid->rowCount(), 1);
    }
    m_closedNote->setText(notice);
    m_closedNote->setVisible(closed);
}

void frmPrefs::showPictures()
{
    using DialogPictures::Picture;
    const QList<QPair<QLabel *, Picture>> pictures = {
        {ui->Image1_0, Picture::LaunchWindow}, {ui->Image1_1, Picture::RtsFile},
        {ui->Image1_2, Picture::ConFile},      {ui->Image1_3, Picture::HiddenWindow},
        {ui->Image1_4, Picture::ClosedWindow},
    };
    for (const auto &[label, picture] : pictures)
        label->setPixmap(DialogPictures::pixmapFor(this, picture, 24));
}

void frmPrefs::Form_Load()
{
    // Filling an empty list selects its first entry by itself; the stored value decides instead.
    {
        // The blocker stops showLaunchNotice from running for each entry added and each selection
        // change made while the list is rebuilt.
        const QSignalBlocker block(ui->cmbDukeWin);
        ui->cmbDukeWin->clear();
        ui->cmbDukeWin->addItems({QStringLiteral("Normal"), QStringLiteral("Minimized"),
                                  QStringLiteral("Minimized to Tray"), QStringLiteral("Closed")});
        const QString notices[] = {
            QStringLiteral("Zentrel's window stays as it is while the game runs."),
            QStringLiteral("Zentrel's window is minimised when the game starts."),
            QStringLiteral("Zentrel hides in the system tray while the game runs; its icon brings it back."),
            QStringLiteral("Zentrel exits as soon as the game has started. The CON, RTS and map files chosen for "
                           "the game stay in the game directory for it: the originals come back, as the return "
                           "boxes below ask, the next time Zentrel exits."),
        };
        // The tooltips follow the order of the names, and showLaunchNotice reads them back through
        // Qt::ToolTipRole.
        for (int i = 0; i < 4; ++i)
            ui->cmbDukeWin->setItemData(i, notices[i], Qt::ToolTipRole);
        ui->cmbDukeWin->setCurrentIndex(-1);
    }
    // The list's positions are the Launch Preference's values; Unknown (-1) chooses none.
    ui->cmbDukeWin->setCurrentIndex(int(m.prefs.DukeWin));
    showLaunchNotice();

    // The splash shows unless the player said no. The returns of the originals happen only when
    // the player said yes: a missing key means no return at exit, and a box shown ticked for it
    // would store "Yes" at the next OK without the player having chosen it.
    ui->chkPsplash->setChecked(m.prefs.Splash != SplashChoice::Skip);
    ui->chkPCon->setChecked(m.prefs.CONpref);
    ui->chkPrts->setChecked(m.prefs.RTSpref);
    ui->chkCloseDosWin->setChecked(m.prefs.CloseDosWin);
    ui->chkHideDosWin->setChecked(m.prefs.HideDosWin);

    const DosBoxNetwork network = DosBoxNetwork::load(m.platform.settings);
    (network.join ? ui->optNetJoin : ui->optNetHost)->setChecked(true);
    ui->txtNetHost->setText(network.address);
    ui->txtNetHost->setEnabled(network.join);
    ui->txtNetPort->setText(network.port);
}

void frmPrefs::cmdOk_Click()
{
    SettingsStore &store = m.platform.settings;
    // The network settings reach DOSBox's shell: refused before anything is stored.
    DosBoxNetwork network;
    network.join = ui->optNetJoin->isChecked();
    network.address = ui->txtNetHost->text().trimmed();
    network.port = ui->txtNetPort->text().trimmed();
    // A problem stops OK before any setting is written, and the dialog stays open.
    if (const QString problem = network.problem(); !problem.isEmpty()) {
        m.platform.prompts.message(this, problem, Prompts::Icon::Exclamation);
        // Focus goes to the port box when portProblem finds fault with the port, otherwise to the
        // host box.
        QLineEdit *box = DosBoxNetwork::portProblem(network.port).isEmpty() ? ui->txtNetHost : ui->txtNetPort;
        box->setFocus();
        box->selectAll();
        return;
    }
    bool saved = true;
    // The network settings are written only when they differ from what is stored. When nothing
    // changed, saved stays true.
    if (const DosBoxNetwork stored = DosBoxNetwork::load(store);
        stored.join != network.join || stored.address != network.address || stored.port != network.port)
        saved = network.save(store);

    // Starting from a copy of m.prefs keeps the fields this dialog does not show. saveChoices
    // receives both the old and the chosen values.
    Preferences chosen = m.prefs;
    const int launch = ui->cmbDukeWin->currentIndex();
    chosen.DukeWin = launch >= 0 ? LaunchWindow(launch) : LaunchWindow::Unknown;
    chosen.Splash = ui->chkPsplash->isChecked() ? SplashChoice::Show : SplashChoice::Skip;
    chosen.CONpref = ui->chkPCon->isChecked();
    chosen.RTSpref = ui->chkPrts->isChecked();
    chosen.CloseDosWin = ui->chkCloseDosWin->isChecked();
    chosen.HideDosWin = ui->chkHideDosWin->isChecked();
    // Each save call comes before the &&, so a failed earlier save never skips a later one. saved
    // ends false if any save failed.
    saved = StoredPreferences::saveChoices(store, m.prefs, chosen) && saved;
    saved = m_dosBoxPage->save() && saved;

    // A failed save is reported, but the dialog still closes with accept.
    if (!saved)
        reportUnsavedSettings(m, this);
    accept();
}

void frmPrefs::cmdCancel_Click()
{
    reject();
}
