/*
 * Keeps the Misc panel's boxes and the shared command line in step, writing the respawn,
 * no-monsters and fake-player switches into ctx.commandLine. "All" (Check1) stands for the three
 * single pieces, ticking the third piece becomes "all", and "none" unticks every piece. Handlers
 * set other boxes, whose toggled signals run further handlers, so the order of steps inside each
 * handler decides the end state. updateRespawnSwitch rebuilds the respawn switch from what the
 * boxes show after each change, and a fake-player count replaces the Multi Player panel's -net
 * marker.
 */
#include "launch/widgets/MiscPanel.h"

#include "core/widgets/IconFactory.h"
#include "launch/GameSwitches.h"
#include "launch/widgets/LaunchContext.h"
#include "launch/widgets/MultiPlayerPanel.h"
#include "launch/widgets/PanelHelpers.h"
#include "ui_MiscPanel.h"

using namespace PanelHelpers;

MiscPanel::MiscPanel(LaunchContext &context, QWidget *parent)
    : QWidget(parent), ctx(context), ui(std::make_unique<Ui::MiscPanel>())
{
    ui->setupUi(this);
    // Ticked before connectSignals runs, so chkResNone_Click does not fire and the command line is
    // untouched at construction.
    ui->chkResNone->setChecked(true);
    ui->cmbMulti->setMinimumContentsLength(2);
    // Its caption is the Multi Player box's; a screen reader tells the two apart by this name.
    ui->cmbMulti->setAccessibleName(QStringLiteral("Number of Fake Players"));
    ui->cmdMscClear->setIcon(IconFactory::icon(IconFactory::Picture::ClearPanel));
    ui->cmdMscClear->setIconSize(QSize(22, 22));
    connectSignals();
}

MiscPanel::~MiscPanel() = default;

void MiscPanel::connectSignals()
{
    connect(ui->Check1, &QCheckBox::toggled, this, &MiscPanel::Check1_Click);
    for (QCheckBox *box : {ui->Check2, ui->Check3, ui->Check4})
        connect(box, &QCheckBox::toggled, this, [this, box](bool ticked) { respawnBox_Click(box, ticked); });
    connect(ui->chkResNone, &QCheckBox::toggled, this, &MiscPanel::chkResNone_Click);
    connect(ui->chkNoMons, &QCheckBox::toggled, this, &MiscPanel::chkNoMons_Click);
    connect(ui->chkFakeMulti, &QCheckBox::toggled, this, &MiscPanel::chkFakeMulti_Click);
    connect(ui->cmbMulti, &QComboBox::currentIndexChanged, this, &MiscPanel::cmbMulti_Click);
    connect(ui->cmdMscClear, &QToolButton::clicked, this, &MiscPanel::ClearMiscOptions);
}

void MiscPanel::setNoMonsters(bool ticked) { ui->chkNoMons->setChecked(ticked); }
void MiscPanel::setNoMonstersEnabled(bool enabled) { ui->chkNoMons->setEnabled(enabled); }
bool MiscPanel::fakeMultiOn() const { return ui->chkFakeMulti->isChecked(); }

void MiscPanel::Check1_Click(bool ticked)
{
    QCheckBox *singles[] = {ui->Check2, ui->Check3, ui->Check4};
    if (ticked) {
        ui->chkResNone->setChecked(false);
        for (QCheckBox *box : singles) {
            box->setEnabled(false);
            box->setChecked(false);
        }
        // Must follow the loop: unticking Check2 there runs respawnBox_Click, which enables No
        // Monsters again.
        ui->chkNoMons->setChecked(false);
        ui->chkNoMons->setEnabled(false);
    } else {
        // Unticking "all" frees the pieces but leaves each unticked, so the switch ends empty
        // until one is chosen.
        for (QCheckBox *box : singles) {
            box->setEnabled(true);
            box->setChecked(false);
        }
        ui->chkNoMons->setEnabled(true);
    }
    updateRespawnSwitch();
}

// The switch says what the boxes show, in the pieces of the version that is ticked.
void MiscPanel::updateRespawnSwitch()
{
    using GameSwitches::Respawn;
    QString &respawn = ctx.commandLine.RespawnSwitch;
    if (ui->Check1->isChecked()) {
        respawn = GameSwitches::respawnAll();
        return;
    }
    const bool version15 = ctx.isVersion15();
    respawn.clear();
    const std::pair<QCheckBox *, Respawn> pieces[] = {
        {ui->Check2, Respawn::Monsters}, {ui->Check3, Respawn::Items}, {ui->Check4, Respawn::Inventory}};
    // Pieces are joined in Monsters, Items, Inventory order, each numbered for the chosen version;
    // no box ticked leaves the switch empty.
    for (const auto &[box, what] : pieces)
        if (box->isChecked())
            respawn += GameSwitches::respawnPiece(what, version15);
}

void MiscPanel::versionChanged() { updateRespawnSwitch(); }

void MiscPanel::respawnBox_Click(QCheckBox *box, bool ticked)
{
    if (!ticked) {
        // The unticked choice leaves the command line.
        if (box == ui->Check2)
            ui->chkNoMons->setEnabled(true);
        updateRespawnSwitch();
        return;
    }
    QCheckBox *others[2];
    int n = 0;
    for (QCheckBox *other : {ui->Check2, ui->Check3, ui->Check4})
        if (other != box)
            others[n++] = other;
    // This box plus two ticked others is all three, so Check1 is ticked instead; Check1_Click
    // unticks and locks all three, this box too, and writes the switch, hence the early return.
    if (others[0]->isChecked() && others[1]->isChecked()) {
        ui->Check1->setChecked(true);
        return;
    }
    // Respawning monsters and no monsters exclude each other.
    if (box == ui->Check2) {
        ui->chkNoMons->setChecked(false);
        ui->chkNoMons->setEnabled(false);
    }
    ui->chkResNone->setChecked(false);
    updateRespawnSwitch();
}

void MiscPanel::chkResNone_Click(bool ticked)
{
    if (!ticked)
        return;
    for (QCheckBox *box : {ui->Check1, ui->Check2, ui->Check3, ui->Check4})
        box->setChecked(false);
    ui->chkResNone->setChecked(true);
    updateRespawnSwitch();
}

void MiscPanel::chkNoMons_Click(bool ticked)
{
    if (!ticked) {
        ctx.commandLine.NoMonstersSwitch.clear();
        ui->Check1->setEnabled(true);
        ui->Check2->setEnabled(true);
        return;
    }
    ctx.commandLine.NoMonstersSwitch = GameSwitches::noMonsters();
    if (ui->Check1->isChecked()) {
        // Everything but monsters keeps respawning.
        ui->Check1->setChecked(false);
        ui->Check1->setEnabled(false);
        ui->Check2->setChecked(false);
        ui->Check2->setEnabled(false);
        // Check2 is unticked and locked first, so ticking Check3 then Check4 never finds the other
        // two ticked and turns back into "all"; the switch ends as items plus inventory.
        ui->Check3->setChecked(true);
        ui->Check4->setChecked(true);
    } else {
        // Unticking Check2 runs respawnBox_Click, which drops the monsters piece from the switch.
        ui->Check1->setEnabled(false);
        ui->Check2->setChecked(false);
        ui->Check2->setEnabled(false);
    }
}

void MiscPanel::chkFakeMulti_Click(bool ticked)
{
    if (ticked) {
        // Counts 1 to 8; the switch itself is written by cmbMulti_Click when an entry is chosen.
        fillList(ui->cmbMulti, {"1", "2", "3", "4", "5", "6", "7", "8"});
        ui->cmbMulti->setEnabled(true);
        ui->cmbMulti->setFocus(Qt::OtherFocusReason);
        return;
    }
    ctx.commandLine.FakePlayersSwitch.clear();
    fillList(ui->cmbMulti);
    ui->cmbMulti->setEnabled(false);
    if (MultiPlayerPanel *multi = ctx.multi())
        multi->restoreNetMarker();
}

void MiscPanel::cmbMulti_Click(int index)
{
    // A chosen count replaces -net, e.g. entry "3" gives fakePlayers(3); an emptied list (index
    // -1) clears the switch and lets the Multi Player panel restore -net.
    if (index >= 0 && ui->cmbMulti->count() > 0) {
        ctx.commandLine.FakePlayersSwitch = GameSwitches::fakePlayers(ui->cmbMulti->itemText(index).toInt());
        ctx.commandLine.NetMarker.clear();
        return;
    }
    ctx.commandLine.FakePlayersSwitch.clear();
    if (MultiPlayerPanel *multi = ctx.multi())
        multi->restoreNetMarker();
}

void MiscPanel::ClearMiscOptions()
{
    // This runs chkFakeMulti_Click only if the box was ticked, as setChecked on an unchanged box
    // sends no signal; the list is emptied again for the other case.
    ui->chkFakeMulti->setChecked(false);
    fillList(ui->cmbMulti);
    ui->chkNoMons->setChecked(false);
    ui->chkNoMons->setEnabled(true); // "DukeMatch (no spawn)" may have locked it
    // Ticking runs chkResNone_Click, which unticks every respawn box and empties the switch;
    // unticking then leaves no respawn choice shown.
    ui->chkResNone->setChecked(true);
    ui->chkResNone->setChecked(false);
    if (MultiPlayerPanel *multi = ctx.multi())
        multi->emptyName();
}
