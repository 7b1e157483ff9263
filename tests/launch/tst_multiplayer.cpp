/*
 * Tests the multi-player panel and how it feeds the command line. Ticking the panel fills it from
 * the saved network values, and unticking it switches it off and empties it. The tests cover the
 * game types and their no-monsters lock, the panel's own level and skill, the socket box's rule
 * for typed and inserted text, the player name's round trip, ClearAllOptions, and whole command
 * rows. Each test uses its own LaunchFixture. Saved values in f.net() must be set before chkMulti
 * is ticked, because the panel reads them at that moment. The results are read back through
 * f.cl(), whose switches() joins the pieces in one fixed order.
 */
#include "LaunchFixture.h"
#include "launch/widgets/MultiPlayerPanel.h"
#include "launch/widgets/SinglePlayerPanel.h"

#include <QClipboard>
#include <QtTest>

class TestMultiPlayer : public QObject
{
    Q_OBJECT
private slots:
    void tickingFillsFromTheSavedValues()
    {
        LaunchFixture f;
        // These are set before the tick, since the panel copies them into its controls only when
        // multi player is ticked.
        f.net().SavedPlayerCount = "4";
        f.net().SavedSocket = "10";
        f.net().SavedPlayerName = "DUKE";
        f.tick("chkSingle");
        f.tick("chkMulti");
        // Single and multi player exclude each other: ticking multi unticks single.
        QVERIFY(!f.ticked("chkSingle"));
        // Player counts start at 2; a network game needs at least two players.
        QCOMPARE(f.items("cmbNumPlayers"), QStringList({"2", "3", "4", "5", "6", "7", "8"}));
        QCOMPARE(f.combo("cmbNumPlayers")->currentText(), QString("4"));
        // The net mode switch follows the count: 4 and 2 give " /i1" and 5 gives " /i0", as
        // checked below.
        QCOMPARE(f.cl().NetModeSwitch, QString(" /i1"));
        QCOMPARE(f.get<QLineEdit>("txtSocket")->text(), QString("10"));
        QCOMPARE(f.get<QLineEdit>("txtName")->text(), QString("DUKE"));
        QCOMPARE(f.items("cmbMepis").size(), 3);
        QCOMPARE(f.cl().NetMarker, QString("-net"));
        // Every frame of the panel and its clear button become usable once multi player is ticked.
        for (const char *frame : {"frmGameType", "frmPlayers", "fraSocket", "fraMultiName", "fraMlev", "fraMSkill",
                                  "fraMap", "cmdMclear"})
            QVERIFY2(f.widget(frame)->isEnabled(), frame);
        f.choose("cmbNumPlayers", "5");
        QCOMPARE(f.cl().NetModeSwitch, QString(" /i0"));
        f.choose("cmbNumPlayers", "2");
        QCOMPARE(f.cl().NetModeSwitch, QString(" /i1"));
    }

    // A saved count outside 2 to 8, or not a number, preselects nothing. "3.7" preselects "3", so
    // only the integer part in front counts.
    void savedCountOutsideTheListPreselectsNothing_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("selected");
        QTest::newRow("1") << "1" << "";
        QTest::newRow("9") << "9" << "";
        QTest::newRow("-3") << "-3" << "";
        QTest::newRow("text") << "many" << "";
        QTest::newRow("huge") << "1e300" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("8") << "8" << "8";
        QTest::newRow("fraction") << "3.7" << "3";
    }
    void savedCountOutsideTheListPreselectsNothing()
    {
        QFETCH(QString, count);
        QFETCH(QString, selected);
        LaunchFixture f;
        f.net().SavedPlayerCount = count;
        f.tick("chkMulti");
        QCOMPARE(f.combo("cmbNumPlayers")->currentText(), selected);
        // The net mode switch exists only when a count is selected, since it is derived from it.
        QCOMPARE(f.cl().NetModeSwitch.isEmpty(), selected.isEmpty());
    }

    void untickingSwitchesThePanelOff()
    {
        LaunchFixture f;
        f.net().SavedPlayerCount = "6";
        f.tick("chkMulti");
        f.tick("optDukeNOSpawn");
        f.choose("cmbMepis", "Lunar Apocalypse");
        f.choose("cmbMlev", "INCUBATOR");
        // A user map is shown in the panel's map list so the untick can be seen to empty that list
        // too.
        f.options.multi()->showUserMap("ARENA.MAP");
        f.tick("chkMulti", false);
        // Unticking removes every switch the panel had contributed, not only the game type.
        QCOMPARE(f.cl().switches(), QString());
        QCOMPARE(f.cl().NetMarker, QString());
        // The socket box returns to its placeholder "~" rather than to empty.
        QCOMPARE(f.get<QLineEdit>("txtSocket")->text(), QString("~"));
        for (const char *option : {"optCoop", "optDukeNOSpawn", "optDukeSpawn", "optMSk1"})
            QVERIFY2(!f.ticked(option), option);
        // The forced no-monsters from the no-spawn type is undone and the box unlocked.
        QVERIFY(!f.ticked("chkNoMons") && f.widget("chkNoMons")->isEnabled());
        // The sum is zero only if all three lists are empty.
        QCOMPARE(f.combo("cmbNumPlayers")->count() + f.combo("cmbMepis")->count() + f.combo("cmbMlev")->count(), 0);
        QCOMPARE(f.options.multi()->mapList()->count(), 0);
        for (const char *frame : {"frmGameType", "frmPlayers", "fraSocket", "fraMultiName", "fraMlev", "fraMSkill",
                                  "fraMap", "cmdMclear"})
            QVERIFY2(!f.widget(frame)->isEnabled(), frame);
    }

    void gameTypes_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("switches");
        QTest::addColumn<bool>("noMonsTicked");
        QTest::newRow("Coop") << "optCoop" << " /c1" << false;
        // Only the no-spawn type adds " /m", and it ticks and locks No Monsters.
        QTest::newRow("DukeMatch (no spawn)") << "optDukeNOSpawn" << " /c2 /m" << true;
        QTest::newRow("Dukematch (spawn)") << "optDukeSpawn" << " /c0" << false;
    }
    void gameTypes()
    {
        QFETCH(QString, option);
        QFETCH(QString, switches);
        QFETCH(bool, noMonsTicked);
        LaunchFixture f;
        f.tick("chkMulti");
        f.tick(option.toLatin1().constData());
        QCOMPARE(f.cl().switches(), switches);
        QCOMPARE(f.ticked("chkNoMons"), noMonsTicked);
        QCOMPARE(f.widget("chkNoMons")->isEnabled(), !noMonsTicked);

        // Chosen after "DukeMatch (no spawn)": the no-monsters lock goes with it unless it stays.
        f.tick("optDukeNOSpawn");
        // Choosing the no-spawn type again keeps the lock; choosing another type from it drops
        // both " /m" and the lock, so the switches match the first choice.
        f.tick(option.toLatin1().constData());
        QCOMPARE(f.cl().switches(), switches);
        QCOMPARE(f.widget("chkNoMons")->isEnabled(), !noMonsTicked);
    }

    // "Clear Misc Options" after "DukeMatch (no spawn)" unticks "No Monsters" and unlocks it.
    void clearMiscUnlocksNoMonsters()
    {
        LaunchFixture f;
        f.tick("chkMulti");
        f.tick("optDukeNOSpawn");
        // Called on the options object directly rather than through a button.
        f.options.ClearMiscOptions();
        QVERIFY(!f.ticked("chkNoMons"));
        QVERIFY(f.widget("chkNoMons")->isEnabled());
    }

    void levelSelectsPieceOfCakeInThisPanel()
    {
        LaunchFixture f;
        f.tick("chkMulti");
        // The level list in this panel depends on the panel's episode list, so the episode is
        // chosen first.
        f.choose("cmbMepis", "Shrapnel City");
        QCOMPARE(f.items("cmbMlev").size(), 11);
        // Choosing a level with no skill ticks this panel's lowest skill, optMSk1, and leaves the
        // single-player optLvl1 alone.
        f.choose("cmbMlev", "L.A. RUMBLE");
        QVERIFY(f.ticked("optMSk1"));
        QVERIFY(!f.ticked("optLvl1"));
        // Episode and level switches are 1-based positions in their lists: Shrapnel City is " /v3"
        // and L.A. RUMBLE " /l4".
        QCOMPARE(f.cl().switches(), QString(" /v3 /l4 /s1"));
        // A chosen skill survives a level change: FREEWAY, last of the 11 levels, gives " /l11"
        // with " /s4".
        f.tick("optMSk4");
        f.choose("cmbMlev", "FREEWAY");
        QCOMPARE(f.cl().switches(), QString(" /v3 /l11 /s4"));
    }

    void socketKeyFilter_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits replace the placeholder") << "" << "1234" << "1234";
        // The box holds at most four characters: a fifth resets it to "~", and the sixth key then
        // starts a new value.
        QTest::newRow("a fifth digit resets") << "" << "12345" << "~";
        QTest::newRow("and starts again") << "" << "123456" << "6";
        // Typing keeps only the digits; letters, the minus and the blank are dropped.
        QTest::newRow("letters are ignored") << "" << "1a2G-3 " << "123";
        QTest::newRow("saved socket extended") << "8" << "7" << "87";
    }
    void socketKeyFilter()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        LaunchFixture f;
        f.net().SavedSocket = start;
        f.tick("chkMulti");
        QLineEdit *socket = f.get<QLineEdit>("txtSocket");
        // An empty saved socket shows as the placeholder "~".
        QCOMPARE(socket->text(), start.isEmpty() ? QString("~") : start);
        // The cursor goes to the end without a selection, so typing extends a saved value instead
        // of landing in front of it.
        socket->end(false);
        QTest::keyClicks(socket, typed);
        QCOMPARE(socket->text(), shown);
        // The panel's socket() reports exactly what is shown, placeholder included.
        QCOMPARE(f.options.multi()->socket(), shown);
    }

    void socketBackspaceAndPaste()
    {
        LaunchFixture f;
        f.tick("chkMulti");
        QLineEdit *socket = f.get<QLineEdit>("txtSocket");
        QTest::keyClicks(socket, "5");
        // Deleting the last digit brings back "~", and a backspace on "~" leaves it as it is.
        QTest::keyClick(socket, Qt::Key_Backspace);
        QCOMPARE(socket->text(), QString("~"));
        QTest::keyClick(socket, Qt::Key_Backspace);
        QCOMPARE(socket->text(), QString("~"));
        QTest::keyClicks(socket, "12");
        QTest::keyClick(socket, Qt::Key_Backspace);
        QCOMPARE(socket->text(), QString("1"));
        socket->selectAll();
        // Deleting a whole selection also ends at the placeholder.
        QTest::keyClick(socket, Qt::Key_Delete);
        QCOMPARE(socket->text(), QString("~"));
        QGuiApplication::clipboard()->setText("zz");
        // A paste of non-digits is refused whole and leaves "~".
        QTest::keySequence(socket, QKeySequence::Paste);
        QCOMPARE(socket->text(), QString("~"));
    }

    // Text that arrives other than by typing (the X11 selection by middle click, a paste, a drop
    // all insert it) holds the box's rule too: "~" or 1 to 4 hex digits.
    void socketRuleHoldsForInsertedText_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("junk and too many digits") << "zz99999" << "~";
        QTest::newRow("five digits") << "12345" << "~";
        QTest::newRow("four hex digits") << "4a2B" << "4a2B";
        QTest::newRow("0x prefix") << "0x12" << "~";
        // A blank between digits fails the rule even though each digit alone would pass.
        QTest::newRow("a blank") << "1 2" << "~";
    }
    void socketRuleHoldsForInsertedText()
    {
        QFETCH(QString, inserted);
        QFETCH(QString, shown);
        LaunchFixture f;
        f.tick("chkMulti");
        QLineEdit *socket = f.get<QLineEdit>("txtSocket");
        // The selection makes insert replace the whole text, so the rule is checked against
        // exactly the inserted string.
        socket->selectAll();
        socket->insert(inserted);
        QCOMPARE(socket->text(), shown);
    }

    void typedNameComesBackUpperCase()
    {
        LaunchFixture f;
        f.net().SavedPlayerName = "DUKE";
        f.tick("chkMulti");
        QLineEdit *name = f.get<QLineEdit>("txtName");
        name->clear();
        QTest::keyClicks(name, "ace");
        // While the panel is ticked, the name is kept as typed.
        QCOMPARE(f.net().TypedPlayerName, QString("ace"));
        f.tick("chkMulti", false);
        QCOMPARE(name->text(), QString());
        // Unticking clears the field and keeps the typed name in upper case.
        QCOMPARE(f.net().TypedPlayerName, QString("ACE"));
        f.tick("chkMulti");
        // On the next tick the kept typed name wins over the saved "DUKE".
        QCOMPARE(name->text(), QString("ACE"));
        f.button("cmdMclear")->click();
        // The panel's clear button keeps the typed name.
        QCOMPARE(name->text(), QString("ACE"));
        f.options.ClearAllOptions(); // clears the name: the next tick shows the file's name
        f.tick("chkMulti");
        QCOMPARE(name->text(), QString("DUKE"));
    }

    void clearAllOptions()
    {
        LaunchFixture f;
        f.tick("chkMulti");
        f.tick("optCoop");
        f.tick("Check1");
        f.tick("chkFakeMulti");
        f.choose("cmbMulti", "3");
        f.options.ClearAllOptions();
        // Clearing everything returns to single player with its episode list filled and no choice
        // made.
        QVERIFY(f.ticked("chkSingle"));
        QVERIFY(!f.ticked("chkMulti"));
        QCOMPARE(f.combo("cmbEpisode")->count(), 3);
        QCOMPARE(f.cl().switches(), QString());
        QCOMPARE(f.cl().NetMarker, QString());
        // Unlike the form's initial state, None is left unticked.
        QVERIFY(!f.ticked("chkResNone"));
        QCOMPARE(f.host.order, (QStringList{"con/rts", "use con"})); // the first step and the last
    }

    // The commands of the launch's illustration table, from the panels' controls.
    void illustrationRows()
    {
        {
            LaunchFixture f;
            f.tick("chkSingle");
            f.choose("cmbEpisode", "LA Meltdown");
            f.choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
            f.tick("optLvl2");
            // Single-player row: the first episode and its first level give " /v1 /l1", and
            // optLvl2 gives " /s2".
            QCOMPARE(f.cl().switches(), QString(" /v1 /l1 /s2"));
            QCOMPARE(f.cl().NetMarker, QString());
        }
        {
            LaunchFixture f;
            f.version15 = true;
            f.tick("chkSingle");
            QComboBox *saved = f.combo("cmbSaved");
            {
                // The blocker fills the saved list with no selection signal, as the start-up scan
                // does.
                const QSignalBlocker quiet(saved);
                saved->addItems({"1 ONE", "3 THREE"});
                saved->setCurrentIndex(-1);
            }
            f.choose("cmbSaved", "3 THREE");
            // The leading number of the saved entry becomes the switch: "3 THREE" gives " /3".
            QCOMPARE(f.cl().switches(), QString(" /3"));
        }
        {
            LaunchFixture f;
            f.net().SavedPlayerName = "DUKE";
            f.net().SavedPlayerCount = "4";
            f.tick("chkMulti");
            f.tick("optCoop");
            f.get<QLineEdit>("txtName")->setText("ace");
            const QString name = f.options.multi()->playerName();
            QVERIFY(name != f.net().SavedPlayerName);
            // The argument to switches() is placed in front of the panel's pieces; the test
            // upper-cases the typed name itself before passing it.
            QCOMPARE(f.cl().switches(" -name " + name.toUpper()), QString(" -name ACE /c1 /i1"));
            QCOMPARE(f.cl().NetMarker, QString("-net"));
        }
        {
            LaunchFixture f;
            f.tick("chkMulti");
            f.tick("optDukeNOSpawn");
            f.choose("cmbNumPlayers", "6");
            f.choose("cmbMepis", "Lunar Apocalypse");
            f.choose("cmbMlev", "WARP FACTOR");
            f.tick("optMSk4");
            // The full order: episode, level, skill, game type, net mode, then no-monsters. Six
            // players give " /i0".
            QCOMPARE(f.cl().switches(), QString(" /v2 /l3 /s4 /c2 /i0 /m"));
            QCOMPARE(f.cl().NetMarker, QString("-net"));
        }
        {
            LaunchFixture f;
            f.tick("chkSingle");
            f.options.single()->showUserMap("MY.MAP");
            f.tick("chkFakeMulti");
            f.choose("cmbMulti", "4");
            // The user map takes the place of the episode, level and skill switches, and the
            // fake-player count follows it.
            QCOMPARE(f.cl().switches(), QString(" -map Kvuser.map /q4"));
        }
        {
            // Multi player with two fake players runs the game itself.
            LaunchFixture f;
            f.tick("chkMulti");
            f.tick("optCoop");
            f.choose("cmbNumPlayers", "2");
            f.tick("chkFakeMulti");
            f.choose("cmbMulti", "2");
            QCOMPARE(f.cl().switches(), QString(" /c1 /i1 /q2"));
            QCOMPARE(f.cl().NetMarker, QString());
        }
    }
};

QTEST_MAIN(TestMultiPlayer)
#include "tst_multiplayer.moc"
