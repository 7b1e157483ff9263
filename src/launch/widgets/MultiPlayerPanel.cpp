/*
 * Drives the Multi Player panel: ticking chkMulti fills its lists from the saved values in
 * ctx.network and turns Single Player off, while unticking empties every control and clears each
 * multiplayer switch in ctx.commandLine. The other handlers each write one switch as a choice is
 * made. Game types also set and lock the Misc panel's No Monsters box, and the -net marker is
 * shared with the Misc panel's fake players, so restoreNetMarker puts it back only when no
 * fake-player switch is set. The socket box is kept to digits or the "~" placeholder by a key
 * filter, a validator for pasted or dropped text, and txtSocket_Change, with SocketGuard letting
 * the key filter empty the box for a moment.
 */
#include "launch/widgets/MultiPlayerPanel.h"

#include "launch/EpisodeTables.h"
#include "launch/NetworkKeys.h"
#include "launch/widgets/ChooseEpisode.h"
#include "core/widgets/IconFactory.h"
#include "launch/widgets/LaunchContext.h"
#include "launch/widgets/MiscPanel.h"
#include "launch/widgets/PanelHelpers.h"
#include "launch/widgets/SinglePlayerPanel.h"
#include "ui_MultiPlayerPanel.h"

#include <QKeyEvent>
#include <QValidator>
#include <cmath>

using namespace PanelHelpers;

namespace {
const QString Placeholder = QStringLiteral("~");
constexpr int MaxSocketDigits = 4;

// The socket box's rule for every way text arrives besides typing (pasting, the X11 selection
// by middle click, dropping): the placeholder, 1 to 4 hex digits, or nothing on the way to them.
class SocketValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Empty passes as a step on the way; txtSocket_Change then puts the placeholder in.
        return input.isEmpty() || input == Placeholder || NetworkKeys::isSocketText(input) ? Acceptable : Invalid;
    }
};
} // namespace

MultiPlayerPanel::MultiPlayerPanel(LaunchContext &context, QWidget *parent)
    : QWidget(parent), ctx(context), ui(std::make_unique<Ui::MultiPlayerPanel>())
{
    ui->setupUi(this);
    setupPictures();
    connectSignals();
}

MultiPlayerPanel::~MultiPlayerPanel() = default;

void MultiPlayerPanel::setupPictures()
{
    // One frame labels both lists, and a chosen name becomes the value: each has a name of its own,
    // as on the Single Player panel.
    ui->cmbMepis->setAccessibleName(QStringLiteral("Episode"));
    ui->cmbMlev->setAccessibleName(QStringLiteral("Level"));
    ui->lstMap->setAccessibleName(QStringLiteral("User Map File"));
    for (QComboBox *list : {ui->cmbNumPlayers, ui->cmbMepis, ui->cmbMlev}) {
        // Two characters for the player counts, twelve for episode and level names.
        list->setMinimumContentsLength(list == ui->cmbNumPlayers ? 2 : 12);
    }
    // Four hex digits or the placeholder: the key filter keeps it so while typing, the validator
    // for everything else.
    ui->txtSocket->setValidator(new SocketValidator(ui->txtSocket));
    // Wide enough for four digits plus 16 pixels.
    ui->txtSocket->setMinimumWidth(ui->txtSocket->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    // Key presses reach eventFilter before the box handles them.
    ui->txtSocket->installEventFilter(this);
    ui->cmdMap->setIcon(IconFactory::icon(IconFactory::Picture::Map));
    ui->cmdMclear->setIcon(IconFactory::icon(IconFactory::Picture::ClearPanel));
    for (QToolButton *button : {ui->cmdMap, ui->cmdMclear})
        button->setIconSize(QSize(22, 22));
    // One text row plus 8 pixels, but never shorter than the map button beside it.
    const int row = ui->lstMap->fontMetrics().height() + 8;
    ui->lstMap->setFixedHeight(qMax(row, ui->cmdMap->sizeHint().height()));
}

void MultiPlayerPanel::connectSignals()
{
    connect(ui->chkMulti, &QCheckBox::toggled, this, &MultiPlayerPanel::chkMulti_Click);
    // toggled fires for the button going off as well as the one coming on; only the one coming on
    // runs its handler, so each choice writes its switch once.
    const auto onSelect = [this](QRadioButton *option, void (MultiPlayerPanel::*handler)()) {
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onSelect(ui->optCoop, &MultiPlayerPanel::optCoop_Click);
    onSelect(ui->optDukeNOSpawn, &MultiPlayerPanel::optDukeNOSpawn_Click);
    onSelect(ui->optDukeSpawn, &MultiPlayerPanel::optDukeSpawn_Click);
    connect(ui->cmbNumPlayers, &QComboBox::currentIndexChanged, this, &MultiPlayerPanel::cmbNumPlayers_Click);
    connect(ui->cmbMepis, &QComboBox::currentIndexChanged, this, &MultiPlayerPanel::cmbMepis_Click);
    connect(ui->cmbMlev, &QComboBox::currentIndexChanged, this, &MultiPlayerPanel::cmbMlev_Click);
    const QRadioButton *skills[] = {ui->optMSk1, ui->optMSk2, ui->optMSk3, ui->optMSk4};
    // Button i gives skill LowestSkill + i, so the four buttons map to four consecutive skill
    // numbers.
    for (int i = 0; i < 4; ++i)
        connect(skills[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optMSk_Click(GameSwitches::LowestSkill + i);
        });
    connect(ui->txtName, &QLineEdit::textChanged, this, &MultiPlayerPanel::txtName_Change);
    connect(ui->txtSocket, &QLineEdit::textChanged, this, &MultiPlayerPanel::txtSocket_Change);
    connect(ui->cmdMclear, &QToolButton::clicked, this, &MultiPlayerPanel::ClearMultiPlayerOptions);
}

bool MultiPlayerPanel::isOn() const { return ui->chkMulti->isChecked(); }
void MultiPlayerPanel::setOn(bool on) { ui->chkMulti->setChecked(on); }
QString MultiPlayerPanel::playerName() const { return ui->txtName->text(); }
QString MultiPlayerPanel::socket() const { return ui->txtSocket->text(); }
QString MultiPlayerPanel::playerCount() const { return ui->cmbNumPlayers->currentText(); }
QListWidget *MultiPlayerPanel::mapList() const { return ui->lstMap; }
QAbstractButton *MultiPlayerPanel::mapButton() const { return ui->cmdMap; }
void MultiPlayerPanel::emptyName() { ui->txtName->clear(); }

void MultiPlayerPanel::reinitialise()
{
    // Only an open panel is rebuilt: unticking and ticking again runs chkMulti_Click both ways,
    // refilling the lists from the saved values.
    if (!isOn())
        return;
    setOn(false);
    setOn(true);
}

void MultiPlayerPanel::ClearMultiPlayerOptions()
{
    // Unlike reinitialise this works on a closed panel too: setOn(false) then sends no signal, and
    // setOn(true) opens the panel and turns Single Player off.
    setOn(false);
    setOn(true);
}

void MultiPlayerPanel::restoreNetMarker()
{
    CommandLine &cl = ctx.commandLine;
    // E.g. panel on with no fake-player switch gives "-net"; panel off, or fake players chosen,
    // gives empty.
    cl.NetMarker = isOn() && cl.FakePlayersSwitch.isEmpty() ? QStringLiteral("-net") : QString();
}

void MultiPlayerPanel::chkMulti_Click(bool ticked)
{
    CommandLine &cl = ctx.commandLine;
    NetworkValues &net = ctx.network;
    if (!ticked) {
        for (QWidget *w : {static_cast<QWidget *>(ui->frmGameType), static_cast<QWidget *>(ui->frmPlayers),
                           static_cast<QWidget *>(ui->fraMap), static_cast<QWidget *>(ui->fraMlev),
                           static_cast<QWidget *>(ui->fraMSkill), static_cast<QWidget *>(ui->fraMultiName),
                           static_cast<QWidget *>(ui->cmdMclear), static_cast<QWidget *>(ui->fraSocket)})
            w->setEnabled(false);
        // The emptied box then shows the placeholder.
        setSocketText(QString());
        selectThenDeselect(ui->optDukeSpawn);
        fillList(ui->cmbNumPlayers);
        ui->lstMap->clear();
        fillList(ui->cmbMepis);
        fillList(ui->cmbMlev);
        selectThenDeselect(ui->optMSk1);
        // Read before the box is cleared and stored after: clearing runs txtName_Change, which
        // empties TypedPlayerName, so this order keeps the typed name, upper-cased, for the next
        // tick.
        const QString typed = ui->txtName->text();
        ui->txtName->setText(QString());
        net.TypedPlayerName = typed.toUpper();
        // With the game types gone, No Monsters is no longer locked by DukeMatch (no spawn).
        if (MiscPanel *misc = ctx.misc()) {
            misc->setNoMonsters(false);
            misc->setNoMonstersEnabled(true);
        }
        cl.GameTypeSwitch.clear();
        cl.NetModeSwitch.clear();
        cl.EpisodeSwitch.clear();
        cl.LevelSwitch.clear();
        cl.SkillSwitch.clear();
        cl.NetMarker.clear();
        cl.UserMapSwitch.clear();
        return;
    }
    // Single and multi player exclude each other.
    if (ctx.single)
        ctx.single->setOn(false);
    for (QWidget *w : {static_cast<QWidget *>(ui->fraMap), static_cast<QWidget *>(ui->frmPlayers),
                       static_cast<QWidget *>(ui->fraMlev), static_cast<QWidget *>(ui->fraMSkill),
                       static_cast<QWidget *>(ui->frmGameType), static_cast<QWidget *>(ui->cmdMclear),
                       static_cast<QWidget *>(ui->fraSocket), static_cast<QWidget *>(ui->fraMultiName)})
        w->setEnabled(true);
    fillList(ui->cmbNumPlayers, {"2", "3", "4", "5", "6", "7", "8"});
    // A count the list does not offer (a hand-edited duke3d.cfg) preselects nothing.
    bool isNumber = false;
    const double saved = net.SavedPlayerCount.trimmed().toDouble(&isNumber);
    if (isNumber && std::isfinite(saved)) {
        // Entry i holds the count i + 2: a saved "4" gives index 2 (entry "4"), "3.9" floors to
        // index 1, and "9" gives 7, past the seven entries, so nothing is chosen.
        const double index = std::floor(saved) - 2;
        if (index >= 0 && index < ui->cmbNumPlayers->count())
            selectIndex(ui->cmbNumPlayers, static_cast<int>(index));
    }
    // A name typed earlier wins over the one saved.
    ui->txtName->setText(net.TypedPlayerName.isEmpty() ? net.SavedPlayerName : net.TypedPlayerName);
    fillList(ui->cmbMepis, EpisodeTables::episodeNames(ctx.isVersion15()));
    // An empty saved socket shows the placeholder through setSocketText.
    setSocketText(net.SavedSocket);
    restoreNetMarker();
}

void MultiPlayerPanel::setGameType(GameSwitches::GameType type)
{
    // The switch text depends on the game version.
    ctx.commandLine.GameTypeSwitch = GameSwitches::gameType(type, ctx.isVersion15());
}

void MultiPlayerPanel::optCoop_Click()
{
    setGameType(GameSwitches::GameType::Coop);
    // A Coop game has its monsters: "No Monsters" is the player's own choice again, as after the
    // spawn game type (otherwise "DukeMatch (no spawn)" before it leaves " /m" locked on).
    if (MiscPanel *misc = ctx.misc()) {
        misc->setNoMonsters(false);
        misc->setNoMonstersEnabled(true);
    }
}

void MultiPlayerPanel::optDukeNOSpawn_Click()
{
    // The game's own no-spawn mode, and no monsters with it.
    setGameType(GameSwitches::GameType::DukeMatchNoSpawn);
    if (MiscPanel *misc = ctx.misc()) {
        misc->setNoMonsters(true);
        misc->setNoMonstersEnabled(false);
    }
}

void MultiPlayerPanel::optDukeSpawn_Click()
{
    setGameType(GameSwitches::GameType::DukeMatchSpawn);
    if (MiscPanel *misc = ctx.misc()) {
        misc->setNoMonsters(false);
        misc->setNoMonstersEnabled(true);
    }
}

void MultiPlayerPanel::cmbNumPlayers_Click(int index)
{
    if (index < 0)
        ctx.commandLine.NetModeSwitch.clear();
    else
        ctx.commandLine.NetModeSwitch = GameSwitches::netMode(ui->cmbNumPlayers->itemText(index).toInt());
}

void MultiPlayerPanel::cmbMepis_Click()
{
    // Without the Single Player panel's saved game list, ChooseEpisode is not called and the
    // choice changes nothing.
    QComboBox *saved = ctx.single ? ctx.single->savedGameList() : nullptr;
    if (saved)
        ChooseEpisode(ui->cmbMepis, ui->cmbMlev, ui->lstMap, saved, ctx.commandLine);
}

void MultiPlayerPanel::cmbMlev_Click(int index)
{
    if (index < 0) {
        ctx.commandLine.LevelSwitch.clear();
        return;
    }
    // Index 0 is level 1. With no skill chosen yet, focus moves to the lowest skill button; the
    // second argument is false while the level list reports browsing.
    ctx.commandLine.LevelSwitch = GameSwitches::level(index + 1);
    if (ctx.commandLine.SkillSwitch.isEmpty())
        focusAndSelect(ui->optMSk1, !ui->cmbMlev->browsing());
}

void MultiPlayerPanel::optMSk_Click(int skill)
{
    ctx.commandLine.SkillSwitch = GameSwitches::skill(skill);
}

// Every edit is stored, so unticking the panel can keep the name.
void MultiPlayerPanel::txtName_Change(const QString &text) { ctx.network.TypedPlayerName = text; }

void MultiPlayerPanel::setSocketText(const QString &text)
{
    ui->txtSocket->setText(text);
    // An empty box that was empty already reports no change, yet must show the placeholder too.
    txtSocket_Change(ui->txtSocket->text());
}

void MultiPlayerPanel::txtSocket_Change(const QString &text)
{
    // Empty text becomes the placeholder, except while txtSocket_KeyPress clears the box under
    // SocketGuard to make room for a digit.
    if (!ctx.network.SocketGuard && text.isEmpty())
        ui->txtSocket->setText(Placeholder);
}

bool MultiPlayerPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key; false lets the box handle it.
    if (watched == ui->txtSocket && event->type() == QEvent::KeyPress)
        return txtSocket_KeyPress(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool MultiPlayerPanel::txtSocket_KeyPress(QKeyEvent *key)
{
    QLineEdit *box = ui->txtSocket;
    // Backspace on a single character shows the placeholder instead of an empty box, e.g. "7" or
    // "~" becomes "~"; longer text is shortened by the box itself.
    if (key->key() == Qt::Key_Backspace) {
        if (box->text().size() == 1) {
            box->setText(Placeholder);
            return true;
        }
        return false;
    }
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false; // moving the cursor, Delete, Tab, shortcuts: the box handles them
    // Typing takes only the decimal digits 0 to 9; any other printable key is swallowed.
    if (typed.size() != 1 || typed.at(0) < u'0' || typed.at(0) > u'9')
        return true;
    // A fifth digit is refused and the box starts over: "1234" then "5" leaves "~".
    if (box->text().size() >= MaxSocketDigits) {
        box->setText(Placeholder);
        return true;
    }
    // The placeholder is cleared before the digit goes in, e.g. "~" then "5" gives "5"; the guard
    // keeps txtSocket_Change from writing the placeholder straight back.
    if (box->text().endsWith(Placeholder)) {
        ctx.network.SocketGuard = true;
        box->setText(QString());
        ctx.network.SocketGuard = false;
    }
    return false;
}

// A user map replaces any episode and level choice: the lists are refilled and emptied, skill is
// unset, and the map list holds only this file name.
void MultiPlayerPanel::showUserMap(const QString &fileName)
{
    fillList(ui->cmbMepis, EpisodeTables::episodeNames(ctx.isVersion15()));
    fillList(ui->cmbMlev);
    // The lists no longer show an episode or level, so none is passed beside the map.
    ctx.commandLine.EpisodeSwitch.clear();
    ctx.commandLine.LevelSwitch.clear();
    selectThenDeselect(ui->optMSk1);
    ctx.commandLine.SkillSwitch.clear();
    ui->lstMap->clear();
    ui->lstMap->addItem(fileName);
    ctx.commandLine.UserMapSwitch = GameSwitches::userMap();
}
