/*
 * Tests the DefineEditing functions and ConDefines on a TextBuffer held in memory, with no
 * widgets. Each case sets the buffer's text, locates a name with Find, and lets ShowDefineValue
 * select the value after it. It then calls ValueBoxWriteBack, PickedEntryWriteBack or
 * SetYesNoValue as the page's value box and options would, and checks the text and the selection
 * left behind. The write-back functions act on whatever the buffer has selected, so a value must
 * have been shown or found first. The last cases check ConDefines alone: which line a name
 * resolves to, and which strings count as numbers.
 */
#include "coneditor/ConDefines.h"
#include "coneditor/DefineEditing.h"
#include "coneditor/TextBuffer.h"
#include "platform/DiskFiles.h"

#include <QSignalSpy>
#include <QtTest>

using namespace DefineEditing;

class TestDefineEditing : public QObject
{
    Q_OBJECT
private slots:
    // Find the name, show its value, then type 150 into the value box: only the value changes.
    void locateAndWrite_data()
    {
        // text is the whole buffer, name is what Find searches for, shown is the value
        // ShowDefineValue must select, and after is the buffer once 150 has been written over it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        QTest::newRow("comment after two spaces")
            << "define MAXPLAYERHEALTH 100  // health\r\n" << "MAXPLAYERHEALTH" << "100"
            << "define MAXPLAYERHEALTH 150  // health\r\n";
        QTest::newRow("value directly before /") << "define A 100/2\n" << "A" << "100" << "define A 150/2\n";
        QTest::newRow("no comment, crlf") << "define A 100\r\ndefine B 7\r\n" << "A" << "100"
                                          << "define A 150\r\ndefine B 7\r\n";
        QTest::newRow("trailing blanks, crlf") << "define A 100  \r\n" << "A" << "100" << "define A 150  \r\n";
        QTest::newRow("last line without line end") << "define A 100" << "A" << "100" << "define A 150";
        // With nothing after the name, the name itself is selected as the value, so writing 150
        // replaces the name and leaves "define 150".
        QTest::newRow("name only: the name is the value") << "define LONELY\r\n" << "LONELY" << "LONELY"
                                                          << "define 150\r\n";
        // A tab separates words like a space, and both tabs around the value stay in place after
        // the write.
        QTest::newRow("tab parts words") << "define A\t100\t// c\r\n" << "A" << "100" << "define A\t150\t// c\r\n";
        QTest::newRow("second line of a crlf file") << "define A 1 // a\r\ndefine B 5 // b\r\n" << "B" << "5"
                                                    << "define A 1 // a\r\ndefine B 150 // b\r\n";
        // Find matches the start of a longer name: "SWEAR" lands on SWEARFREQUENCY, and the
        // selected value is still the word after the full name.
        QTest::newRow("found by a prefix") << "define SWEARFREQUENCY 100 // x\n" << "SWEAR" << "100"
                                           << "define SWEARFREQUENCY 150 // x\n";
        // 3000 lines of 16 characters come to 48,000, which puts the define past offset 32767, the
        // largest signed 16-bit value.
        const QString far = QString("// filler line\r\n").repeated(3000); // 48,000 bytes
        QTest::newRow("beyond 32767") << far + "define FAR 9\r\n" << "FAR" << "9" << far + "define FAR 150\r\n";
    }
    void locateAndWrite()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        DiskFiles files;
        TextBuffer buffer(files);
        buffer.setText(text);
        QSignalSpy changed(&buffer, &TextBuffer::textChanged);

        // Find returns the offset of the name, or a negative value when the name is absent.
        const qsizetype at = buffer.Find(name, 0);
        QVERIFY(at >= 0);
        QCOMPARE(ShowDefineValue(buffer, at), std::optional<QString>(shown));
        QCOMPARE(buffer.SelText(), shown);
        // Filling the box writes the same value back: no change of the text.
        QVERIFY(ValueBoxWriteBack(buffer, shown).wrote);
        QCOMPARE(buffer.SelText(), shown);
        QCOMPARE(changed.count(), 0);

        // A real change emits textChanged exactly once and leaves the new value selected, ready
        // for the next keystroke to replace it.
        ValueBoxWriteBack(buffer, "150");
        QCOMPARE(buffer.Text(), after);
        QCOMPARE(buffer.SelText(), QString("150"));
        QCOMPARE(changed.count(), 1);
    }

    void valueBoxWriteBack_data()
    {
        QTest::addColumn<QString>("value"); // the selected value on the define line
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("line");  // the define line afterwards
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("boxShows"); // the text the box is set to, "-" for none
        // boxText is set only when the box must be corrected to show what was written. value_or
        // turns "no correction" into "-".
        QTest::newRow("typed value") << "100" << "150" << "define A 150 // c" << "150" << "-";
        // An empty box and a box holding one space both write 0 and ask the box to show "0". Two
        // spaces are taken as a blank marker and write nothing.
        QTest::newRow("empty box writes 0") << "100" << "" << "define A 0 // c" << "0" << "0";
        QTest::newRow("one space writes 0") << "100" << " " << "define A 0 // c" << "0" << "0";
        QTest::newRow("blank marker writes nothing") << "100" << "  " << "define A 100 // c" << "100" << "-";
        // An upper-case YES or NO under the selection blocks every write. A lower-case yes is an
        // ordinary value and is replaced.
        QTest::newRow("YES blocks typing") << "YES" << "5" << "define A YES // c" << "YES" << "-";
        QTest::newRow("NO blocks clearing") << "NO" << "" << "define A NO // c" << "NO" << "-";
        QTest::newRow("lower-case yes is a value") << "yes" << "5" << "define A 5 // c" << "5" << "-";
        QTest::newRow("any text goes in, all of it selected") << "100" << "a b" << "define A a b // c" << "a b"
                                                              << "-";
    }
    void valueBoxWriteBack()
    {
        QFETCH(QString, value);
        QFETCH(QString, box);
        QFETCH(QString, line);
        QFETCH(QString, selected);
        QFETCH(QString, boxShows);
        DiskFiles files;
        TextBuffer buffer(files);
        // The expected line column has no line end, so the CRLF is added back when comparing.
        buffer.setText("define A " + value + " // c\r\n");
        ShowDefineValue(buffer, buffer.Find("A", 0, true));
        QCOMPARE(buffer.SelText(), value);

        const WriteBack result = ValueBoxWriteBack(buffer, box);
        QCOMPARE(buffer.Text(), line + "\r\n");
        QCOMPARE(buffer.SelText(), selected);
        QCOMPARE(result.boxText.value_or("-"), boxShows);
        // The box then shows "0" and its change handling runs again: still "0", still selected.
        if (result.boxText) {
            ValueBoxWriteBack(buffer, *result.boxText);
            QCOMPARE(buffer.Text(), line + "\r\n");
            QCOMPARE(buffer.SelText(), selected);
        }
    }

    // The box reports every keystroke; a blank typed inside the value never leaves a word behind.
    void typedKeystrokesReplaceWhatWasWritten()
    {
        DiskFiles files;
        TextBuffer buffer(files);
        buffer.setText("define MAXPLAYERHEALTH 100  // hp\r\n");
        ShowDefineValue(buffer, buffer.Find("MAXPLAYERHEALTH", 0, true));
        // Each call passes the box's whole text. The previous write left its value selected, so 1,
        // 15, "15 " and "15 0" each replace the last one, and the blank never splits off a stray
        // word.
        for (const char *box : {"1", "15", "15 ", "15 0"})
            ValueBoxWriteBack(buffer, box);
        QCOMPARE(buffer.Text(), QString("define MAXPLAYERHEALTH 15 0  // hp\r\n"));
        QCOMPARE(buffer.SelText(), QString("15 0"));
    }

    void pickedEntry()
    {
        DiskFiles files;
        TextBuffer buffer(files);
        buffer.setText("define A 100 // c\ndefine B YES\n");
        ShowDefineValue(buffer, buffer.Find("A", 0, true));
        // PickedEntryWriteBack returns true when it writes. An entry equal to the box's first item
        // is not skipped.
        QVERIFY(PickedEntryWriteBack(buffer, "0")); // the first entry is written like any other
        QCOMPARE(buffer.Text(), QString("define A 0 // c\ndefine B YES\n"));
        QCOMPARE(buffer.SelText(), QString("0"));

        ShowDefineValue(buffer, buffer.Find("B", 0, true));
        // With YES selected it returns false and the text is untouched, the same block
        // ValueBoxWriteBack applies.
        QVERIFY(!PickedEntryWriteBack(buffer, "0"));
        QCOMPARE(buffer.Text(), QString("define A 0 // c\ndefine B YES\n"));
    }

    void yesNo_data()
    {
        // mode 0 writes YES and mode 1 writes NO. Mode 3 only selects the word already there, so
        // the NO line comes back unchanged.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("selected");
        QTest::newRow("0 writes YES") << 0 << "define SWEAR YES // s\r\n" << "YES";
        QTest::newRow("1 writes NO") << 1 << "define SWEAR NO // s\r\n" << "NO";
        QTest::newRow("3 only selects") << 3 << "define SWEAR NO // s\r\n" << "NO";
    }
    void yesNo()
    {
        QFETCH(int, mode);
        QFETCH(QString, line);
        QFETCH(QString, selected);
        DiskFiles files;
        TextBuffer buffer(files);
        buffer.setText("define SWEAR NO // s\r\n");
        QVERIFY(buffer.Find("SWEAR", 0, true) >= 0);
        SetYesNoValue(buffer, mode);
        QCOMPARE(buffer.Text(), line);
        QCOMPARE(buffer.SelText(), selected);
        // Whatever the mode, the selection ends on a YES or NO word.
        QVERIFY(selectionIsYesNo(buffer));
    }

    // A define that is not in the text: nothing is shown, the old value stays selected and the
    // next edit in the box goes to it.
    void missingDefineKeepsTheSelection()
    {
        DiskFiles files;
        TextBuffer buffer(files);
        buffer.setText("define A 100\r\ndefine B 200\r\n");
        ShowDefineValue(buffer, buffer.Find("B", 0, true));
        // Find gives a negative position for the absent name. ShowDefineValue returns nullopt for
        // it and does not move the selection.
        QCOMPARE(ShowDefineValue(buffer, buffer.Find("NOSUCHDEFINE", 0, true)), std::nullopt);
        QCOMPARE(buffer.SelText(), QString("200"));
        ValueBoxWriteBack(buffer, "7");
        QCOMPARE(buffer.Text(), QString("define A 100\r\ndefine B 7\r\n"));
    }

    // The defines in force, as the game's compiler reads them: the value of the first real define
    // of the name, or none.
    void definesInForce_data()
    {
        // Each row pairs a text with a name and the value ConDefines::find must return for it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value"); // empty: not in force
        QTest::newRow("retired line before the real one")
            << "//define TURRETSTRENGTH 30\r\ndefine TURRETSTRENGTH 60\r\n" << "TURRETSTRENGTH" << "60";
        QTest::newRow("only retired") << "// define A 1\r\n" << "A" << "";
        QTest::newRow("inside a comment block") << "/* define A 1\r\n*/ define A 2\r\n" << "A" << "2";
        QTest::newRow("unclosed comment block") << "/* define A 1\r\n" << "A" << "";
        // The value ends where // begins, even with no blank between them.
        QTest::newRow("comment right after the value") << "define A 100//hp\r\n" << "A" << "100";
        // Names that stand alone on a line, without the define keyword, are not defines.
        QTest::newRow("names listed on a line of their own")
            << "A B C\r\ndefine B 5\r\nB C\r\n" << "B" << "5";
        // A value that is another define's name comes back as that name, not as the number behind
        // it.
        QTest::newRow("another define's name") << "define A MAXPLAYERHEALTH // x\r\n" << "A" << "MAXPLAYERHEALTH";
        QTest::newRow("the word define inside a name") << "define UNDEFINED 3\r\n" << "UNDEFINED" << "3";
    }
    void definesInForce()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, value);
        // find returns the define's value and valueAt, its offset in the text. The mid check
        // proves the offset points at the value itself.
        const std::optional<ConDefines::Define> found = ConDefines::find(text, name);
        QCOMPARE(found ? found->value : QString(), value);
        if (found)
            QCOMPARE(text.mid(found->valueAt, found->value.size()), value);
    }

    void numbersTheGameCanHold()
    {
        // isNumber accepts digits with an optional leading minus, within the signed 32-bit range
        // -2147483648 to 2147483647. It refuses empty text, a lone minus, a plus sign, an
        // exponent, a leading blank, anything out of range and names.
        for (const char *yes : {"0", "-5", "2147483647", "-2147483648"})
            QVERIFY2(ConDefines::isNumber(yes), yes);
        for (const char *no : {"", "-", "+5", "1e3", "abc-99999999999", "2147483648", " 5", "MAXPLAYERHEALTH"})
            QVERIFY2(!ConDefines::isNumber(no), no);
        // numberBehind follows names through the defines in force. A leads to B, which gives
        // "100". C leads to D and back to C, so the loop yields nullopt, as does a name with no
        // define.
        const QList<ConDefines::Define> defines =
            ConDefines::inForce("define A B\r\ndefine B 100\r\ndefine C D\r\ndefine D C\r\n");
        QCOMPARE(ConDefines::numberBehind(defines, "A"), std::optional<QString>("100"));
        QCOMPARE(ConDefines::numberBehind(defines, "C"), std::nullopt); // a circle ends
        QCOMPARE(ConDefines::numberBehind(defines, "NOWHERE"), std::nullopt);
    }
};

// No widgets are built, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestDefineEditing)
#include "tst_defineediting.moc"
