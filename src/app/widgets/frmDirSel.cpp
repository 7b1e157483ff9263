/*
 * A directory picker dialog: a combo of places (the root, home, and mounted volumes that pass
 * systemMount) above a list of the shown folder's "..", subfolders and files. setCurrentPath is
 * the only way the shown folder changes: it refills the list, moves the combo to the place holding
 * the folder and redraws the elided path label. enter wraps it with a message on failure, and the
 * Up button, Backspace, Enter, a double-click and the combo all go through enter. OK takes
 * highlightedPath, checks it against Module1::DirSelMode, keeps it in m_chosen and accepts.
 */
#include "app/widgets/frmDirSel.h"
#include "ui_frmDirSel.h"

#include "core/Module1.h"
#include "app/widgets/DialogPictures.h"
#include "core/widgets/DialogPlacement.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>

namespace {

// highlightedPath compares row text with it to tell the up row from a real folder.
const QString DotDot = QStringLiteral("..");
// Set on the rows of files: shown so the player sees what a folder holds, never entered.
constexpr int FileRole = Qt::UserRole + 1;

// Relative paths resolve against the process's working directory; cleaning folds "..", e.g.
// "/home/u/games/.." gives "/home/u".
QString cleaned(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Both read and execute rights are needed, so a folder whose names cannot be read or entered is
// refused before anything changes.
bool listable(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// Mount points of the system's own machinery, which hold no games.
bool systemMount(const QStorageInfo &volume)
{
    static const QStringList types = {"tmpfs", "devtmpfs", "proc", "sysfs", "cgroup", "cgroup2", "squashfs",
                                      "securityfs", "debugfs", "tracefs", "mqueue", "devpts", "overlay",
                                      "autofs", "binfmt_misc", "fusectl", "pstore", "bpf", "configfs",
                                      "hugetlbfs", "efivarfs", "ramfs", "nsfs"};
    static const QStringList prefixes = {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/var/lib", "/etc"};
    const QString root = volume.rootPath();
    // Checked before the prefixes: "/run/media/u/USB" stays listed, while "/run/user/1000" is
    // caught by "/run/".
    if (root.startsWith(QStringLiteral("/run/media/")))
        return false;
    // Equality or a following slash is needed, so "/devices" is not taken for "/dev".
    for (const QString &prefix : prefixes)
        if (root == prefix || root.startsWith(prefix + QLatin1Char('/')))
            return true;
    return types.contains(QString::fromLatin1(volume.fileSystemType()));
}

bool contains(const QString &dir, const QString &path)
{
    // The slash keeps "/home/ab" out of "/home/a"; "/" contains every path.
    return dir == QLatin1String("/") || path == dir || path.startsWith(dir + QLatin1Char('/'));
}

} // namespace

frmDirSel::frmDirSel(Module1 &module1, const QString &startDir, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmDirSel>()), m(module1)
{
    ui->setupUi(this);
    ui->cmdUp->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    ui->drvSel->setIconSize(QSize(16, 16));
    // Lets eventFilter take Enter and Backspace before the list and the default OK button see
    // them.
    ui->dirSel->installEventFilter(this);
    // Places come first: setCurrentPath calls showPlaceOf, which reads m_places.
    fillPlaces();
    openStart(startDir);
    // Connected only after filling, so the index changes from addItem and openStart do not run
    // drvSel_Change.
    connectSignals();
    ui->dirSel->setFocus();
    // Sized before centring, so the centre is worked out from the final size.
    resize(440, 380);
    centreOnScreen(this);
}

frmDirSel::~frmDirSel() = default;

void frmDirSel::connectSignals()
{
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmDirSel::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmDirSel::cmdCancel_Click);
    connect(ui->cmdUp, &QToolButton::clicked, this, &frmDirSel::cmdUp_Click);
    connect(ui->drvSel, &QComboBox::currentIndexChanged, this, &frmDirSel::drvSel_Change);
    connect(ui->dirSel, &QListWidget::itemActivated, this, &frmDirSel::dirSel_Activated);
}

void frmDirSel::fillPlaces()
{
    m_places.append({tr("File System (/)"), QStringLiteral("/")});
    const QString home = cleaned(QDir::homePath());
    if (home != QLatin1String("/"))
        m_places.append({tr("Home (%1)").arg(home), home});
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = cleaned(volume.rootPath());
        // The root and home are skipped here because they already head the list; a mount that is
        // not a directory is left out too.
        if (!volume.isValid() || !volume.isReady() || root == QLatin1String("/") || root == home
            || systemMount(volume) || !QFileInfo(root).isDir())
            continue;
        const QString name = volume.name();
        // A volume without a name, or named like its root, shows the path alone; otherwise e.g.
        // "Games (/mnt/games)".
        m_places.append({name.isEmpty() || name == root ? root : tr("%1 (%2)").arg(name, root), root});
    }
    const QIcon drive = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QIcon homeIcon = style()->standardIcon(QStyle::SP_DirHomeIcon);
    for (const Place &place : m_places)
        ui->drvSel->addItem(place.path == home ? homeIcon : drive, place.label, place.path);
    // No place looks chosen until openStart's setCurrentPath picks the one holding the start
    // folder.
    ui->drvSel->setCurrentIndex(-1);
}

void frmDirSel::openStart(const QString &startDir)
{
    QStringList candidates;
    // In mode "Duke" startDir is ignored.
    if (m.DirSelMode == QLatin1String("Duke")) {
        // The program's own folder is never near a game on Linux; the home folder often is.
        candidates << m.DukePath;
    } else {
        candidates << startDir;
    }
    // Falls back to home, then "/"; empty candidates are skipped and the first listable one wins.
    candidates << QDir::homePath() << QStringLiteral("/");
    for (const QString &candidate : std::as_const(candidates))
        if (!candidate.isEmpty() && setCurrentPath(candidate))
            return;
}

bool frmDirSel::setCurrentPath(const QString &path)
{
    const QString dirPath = cleaned(path);
    if (!listable(dirPath))
        return false;
    const QDir dir(dirPath);
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase | QDir::LocaleAware;
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, order);
    const QFileInfoList files = dir.entryInfoList(QDir::Files, order);

    m_path = dirPath;
    ui->dirSel->clear();
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    if (dirPath != QLatin1String("/")) {
        auto *up = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogToParent), DotDot);
        // The up row carries the parent folder, so activating it enters that folder.
        up->setData(Qt::UserRole, cleaned(dirPath + QStringLiteral("/..")));
        up->setToolTip(tr("Up one level"));
        ui->dirSel->addItem(up);
    }
    for (const QFileInfo &entry : entries) {
        auto *item = new QListWidgetItem(folder, entry.fileName());
        item->setData(Qt::UserRole, cleaned(entry.absoluteFilePath()));
        ui->dirSel->addItem(item);
    }
    const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QFileInfo &entry : files) {
        auto *item = new QListWidgetItem(file, entry.fileName());
        // A file row carries the shown folder and is marked with FileRole, so activating it or OK
        // never treats the file as a folder.
        item->setData(Qt::UserRole, dirPath);
        item->setData(FileRole, true);
        ui->dirSel->addItem(item);
    }
    if (ui->dirSel->count() > 0)
        ui->dirSel->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    ui->cmdUp->setEnabled(dirPath != QLatin1String("/"));
    showPlaceOf(dirPath);
    showPathLabel();
    return true;
}

bool frmDirSel::enter(const QString &path)
{
    if (setCurrentPath(path))
        return true;
    m.platform.prompts.message(this, tr("The directory %1 cannot be opened.").arg(QDir::toNativeSeparators(path)),
                               Prompts::Icon::Exclamation);
    return false;
}

void frmDirSel::showPlaceOf(const QString &path)
{
    // The longest containing place wins: for "/home/u/games" with "/" and "/home/u", home's 7
    // characters beat 1.
    int best = -1;
    for (int i = 0; i < m_places.size(); ++i)
        if (contains(m_places[i].path, path) && (best < 0 || m_places[i].path.size() > m_places[best].path.size()))
            best = i;
    // Blocked so that moving the combo does not call drvSel_Change and enter the place's top
    // folder.
    const QSignalBlocker block(ui->drvSel);
    ui->drvSel->setCurrentIndex(best);
}

void frmDirSel::showPathLabel()
{
    const QString text = QDir::toNativeSeparators(m_path);
    // Before layout the width can be tiny; up to 20 pixels the full text is shown, and resizeEvent
    // elides it again later.
    const int width = ui->lblPath->contentsRect().width();
    ui->lblPath->setText(width > 20 ? ui->lblPath->fontMetrics().elidedText(text, Qt::ElideMiddle, width) : text);
    ui->lblPath->setToolTip(text);
    ui->lblPath->setAccessibleDescription(text);
}

void frmDirSel::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    showPathLabel();
}

bool frmDirSel::eventFilter(QObject *watched, QEvent *event)
{
    // Enter opens the directory under the cursor instead of pressing OK; Backspace goes up.
    if (watched == ui->dirSel && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QListWidgetItem *item = ui->dirSel->currentItem())
                dirSel_Activated(item);
            // Swallowed even with no current item, so Enter never reaches the default OK button.
            return true;
        }
        if (key == Qt::Key_Backspace) {
            cmdUp_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDirSel::dirSel_Activated(QListWidgetItem *item)
{
    // A file is not entered: choosing it (DUKE3D.EXE, say) chooses the folder it is in.
    if (item && item->data(FileRole).toBool())
        cmdOk_Click();
    else if (item)
        enter(item->data(Qt::UserRole).toString());
}

void frmDirSel::cmdUp_Click()
{
    if (m_path != QLatin1String("/"))
        enter(cleaned(m_path + QStringLiteral("/..")));
}

void frmDirSel::drvSel_Change(int index)
{
    // A -1 index from an emptied combo is ignored.
    if (index < 0 || index >= m_places.size())
        return;
    if (!enter(m_places[index].path))
        showPlaceOf(m_path);
}

QString frmDirSel::highlightedPath() const
{
    // A folder the player highlighted with one click is the one OK takes; "..", a file and
    // nothing highlighted leave the listed folder.
    const QList<QListWidgetItem *> selected = ui->dirSel->selectedItems();
    // Only a single selected row counts.
    if (selected.size() == 1 && selected.first()->text() != DotDot && !selected.first()->data(FileRole).toBool())
        return selected.first()->data(Qt::UserRole).toString();
    return m_path;
}

void frmDirSel::cmdOk_Click()
{
    const QString path = highlightedPath();
    const QString mode = m.DirSelMode;
    if (mode == QLatin1String("Duke")) {
        // Cleared first, so the value read below comes from this check alone.
        m.FileFound = false;
        m.FileExists(Module1::JoinPath(path, QStringLiteral("duke3d.exe")));
        if (!m.FileFound) {
            m.platform.prompts.message(this, QStringLiteral("Duke3d.exe does not exist in ") + path,
                                       Prompts::Icon::Exclamation);
            return;
        }
    } else if (mode != QLatin1String("Con") && mode != QLatin1String("Rts") && mode != QLatin1String("Map")) {
        // Any other mode leaves the dialog open with nothing chosen.
        return;
    }
    m_chosen = path;
    accept();
}

void frmDirSel::cmdCancel_Click()
{
    // m_chosen stays empty, so chosenPath tells a cancel from an accept.
    reject();
}
