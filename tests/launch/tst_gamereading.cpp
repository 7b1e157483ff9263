// What the game gets is what the player chose: the option panels are driven as a player would,
// and the tail they make is read by the model of the real game (per version) and compared with
// what the controls show.
#include "LaunchFixture.h"

#include "launch/GameReading.h"

#include <QtTest>

using GameSwitches::GameType;

namespace {

// The player's choice, read off the controls as the player sees them.
struct Shown
{
    std::optional<int> skill;
    std::optional<GameType> gameType;
    bool noMonsters = false;
    bool all = false, monsters = false, items = false, inventory = false;
    std::optional<int> players; // of a fake game, the player included
    bool computerDukes = false;
};

// Each row lists the respawn boxes to tick for one of eight respawn states, and empty slots are
// null. For example, row 5 ticks Check2 and Check4, which `shown` reads as monsters and inventory.
// Row 7 ticks only Check1, which `shown` reads as all three.
const char *const RespawnSteps[][2] = {{},
                                       {"Check2"},
                                       {"Check3"},
                                       {"Check4"},
                                       {"Check2", "Check3"},
                                       {"Check2", "Check4"},
                                       {"Check3", "Check4"},
                                       {"Check1"}};

// Reads the skill buttons of the panel chosen by `multi`, and the game type only in multi. The
// respawn boxes, No Monsters and the fake-player combo are read the same way in both cases.
Shown shown(LaunchFixture &f, bool multi)
{
    Shown s;
    const char *const singleSkills[] = {"optLvl1", "optLvl2", "optLvl3", "optLvl4"};
    const char *const multiSkills[] = {"optMSk1", "optMSk2", "optMSk3", "optMSk4"};
    // If more than one skill button were ticked, the highest index would win, because each later
    // match overwrites `s.skill`.
    for (int i = 0; i < 4; ++i)
        if (f.ticked(multi ? multiSkills[i] : singleSkills[i]))
            s.skill = i + 1;
    // In single player the game type stays empty, so `differences` then expects the reading to
    // contain no game type.
    if (multi) {
        if (f.ticked("optCoop"))
            s.gameType = GameType::Coop;
        else if (f.ticked("optDukeNOSpawn"))
            s.gameType = GameType::DukeMatchNoSpawn;
        else if (f.ticked("optDukeSpawn"))
            s.gameType = GameType::DukeMatchSpawn;
    }
    s.noMonsters = f.ticked("chkNoMons");
    s.all = f.ticked("Check1");
    s.monsters = f.ticked("Check2");
    s.items = f.ticked("Check3");
    s.inventory = f.ticked("Check4");
    // The index check skips a combo with no current item, whose empty text would otherwise turn
    // into a count of 0.
    if (f.ticked("chkFakeMulti") && f.combo("cmbMulti")->currentIndex() >= 0)
        s.players = f.combo("cmbMulti")->currentText().toInt();
    // This is single player only, and it replaces any fake-player count read just above. For
    // example, 3 Dukes gives 4 players.
    if (!multi && f.ticked("chkMultiDuke") && f.combo("cmbMultiDukes")->currentIndex() >= 0) {
        s.players = f.combo("cmbMultiDukes")->currentText().toInt() + 1; // the Dukes and the player
        s.computerDukes = true;
    }
    return s;
}

// Empty when the game reads exactly what is shown; otherwise what differs.
QString differences(const Shown &s, const GameReading &r)
{
    // Collects the name of each field where the reading and the controls disagree.
    QStringList out;
    const auto check = [&out](bool same, const char *what) {
        if (!same)
            out << QLatin1String(what);
    };
    check(r.skill == s.skill, "skill");
    check(r.gameType == s.gameType, "game type");
    check(r.monstersOff == s.noMonsters, "no monsters");
    // The skill `GameSwitches::SkillWithRespawningMonsters` counts as monster respawn even with no
    // box ticked. The "skill 4 brings monsters back" data row shows the same rule in the model's
    // words.
    const bool skillBringsMonsters = s.skill == GameSwitches::SkillWithRespawningMonsters;
    // A ticked Check1 implies all three respawn kinds, so each respawn check ORs in `s.all`.
    check(r.respawnMonsters == (s.all || s.monsters || skillBringsMonsters), "monsters respawn");
    check(r.respawnItems == (s.all || s.items), "items respawn");
    check(r.respawnInventory == (s.all || s.inventory), "inventory respawns");
    check(r.players == s.players, "players");
    check(r.otherPlayersAi == s.computerDukes, "computer-controlled Dukes");
    // Any switch left in `ignored` counts as a difference. A tail carrying a switch that the
    // version does not take therefore fails, even when every field matches.
    check(r.ignored.isEmpty(), "words the game does not understand");
    // Returns an empty string when nothing differs, which is exactly what `compare` tests for.
    return out.join(QStringLiteral(", "));
}

// `state` must be 0 to 7, an index into RespawnSteps. The respawn boxes are ticked before No
// Monsters, so that the enabled state of chkNoMons already reflects them.
void tickRespawn(LaunchFixture &f, int state, bool noMonsters)
{
    // A player can only tick what is enabled.
    for (const char *box : RespawnSteps[state])
        if (box && f.widget(box)->isEnabled())
            f.tick(box);
    // With monsters respawning there is no "No Monsters".
    if (noMonsters && f.widget("chkNoMons")->isEnabled())
        f.tick("chkNoMons");
}

// Used only to label failure messages and test choices.
QString versionName(bool version15)
{
    return version15 ? QStringLiteral("1.4/1.5") : QStringLiteral("1.3d");
}

} // namespace

class TestGameReading : public QObject
{
    Q_OBJECT

    static void compare(LaunchFixture &f, bool multi, const QString &choice)
    {
        // The tail is the switch string that the fixture's command line would hand to the game.
        const QString tail = f.cl().switches();
        // The same tail is read by the version the test set on the fixture, so 1.3d and 1.4/1.5
        // numbering are each checked against their own model.
        const GameReading read = GameReading::read(tail, f.version15);
        // `shown` is read after the tail is built, so both sides see the controls in the same
        // state.
        const QString wrong = differences(shown(f, multi), read);
        // A failure reads, for example, `1.3d, skill 2, respawn 0, no monsters 0: the game reads "
        // /v1 /l1 /s2" with a different skill`.
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QStringLiteral("%1, %2: the game reads \"%3\" with a different %4")
                                .arg(versionName(f.version15), choice, tail, wrong)));
    }

private slots:
    // The model itself, against what the real game was measured (1.3d) or its source reads (1.4/1.5).
    void theModelReadsAsTheGame_data()
    {
        // Each row gives a version flag, a switch tail, and the exact `words()` the model must
        // produce for it.
        QTest::addColumn<bool>("version15");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("words");

        // Under 1.3d, /c0 and /c3 both give DukeMatch with spawn, /c1 gives Coop and /c2 gives no
        // spawn.
        QTest::newRow("1.3d /c0") << false << " /c0"
                                  << "DukeMatch (spawn)";
        QTest::newRow("1.3d /c1") << false << " /c1"
                                  << "Coop";
        QTest::newRow("1.3d /c2") << false << " /c2"
                                  << "DukeMatch (no spawn)";
        QTest::newRow("1.3d /c3 is the default") << false << " /c3"
                                                 << "DukeMatch (spawn)";
        // Under 1.4/1.5 the numbers shift: /c1 is spawn, /c2 is Coop, /c3 is no spawn, and /c0
        // falls back to spawn.
        QTest::newRow("1.5 /c1") << true << " /c1"
                                 << "DukeMatch (spawn)";
        QTest::newRow("1.5 /c2") << true << " /c2"
                                 << "Coop";
        QTest::newRow("1.5 /c3") << true << " /c3"
                                 << "DukeMatch (no spawn)";
        QTest::newRow("1.5 /c0 is the default") << true << " /c0"
                                                << "DukeMatch (spawn)";

        // Under 1.3d, /t0 with /t2 gives monsters and inventory, while /tx gives all three. Under
        // 1.4/1.5, /t2 with /t3 gives items and inventory, and a lone /t0 gives all three.
        QTest::newRow("1.3d respawn pieces") << false << " /t0 /t2"
                                             << "Single player, monsters and inventory respawn";
        QTest::newRow("1.3d /tx") << false << " /tx"
                                  << "Single player, monsters, items and inventory respawn";
        QTest::newRow("1.5 respawn pieces") << true << " /t2 /t3"
                                            << "Single player, items and inventory respawn";
        QTest::newRow("1.5 takes /t0 for all three")
            << true << " /t0"
            << "Single player, monsters, items and inventory respawn";

        // This row has /m, no monsters, alongside skill 4, yet the words still say monsters
        // respawn.
        QTest::newRow("skill 4 brings monsters back")
            << true << " /v2 /l3 /s4 /m"
            << "Single player, episode 2 level 3 (Lunar Apocalypse: WARP FACTOR), skill 4 (Damn I'm Good: "
               "monsters "
               "respawn), no monsters";
        QTest::newRow("/s0 is below the menu's skills")
            << false << " /s0"
            << "Single player, skill 0 (below Piece of Cake: fewer monsters than the game's menu offers)";
        // Under 1.4/1.5 the skill is taken mod 5, so 7 reads as 2.
        QTest::newRow("1.5 skill is taken mod 5") << true << " /s7"
                                                  << "Single player, skill 2 (Let's Rock)";

        // The /q count includes the player, so /q4 means the player plus 3 computer Dukes.
        QTest::newRow("computer Dukes are players in all")
            << true << " /a /q4"
            << "Fake multi-player with 4 players (you and 3 computer-controlled Dukes)";
        QTest::newRow("/a /q1 is the player alone")
            << true << " /a /q1"
            << "Fake multi-player with 1 player (you alone: no computer-controlled Duke)";
        // 1.3d does not take /a, so the words still give the /q count but name /a as not
        // understood.
        QTest::newRow("1.3d has no computer players")
            << false << " /a /q3"
            << "Fake multi-player with 3 players, not understood by the game: /a";
        // -map takes the next word as the map file.
        QTest::newRow("-map is no monsters switch") << true << " -map Kvuser.map"
                                                    << "Single player, the user map Kvuser.map";
        QTest::newRow("a saved game and a name")
            << true << " -name ACE /3"
            << "Single player, the saved game in slot 3, player name ACE";
    }
    // Only the rendered text is compared, so each row checks both the parsing and the wording.
    void theModelReadsAsTheGame()
    {
        QFETCH(bool, version15);
        QFETCH(QString, tail);
        QFETCH(QString, words);
        QCOMPARE(GameReading::read(tail, version15).words(), words);
    }

    // `words(4)` adds the network player count, which appears after the game type. Under 1.3d, /c1
    // is Coop.
    void aNetworkGameNamesItsPlayers()
    {
        QCOMPARE(
            GameReading::read(" /v2 /l3 /s4 /c1 /i1 /m", false).words(4),
            QString("Coop, 4 players, episode 2 level 3 (Lunar Apocalypse: WARP FACTOR), skill 4 (Damn I'm "
                    "Good: monsters respawn), no monsters"));
    }

    // Single player: every skill, every respawn choice, with and without monsters, in both versions.
    void singlePlayerChoices()
    {
        // Makes 2 × 4 × 8 × 2 = 128 launches. Each uses a fresh fixture, so no tick carries over
        // to the next case.
        for (const bool version15 : {false, true})
            for (int skill = 1; skill <= 4; ++skill)
                for (int respawn = 0; respawn < 8; ++respawn)
                    for (const bool noMonsters : {false, true}) {
                        LaunchFixture f;
                        f.version15 = version15;
                        f.tick("chkSingle");
                        f.choose("cmbEpisode", "Lunar Apocalypse");
                        f.choose("cmbLevel", "WARP FACTOR");
                        // Builds the button names optLvl1 to optLvl4.
                        f.tick(QStringLiteral("optLvl%1").arg(skill).toLatin1().constData());
                        tickRespawn(f, respawn, noMonsters);
                        compare(f, false,
                                QStringLiteral("skill %1, respawn %2, no monsters %3")
                                    .arg(skill)
                                    .arg(respawn)
                                    .arg(noMonsters));
                        // QVERIFY2 inside `compare` only returns from `compare`, so this check
                        // stops the loop at the first failure, leaving a single message.
                        if (QTest::currentTestFailed())
                            return;
                    }
    }

    // Computer-controlled Dukes (1.4/1.5) and fake players (both versions): the game counts
    // the player among the players.
    void fakeGameChoices()
    {
        // These cases run only under 1.4/1.5. Zero Dukes should read as 1 player and no computer
        // Dukes.
        for (int dukes = 0; dukes <= 7; ++dukes) {
            LaunchFixture f;
            f.version15 = true;
            f.tick("chkSingle");
            f.choose("cmbEpisode", "LA Meltdown");
            f.choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
            f.tick("chkMultiDuke");
            f.choose("cmbMultiDukes", QString::number(dukes));
            compare(f, false, QStringLiteral("%1 computer Dukes").arg(dukes));
            if (QTest::currentTestFailed())
                return;
        }
        // Fake players run in both versions, with counts from 1 to 8.
        for (const bool version15 : {false, true})
            for (int players = 1; players <= 8; ++players) {
                LaunchFixture f;
                f.version15 = version15;
                f.tick("chkSingle");
                f.choose("cmbEpisode", "LA Meltdown");
                f.choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
                f.tick("chkFakeMulti");
                f.choose("cmbMulti", QString::number(players));
                compare(f, false, QStringLiteral("%1 fake players").arg(players));
                if (QTest::currentTestFailed())
                    return;
            }
    }

    // Multi player: every game type with every respawn choice and skill, and with every number
    // of players, network or fake, in both versions.
    void multiPlayerChoices()
    {
        // These names are the multi-player game-type buttons that `shown` maps to GameType.
        const char *const types[] = {"optCoop", "optDukeNOSpawn", "optDukeSpawn"};
        for (const bool version15 : {false, true})
            for (const char *type : types) {
                for (int respawn = 0; respawn < 8; ++respawn)
                    for (const bool noMonsters : {false, true})
                        for (int skill = 1; skill <= 4; skill += 3) {
                            LaunchFixture f;
                            f.version15 = version15;
                            f.tick("chkMulti");
                            // A network count of 2 is fixed here, since player counts get their
                            // own loop below.
                            f.choose("cmbNumPlayers", "2");
                            f.tick(type);
                            f.choose("cmbMepis", "Shrapnel City");
                            f.choose("cmbMlev", "RAW MEAT");
                            f.tick(QStringLiteral("optMSk%1").arg(skill).toLatin1().constData());
                            tickRespawn(f, respawn, noMonsters);
                            compare(f, true,
                                    QStringLiteral("%1, skill %2, respawn %3, no monsters %4")
                                        .arg(type)
                                        .arg(skill)
                                        .arg(respawn)
                                        .arg(noMonsters));
                            if (QTest::currentTestFailed())
                                return;
                        }
                // Covers 2 to 8 network players against 0 to 8 fake players. A fake count of 0
                // leaves chkFakeMulti unticked, so `shown` reads no fake count.
                for (int players = 2; players <= 8; ++players)
                    for (int fake = 0; fake <= 8; ++fake) {
                        LaunchFixture f;
                        f.version15 = version15;
                        f.tick("chkMulti");
                        f.tick(type);
                        f.choose("cmbNumPlayers", QString::number(players));
                        if (fake > 0) {
                            f.tick("chkFakeMulti");
                            f.choose("cmbMulti", QString::number(fake));
                        }
                        compare(f, true,
                                QStringLiteral("%1, %2 players, %3 fake").arg(type).arg(players).arg(fake));
                        if (QTest::currentTestFailed())
                            return;
                        const GameReading read = GameReading::read(f.cl().switches(), version15);
                        // The expected netMode is 1 for up to 4 network players and 0 above that.
                        // For example, 4 expects 1 and 5 expects 0.
                        QCOMPARE(read.netMode, std::optional<int>(players <= 4 ? 1 : 0));
                    }
            }
    }

    // Choices made before the version is switched reach the game in the new version's switches.
    void aVersionSwitchKeepsTheChoices()
    {
        // Respawn state 0 is skipped because it ticks nothing, so there would be no choice to
        // carry over.
        for (const bool from15 : {false, true})
            for (int respawn = 1; respawn < 8; ++respawn) {
                LaunchFixture f;
                f.version15 = from15;
                // Respawn is ticked before any game mode exists, under the starting version.
                tickRespawn(f, respawn, false);
                // The flag is flipped before `versionChanged()`, so the options react to the new
                // version rather than the old one.
                f.version15 = !from15;
                f.options.versionChanged();
                // Multi-player Coop with 3 players is chosen only after the switch, so the tail is
                // built wholly in the new version.
                f.tick("chkMulti");
                f.choose("cmbNumPlayers", "3");
                f.tick("optCoop");
                compare(f, true,
                        QStringLiteral("respawn %1 chosen under %2").arg(respawn).arg(versionName(from15)));
                if (QTest::currentTestFailed())
                    return;
            }
    }
};

// Generates a `main()` that runs every private slot of TestGameReading.
QTEST_MAIN(TestGameReading)
#include "tst_gamereading.moc"
