// The game's sound card, as its setup wrote it into duke3d.cfg, becomes DOSBox's Sound Blaster.
#include "launch/SoundSetup.h"

#include "platform/DiskFiles.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A duke3d.cfg as the game's setup writes it (CRLF line ends, "Key = Value"), with the sound
// section given.
QString cfg(const QString &soundLines)
{
    // The setup and screen sections are always written. The sound section is left out only for a
    // null string, as the "no sound section" row passes; an empty but non-null string still gives
    // the section with its four fixed keys. Those fixed keys sit before the given lines, so the
    // reader has to pass over sound keys it does not use.
    QString text = QStringLiteral("[Setup]\nSetupVersion = \"1.4\"\n\n[Screen Setup]\nScreenMode = 2\n\n");
    if (!soundLines.isNull())
        text += QStringLiteral("[Sound Setup]\nFXDevice = 0\nMusicDevice = 0\nFXVolume = 220\nNumVoices = 8\n")
                + soundLines;
    // The communication section comes after the sound section, so the sound section ends at its
    // header. onlyTheSoundSectionCounts splices a Blaster key into this section.
    text += QStringLiteral("\n[Comm Setup]\nSocketNumber = ~\nNumberPlayers = 2\nPlayerName = \"fsd\"\n");
    // Every line end becomes CRLF, including those inside soundLines, so the reader is always fed
    // CRLF text.
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

// This is the first line of every non-empty expected result. Rows where the card gives nothing
// expect a null string, with no header.
const QString Header = QStringLiteral("# The sound card the game's setup chose (duke3d.cfg, [Sound Setup]).\n");

} // namespace

class tst_SoundSetup : public QObject
{
    Q_OBJECT
private slots:
    void cfgValuesBecomeDosBoxSettings_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("midiPort"); // 0: none
        // A full card. Its settings come out in a fixed order (sbbase, irq, dma, hdma, sbtype)
        // whatever the key order, and the address loses its 0x, so 0x220 becomes sbbase=220. Type
        // 6 maps to sb16. BlasterEmu writes nothing, and MidiPort 0x330 is reported only through
        // midiPort.
        const QString standard = QStringLiteral("MidiPort = 0x330\nBlasterAddress = 0x220\nBlasterType = 6\n"
                                                "BlasterInterrupt = 5\nBlasterDma8 = 1\nBlasterDma16 = 5\nBlasterEmu = 0x620\n");
        QTest::newRow("SB16 at IRQ 5") << standard
                                       << Header + "[sblaster]\nsbbase=220\nirq=5\ndma=1\nhdma=5\nsbtype=sb16\n"
                                       << 0x330;
        // With no BlasterDma16 there is no hdma line, and with no MidiPort the port reads as 0.
        // Type 4 maps to sbpro2.
        QTest::newRow("SB Pro 2 at 240, IRQ 7, DMA 3")
            << QStringLiteral("BlasterAddress = 0x240\nBlasterType = 4\nBlasterInterrupt = 7\nBlasterDma8 = 3\n")
            << Header + "[sblaster]\nsbbase=240\nirq=7\ndma=3\nsbtype=sbpro2\n" << 0;
        // Keys match in any letter case, and blanks around '=' are optional. IRQ 10 is accepted
        // and type 1 maps to sb1.
        QTest::newRow("keys in another letter case, no blanks")
            << QStringLiteral("blasterinterrupt=10\nBLASTERTYPE=1\n") << Header + "[sblaster]\nirq=10\nsbtype=sb1\n" << 0;
        // Each value that is refused becomes its own comment line, placed ahead of the [sblaster]
        // header. The usable address is still written.
        QTest::newRow("an IRQ and a type DOSBox has not")
            << QStringLiteral("BlasterAddress = 0x220\nBlasterInterrupt = 2\nBlasterType = 5\n")
            << Header
                   + "# The game's Sound Blaster interrupt 2 is not one DOSBox offers: DOSBox's own setting stays.\n"
                     "# The game's BlasterType 5 is no model DOSBox knows: DOSBox's own setting stays.\n"
                     "[sblaster]\nsbbase=220\n"
            << 0;
        QTest::newRow("another MIDI port") << QStringLiteral("MidiPort = 0x300\nBlasterInterrupt = 5\n")
                                           << Header + "[sblaster]\nirq=5\n" << 0x300;
        // Unparsable values are quoted as written. When no value is usable, the [sblaster] header
        // itself is left out.
        QTest::newRow("nonsense values") << QStringLiteral("BlasterAddress = 0xZZ\nBlasterDma16 = five\n")
                                         << Header
                                                + "# The game's Sound Blaster address 0xZZ is not one DOSBox offers: "
                                                  "DOSBox's own setting stays.\n# The game's Sound Blaster 16-bit DMA "
                                                  "channel five is not one DOSBox offers: DOSBox's own setting stays.\n"
                                         << 0;
        // A sound section with none of the Blaster keys yields an empty result, not even the
        // header line.
        QTest::newRow("a sound section without the Blaster keys") << QStringLiteral("NumBits = 16\n") << QString() << 0;
        QTest::newRow("no sound section") << QString() << QString() << 0;
    }
    void cfgValuesBecomeDosBoxSettings()
    {
        QFETCH(QString, sound);
        QFETCH(QString, settings);
        QFETCH(int, midiPort);
        const SoundSetup::Card card = SoundSetup::read(cfg(sound));
        QCOMPARE(QString::fromUtf8(card.dosBoxSettings), settings);
        // value_or(0) lets a missing port compare equal to the 0 used for "none".
        QCOMPARE(card.midiPort.value_or(0), midiPort);
    }

    // Blaster keys of another section (a player's notes in [Comm Setup]) are not the card's.
    void onlyTheSoundSectionCounts()
    {
        // This inserts "BlasterDma8 = 3" with its own CRLF just before PlayerName, inside the
        // communication section. The expected result has no dma line.
        const QString text = cfg(QStringLiteral("BlasterInterrupt = 5\n"))
                                 .replace(QLatin1String("PlayerName"), QLatin1String("BlasterDma8 = 3\r\nPlayerName"));
        QCOMPARE(QString::fromUtf8(SoundSetup::read(text).dosBoxSettings), Header + "[sblaster]\nirq=5\n");
    }

    // The game directory's file in its real upper-case name; a missing or unreadable one is no
    // sound setting at all.
    void readFromTheGameDirectory()
    {
        QTemporaryDir dir;
        DiskFiles files;
        // The folder is still empty here, so there is no config file to read.
        QVERIFY(SoundSetup::fromGameDirectory(files, dir.path()).dosBoxSettings.isEmpty());
        QFile file(dir.filePath(QStringLiteral("DUKE3D.CFG")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is written under the upper-case name, so fromGameDirectory has to find it
        // through DiskFiles' letter-case lookup.
        file.write(cfg(QStringLiteral("BlasterInterrupt = 5\n")).toLatin1());
        file.close();
        QCOMPARE(QString::fromUtf8(SoundSetup::fromGameDirectory(files, dir.path()).dosBoxSettings), Header + "[sblaster]\nirq=5\n");
        // This clears every permission bit, so the file can no longer be opened for reading.
        QVERIFY(file.setPermissions(QFileDevice::Permissions()));
        if (!QFileInfo(file).isReadable()) // root reads it all the same
            QVERIFY(SoundSetup::fromGameDirectory(files, dir.path()).dosBoxSettings.isEmpty());
    }
};

QTEST_MAIN(tst_SoundSetup)
#include "tst_soundsetup.moc"
