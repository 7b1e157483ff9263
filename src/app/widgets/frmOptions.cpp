/*
 * A dialog where the player sets the game directory and the CON, RTS and map directories. The
 * constructor fills the four boxes from Module1's stored paths and wires the buttons. Each folder
 * button opens frmDirSel for its box. OK checks the game directory and stores only the paths that
 * changed, in both the settings store and Module1. It then tells the main window through
 * gameDirectoryConfigured. Cancel, Escape and the close button all end in cmdOptCancel_Click.
 */
#include "app/widgets/frmOptions.h"
#include "ui_frmOptions.h"

#include "app/MainWindowLink.h"
#include "core/Module1.h"
#include "core/widgets/IconFactory.h"
#include "core/widgets/DialogPlacement.h"
#include "app/widgets/SettingsFailure.h"
#include "app/widgets/frmDirSel.h"
#include "core/SettingsKeys.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>


frmOptions::frmOptions(Module1 &module1, MainWindowLink &mainWindow, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmOptions>()), m(module1), mainWindow(mainWindow)
{
    ui->setupUi(this);
    const QIcon folder = IconFactory::icon(IconFactory::Picture::Folder);
    for (QToolButton *button : {ui->cmdDukeDir, ui->cmdConDir, ui->cmdRtsDir, ui->cmdMapDir}) {
        button->setIcon(folder);
        button->setIconSize(QSize(20, 20));
    }
    connectSignals();
    Form_Load();
    centreOnScreen(this);
}

frmOptions::~frmOptions() = default;

void frmOptions::connectSignals()
{
    connect(ui->cmdOptOk, &QPushButton::clicked, this, &frmOptions::cmdOptOk_Click);
    connect(ui->cmdOptCancel, &QPushButton::clicked, this, &frmOptions::cmdOptCancel_Click);
    connect(ui->cmdDukeDir, &QToolButton::clicked, this, &frmOptions::cmdDukeDir_Click);
    connect(ui->cmdConDir, &QToolButton::clicked, this, &frmOptions::cmdConDir_Click);
    connect(ui->cmdRtsDir, &QToolButton::clicked, this, &frmOptions::cmdRtsDir_Click);
    connect(ui->cmdMapDir, &QToolButton::clicked, this, &frmOptions::cmdMapDir_Click);
    // A full path may be wider than its box; the tool tip shows all of it.
    for (QLineEdit *box : {ui->txtOptDuke, ui->txtOptCON, ui->txtOptRTS, ui->txtOptMap})
        connect(box, &QLineEdit::textChanged, box, &QLineEdit::setToolTip);
}

void frmOptions::Form_Load()
{
    ui->txtOptDuke->setText(m.DukePath);
    // Without a game directory the other boxes stay as the form built them, even when paths for
    // them are stored.
    if (m.DukePath.isEmpty())
        return;
    if (!m.CONPath.isEmpty())
        ui->txtOptCON->setText(m.CONPath);
    if (!m.RTSPath.isEmpty())
        ui->txtOptRTS->setText(m.RTSPath);
    if (!m.MAPPath.isEmpty())
        ui->txtOptMap->setText(m.MAPPath);
}

// Only the box changes; nothing is stored until OK.
void frmOptions::proposeGameDirectory(const QString &path)
{
    ui->txtOptDuke->setText(path);
}

void frmOptions::cmdDukeDir_Click()
{
    selectDirectory(QStringLiteral("Duke"), ui->txtOptDuke);
}

void frmOptions::cmdConDir_Click()
{
    selectDirectory(QStringLiteral("Con"), ui->txtOptCON);
}

void frmOptions::cmdRtsDir_Click()
{
    selectDirectory(QStringLiteral("Rts"), ui->txtOptRTS);
}

void frmOptions::cmdMapDir_Click()
{
    selectDirectory(QStringLiteral("Map"), ui->txtOptMap);
}

void frmOptions::selectDirectory(const QString &mode, QLineEdit *box)
{
    // The selector's mode travels through Module1, so it is set before the dialog is made; a
    // cancelled selector leaves the box as it was.
    m.DirSelMode = mode;
    frmDirSel dialog(m, box->text(), this);
    if (dialog.exec() == QDialog::Accepted)
        box->setText(dialog.chosenPath());
}

// On false the player has already been told why, and the dialog stays open so the path can be
// corrected.
bool frmOptions::gameDirectoryPresent(const QString &path)
{
    Prompts &prompts = m.platform.prompts;
    if (!m.platform.files.dirExists(path)) {
        prompts.message(this,
                        tr("The directory %1 cannot be found. It may be on a disk that is no longer "
                           "mounted.\n\nPlease select the Duke3d directory again.")
                            .arg(path),
                        Prompts::Icon::Exclamation);
        return false;
    }
    // FileExists answers through m.FileFound, so it is cleared first: a true left over from an
    // earlier check would otherwise pass a directory without duke3d.exe.
    m.FileFound = false;
    m.FileExists(Module1::JoinPath(path, QStringLiteral("duke3d.exe")));
    if (!m.FileFound) {
        prompts.message(this, QStringLiteral("Duke3d.exe does not exist in ") + path, Prompts::Icon::Exclamation);
        return false;
    }
    return true;
}

bool frmOptions::gameDirectoryWritable(const QString &path) const
{
    // The owner's write bit, and what the system says (a read-only mount fails there even for root).
    return !m.platform.files.isReadOnly(path) && QFileInfo(m.platform.files.resolve(path)).isWritable();
}

void frmOptions::cmdOptOk_Click()
{
    Prompts &prompts = m.platform.prompts;
    const QString duke = ui->txtOptDuke->text();
    if (duke.isEmpty()) {
        prompts.message(this, QStringLiteral("The path to Duke3d.exe must be set before using Zentrel"),
                        Prompts::Icon::Exclamation);
        // The base reject skips the override, so the player sees this message and not Cancel's
        // second one.
        QDialog::reject();
        return;
    }
    if (!gameDirectoryPresent(duke))
        return;

    // Compared before keep overwrites m.DukePath.
    const bool newGameDirectory = duke != m.DukePath;
    SettingsStore &store = m.platform.settings;
    bool saved = true;
    // Writes a value only when it differs from the stored one. setValue runs before "&& saved", so
    // every changed key is still tried after a failed write. For example, if the CON write fails,
    // saved turns false and the RTS write is still made. The in-memory value is updated either
    // way.
    auto keep = [&](const QString &key, const QString &text, QString &value) {
        if (text == value)
            return;
        saved = store.setValue(SettingsKeys::Paths, key, text) && saved;
        value = text;
    };
    keep(SettingsKeys::DukePath, duke, m.DukePath);
    keep(SettingsKeys::CONPath, ui->txtOptCON->text(), m.CONPath);
    keep(SettingsKeys::RTSPath, ui->txtOptRTS->text(), m.RTSPath);
    keep(SettingsKeys::MAPPath, ui->txtOptMap->text(), m.MAPPath);

    if (!saved)
        reportUnsavedSettings(m, this);
    // Only a newly chosen directory is checked, so an unchanged read-only one is not reported at
    // every OK.
    if (newGameDirectory && !gameDirectoryWritable(duke))
        prompts.message(this,
                        tr("The Duke3d directory %1 is read-only.\n\nZentrel can start the game from it, but "
                           "it cannot write the game's files there: chosen CON and RTS files cannot be "
                           "copied in, and the network settings and the player name cannot be saved.")
                            .arg(duke),
                        Prompts::Icon::Exclamation);

    // The main window then enables its tabs and buttons, refreshes its menus, keeps the originals
    // and rereads the game's files.
    mainWindow.gameDirectoryConfigured();
    accept();
}

void frmOptions::cmdOptCancel_Click()
{
    // The warning does not keep the dialog open; it closes either way.
    if (m.DukePath.isEmpty())
        m.platform.prompts.message(this,
                                   QStringLiteral("You must enter the path for Duke3d.exe before using Zentrel."));
    QDialog::reject();
}

// Escape and the window's close button both call reject; routing them here gives them the same
// warning as Cancel.
void frmOptions::reject()
{
    cmdOptCancel_Click();
}
