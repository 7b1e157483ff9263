/*
 * Builds the Preferences page that picks the DOSBox program and how DOSBox shows and runs the
 * game. The constructor fills the program combo from the stored [Paths] setting and fills the look
 * controls from DosBoxLook. It then connects them so each change refreshes the description, the
 * enabled controls and the window's pixel size. Each combo item keeps the stored setting, the
 * resolved path and the identified kind in its own data roles, and the later methods read these
 * back instead of asking the runner again. save writes the look, and it writes the program setting
 * only when that changed.
 */
#include "launch/widgets/DosBoxPage.h"
#include "ui_DosBoxPage.h"

#include "core/Module1.h"
#include "core/SettingsKeys.h"
#include "platform/DosBoxDialect.h"
#include "platform/GameRunner.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>

namespace {

// Data roles of the program combo, starting at Qt::UserRole so they stay clear of Qt's own roles
// such as the tool tip.
enum ItemRole { SettingRole = Qt::UserRole, PathRole, KindRole };
// Kind kept for a program that was found but did not identify itself; DosBoxKind values are stored
// as int beside it.
constexpr int Unidentified = -1;
// Shown in the cycles box when the stored look asks for maximum cycles (0), so ticking fixed
// cycles starts from a usable count.
constexpr int DefaultFixedCycles = 50000;

// Makes "dosbox" and an empty setting compare equal: " dosbox " becomes empty, while
// "/usr/local/bin/dosbox" stays as it is.
QString settingOf(const QString &stored)
{
    // "dosbox" on the search path is what an empty setting means.
    const QString trimmed = stored.trimmed();
    return trimmed == QLatin1String("dosbox") ? QString() : trimmed;
}

} // namespace

DosBoxPage::DosBoxPage(Module1 &module1, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::DosBoxPage>()), m(module1)
{
    ui->setupUi(this);
    // One item for each multiple from MinScale to MaxScale; the multiple is the item data that
    // findData and chosenLook use.
    for (int scale = DosBoxLook::MinScale; scale <= DosBoxLook::MaxScale; ++scale)
        ui->cmbWindowScale->addItem(QStringLiteral("%1 \u00d7 the game's picture").arg(scale), scale);
    ui->spnCycles->setRange(DosBoxLook::MinCycles, DosBoxLook::MaxCycles);

    SettingsStore &store = m.platform.settings;
    fillPrograms(store.value(SettingsKeys::Paths, SettingsKeys::DOSBox));
    const DosBoxLook look = DosBoxLook::load(store);
    ui->chkDosBoxOwn->setChecked(look.ownSettings);
    ui->chkFullScreen->setChecked(look.fullScreen);
    ui->cmbWindowScale->setCurrentIndex(ui->cmbWindowScale->findData(look.windowScale));
    ui->chkAspect->setChecked(look.aspect);
    (look.cycles > 0 ? ui->optCyclesFixed : ui->optCyclesMax)->setChecked(true);
    ui->spnCycles->setValue(look.cycles > 0 ? look.cycles : DefaultFixedCycles);

    // Connected only after the loaded values are set, so loading fires no slots; the two calls
    // below then show the loaded state once.
    connect(ui->cmbDosBox, &QComboBox::currentIndexChanged, this, &DosBoxPage::showAbout);
    connect(ui->cmdDosBoxChoose, &QPushButton::clicked, this, &DosBoxPage::cmdDosBoxChoose_Click);
    for (QAbstractButton *box : std::initializer_list<QAbstractButton *>{ui->chkDosBoxOwn, ui->chkFullScreen,
                                                                         ui->optCyclesFixed})
        connect(box, &QAbstractButton::toggled, this, &DosBoxPage::showLookEnabled);
    connect(ui->chkAspect, &QAbstractButton::toggled, this, &DosBoxPage::showWindowPixels);
    connect(ui->cmbWindowScale, &QComboBox::currentIndexChanged, this, &DosBoxPage::showWindowPixels);
    showAbout();
    showLookEnabled();
}

DosBoxPage::~DosBoxPage() = default;

void DosBoxPage::fillPrograms(const QString &stored)
{
    const QString current = settingOf(stored);
    int chosen = -1;
    // A usual name is listed when the runner finds it, when there is no runner to ask, or when it
    // is the stored setting. A stored setting that matches none of them is added afterwards, so
    // the stored choice is always present and current.
    for (const QString &name : GameRunner::dosBoxNames()) {
        const QString setting = settingOf(name);
        // The usual names that are installed, and the stored one whatever it is.
        if (setting == current || !m.platform.runner || !m.platform.runner->dosBoxPath(name).isEmpty()) {
            const int index = addProgram(setting);
            if (setting == current)
                chosen = index;
        }
    }
    if (chosen < 0)
        chosen = addProgram(current);
    ui->cmbDosBox->setCurrentIndex(chosen);
}

// Adds one combo item and returns its index. The text covers three cases: a missing program shows
// "(not found)", an identified one shows its name and path, and any other found one shows only its
// path. The kind stays Unidentified in the first and last case.
int DosBoxPage::addProgram(const QString &setting)
{
    GameRunner *runner = m.platform.runner;
    // An empty setting stands for "dosbox", so that name is what the text and tooltip show.
    const QString shownName = setting.isEmpty() ? QStringLiteral("dosbox") : setting;
    const QString path = runner ? runner->dosBoxPath(setting) : QString();
    QString text;
    int kind = Unidentified;
    if (path.isEmpty()) {
        text = tr("%1 (not found)").arg(QDir::toNativeSeparators(shownName));
    } else if (const std::optional<DosBoxIdentity> identity = runner->identifyDosBox(path)) {
        text = QStringLiteral("%1 \u2014 %2").arg(identity->name(), QDir::toNativeSeparators(path));
        kind = int(identity->kind);
    } else {
        text = QDir::toNativeSeparators(path);
    }
    ui->cmbDosBox->addItem(text);
    const int index = ui->cmbDosBox->count() - 1;
    ui->cmbDosBox->setItemData(index, setting, SettingRole);
    ui->cmbDosBox->setItemData(index, path, PathRole);
    ui->cmbDosBox->setItemData(index, kind, KindRole);
    ui->cmbDosBox->setItemData(index, QDir::toNativeSeparators(path.isEmpty() ? shownName : path), Qt::ToolTipRole);
    return index;
}

void DosBoxPage::showAbout()
{
    // The path is tested first, so a missing program gets the install text whatever kind it holds;
    // with no current item, itemData is invalid and the path reads as empty.
    const int index = ui->cmbDosBox->currentIndex();
    const QString path = ui->cmbDosBox->itemData(index, PathRole).toString();
    const int kind = ui->cmbDosBox->itemData(index, KindRole).toInt();
    QString about;
    if (path.isEmpty())
        about = tr("This program is not installed. On Debian or Ubuntu, sudo apt-get install dosbox installs "
                   "DOSBox (Debian 13 also has dosbox-x); or choose the program.");
    else if (kind == Unidentified)
        about = tr("This program did not say which DOSBox it is when asked with -version: Zentrel starts it "
                   "as it starts the original DOSBox.");
    else if (DosBoxKind(kind) == DosBoxKind::X)
        about = tr("Zentrel starts DOSBox-X without its logo (-fastlaunch), after your own DOSBox-X settings; its "
                   "MPU-401 answers at the MIDI port the game's setup chose.");
    else if (DosBoxKind(kind) == DosBoxKind::Staging)
        about = tr("DOSBox Staging reads your own settings by itself; Zentrel's come after them. Its MPU-401 "
                   "answers at 0x330 only.");
    else
        about = tr("Zentrel's settings come after your own DOSBox settings (-userconf). Its MPU-401 answers at "
                   "0x330 only.");
    ui->lblDosBoxAbout->setText(about);
}

void DosBoxPage::showLookEnabled()
{
    // Ticking the player's own DOSBox settings disables every look control. The scale controls
    // also need windowed mode, and the cycles box also needs fixed cycles.
    const bool zentrelSets = !ui->chkDosBoxOwn->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->chkFullScreen, ui->chkAspect, ui->optCyclesMax,
                                                       ui->optCyclesFixed})
        w->setEnabled(zentrelSets);
    // The window's size matters only for a window.
    const bool window = zentrelSets && !ui->chkFullScreen->isChecked();
    ui->lblWindowScale->setEnabled(window);
    ui->cmbWindowScale->setEnabled(window);
    ui->lblWindowPixels->setEnabled(window);
    ui->spnCycles->setEnabled(zentrelSets && ui->optCyclesFixed->isChecked());
    // Called again here because the scale combo may just have been re-enabled.
    showWindowPixels();
}

void DosBoxPage::showWindowPixels()
{
    // As the launch works it out: in the device pixels of the first screen, where DOSBox opens.
    const QScreen *shown = screen();
    // With no screen there is nothing to measure, so the label is emptied.
    if (!shown) {
        ui->lblWindowPixels->clear();
        return;
    }
    // availableGeometry is in device-independent pixels, and multiplying by the ratio gives device
    // pixels, the window size's unit: 1920×1040 at ratio 1.5 becomes 2880×1560.
    const qreal scale = shown->devicePixelRatio();
    const QSize size = DosBoxDialect::windowSize(ui->cmbWindowScale->currentData().toInt(), scale,
                                                 ui->chkAspect->isChecked(), shown->availableGeometry().size() * scale);
    ui->lblWindowPixels->setText(tr("%1 \u00d7 %2 pixels on this screen").arg(size.width()).arg(size.height()));
}

QString DosBoxPage::chosenProgram() const
{
    return ui->cmbDosBox->currentData(SettingRole).toString();
}

DosBoxLook DosBoxPage::chosenLook() const
{
    DosBoxLook look;
    look.ownSettings = ui->chkDosBoxOwn->isChecked();
    look.fullScreen = ui->chkFullScreen->isChecked();
    look.windowScale = ui->cmbWindowScale->currentData().toInt();
    look.aspect = ui->chkAspect->isChecked();
    // 0 stands for maximum cycles, the same reading the constructor applies.
    look.cycles = ui->optCyclesFixed->isChecked() ? ui->spnCycles->value() : 0;
    return look;
}

// The look is always written. The program is compared after normalising, so a stored "dosbox" is
// not rewritten as empty. setValue runs before the && test, so it is attempted even after a failed
// look write, and any failure leaves saved false.
bool DosBoxPage::save()
{
    SettingsStore &store = m.platform.settings;
    bool saved = chosenLook().save(store);
    const QString stored = store.value(SettingsKeys::Paths, SettingsKeys::DOSBox);
    if (settingOf(stored) != chosenProgram())
        saved = store.setValue(SettingsKeys::Paths, SettingsKeys::DOSBox, chosenProgram()) && saved;
    return saved;
}

void DosBoxPage::cmdDosBoxChoose_Click()
{
    const QString current = ui->cmbDosBox->currentData(PathRole).toString();
    // The dialog opens in the current program's folder, or in /usr/bin when no program was found.
    const QString start = current.isEmpty() ? QStringLiteral("/usr/bin") : QFileInfo(current).path();
    const QString file = m.platform.prompts.openFile(this, tr("Choose the DOSBox program"), start, tr("All files (*)"));
    if (file.isEmpty())
        return;
    const QString path = QFileInfo(file).absoluteFilePath();
    // Without a runner no file can be checked, so every choice is refused.
    if (!m.platform.runner || m.platform.runner->dosBoxPath(path).isEmpty()) {
        m.platform.prompts.message(this, tr("%1 is not a program that can be run.").arg(QDir::toNativeSeparators(path)),
                                   Prompts::Icon::Exclamation);
        return;
    }
    // An item whose setting already is this path is selected again rather than added a second
    // time.
    int index = ui->cmbDosBox->findData(path, SettingRole);
    if (index < 0)
        index = addProgram(path);
    ui->cmbDosBox->setCurrentIndex(index);
}
