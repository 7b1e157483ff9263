// The editor's catalogue through its own lists: every item of every page, in both versions,
// finds its define in the version's stand-in USER.CON and shows the value the file holds.
#include "coneditor/Catalogue.h"
#include "coneditor/TextBuffer.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "confiles/StockStore.h"
#include "core/Module1.h"
#include "platform/DiskFiles.h"
#include "platform/Platform.h"

#include "ControlDriver.h"
#include "FakePrompts.h"
#include "MemorySettingsStore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray standIn(bool version15)
{
    QFile f(QStringLiteral(ZENTREL_STANDINS) + (version15 ? "/USER15.CON" : "/USER13D.CON"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in of tools/standins, or (fixture) a file of the tests' own fixtures.
QByteArray readFile(const QString &standInPath, bool fixture)
{
    QFile f(fixture ? QStringLiteral(ZENTREL_FIXTURES "/") + QFileInfo(standInPath).fileName() : standInPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The define name on the line where the buffer's selection stands.
QString defineAtSelection(TextBuffer &buffer)
{
    const QString text = buffer.Text();
    // The last line end before the selection marks where its line begins. On the first line no
    // line end is found, lastIndexOf gives -1 and the start becomes 0.
    const qsizetype start = text.lastIndexOf('\n', buffer.SelStart() - 1) + 1;
    // simplified turns tabs and runs of blanks into single spaces, and section takes the second
    // word. "define\tTHAWTIME  138 // t" gives THAWTIME.
    return text.mid(start).section('\n', 0, 0).simplified().section(' ', 1, 1);
}

// Builds a page over a temporary program directory, with the settings in memory. The page is the
// driver's root, so controls are reached by object name through get, tick and ticked.
struct Rig : ControlDriver
{
    QTemporaryDir dir;
    MemorySettingsStore store;
    DiskFiles files;
    FakePrompts prompts;
    Platform platform{store, files, prompts, QString()};
    Module1 m{platform};
    StockStore stock{files, dir.filePath("kept"), dir.path()};
    ConEditorPage page;

    explicit Rig(bool version15, const QByteArray &text = {})
    {
        setRoot(&page);
        // The stock file name depends on the version: KVuserp.dat for 1.4/1.5 and KVuser.dat for
        // 1.3d. It goes into the directory the StockStore was given.
        QFile f(dir.filePath(version15 ? "KVuserp.dat" : "KVuser.dat"));
        f.open(QIODevice::WriteOnly);
        f.write(text.isNull() ? standIn(version15) : text);
        f.close();
        page.setUp(m, stock);
        // The version is set before the load and the catalogue fill, matching the file name
        // written above.
        page.setVersion15(version15);
        page.loadDefaultUserCon();
        page.FillEditorCatalogue();
        page.ensureBuilt(); // the lists wait for the page's first show
    }
    QListWidget *list(const char *name) { return get<QListWidget>(name); }
    // page is a Catalogue page index, and each page has its own value box.
    QString boxText(int page) { return this->page.valueBox(page)->currentText(); }
};

} // namespace

class TestEditorCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void listsHoldTheVersionsItems_data()
    {
        // 1.4/1.5 lists four more enemies and one more misc item than 1.3d.
        QTest::addColumn<bool>("version15");
        QTest::addColumn<int>("enemies");
        QTest::addColumn<int>("misc");
        QTest::newRow("1.3d") << false << 16 << 12;
        QTest::newRow("1.4/1.5") << true << 20 << 13;
    }
    void listsHoldTheVersionsItems()
    {
        QFETCH(bool, version15);
        QFETCH(int, enemies);
        QFETCH(int, misc);
        Rig rig(version15);
        // The ten player items and the four weapon categories are the same in both versions.
        QCOMPARE(rig.list("lstPlayers")->count(), 10);
        QCOMPARE(rig.list("lstEnemy")->count(), enemies);
        QCOMPARE(rig.list("lstConMisc")->count(), misc);
        QCOMPARE(rig.list("lstWeapInfo")->count(), 4);
        QCOMPARE(rig.list("lstWeapon")->count(), 0); // until a category is clicked
        // Row 12 is the same enemy in both versions, so the version's extra enemies come after it.
        QCOMPARE(rig.list("lstEnemy")->item(12)->text(), QString("Episode 1 Boss"));
        for (int i = 0; i < 4; ++i) {
            QComboBox *box = rig.page.valueBox(i);
            // Every value box holds the same 23 presets, with "25" as the fifth and "7000" as the
            // last.
            QCOMPARE(box->count(), 23);
            QCOMPARE(box->itemText(4), QString("25"));
            QCOMPARE(box->itemText(22), QString("7000"));
        }
        // Filling the catalogue a second time must not add the presets again.
        rig.page.FillEditorCatalogue(); // the presets are added once
        QCOMPARE(rig.page.valueBox(0)->count(), 23);
    }

    // Every entry of every list, clicked as the player clicks it, lands on the define the game
    // reads and shows its value, in both versions' stand-ins (written in the shape of the game's
    // files) and in a player's modified file (retired "//define" lines before the real ones, a
    // define inside a comment block, values changed); nothing is changed by looking.
    void everyItemLandsOnItsDefine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("version15");
        QTest::newRow("1.3d stand-in") << "USER13D.CON" << false;
        QTest::newRow("1.4/1.5 stand-in") << "USER15.CON" << true;
        QTest::newRow("a player's 1.3d file") << "USER13D-player.CON" << false;
    }
    void everyItemLandsOnItsDefine()
    {
        QFETCH(QString, file);
        QFETCH(bool, version15);
        const bool player = file.contains("player");
        // List (or weapon category), entry, the define it must land on, the value the box shows:
        // in the stand-ins, and where it differs in the player's file.
        struct Row
        {
            const char *list;
            const char *entry;
            const char *define;
            const char *shown;
            const char *playerShown;
            bool only15;
        };
        const Row rows[] = {
            {"Players", "Max Regular Health", "MAXPLAYERHEALTH", "100", "201", false},
            {"Players", "Max Atomic Health", "MAXPLAYERATOMICHEALTH", "200", nullptr, false},
            {"Players", "Armor", "STARTARMORHEALTH", "0", nullptr, false},
            {"Players", "Steroid", "STEROID_AMOUNT", "400", "801", false},
            {"Players", "Shield", "SHIELD_AMOUNT", "100", nullptr, false},
            {"Players", "Scuba", "SCUBA_AMOUNT", "6400", nullptr, false},
            {"Players", "Holoduke", "HOLODUKE_AMOUNT", "2400", nullptr, false},
            {"Players", "Jetpack", "JETPACK_AMOUNT", "1600", nullptr, false},
            {"Players", "Medkit Amount", "FIRSTAID_AMOUNT", "MAXPLAYERHEALTH (100)", "MAXPLAYERHEALTH (201)", false},
            {"Players", "Boot", "BOOT_AMOUNT", "2000", nullptr, false},
            {"Max Weapon Ammo", "Pistol", "MAXPISTOLAMMO", "200", "401", false},
            {"Max Weapon Ammo", "Shotgun", "MAXSHOTGUNAMMO", "50", nullptr, false},
            {"Max Weapon Ammo", "Chaingun", "MAXCHAINGUNAMMO", "200", nullptr, false},
            {"Max Weapon Ammo", "RPG", "MAXRPGAMMO", "50", nullptr, false},
            {"Max Weapon Ammo", "Handbomb", "MAXHANDBOMBAMMO", "50", nullptr, false},
            {"Max Weapon Ammo", "Shrinker", "MAXSHRINKERAMMO", "50", nullptr, false},
            {"Max Weapon Ammo", "Devistator", "MAXDEVISTATORAMMO", "99", nullptr, false},
            {"Max Weapon Ammo", "Tripbomb", "MAXTRIPBOMBAMMO", "10", nullptr, false},
            {"Max Weapon Ammo", "Freeze", "MAXFREEZEAMMO", "99", nullptr, false},
            {"Max Weapon Ammo", "Grow", "MAXGROWAMMO", "50", nullptr, true},
            {"Box Ammo Amount", "Pistol", "PISTOLAMMOAMOUNT", "12", "25", false},
            {"Box Ammo Amount", "Shotgun", "SHOTGUNAMMOAMOUNT", "10", nullptr, false},
            {"Box Ammo Amount", "Chaingun", "CHAINGUNAMMOAMOUNT", "50", nullptr, false},
            {"Box Ammo Amount", "RPG", "RPGAMMOBOX", "5", "11", false},
            {"Box Ammo Amount", "Handbomb", "HANDBOMBBOX", "5", nullptr, false},
            {"Box Ammo Amount", "Shrinker", "CRYSTALAMMOAMOUNT", "5", nullptr, false},
            {"Box Ammo Amount", "Devistator", "DEVISTATORAMMOAMOUNT", "15", nullptr, false},
            {"Box Ammo Amount", "Freeze", "FREEZEAMMOAMOUNT", "25", nullptr, false},
            {"Box Ammo Amount", "Grow", "GROWCRYSTALAMMOAMOUNT", "20", nullptr, true},
            {"Weapon Strength", "Kicking", "KNEE_WEAPON_STRENGTH", "10", "21", false},
            {"Weapon Strength", "Pistol", "PISTOL_WEAPON_STRENGTH", "6", nullptr, false},
            {"Weapon Strength", "Shotgun", "SHOTGUN_WEAPON_STRENGTH", "10", nullptr, false},
            {"Weapon Strength", "Chaingun", "CHAINGUN_WEAPON_STRENGTH", "9", nullptr, false},
            {"Weapon Strength", "RPG", "RPG_WEAPON_STRENGTH", "140", nullptr, false},
            {"Weapon Strength", "Handbomb", "HANDBOMB_WEAPON_STRENGTH", "140", nullptr, false},
            {"Weapon Strength", "Tripbomb", "TRIPBOMB_STRENGTH", "100", nullptr, false},
            {"Weapon Strength", "Freeze", "FREEZETHROWER_WEAPON_STRENGTH", "20", nullptr, false},
            {"Weapon Strength", "Shrinker", "SHRINKER_WEAPON_STRENGTH", "0", nullptr, false},
            {"Weapon Strength", "Morter", "MORTER_WEAPON_STRENGTH", "50", nullptr, false},
            {"Weapon Strength", "Firelaser", "FIRELASER_WEAPON_STRENGTH", "7", nullptr, false},
            {"Weapon Strength", "Bouncemine", "BOUNCEMINE_WEAPON_STRENGTH", "150", nullptr, false},
            {"Weapon Strength", "Spit", "SPIT_WEAPON_STRENGTH", "8", nullptr, false},
            {"Weapon Strength", "Bullet", "BULLET_WEAPON_STRENGTH", "5", nullptr, false},
            {"Weapon Strength", "GrowSpark", "GROWSPARK_WEAPON_STRENGTH", "15", nullptr, true},
            {"Weapon Strength", "Tripbomb Mode", "TRIPBOMBLASERMODE", "0", nullptr, true},
            {"Weapon Strength", "MaxXstretch", "MAXXSTRETCH", "70", nullptr, true},
            {"Weapon Strength", "MaxYstretch", "MAXYSTRETCH", "70", nullptr, true},
            {"Weapon Strength", "MinXstretch", "MINXSTRETCH", "9", nullptr, true},
            {"Weapon Strength", "MinYstretch", "MINYSTRETCH", "8", nullptr, true},
            {"Blast Radius", "RPG", "RPGBLASTRADIUS", "1780", "3561", false},
            {"Blast Radius", "Handbomb", "PIPEBOMBRADIUS", "2500", nullptr, false},
            {"Blast Radius", "Shrinker", "SHRINKERBLASTRADIUS", "650", nullptr, false},
            {"Blast Radius", "Tripbomb", "TRIPBOMBBLASTRADIUS", "3880", nullptr, false},
            {"Blast Radius", "Morter", "MORTERBLASTRADIUS", "2500", nullptr, false},
            {"Blast Radius", "Bouncemine", "BOUNCEMINEBLASTRADIUS", "2500", nullptr, false},
            {"Blast Radius", "Seenine", "SEENINEBLASTRADIUS", "2048", nullptr, false},
            {"Enemies", "Trooper", "TROOPSTRENGTH", "30", "61", false},
            {"Enemies", "Pig Cop", "PIGCOPSTRENGTH", "100", "201", false},
            {"Enemies", "Pig Cop Armor 1", "PIG_SHIELD_AMOUNT1", "75", nullptr, false},
            {"Enemies", "Pig Cop Armor 2", "PIG_SHIELD_AMOUNT2", "50", nullptr, false},
            {"Enemies", "Lizard Enforcer", "LIZSTRENGTH", "100", "201", false},
            {"Enemies", "Octabrain", "OCTASTRENGTH", "175", "351", false},
            {"Enemies", "Recon Car", "RECONSTRENGTH", "25", nullptr, false},
            {"Enemies", "Regular Turret", "TURRETSTRENGTH", "60", "121", false},
            {"Enemies", "Rotating Turret", "ROTTURRETSTRENGTH", "30", nullptr, false},
            {"Enemies", "Sentry Drone", "DRONESTRENGTH", "150", "301", false},
            {"Enemies", "Fat Commander", "COMMANDERSTRENGTH", "350", "701", false},
            {"Enemies", "Shark", "SHARKSTRENGTH", "35", "71", false},
            {"Enemies", "Episode 1 Boss", "BOSS1STRENGTH", "4500", "9001", false},
            {"Enemies", "Mini Boss", "BOSS1PALSTRENGTH", "1000", nullptr, false},
            {"Enemies", "Episode 2 Boss", "BOSS2STRENGTH", "4500", "9001", false},
            {"Enemies", "Episode 3 Boss", "BOSS3STRENGTH", "4500", "9001", false},
            {"Enemies", "Episode 4 Boss", "BOSS4STRENGTH", "6000", nullptr, true},
            {"Enemies", "NewBeast", "NEWBEASTSTRENGTH", "300", nullptr, true},
            {"Enemies", "NewBeast Scratch", "NEWBEASTSCRATCHAMOUNT", "22", nullptr, true},
            {"Enemies", "Dolphin", "DOLPHINSTRENGTH", "70", nullptr, true},
            {"Misc", "Max Water Fountain Health", "MAXWATERFOUNTAINHEALTH", "100", nullptr, false},
            {"Misc", "Retrieve Distance", "RETRIEVEDISTANCE", "844", nullptr, false},
            {"Misc", "Squishable Distance", "SQUISHABLEDISTANCE", "1024", nullptr, false},
            {"Misc", "Default Visibility", "DEFAULTVISIBILITY", "512", nullptr, false},
            {"Misc", "Frozen Quick Kick Distance", "FROZENQUICKKICKDIST", "980", nullptr, false},
            {"Misc", "Generic Impact Damage", "GENERICIMPACTDAMAGE", "10", nullptr, false},
            {"Misc", "Swear Frequency", "SWEARFREQUENCY", "100", nullptr, false},
            {"Misc", "Respawn Actor Time", "RESPAWNACTORTIME", "768", nullptr, false},
            {"Misc", "Respawn Item Time", "RESPAWNITEMTIME", "768", nullptr, false},
            {"Misc", "Number of Freeze Bounces", "NUMFREEZEBOUNCES", "3", nullptr, false},
            {"Misc", "Frozen Drip Time", "FROZENDRIPTIME", "90", nullptr, false},
            {"Misc", "Thaw Time", "THAWTIME", "138", "277", false},
            {"Misc", "Bullet Holes, Blood, Money", "QSIZE", "64", nullptr, true},
        };
        const QByteArray bytes = readFile(QStringLiteral(ZENTREL_STANDINS "/") + file, player);
        Rig rig(version15, bytes);
        // The order of categories is the row order of lstWeapInfo, and all four share the Weapons
        // page and its value box.
        const QStringList categories = {"Max Weapon Ammo", "Box Ammo Amount", "Weapon Strength", "Blast Radius"};
        // Maps a table list to its Catalogue page index and its list's object name. Any list not
        // found here is a weapon category.
        const QMap<QString, QPair<int, const char *>> lists = {{"Players", {Catalogue::Players, "lstPlayers"}},
                                                               {"Enemies", {Catalogue::Enemies, "lstEnemy"}},
                                                               {"Misc", {Catalogue::Misc, "lstConMisc"}}};
        int checked = 0;
        for (const Row &row : rows) {
            if (row.only15 && !version15)
                continue;
            int page = Catalogue::Weapons;
            QListWidget *list = rig.list("lstWeapon");
            if (lists.contains(row.list)) {
                page = lists[row.list].first;
                list = rig.list(lists[row.list].second);
            } else {
                // Choosing the category fills lstWeapon with that category's weapons, which are
                // then searched below.
                rig.list("lstWeapInfo")->setCurrentRow(categories.indexOf(row.list));
            }
            const QList<QListWidgetItem *> found = list->findItems(row.entry, Qt::MatchExactly);
            // The entry's text must appear exactly once, or the click would be ambiguous.
            QVERIFY2(found.size() == 1, row.entry);
            // Making the entry current is the player's click. The page must then select the value
            // on the define's own line, which defineAtSelection reads back.
            list->setCurrentItem(found.first());
            const QString where = QStringLiteral("%1 > %2").arg(row.list, row.entry);
            QVERIFY2(defineAtSelection(rig.page.buffer()) == row.define,
                     qPrintable(where + " landed on " + defineAtSelection(rig.page.buffer())));
            const QString shown = QString::fromLatin1(player && row.playerShown ? row.playerShown : row.shown);
            QVERIFY2(rig.boxText(page) == shown, qPrintable(where + " shows " + rig.boxText(page)));
            // A define that was found enables the page's value box.
            QVERIFY(rig.page.valueBox(page)->isEnabled());
            ++checked;
        }
        // The table holds every entry of the version's lists.
        int entries = Catalogue::items(Catalogue::Players, version15).size()
                      + Catalogue::items(Catalogue::Enemies, version15).size()
                      + Catalogue::items(Catalogue::Misc, version15).size();
        for (int c = 0; c < 4; ++c)
            entries += Catalogue::weapons(c, version15).size();
        QCOMPARE(checked, entries);
        // Browsing every item must leave the text byte for byte as loaded and must not mark the
        // file modified.
        QCOMPARE(TextBuffer::toBytes(rig.page.buffer().Text()), bytes);
        QVERIFY(!rig.m.ConModified);
        // The yes/no options read the define in force, not the retired one.
        QCOMPARE(rig.ticked("optCamNo"), player);
    }

    // The Weapons table's exceptions go by position.
    void weaponExceptionsByPosition_data()
    {
        // category is the row in lstWeapInfo: 1 is Box Ammo Amount, 2 Weapon Strength and 3 Blast
        // Radius. Each define here breaks the naming of its neighbours.
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<QString>("define");
        QTest::newRow("Box Ammo, Grow") << 1 << "Grow" << "GROWCRYSTALAMMOAMOUNT";
        QTest::newRow("Box Ammo, Handbomb") << 1 << "Handbomb" << "HANDBOMBBOX";
        QTest::newRow("Strength, Kicking") << 2 << "Kicking" << "KNEE_WEAPON_STRENGTH";
        QTest::newRow("Strength, Tripbomb") << 2 << "Tripbomb" << "TRIPBOMB_STRENGTH";
        QTest::newRow("Strength, Freeze") << 2 << "Freeze" << "FREEZETHROWER_WEAPON_STRENGTH";
        QTest::newRow("Blast, Handbomb") << 3 << "Handbomb" << "PIPEBOMBRADIUS";
        QTest::newRow("Blast, Seenine") << 3 << "Seenine" << "SEENINEBLASTRADIUS";
    }
    void weaponExceptionsByPosition()
    {
        QFETCH(int, category);
        QFETCH(QString, weapon);
        QFETCH(QString, define);
        Rig rig(true);
        rig.list("lstWeapInfo")->setCurrentRow(category);
        const QList<QListWidgetItem *> found = rig.list("lstWeapon")->findItems(weapon, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        rig.list("lstWeapon")->setCurrentItem(found[0]);
        QCOMPARE(defineAtSelection(rig.page.buffer()), define);
    }

    void growIsOnlyIn15()
    {
        Rig rig(false);
        // Row 1 is Box Ammo Amount; in 1.3d it lists no Grow entry.
        rig.list("lstWeapInfo")->setCurrentRow(1);
        QVERIFY(rig.list("lstWeapon")->findItems("Grow", Qt::MatchExactly).isEmpty());
    }

    // The yes/no options follow the file: "NO" or "no" shows No; clicking writes the word.
    void yesNoOptionsFollowTheFile_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("yes");
        QTest::newRow("YES") << QByteArray("YES") << true;
        QTest::newRow("NO") << QByteArray("NO") << false;
        QTest::newRow("lower-case no") << QByteArray("no") << false;
    }
    void yesNoOptionsFollowTheFile()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, yes);
        // The camera define is the first line, so after the tick the new word must start the text.
        // The freezer define is there so that both yes/no defines are present.
        Rig rig(false, "define CAMERASDESTRUCTABLE " + value + " // c\r\ndefine FREEZERHURTOWNER YES\r\n");
        QCOMPARE(rig.ticked("optCamYes"), yes);
        QCOMPARE(rig.ticked("optCamNo"), !yes);
        QVERIFY(!rig.m.ConModified);
        // Reading the options must not mark the file modified or move the selection from the
        // start.
        QCOMPARE(rig.page.buffer().SelStart(), 0);
        // Ticking the other option writes its word over the value on the camera line.
        rig.tick(yes ? "optCamNo" : "optCamYes");
        QVERIFY(rig.page.buffer().Text().startsWith(QString("define CAMERASDESTRUCTABLE ") + (yes ? "NO" : "YES")));
        // The fourth value box is enabled after the tick, the write having left a value selected.
        QVERIFY(rig.page.valueBox(3)->isEnabled());
    }

    // A yes/no define missing from the file: its option writes nowhere, also not over what is
    // selected.
    void missingYesNoDefineWritesNothing()
    {
        // The file holds only THAWTIME, so neither camera option has a define to write to.
        const QByteArray text = "define THAWTIME 138\r\n";
        Rig rig(false, text);
        // Row 11 of the misc list is Thaw Time, which selects 138. The ticks must not overwrite
        // it.
        rig.list("lstConMisc")->setCurrentRow(11); // Thaw Time: 138 selected
        rig.tick("optCamNo");
        rig.tick("optCamYes");
        QCOMPARE(TextBuffer::toBytes(rig.page.buffer().Text()), text);
    }

    // An item whose define is missing shows nothing new, and the box then writes nowhere; a
    // category clicked without a weapon likewise.
    void nothingTypedLandsOnAnotherDefine()
    {
        // The file holds the first player define and the Weapon Strengths marker, but none of that
        // category's weapon defines.
        const QByteArray text = "define MAXPLAYERHEALTH 100\r\n// Weapon Strengths\r\ndefine X 1\r\n";
        Rig rig(false, text);
        rig.list("lstPlayers")->setCurrentRow(0);
        QCOMPARE(rig.boxText(0), QString("100"));
        rig.list("lstPlayers")->setCurrentRow(1); // no MAXPLAYERATOMICHEALTH in this file
        // The box says so rather than show the other item's value, and takes nothing.
        QCOMPARE(rig.boxText(0), QString());
        QCOMPARE(rig.page.valueBox(0)->lineEdit()->placeholderText(), QString("not in this file"));
        QVERIFY(!rig.page.valueBox(0)->isEnabled());
        // The stock label on page 0 says the define is missing as well.
        QVERIFY(rig.get<QLabel>("lblStock_0")->text().startsWith("Not in this file"));
        // Text set into the disabled box must not reach the buffer.
        rig.page.valueBox(0)->setEditText("999");
        // Row 2 is Weapon Strength. Its category is chosen but no weapon, so box 1 has nothing to
        // write to.
        rig.list("lstWeapInfo")->setCurrentRow(2);
        rig.page.valueBox(1)->setEditText("777");
        QCOMPARE(TextBuffer::toBytes(rig.page.buffer().Text()), text);
    }

    void emptyBufferFillsTheListsAndMovesNothing()
    {
        // The stock file is empty, and the buffer is cleared again after the rig's load.
        Rig rig(false, "");
        rig.page.buffer().setText(QString());
        // With no text, filling again still builds the lists but leaves the option as ticked.
        rig.tick("optCamNo");
        rig.page.FillEditorCatalogue();
        QCOMPARE(rig.list("lstPlayers")->count(), 10);
        QVERIFY(rig.ticked("optCamNo")); // left as it was
    }
};

// The page's widgets need a full application, so the GUI test main is used.
QTEST_MAIN(TestEditorCatalogue)
#include "tst_editorcatalogue.moc"
