// The randomizer: its dialog, and the walk over the editor's own lists and value boxes.
#include "app/widgets/frmMain.h"
#include "coneditor/Catalogue.h"
#include "coneditor/ConDefines.h"
#include "coneditor/RandomDraw.h"
#include "coneditor/TextBuffer.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "coneditor/widgets/RandomizerChanges.h"
#include "confiles/widgets/ConRtsPanel.h"
#include "coneditor/widgets/frmRand.h"
#include "core/widgets/KeyboardOrder.h"
#include "confiles/StockStore.h"
#include "core/Module1.h"
#include "platform/DiskFiles.h"
#include "platform/Platform.h"
#include "platform/SeededRandom.h"

#include "ControlDriver.h"
#include "FakePrompts.h"
#include "MemorySettingsStore.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Fixed draws, in turn; counts how many were taken.
class FixedRandom : public Random
{
public:
    // Takes the draws by value; next() reads them in order, and the list is never changed
    // afterwards.
    explicit FixedRandom(QList<float> draws) : draws(std::move(draws)) {}
    QList<float> draws;
    // Counts every call to next(), including calls past the end of the list, so tests can compare
    // it with the report's count of draws.
    int taken = 0;
    // Wraps round the list: with {0.1, 0.9, 0.5}, the fourth call returns 0.1 again and leaves
    // taken at 4.
    float next() override { return draws[taken++ % draws.size()]; }
};

// Returns an empty array when the file cannot be opened, so a comparison against a missing fixture
// fails instead of throwing.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads USER13D.CON afresh from the directory given by ZENTREL_STANDINS on each call, so every Rig
// and every comparison starts from the same bytes on disk.
QByteArray standIn() { return read(QStringLiteral(ZENTREL_STANDINS "/USER13D.CON")); }

// The define name on the line of a position of the text.
QString defineAt(const QString &text, qsizetype position)
{
    // The line starts just past the last newline before the position, or at 0 when there is none.
    // For "a\ndefine X 1" and position 5, the newline at index 1 gives a start of 2.
    const qsizetype start = text.lastIndexOf('\n', position - 1) + 1;
    // Takes the second word of the line, so "define  FOO   5" gives FOO once simplified() has
    // collapsed the spaces. A line that does not start with define yields whatever its second word
    // is.
    return text.mid(start).section('\n', 0, 0).simplified().section(' ', 1, 1);
}

// Every "define NAME VALUE" of a text.
QMap<QString, QString> defines(const QByteArray &text)
{
    QMap<QString, QString> out;
    for (const QByteArray &line : text.split('\n')) {
        // The text after "//" is cut first, so "define FIRSTAID_AMOUNT MAXPLAYERHEALTH // the
        // medkit…" gives the value MAXPLAYERHEALTH. simplified() also drops the '\r' of CRLF
        // lines.
        const QStringList words = QString::fromLatin1(line).section("//", 0, 0).simplified().split(' ');
        // A line needs at least "define", a name and a value, and the value is the last word. A
        // name defined twice keeps its later value.
        if (words.size() >= 3 && words[0] == "define")
            out[words[1]] = words.last();
    }
    return out;
}

// Sets up one editor page over in-memory settings, fake prompts and a temporary directory. It
// derives from ControlDriver so a test can tick the page's own controls by name.
struct Rig : ControlDriver
{
    QTemporaryDir dir;
    MemorySettingsStore store;
    DiskFiles files;
    FakePrompts prompts;
    // Members are built in declaration order, so store, files and prompts already exist here; m,
    // and then stock, rely on this order in the same way.
    Platform platform{store, files, prompts, QString()};
    Module1 m{platform};
    // Both paths handed to the stock store lie inside the temporary directory dir, which is
    // declared before stock so that it exists by now.
    StockStore stock{files, dir.filePath("kept"), dir.path()};
    ConEditorPage page;

    // The default argument re-reads the fixture file for each Rig.
    explicit Rig(const QByteArray &text = standIn())
    {
        setRoot(&page);
        // setUp comes before ensureBuilt, and the text is set only once the page is built.
        page.setUp(m, stock);
        page.ensureBuilt();
        page.buffer().setText(QString::fromLatin1(text));
        // Cleared after the text is loaded, so a later true can only come from the run.
        m.ConModified = false;
        // Builds the editor's catalogue from the text just loaded; the randomizer later walks this
        // catalogue.
        page.FillEditorCatalogue();
    }
    // Turns the buffer back into bytes so the result can be compared byte for byte with a fixture
    // or with the input.
    QByteArray text() { return TextBuffer::toBytes(page.buffer().Text()); }
    Randomizer::Report report; // of the last run
    // A run through the dialog, as the player makes it.
    bool run(Random &random, const QString &section, const QString &upper, const QString &lower, bool leaveAbove = false,
             bool leaveBelow = false)
    {
        // An empty section gives the whole-file run, as the titles checked in dialogAsItOpens
        // show.
        frmRand dialog(m, page, random, section);
        ControlDriver d(&dialog);
        // cmbChoose_0 is the upper bound and cmbChoose_1 the lower bound. Both are set before OK
        // is clicked.
        d.choose("cmbChoose_0", upper);
        d.choose("cmbChoose_1", lower);
        d.tick("chkLvUp", leaveAbove);
        d.tick("chkLvLw", leaveBelow);
        d.button("cmdOk")->click();
        // The report is copied before the dialog leaves scope. ran() stays false when OK was
        // refused.
        report = dialog.report();
        return dialog.ran();
    }
};

// Values of every kind on the Players page: two numbers, four that are no number, four entries
// missing (Armor, Shield, Scuba, Holoduke).
const QByteArray NoNumbers = "define MAXPLAYERHEALTH 100\r\n"
                             "define MAXPLAYERATOMICHEALTH 200\r\n"
                             "define STEROID_AMOUNT LOTS\r\n"
                             "define JETPACK_AMOUNT 99999999999\r\n"
                             "define FIRSTAID_AMOUNT MAXPLAYERHEALTH // the medkit follows the health\r\n"
                             "define BOOT_AMOUNT YES\r\n";

} // namespace

// Qt Test runs each private slot as a test. A slot named X_data supplies the rows that X fetches
// with QFETCH.
class TestRandomizer : public QObject
{
    Q_OBJECT
private slots:
    void drawStaysWithinTheBounds_data()
    {
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::newRow("1..6") << 1 << 6;
        // With equal bounds, every draw must give that single value.
        QTest::newRow("100..100") << 100 << 100;
        QTest::newRow("1..7000") << 1 << 7000;
    }
    void drawStaysWithinTheBounds()
    {
        QFETCH(int, lower);
        QFETCH(int, upper);
        // These draws run from 0 up to the largest float below 1, the same range that SeededRandom
        // is checked to produce further down.
        for (const float r : {0.0f, 0.25f, 0.5f, 0.999f, std::nextafter(1.0f, 0.0f)}) {
            const int v = RandomDraw::draw(lower, upper, r);
            QVERIFY2(v >= lower && v <= upper, qPrintable(QString::number(v)));
        }
        // Pins both ends: 0 must give the lower bound and the float just below 1 the upper bound,
        // so rounding cannot leave the upper bound out.
        QCOMPARE(RandomDraw::draw(lower, upper, 0.0f), lower);
        QCOMPARE(RandomDraw::draw(lower, upper, std::nextafter(1.0f, 0.0f)), upper);
    }

    void dialogAsItOpens_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("title");
        QTest::newRow("whole file") << "" << "User Con Randomizer";
        QTest::newRow("Enemies") << "Enemies" << "Enemies Section Randomizer";
        QTest::newRow("Players") << "Players" << "Players Section Randomizer";
    }
    void dialogAsItOpens()
    {
        QFETCH(QString, section);
        QFETCH(QString, title);
        Rig rig;
        // No draw is taken; this only lets the dialog be built.
        FixedRandom random({0.5f});
        frmRand dialog(rig.m, rig.page, random, section);
        QCOMPARE(dialog.windowTitle(), title);
        ControlDriver d(&dialog);
        // There are 23 entries in three runs: 1 to 100 in eight steps, 200 to 900 by hundreds, and
        // 1000 to 7000 by thousands.
        const QStringList entries{"1",   "6",   "11",  "16",  "25",   "50",   "75",   "100",
                                  "200", "300", "400", "500", "600",  "700",  "800",  "900",
                                  "1000", "2000", "3000", "4000", "5000", "6000", "7000"};
        for (const char *box : {"cmbChoose_0", "cmbChoose_1"}) {
            QCOMPARE(d.items(box), entries);
            // The boxes start with nothing selected and cannot be edited, so only these listed
            // values can be chosen.
            QCOMPARE(d.combo(box)->currentIndex(), -1);
            QVERIFY(!d.combo(box)->isEditable());
        }
        QVERIFY(!d.ticked("chkLvUp") && !d.ticked("chkLvLw"));
        QCOMPARE(d.get<QGroupBox>("Frame1")->title(), QString("Select Numeric Range"));
    }

    // OK's two messages; the buffer unchanged; Cancel changes nothing either.
    void okRefusesWhatIsNoRange()
    {
        Rig rig;
        FixedRandom random({0.5f});
        {
            // The inner block destroys the dialog before the prompts and the buffer are checked.
            frmRand dialog(rig.m, rig.page, random, {});
            ControlDriver d(&dialog);
            // Only the upper bound is chosen, so this OK gives the first message, "Please select a
            // value".
            d.choose("cmbChoose_0", "100");
            d.button("cmdOk")->click();
            // The upper bound of 50 lies below the lower bound of 100, which gives the second
            // message.
            d.choose("cmbChoose_0", "50");
            d.choose("cmbChoose_1", "100");
            d.button("cmdOk")->click();
            QVERIFY(!dialog.ran());
            d.button("cmdCancel")->click();
        }
        QCOMPARE(rig.prompts.texts(), (QStringList{"Please select a value",
                                                   "Upper Bounds must be a number greater than Lower Bounds"}));
        QCOMPARE(rig.prompts.shown[0].icon, Prompts::Icon::Exclamation);
        QCOMPARE(rig.prompts.shown[1].icon, Prompts::Icon::None);
        QCOMPARE(rig.text(), standIn());
        // Neither refused OK nor Cancel takes a draw.
        QCOMPARE(random.taken, 0);
        QVERIFY(!rig.m.ConModified);
    }

    // Bounds 100 and 100: every number the editor knows becomes 100; the yes/no defines and the
    // values that name another define stay.
    void equalBoundsGiveThatValue()
    {
        Rig rig;
        // With bounds of 100 and 100 these draws cannot change the outcome; they only show that no
        // draw escapes the range.
        FixedRandom random({0.1f, 0.9f, 0.5f});
        QVERIFY(rig.run(random, {}, "100", "100"));
        const QMap<QString, QString> before = defines(standIn()), after = defines(rig.text());
        // Defines the editor lists no item for are never visited.
        const QStringList notInTheEditor = {"HEAT_AMOUNT", "COOL_EXPLOSION_STRENGTH"};
        int hundreds = 0, numbers = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Defines that are not numbers, and the two the editor does not list, must keep their
            // old value. Every other define is counted.
            if (!ConDefines::isNumber(it.value()) || notInTheEditor.contains(it.key())) {
                QCOMPARE(after[it.key()], it.value());
            } else {
                ++numbers;
                hundreds += after[it.key()] == "100";
            }
        }
        // Equal counts mean every numeric define in the list became 100.
        QCOMPARE(hundreds, numbers);
        QVERIFY(rig.m.ConModified);
    }

    // The leave-as-is boxes keep what lies outside the bounds.
    void leaveAsIsRules_data()
    {
        QTest::addColumn<bool>("leaveAbove");
        QTest::addColumn<bool>("leaveBelow");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QStringList>("kept"); // defines left as they were
        // With bounds 25 to 100 and leave-above ticked, 200 stays. The values 100, 0 and 5 are
        // drawn into 25 to 100, because leave-below is off.
        QTest::newRow("leave above 100") << true << false << "100" << "25" << QStringList{"MAXPLAYERATOMICHEALTH"};
        QTest::newRow("leave below 25") << false << true << "100" << "25"
                                        << QStringList{"STARTARMORHEALTH", "STEROID_AMOUNT"};
        // With bounds 1 to 6 and both boxes ticked, 100 and 200 lie above and 0 lies below, so
        // they stay; 5 alone is drawn.
        QTest::newRow("both, 1 to 6") << true << true << "6" << "1"
                                      << QStringList{"MAXPLAYERATOMICHEALTH", "MAXPLAYERHEALTH", "STARTARMORHEALTH"};
        QTest::newRow("neither") << false << false << "100" << "25" << QStringList{};
    }
    void leaveAsIsRules()
    {
        QFETCH(bool, leaveAbove);
        QFETCH(bool, leaveBelow);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(QStringList, kept);
        // Four Players defines, chosen so that each row of the table puts some of them above,
        // inside or below the bounds.
        const QByteArray text = "define MAXPLAYERHEALTH 100\r\ndefine MAXPLAYERATOMICHEALTH 200\r\n"
                                "define STARTARMORHEALTH 0\r\ndefine STEROID_AMOUNT 5\r\n";
        Rig rig(text);
        FixedRandom random({0.5f});
        QVERIFY(rig.run(random, "Players", upper, lower, leaveAbove, leaveBelow));
        const QMap<QString, QString> before = defines(text), after = defines(rig.text());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // A kept define must read exactly as before; every other value must land inside the
            // bounds.
            const int value = after[it.key()].toInt();
            if (kept.contains(it.key()))
                QCOMPARE(after[it.key()], it.value());
            else
                QVERIFY2(value >= lower.toInt() && value <= upper.toInt(), qPrintable(it.key() + "=" + after[it.key()]));
        }
        // Only 5 with both boxes and 1..6: one draw.
        if (leaveAbove && leaveBelow)
            QCOMPARE(random.taken, 1);
    }

    // The whole file: Players, Weapons, Enemies, Misc, each tab shown before its page is walked.
    void wholeFileWalksThePagesInOrder()
    {
        Rig rig;
        QStringList order;
        // Fires on each replacement the run writes. The handler notes the tab showing at that
        // moment, so it shows that a page's tab is current while that page is written.
        QObject::connect(&rig.page.buffer(), &TextBuffer::textReplaced, [&](qsizetype position, qsizetype, qsizetype) {
            const int tab = rig.page.categories()->currentIndex();
            // A page is added only when it differs from the last one noted, so a page visited
            // again after another would appear twice and fail the comparison.
            if (order.isEmpty() || order.last() != Catalogue::PageNames[tab])
                order << Catalogue::PageNames[tab];
            // Each replacement must fall on a define line.
            QVERIFY(!defineAt(rig.page.buffer().Text(), position).isEmpty());
        });
        FixedRandom random({0.3f, 0.7f});
        QVERIFY(rig.run(random, {}, "7000", "1"));
        QCOMPARE(order, (QStringList{"Players", "Weapons", "Enemies", "Misc"}));
        // The last tab, Misc, is left showing after the run.
        QCOMPARE(rig.page.categories()->currentIndex(), 3);
        // Every weapon under every category was visited; each number drew once.
        QCOMPARE(rig.report.changes.size(), 10 + (9 + 8 + 14 + 7) + 16 + 12);
        // One draw for each number that was randomized.
        QCOMPARE(random.taken, rig.report.drawn);
        // The list names a weapon by its category as well.
        const QList<QStringList> rows = rig.report.rows();
        // Column 0 holds the define and column 1 holds the item label, with its page and category.
        QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const QStringList &row) {
            return row[0] == "MAXPISTOLAMMO" && row[1] == "Weapons: Max Weapon Ammo: Pistol";
        }));
    }

    // The yes/no defines are never written, whatever is selected when the walk starts.
    void yesNoDefinesNeverChange()
    {
        Rig rig;
        // Selects a radio button in the Misc page, so the walk starts with a yes/no entry
        // selected.
        rig.tick("optCamNo"); // the selection is now CAMERASDESTRUCTABLE's NO
        const QByteArray before = rig.text();
        FixedRandom random({0.5f});
        QVERIFY(rig.run(random, "Misc", "100", "1"));
        QCOMPARE(defines(rig.text())["CAMERASDESTRUCTABLE"], QString("NO"));
        QCOMPARE(defines(rig.text())["FREEZERHURTOWNER"], QString("YES"));
        // The run still wrote something, so the unchanged yes/no values are not explained by a run
        // that did nothing.
        QVERIFY(rig.text() != before);
    }

    // An entry whose define is missing is skipped: the value shown before gets no second draw.
    void missingDefinesGetNoDraw()
    {
        const QByteArray text = "define MAXPLAYERHEALTH 100\r\n";
        Rig rig(text);
        // The draw 0.0 gives the lower bound, 1. The second draw would be taken only if another
        // entry were drawn for.
        FixedRandom random({0.0f, 0.99f});
        frmRand dialog(rig.m, rig.page, random, "Players");
        ControlDriver d(&dialog);
        d.choose("cmbChoose_0", "50");
        d.choose("cmbChoose_1", "1");
        d.button("cmdOk")->click();
        QCOMPARE(rig.text(), QByteArray("define MAXPLAYERHEALTH 1\r\n"));
        QCOMPARE(random.taken, 1);
        QCOMPARE(dialog.report().drawn, 1);
        QCOMPARE(dialog.report().kept, 0);
        // The Players page lists ten entries; only one of them is in this text, so nine are
        // reported as not in this file.
        QCOMPARE(dialog.report().notInFile, 9);
        QCOMPARE(dialog.report().summary(), QString("Randomized 1 value; 0 left as they were; 9 not in this file"));
    }

    // Only numbers are drawn for: a value naming another define keeps following it, and YES/NO
    // or any other text stays as well. The list of changes says what each was.
    void valuesThatAreNoNumberAreLeft_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("named define first") << NoNumbers;
        // The name in FIRSTAID_AMOUNT's value comes before MAXPLAYERHEALTH's own line.
        QTest::newRow("named define after") << QByteArray(NoNumbers).replace("define MAXPLAYERHEALTH 100\r\n", "")
                                                    + "define MAXPLAYERHEALTH 100\r\n";
    }
    void valuesThatAreNoNumberAreLeft()
    {
        QFETCH(QByteArray, text);
        Rig rig(text);
        // Draw 0.0 over 1 to 100 gives 1 for MAXPLAYERHEALTH, and draw 0.5 gives 51 for
        // MAXPLAYERATOMICHEALTH.
        FixedRandom random({0.0f, 0.5f});
        QVERIFY(rig.run(random, "Players", "100", "1"));
        // Only the two numeric lines end in " 100" or " 200". Every other line must come back
        // untouched, its trailing comment included.
        QCOMPARE(rig.text(), QByteArray(text).replace(" 100\r\n", " 1\r\n").replace(" 200\r\n", " 51\r\n"));
        QCOMPARE(random.taken, 2);
        // Four are left: one not a number, one too large, one naming a define and one yes/no.
        // Armor, Shield, Scuba and Holoduke are missing.
        QCOMPARE(rig.report.summary(), QString("Randomized 2 values; 4 left as they were; 4 not in this file"));
        // Rows follow the page's item order rather than the file's, so moving MAXPLAYERHEALTH to
        // the end changes neither the table nor this row order. Missing entries have blank Define
        // and Before cells.
        QCOMPARE(rig.report.alignedTable(),
                 QString("Define                 Item                         Before           After\n"
                         "MAXPLAYERHEALTH        Players: Max Regular Health  100              1\n"
                         "MAXPLAYERATOMICHEALTH  Players: Max Atomic Health   200              51\n"
                         "                       Players: Armor                                (not in this file)\n"
                         "STEROID_AMOUNT         Players: Steroid             LOTS             (left: not a number)\n"
                         "                       Players: Shield                               (not in this file)\n"
                         "                       Players: Scuba                                (not in this file)\n"
                         "                       Players: Holoduke                             (not in this file)\n"
                         "JETPACK_AMOUNT         Players: Jetpack             99999999999      (left: too large for the game)\n"
                         "FIRSTAID_AMOUNT        Players: Medkit Amount       MAXPLAYERHEALTH  (left: names a define)\n"
                         "BOOT_AMOUNT            Players: Boot                YES              (left: a yes/no setting)\n"));
    }

    // The summary names entries missing from the file only when there are some.
    void summaryWording_data()
    {
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("notInFile");
        QTest::addColumn<QString>("summary");
        // When nothing is missing, the "not in this file" part is left out.
        QTest::newRow("none missing") << 12 << 3 << 0 << "Randomized 12 values; 3 left as they were";
        // With counts of 1, "value" and "it was" are singular.
        QTest::newRow("one of each") << 1 << 1 << 1 << "Randomized 1 value; 1 left as it was; 1 not in this file";
    }
    void summaryWording()
    {
        QFETCH(int, drawn);
        QFETCH(int, kept);
        QFETCH(int, notInFile);
        QFETCH(QString, summary);
        Randomizer::Report report;
        report.drawn = drawn;
        report.kept = kept;
        report.notInFile = notInFile;
        // Only the three counts feed the summary; no run is needed.
        QCOMPARE(report.summary(), summary);
    }

    // A number left outside the bounds, or drawn to what it was, changed nothing to list.
    void unchangedNumbersAreOnlyCounted()
    {
        // 150 lies above 1..100 and stays; 100 is drawn to 100 again.
        Rig rig("define MAXPLAYERHEALTH 150\r\ndefine MAXPLAYERATOMICHEALTH 100\r\n");
        // The draw just below 1 gives the upper bound, 100, so MAXPLAYERATOMICHEALTH is drawn to
        // 100 and stays as it was.
        FixedRandom random({std::nextafter(1.0f, 0.0f)});
        // Leave-above is ticked, so the 150 above the range is kept without a draw.
        QVERIFY(rig.run(random, "Players", "100", "1", true));
        QCOMPARE(rig.report.drawn, 1);
        QCOMPARE(rig.report.kept, 1);
        QCOMPARE(rig.report.summary(), QString("Randomized 1 value; 1 left as it was; 8 not in this file"));
        const QList<QStringList> rows = rig.report.rows();
        // The eight missing Players entries are the only rows, since neither present define
        // changed.
        QCOMPARE(rows.size(), 8);
        for (const QStringList &row : rows)
            QCOMPARE(row.last(), QString("(not in this file)"));
    }

    // The changes window: the report's rows in a read-only table under the summary; Copy gives
    // the columns lined up as plain text.
    void changesWindowShowsAndCopiesTheTable()
    {
        Rig rig(NoNumbers);
        FixedRandom random({0.0f, 0.5f});
        QVERIFY(rig.run(random, "Players", "100", "1"));
        // Built from the report's summary and table alone; the window gets no access to the rig.
        RandomizerChanges window(rig.report.summary(), rig.report.table());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ControlDriver d(&window);
        // The label may carry more text after the summary, so only its start is compared.
        QVERIFY(window.findChild<QLabel *>()->text().startsWith(rig.report.summary()));
        auto *table = d.get<QTableWidget>("tblRandChanges");
        // The table must have an accessible name.
        QVERIFY(!table->accessibleName().isEmpty());
        const QList<QStringList> rows = rig.report.rows();
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->rowCount(), rows.size());
        for (int c = 0; c < 4; ++c)
            QCOMPARE(table->horizontalHeaderItem(c)->text(), Randomizer::columns()[c]);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c) {
                QCOMPARE(table->item(r, c)->text(), rows[r][c]);
                // Sized to contents: no cell is cut short.
                QVERIFY2(table->columnWidth(c) >= table->fontMetrics().horizontalAdvance(rows[r][c]),
                         qPrintable(rows[r][c]));
            }
        // Neither a double click nor typing opens an editor on a cell.
        window.activateWindow();
        // Key clicks only reach an active window, so the test waits for this before typing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTableWidgetItem *cell = table->item(0, 3);
        table->setFocus();
        table->setCurrentItem(cell);
        // A double click followed by typing "77" would replace the "1" in the After cell of row 0
        // if an editor opened.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(cell).center());
        for (const char key : {'7', '7'})
            QTest::keyClick(QApplication::focusWidget(), key);
        // Had an editor opened, it would hold the focus now instead of the table.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table)); // no editor took it
        QCOMPARE(cell->text(), QString("1"));

        // The clipboard is cleared first, so text left from an earlier run cannot pass the
        // comparison.
        QGuiApplication::clipboard()->clear();
        d.button("cmdCopyChanges")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), rig.report.alignedTable());
    }

    // The bounds row reads "From [Lower] To [Upper]", each box under its label, and Tab goes the
    // way the eye does.
    void boundsRowReadsFromLowerToUpper()
    {
        Rig rig;
        FixedRandom random({0.5f});
        frmRand dialog(rig.m, rig.page, random, {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ControlDriver d(&dialog);
        const QRect from = d.widget("lblFrom")->geometry(), lower = d.widget("cmbChoose_1")->geometry(),
                    to = d.widget("lblTo")->geometry(), upper = d.widget("cmbChoose_0")->geometry(),
                    lowerLabel = d.widget("lblLower")->geometry(), upperLabel = d.widget("lblUpper")->geometry();
        // Reading left to right: From, the lower box, To, the upper box. The lower box comes first
        // even though its name ends in 1.
        QVERIFY(from.right() < lower.left() && lower.right() < to.left() && to.right() < upper.left());
        QVERIFY(lowerLabel.bottom() < lower.top() && lowerLabel.left() == lower.left());
        QVERIFY(upperLabel.bottom() < upper.top() && upperLabel.left() == upper.left());
        QCOMPARE(d.get<QLabel>("lblLower")->text(), QString("Lower Bounds"));
        QCOMPARE(d.get<QLabel>("lblUpper")->text(), QString("Upper Bounds"));
        QStringList order;
        for (QWidget *stop : KeyboardOrder::tabStops(&dialog))
            order << stop->objectName();
        // Tab visits the lower box before the upper one, then the two boxes and the two buttons.
        QCOMPARE(order, (QStringList{"cmbChoose_1", "cmbChoose_0", "chkLvUp", "chkLvLw", "cmdOk", "cmdCancel"}));
    }

    // With fixed draws a whole-file run over the stand-in gives exactly the expected file.
    void wholeFileRunGivesTheGoldenFile()
    {
        Rig rig;
        // The seven draws repeat in turn for as long as the walk asks for more.
        FixedRandom random({0.05f, 0.61f, 0.33f, 0.97f, 0.48f, 0.12f, 0.76f});
        // The range is 25 to 1000 with leave-below ticked, so values under 25 stay and values
        // above 1000 are drawn.
        QVERIFY(rig.run(random, {}, "1000", "25", false, true));
        const QString golden = QStringLiteral(ZENTREL_FIXTURES "/USER13D-randomized.CON");
        // When ZENTREL_WRITE_GOLDEN is set, the fixture is rewritten from this run and the
        // comparison below passes by construction.
        if (qEnvironmentVariableIsSet("ZENTREL_WRITE_GOLDEN")) {
            QFile out(golden);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(rig.text());
        }
        QCOMPARE(rig.text(), read(golden));
    }

    // The program's generator starts the same at every start: two runs, two equal files.
    void theRealGeneratorRepeatsAfterEveryStart()
    {
        // Two fresh generators must give the same hundred values, each in [0, 1).
        SeededRandom a, b;
        for (int i = 0; i < 100; ++i) {
            const float r = a.next();
            QCOMPARE(r, b.next());
            QVERIFY(r >= 0.0f && r < 1.0f);
        }
        QByteArray first;
        for (int start = 0; start < 2; ++start) {
            // Each pass builds its own Rig and generator, standing for one start of the program.
            Rig rig;
            SeededRandom random;
            QVERIFY(rig.run(random, {}, "7000", "1"));
            if (start == 0)
                first = rig.text();
            else
                QCOMPARE(rig.text(), first);
        }
        // The run must have changed the file, so the equal results are not just two untouched
        // copies.
        QVERIFY(first != standIn());
    }

    // In the real window: the button opens the dialog, the run ends with a report in the status
    // bar and its changes one click away.
    void runFromTheMainWindowReportsWhatItDid()
    {
        QTemporaryDir game;
        MemorySettingsStore store;
        DiskFiles files;
        FakePrompts prompts;
        FixedRandom random({0.5f});
        // The draws come from a fixed list through platform.random instead of the program's own
        // generator.
        Platform platform{store, files, prompts, game.path()};
        platform.random = &random;
        // Writes KVuser.dat and an empty DUKE3D.EXE into the game directory before the window
        // loads.
        QFile stock(game.filePath("KVuser.dat"));
        QVERIFY(stock.open(QIODevice::WriteOnly));
        stock.write(standIn());
        stock.close();
        QFile exe(game.filePath("DUKE3D.EXE"));
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        Module1 m(platform);
        m.DukePath = game.path();
        frmMain window(m);
        window.Form_Load();
        window.conEditorPage().ensureBuilt(); // as the editor tab's first show does
        window.conRtsPanel().ensureBuilt();
        ControlDriver d(&window);
        // Queued before the click. The dialog's modal loop runs this timer, so the lambda fills in
        // and accepts the dialog while click() is still blocked.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<frmRand *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            ControlDriver rand(dialog);
            // Bounds of 200 and 200, so every number the walk reaches becomes 200.
            rand.choose("cmbChoose_0", "200");
            rand.choose("cmbChoose_1", "200");
            rand.button("cmdOk")->click();
        });
        d.button("cmdRand")->click();
        QVERIFY(m.ConModified);
        const QString message = d.get<QStatusBar>("StatusBar1")->currentMessage();
        // Matches both the singular and the plural wording of the summary.
        static const QRegularExpression summary("^Randomized \\d+ values?; \\d+ left as (it was|they were)");
        QVERIFY2(summary.match(message).hasMatch(), qPrintable(message));
        // The changes window is also modal, so it is driven from a timer queued before its button
        // is clicked.
        QTimer::singleShot(0, [] {
            auto *changes = QApplication::activeModalWidget();
            QVERIFY(changes && changes->objectName() == "frmRandChanges");
            auto *table = control<QTableWidget>(*changes, "tblRandChanges");
            const QList<QTableWidgetItem *> found = table->findItems("Players: Max Regular Health", Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            // Before and After sit in columns 2 and 3 of the row whose item matches.
            QCOMPARE(table->item(found[0]->row(), 2)->text(), QString("100"));
            QCOMPARE(table->item(found[0]->row(), 3)->text(), QString("200"));
            // Closing the window ends its modal loop, which lets the click below return.
            changes->close();
        });
        d.get<QToolButton>("cmdRandChanges")->click();
    }
};

// Creates the application and runs every private slot of TestRandomizer.
QTEST_MAIN(TestRandomizer)
#include "tst_randomizer.moc"
