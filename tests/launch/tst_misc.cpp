/*
 * Tests the launch form's miscellaneous options: the respawn boxes, "No Monsters", the fake-player
 * count and the misc clear button. Each test builds a fresh LaunchFixture and drives the widgets
 * through its tick, choose and button helpers. It then checks the command-line pieces the form
 * built, read through cl() and net(), and each box's ticked and enabled state. The table-driven
 * respawn test replays "+name"/"-name" steps through run, so every row starts from the form's
 * defaults and sees only its own steps. The DukeMatch tests show the multi-player game type
 * driving the same respawn and no-monsters switches.
 */
#include "LaunchFixture.h"

#include <QtTest>

// Each step is a box name, "+" to tick it or "-" to untick it, e.g. "+Check2".
class TestMisc : public QObject
{
    Q_OBJECT

    static void run(LaunchFixture &f, const QStringList &steps)
    {
        // Steps run in order, and each one meets the enabled state the earlier steps left behind;
        // that is what lets a row prove that one box locks another.
        for (const QString &step : steps) {
            // mid(1) drops the sign. The widget helpers take a const char *, so the Latin-1 bytes
            // are kept in name for both calls below.
            const QByteArray name = step.mid(1).toLatin1();
            // A step aimed at a box the form has disabled fails the row here, naming the step,
            // instead of ticking a box the user could not reach.
            QVERIFY2(f.widget(name.constData())->isEnabled(), qPrintable(step + " is disabled"));
            // Only a leading '+' ticks; "-" or any other first character unticks.
            f.tick(name.constData(), step.startsWith('+'));
        }
    }

private slots:
    void respawn_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("respawn");
        QTest::addColumn<QString>("noMonsters");
        QTest::addColumn<QStringList>("tickedAfter"); // of All, Monsters, Items, Inventory, None, No Monsters
        QTest::addColumn<QStringList>("disabledAfter");

        // All three single boxes ticked fold into All: the switch becomes " /tx", only Check1
        // stays ticked, and the single boxes and No Monsters are disabled.
        QTest::newRow("monsters, items, inventory make All")
            << QStringList{"+Check2", "+Check3", "+Check4"} << " /tx" << ""
            << QStringList{"Check1"} << QStringList{"Check2", "Check3", "Check4", "chkNoMons"};
        // Worked from the rows, Monsters adds " /t0", Items " /t1" and Inventory " /t2"; this row
        // gets " /t1 /t2".
        QTest::newRow("items then inventory")
            << QStringList{"+Check3", "+Check4"} << " /t1 /t2" << "" << QStringList{"Check3", "Check4"}
            << QStringList{};
        // Respawning monsters and no monsters contradict each other, so ticking Monsters locks No
        // Monsters.
        QTest::newRow("monsters forbids no monsters")
            << QStringList{"+Check2"} << " /t0" << "" << QStringList{"Check2"} << QStringList{"chkNoMons"};
        // Unticking Monsters removes only its " /t0" piece and unlocks No Monsters again
        // (disabledAfter is empty).
        QTest::newRow("unticking a box takes its piece out")
            << QStringList{"+Check2", "+Check4", "-Check2"} << " /t2" << "" << QStringList{"Check4"}
            << QStringList{};
        // Reticking must not leave " /t1 /t1": the untick removed the piece, and the tick adds it
        // back once.
        QTest::newRow("retick after untick adds the piece once")
            << QStringList{"+Check3", "-Check3", "+Check3"} << " /t1" << "" << QStringList{"Check3"}
            << QStringList{};
        QTest::newRow("None resets")
            << QStringList{"+Check2", "+Check3", "+chkResNone"} << "" << "" << QStringList{"chkResNone"}
            << QStringList{};
        // None also breaks up All: Check1 is unticked and the single boxes are enabled again.
        QTest::newRow("None after All")
            << QStringList{"+Check1", "+chkResNone"} << "" << "" << QStringList{"chkResNone"} << QStringList{};
        // Unlike the last row, unticking All leaves every box unticked, None included.
        QTest::newRow("unticking All")
            << QStringList{"+Check1", "-Check1"} << "" << "" << QStringList{} << QStringList{};
        // No Monsters locks All and Monsters but leaves Items and Inventory free, so the respawn
        // and no-monsters switches coexist.
        QTest::newRow("no monsters, then items and inventory")
            << QStringList{"+Check1", "-Check1", "+chkNoMons", "+Check3", "+Check4"} << " /t1 /t2" << " /m"
            << QStringList{"Check3", "Check4", "chkNoMons"} << QStringList{"Check1", "Check2"};
        QTest::newRow("no monsters without All")
            << QStringList{"+Check4", "+chkNoMons"} << " /t2" << " /m" << QStringList{"Check4", "chkNoMons"}
            << QStringList{"Check1", "Check2"};
        // Ticking No Monsters unticks the default None, and unticking it with nothing else ticked
        // brings None back.
        QTest::newRow("no monsters unticked")
            << QStringList{"+chkNoMons", "-chkNoMons"} << "" << "" << QStringList{"chkResNone"} << QStringList{};
    }
    void respawn()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, respawn);
        QFETCH(QString, noMonsters);
        QFETCH(QStringList, tickedAfter);
        QFETCH(QStringList, disabledAfter);
        // None is ticked at start, as the form's default, and every row begins from that state.
        LaunchFixture f;
        QVERIFY(f.ticked("chkResNone"));
        run(f, steps);
        QCOMPARE(f.cl().RespawnSwitch, respawn);
        QCOMPARE(f.cl().NoMonstersSwitch, noMonsters);
        // All six boxes are checked on every row, so a box missing from tickedAfter must be
        // unticked and one missing from disabledAfter must be enabled.
        for (const char *box : {"Check1", "Check2", "Check3", "Check4", "chkResNone", "chkNoMons"}) {
            QCOMPARE(f.ticked(box), tickedAfter.contains(box));
            QCOMPARE(!f.widget(box)->isEnabled(), disabledAfter.contains(box));
        }
    }

    // DukeMatch (no spawn) while All is ticked: monsters stop respawning, items and inventory
    // keep respawning, and the player cannot untick "No Monsters" until the game type changes.
    void dukeMatchWithoutSpawnWhileAllTicked()
    {
        LaunchFixture f;
        // The game types sit in the multi-player panel, which stays disabled until multi player is
        // ticked.
        f.tick("chkMulti");
        f.tick("Check1");
        // The no-spawn game type forces No Monsters, which All cannot coexist with. All breaks up
        // into Items and Inventory, giving " /t1 /t2" beside " /m".
        f.tick("optDukeNOSpawn");
        QCOMPARE(f.cl().RespawnSwitch, QString(" /t1 /t2"));
        QCOMPARE(f.cl().NoMonstersSwitch, QString(" /m"));
        QVERIFY(f.ticked("chkNoMons") && !f.widget("chkNoMons")->isEnabled());
        QVERIFY(!f.ticked("Check1") && !f.widget("Check1")->isEnabled());
        QVERIFY(!f.ticked("Check2") && !f.widget("Check2")->isEnabled());
        QVERIFY(f.ticked("Check3") && f.ticked("Check4"));

        // Spawn DukeMatch ends the forced no-monsters: " /m" goes, the box is unticked and
        // unlocked, and " /c0" shows the game type really changed.
        f.tick("optDukeSpawn");
        QCOMPARE(f.cl().GameTypeSwitch, QString(" /c0"));
        QCOMPARE(f.cl().NoMonstersSwitch, QString());
        QVERIFY(!f.ticked("chkNoMons") && f.widget("chkNoMons")->isEnabled());
        QVERIFY(f.widget("Check1")->isEnabled() && f.widget("Check2")->isEnabled());
    }

    void fakePlayers()
    {
        LaunchFixture f;
        // The count list stays disabled until the fake-player box is ticked.
        QVERIFY(!f.widget("cmbMulti")->isEnabled());
        f.tick("chkFakeMulti");
        // Ticking fills counts 1 to 8 with none chosen, so no switch is written until the user
        // picks one.
        QCOMPARE(f.items("cmbMulti"), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
        QCOMPARE(f.combo("cmbMulti")->currentIndex(), -1);
        QVERIFY(f.widget("cmbMulti")->isEnabled());
        // The chosen count goes straight into the switch: "4" gives " /q4".
        f.choose("cmbMulti", "4");
        QCOMPARE(f.cl().FakePlayersSwitch, QString(" /q4"));
        // Unticking removes the switch, empties the list and disables it again.
        f.tick("chkFakeMulti", false);
        QCOMPARE(f.cl().FakePlayersSwitch, QString());
        QCOMPARE(f.combo("cmbMulti")->count(), 0);
        QVERIFY(!f.widget("cmbMulti")->isEnabled());
    }

    // With a fake-player count the game runs locally; without one (again) multi player goes
    // back to the network launcher.
    void fakePlayersAndNetMarker()
    {
        LaunchFixture f;
        f.tick("chkMulti");
        // Ticking multi player alone marks the launch for the network launcher.
        QCOMPARE(f.cl().NetMarker, QString("-net"));
        // A ticked fake-player box without a chosen count does not yet make the game local.
        f.tick("chkFakeMulti");
        QCOMPARE(f.cl().NetMarker, QString("-net"));
        // Choosing a count is what drops the network marker.
        f.choose("cmbMulti", "2");
        QCOMPARE(f.cl().NetMarker, QString());
        f.tick("chkFakeMulti", false);
        // Unticking the fake-player box (which clears the count) brings "-net" back.
        QCOMPARE(f.cl().NetMarker, QString("-net"));
        f.tick("chkFakeMulti");
        f.choose("cmbMulti", "3");
        f.button("cmdMclear")->click(); // re-ticking multi keeps the local game
        QCOMPARE(f.cl().NetMarker, QString());
        // With both unticked, no marker is set at all.
        f.tick("chkMulti", false);
        f.tick("chkFakeMulti", false);
        QCOMPARE(f.cl().NetMarker, QString()); // no multi player, no network launcher
    }

    void clearMisc()
    {
        LaunchFixture f;
        f.tick("chkMulti");
        f.get<QLineEdit>("txtName")->setText("ace");
        f.tick("Check2");
        f.tick("Check3");
        f.tick("chkFakeMulti");
        f.choose("cmbMulti", "5");
        // The misc clear unticks every misc box, the default None included, so the form ends with
        // none of them ticked.
        f.button("cmdMscClear")->click();
        for (const char *box : {"Check1", "Check2", "Check3", "Check4", "chkResNone", "chkNoMons", "chkFakeMulti"})
            QVERIFY2(!f.ticked(box), box);
        // The name field and the typed name in the network values are cleared too.
        QCOMPARE(f.get<QLineEdit>("txtName")->text(), QString());
        QCOMPARE(f.net().TypedPlayerName, QString());
        QCOMPARE(f.cl().RespawnSwitch, QString());
        QCOMPARE(f.cl().FakePlayersSwitch, QString());
        // No Monsters ends unlocked, even though Monsters had locked it before the clear.
        QVERIFY(f.widget("chkNoMons")->isEnabled());
    }
};

QTEST_MAIN(TestMisc)
#include "tst_misc.moc"
