/*
 * Runs the Single Player panel. The chkSingle handler either disables the frames, empties the
 * lists and clears every single-player switch in ctx.commandLine, or enables the frames and
 * refills the episodes for the current version. The episode, level, skill, Duke-count and
 * saved-game controls each write one switch as they change. Choosing a saved game or a user map
 * clears the switches that would start the game some other way. Ticking this panel unticks the
 * Multi Player one, and a saved-game choice also clears the Misc panel; both panels are reached
 * through the shared LaunchContext.
 */
#include "launch/widgets/SinglePlayerPanel.h"

#include "launch/EpisodeTables.h"
#include "launch/GameSwitches.h"
#include "launch/widgets/ChooseEpisode.h"
#include "core/widgets/IconFactory.h"
#include "launch/widgets/LaunchContext.h"
#include "launch/widgets/LaunchHost.h"
#include "launch/widgets/MiscPanel.h"
#include "launch/widgets/MultiPlayerPanel.h"
#include "launch/widgets/PanelHelpers.h"
#include "ui_SinglePlayerPanel.h"

#include <QSignalBlocker>

using namespace PanelHelpers;

SinglePlayerPanel::SinglePlayerPanel(LaunchContext &context, QWidget *parent)
    : QWidget(parent), ctx(context), ui(std::make_unique<Ui::SinglePlayerPanel>())
{
    ui->setupUi(this);
    setupPictures();
    connectSignals();
}

SinglePlayerPanel::~SinglePlayerPanel() = default;

void SinglePlayerPanel::setupPictures()
{
    // The Duke list only holds the digits 0 to 7, so two characters are enough for it; the other
    // lists keep room for at least twelve.
    for (QComboBox *list : {ui->cmbEpisode, ui->cmbLevel, ui->cmbSaved, ui->cmbMultiDukes}) {
        // Long names must not widen the panel; the open list shows them in full.
        list->setMinimumContentsLength(list == ui->cmbMultiDukes ? 2 : 12);
    }
    ui->cmbMultiDukes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->cmdSmap->setIcon(IconFactory::icon(IconFactory::Picture::Map));
    ui->cmdSclear->setIcon(IconFactory::icon(IconFactory::Picture::ClearPanel));
    for (QToolButton *button : {ui->cmdSmap, ui->cmdSclear}) {
        button->setIconSize(QSize(22, 22));
        button->setAutoRaise(false);
    }
    // The map list only ever holds one file name: one row high.
    const int row = ui->lstSmap->fontMetrics().height() + 8;
    // The height is the font height plus 8 pixels, but never less than the map button's height, so
    // the list is never shorter than the button beside it.
    ui->lstSmap->setFixedHeight(qMax(row, ui->cmdSmap->sizeHint().height()));
}

void SinglePlayerPanel::connectSignals()
{
    connect(ui->chkSingle, &QCheckBox::toggled, this, &SinglePlayerPanel::chkSingle_Click);
    connect(ui->cmbEpisode, &QComboBox::currentIndexChanged, this, &SinglePlayerPanel::cmbEpisode_Click);
    connect(ui->cmbLevel, &QComboBox::currentIndexChanged, this, &SinglePlayerPanel::cmbLevel_Click);
    const QRadioButton *skills[] = {ui->optLvl1, ui->optLvl2, ui->optLvl3, ui->optLvl4};
    // toggled fires for the button turned off as well as for the one turned on. Only the one
    // turned on sets the skill, so optLvl1 to optLvl4 give LowestSkill to LowestSkill + 3.
    for (int i = 0; i < 4; ++i)
        connect(skills[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optLvl_Click(GameSwitches::LowestSkill + i);
        });
    connect(ui->chkMultiDuke, &QCheckBox::toggled, this, &SinglePlayerPanel::chkMultiDuke_Click);
    connect(ui->cmbMultiDukes, &QComboBox::currentIndexChanged, this, &SinglePlayerPanel::cmbMultiDukes_Click);
    connect(ui->cmbSaved, &QComboBox::currentIndexChanged, this, &SinglePlayerPanel::cmbSaved_Click);
    connect(ui->cmdSclear, &QToolButton::clicked, this, &SinglePlayerPanel::ClearSinglePlayerOptions);
}

bool SinglePlayerPanel::isOn() const { return ui->chkSingle->isChecked(); }
void SinglePlayerPanel::setOn(bool on) { ui->chkSingle->setChecked(on); }
void SinglePlayerPanel::setFrameEnabled(bool enabled) { ui->fraSingPl->setEnabled(enabled); }
QComboBox *SinglePlayerPanel::episodeList() const { return ui->cmbEpisode; }
QComboBox *SinglePlayerPanel::levelList() const { return ui->cmbLevel; }
QComboBox *SinglePlayerPanel::savedGameList() const { return ui->cmbSaved; }
QListWidget *SinglePlayerPanel::mapList() const { return ui->lstSmap; }
QAbstractButton *SinglePlayerPanel::mapButton() const { return ui->cmdSmap; }

void SinglePlayerPanel::reinitialise()
{
    if (!isOn())
        return;
    // Unticking runs chkSingle_Click(false), which empties the lists and clears the switches;
    // ticking again refills the episodes for the version now in use. Nothing happens while the
    // panel is off.
    setOn(false);
    setOn(true);
}

void SinglePlayerPanel::ClearSinglePlayerOptions()
{
    // There is no isOn() check here. When the panel was off, the first call changes nothing and
    // emits no signal, so the second call turns the panel on with empty options.
    setOn(false);
    setOn(true);
}

void SinglePlayerPanel::fillEpisodes(bool allFour)
{
    fillList(ui->cmbEpisode, EpisodeTables::episodeNames(allFour));
}

void SinglePlayerPanel::chkSingle_Click(bool ticked)
{
    CommandLine &cl = ctx.commandLine;
    if (!ticked) {
        // Once unticked, nothing chosen here reaches the command line: the frames are disabled and
        // all six single-player switches are cleared.
        for (QWidget *w : {static_cast<QWidget *>(ui->fraSmap), static_cast<QWidget *>(ui->frmSkill),
                           static_cast<QWidget *>(ui->frmLevel), static_cast<QWidget *>(ui->fraSaved),
                           static_cast<QWidget *>(ui->fraMultiDukes), static_cast<QWidget *>(ui->cmdSclear)})
            w->setEnabled(false);
        fillList(ui->cmbEpisode);
        fillList(ui->cmbLevel);
        selectThenDeselect(ui->optLvl1);
        ui->chkMultiDuke->setChecked(false);
        ui->lstSmap->clear();
        selectIndex(ui->cmbSaved, -1);
        cl.EpisodeSwitch.clear();
        cl.LevelSwitch.clear();
        cl.SkillSwitch.clear();
        cl.UserMapSwitch.clear();
        cl.SavedGameSwitch.clear();
        cl.DukesSwitch.clear();
        return;
    }
    // Only one game panel can be on at a time: ticking this one unticks Multi Player, and that
    // panel's own handler then runs.
    if (MultiPlayerPanel *multi = ctx.multi())
        multi->setOn(false);
    ui->frmLevel->setEnabled(true);
    ui->fraSmap->setEnabled(true);
    ui->frmSkill->setEnabled(true);
    ui->cmdSclear->setEnabled(true);
    // All four episodes, the saved-game frame and the Duke frame are offered only when
    // isVersion15() holds.
    const bool v15 = ctx.isVersion15();
    fillEpisodes(v15);
    if (v15) {
        ui->fraSaved->setEnabled(true);
        ui->fraMultiDukes->setEnabled(true);
    }
}

void SinglePlayerPanel::cmbEpisode_Click()
{
    ChooseEpisode(ui->cmbEpisode, ui->cmbLevel, ui->lstSmap, ui->cmbSaved, ctx.commandLine);
}

void SinglePlayerPanel::cmbLevel_Click(int index)
{
    if (index < 0) {
        ctx.commandLine.LevelSwitch.clear();
        return;
    }
    // Rows count from 0 and levels from 1, so the first row gives GameSwitches::level(1). While no
    // skill is chosen yet, the first skill button gets the focus and is selected.
    ctx.commandLine.LevelSwitch = GameSwitches::level(index + 1);
    if (ctx.commandLine.SkillSwitch.isEmpty())
        focusAndSelect(ui->optLvl1, !ui->cmbLevel->browsing());
}

void SinglePlayerPanel::optLvl_Click(int skill)
{
    ctx.commandLine.SkillSwitch = GameSwitches::skill(skill);
}

void SinglePlayerPanel::chkMultiDuke_Click(bool ticked)
{
    if (ticked) {
        fillList(ui->cmbMultiDukes, {"0", "1", "2", "3", "4", "5", "6", "7"});
        ui->cmbMultiDukes->setEnabled(true);
    } else {
        // Unticking empties and disables the list and drops DukesSwitch, so no earlier count stays
        // on the command line.
        fillList(ui->cmbMultiDukes);
        ui->cmbMultiDukes->setEnabled(false);
        ctx.commandLine.DukesSwitch.clear();
    }
}

// For example, the row holding "3" gives computerDukes(3). An emptied list, at index -1, clears
// the switch instead.
void SinglePlayerPanel::cmbMultiDukes_Click(int index)
{
    // The list offers 0 to 7 computer-controlled Dukes; the game is told the players in all.
    ctx.commandLine.DukesSwitch =
        index < 0 ? QString() : GameSwitches::computerDukes(ui->cmbMultiDukes->itemText(index).toInt());
}

void SinglePlayerPanel::cmbSaved_Click(int index)
{
    CommandLine &cl = ctx.commandLine;
    // Index -1, as after the list is emptied or the choice is cleared, means no saved game. Only
    // SavedGameSwitch is dropped, and the other options stay.
    const QString item = index < 0 ? QString() : ui->cmbSaved->itemText(index);
    if (item.isEmpty()) {
        cl.SavedGameSwitch.clear();
        return;
    }
    // A saved game brings its own episode and level: every other way into a game is dropped.
    cl.SavedGameSwitch = GameSwitches::savedGame(item.at(0));
    fillEpisodes(true);
    cl.EpisodeSwitch.clear();
    fillList(ui->cmbLevel);
    cl.LevelSwitch.clear();
    ui->lstSmap->clear();
    cl.UserMapSwitch.clear();
    fillList(ui->cmbMultiDukes);
    cl.DukesSwitch.clear();
    // The Misc panel's options are cleared as well, when that panel exists.
    if (MiscPanel *misc = ctx.misc())
        misc->ClearMiscOptions();
    if (!ui->cmbSaved->browsing())
        ctx.host.focusLaunchButton();
}

void SinglePlayerPanel::setSavedGames(const QStringList &items)
{
    const QString chosen = ui->cmbSaved->currentText();
    int keep = -1;
    // The entry whose first character matches that of the current choice is kept. When several
    // match, the last one wins; with nothing chosen, keep stays -1.
    for (int i = 0; i < items.size() && !chosen.isEmpty(); ++i)
        if (items.at(i).at(0) == chosen.at(0))
            keep = i;
    {
        // Refilling is no choice of the player's: the other options stay as they are.
        const QSignalBlocker quiet(ui->cmbSaved);
        fillList(ui->cmbSaved, items);
        ui->cmbSaved->setCurrentIndex(keep);
    }
    // The old choice is gone from the refilled list. The blocker stopped cmbSaved_Click from
    // running, so it is called here with -1 to drop SavedGameSwitch. For example, "2" was chosen,
    // the new items have no entry starting with "2", keep is -1, and the switch is cleared.
    if (!chosen.isEmpty() && keep < 0)
        cmbSaved_Click(-1);
}

void SinglePlayerPanel::showUserMap(const QString &fileName)
{
    // A user map takes the place of episode, level, saved game and skill: each one is emptied
    // together with its switch.
    CommandLine &cl = ctx.commandLine;
    cl.EpisodeSwitch.clear();
    fillEpisodes(ctx.isVersion15());
    fillList(ui->cmbLevel);
    cl.LevelSwitch.clear();
    selectIndex(ui->cmbSaved, -1);
    cl.SavedGameSwitch.clear();
    selectThenDeselect(ui->optLvl1);
    cl.SkillSwitch.clear();
    // The list is cleared first so that it holds exactly one name. userMap() takes no file name,
    // because the map is loaded from its copy under the fixed UserMapChooser::copyName().
    ui->lstSmap->clear();
    ui->lstSmap->addItem(fileName);
    cl.UserMapSwitch = GameSwitches::userMap();
}
