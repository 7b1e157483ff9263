// The network settings for DOSBox's IPX tunnel: what is accepted as the host's address and the
// port, the command DOSBox runs, and how they are kept.
#include "MemorySettingsStore.h"
#include "Prerequisites.h"

#include "launch/DosBoxNetwork.h"

#include <QtTest>

class TestDosBoxNetwork : public QObject
{
    Q_OBJECT
private slots:
    // Host names, dotted names and IPv4 and IPv6 forms are accepted; shell characters, blanks,
    // quotes, percent signs, non-ASCII letters and line ends are refused.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("ok");
        QTest::newRow("host name") << "duke-lan" << true;
        QTest::newRow("dotted name") << "games.example.org" << true;
        QTest::newRow("IPv4") << "192.168.1.20" << true;
        QTest::newRow("loopback") << "127.0.0.1" << true;
        QTest::newRow("IPv6") << "fe80::1" << true;
        QTest::newRow("IPv6 loopback") << "::1" << true;
        QTest::newRow("IPv6 full") << "2001:db8:0:0:0:0:2:1" << true;
        QTest::newRow("IPv6 with IPv4") << "::ffff:10.0.0.1" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("semicolon") << "a;b" << false;
        QTest::newRow("redirection") << "a>b" << false;
        QTest::newRow("pipe") << "a|b" << false;
        QTest::newRow("blank inside") << "duke lan" << false;
        QTest::newRow("300 characters") << QString(300, QLatin1Char('a')) << false;
        // The whole name is only 68 characters, so this row is refused for the 64-letter label
        // alone.
        QTest::newRow("label too long") << QString(64, QLatin1Char('a')) + ".lan" << false;
        QTest::newRow("hyphen first") << "-lan" << false;
        QTest::newRow("percent") << "%PATH%" << false;
        QTest::newRow("quote") << "\"lan\"" << false;
        // An IPv6 address may shorten zero groups with one :: only.
        QTest::newRow("two ::") << "1::2::3" << false;
        // Nine groups are one more than an IPv6 address can hold.
        QTest::newRow("IPv6 too many groups") << "1:2:3:4:5:6:7:8:9" << false;
        QTest::newRow("non-ASCII") << "dük.lan" << false;
        // A line end at the end would reach DOSBox's command line.
        QTest::newRow("host name and a line break") << "duke-lan\n" << false;
        // A trailing line break is refused after an IPv6 address as well as after a host name.
        QTest::newRow("IPv6 and a line break") << "::1\n" << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, ok);
        // An empty problem text means the address is accepted; anything else is the message shown
        // to the player.
        const QString problem = DosBoxNetwork::addressProblem(address);
        QCOMPARE(problem.isEmpty(), ok);
        if (!ok) {
            QVERIFY(problem.contains(QLatin1String("View > Preferences")));
            // The 300-character row checks that the message stays below 300 characters even when
            // the address alone would not.
            QVERIFY(problem.size() < 300); // a long address is shown cut
        }
    }

    // Only plain digits from 1 to 65535 are accepted; no sign, blank, line break or text.
    void ports_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("ok");
        QTest::newRow("default") << "213" << true;
        QTest::newRow("lowest") << "1" << true;
        QTest::newRow("highest") << "65535" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("too high") << "70000" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("sign") << "+213" << false;
        QTest::newRow("blank inside") << "2 13" << false;
        QTest::newRow("text") << "abc" << false;
        // Its value is 213, but nine digits are refused, so the digit count is checked as well as
        // the value.
        QTest::newRow("long digits") << "000000213" << false;
        QTest::newRow("a line break") << "213\n" << false;
    }
    void ports()
    {
        QFETCH(QString, port);
        QFETCH(bool, ok);
        QCOMPARE(DosBoxNetwork::portProblem(port).isEmpty(), ok);
        // A default DosBoxNetwork hosts, so problem() reports exactly the port's own problem.
        DosBoxNetwork host;
        host.port = port;
        QCOMPARE(host.problem().isEmpty(), ok); // the port counts when hosting too
    }

    void commandsForHostAndJoin()
    {
        DosBoxNetwork network;
        // By default the network hosts on port 213.
        QCOMPARE(network.ipxnetCommand(), QStringLiteral("ipxnet startserver 213"));
        QVERIFY(network.problem().isEmpty()); // hosting needs no address
        network.join = true;
        // Joining without an address is a problem.
        QVERIFY(!network.problem().isEmpty());
        network.address = "192.168.1.20";
        network.port = "21313";
        QVERIFY(network.problem().isEmpty());
        QCOMPARE(network.ipxnetCommand(), QStringLiteral("ipxnet connect 192.168.1.20 21313"));
    }

    // The joiner's batch: one try per attempt, each checked, the launcher only after a success.
    void theJoinersBatch()
    {
        DosBoxNetwork network;
        network.join = true;
        network.address = "duke-lan";
        network.port = "21313";
        // With 2 attempts, each try writes "try n of 2" to Y:\JOIN.TXT, runs ipxnet connect with
        // its output sent to IPXNET.TXT, then runs ZJOINED.COM; an errorlevel of 0 jumps to
        // :joined, and after the second failure the batch writes "gave up" and jumps past :joined
        // to :end.
        const QByteArray batch = network.joinBatch(2);
        QCOMPARE(batch,
                 QByteArray("@echo off\r\n"
                            "echo Joining the network game at duke-lan, port 21313.\r\n"
                            "echo try 1 of 2 >Y:\\JOIN.TXT\r\n"
                            "ipxnet connect duke-lan 21313 >Y:\\IPXNET.TXT\r\n"
                            "Y:\\ZJOINED.COM\r\n"
                            "if not errorlevel 1 goto joined\r\n"
                            "echo Nobody answers at duke-lan, port 21313 yet: trying again (2 of 2).\r\n"
                            "echo try 2 of 2 >Y:\\JOIN.TXT\r\n"
                            "ipxnet connect duke-lan 21313 >Y:\\IPXNET.TXT\r\n"
                            "Y:\\ZJOINED.COM\r\n"
                            "if not errorlevel 1 goto joined\r\n"
                            "echo Nobody answered at duke-lan, port 21313: Zentrel gave up joining.\r\n"
                            "echo gave up >Y:\\JOIN.TXT\r\n"
                            "goto end\r\n"
                            ":joined\r\n"
                            "echo Joined the network game at duke-lan, port 21313.\r\n"
                            "echo joined >Y:\\JOIN.TXT\r\n"
                            ":end\r\n"));

        using Step = DosBoxNetwork::JoinState::Step;
        // These are the JOIN.TXT contents the batch leaves and the state each should parse to;
        // echo leaves a blank before the line end, and an empty file or a non-number attempt gives
        // Unknown with zero counts.
        const struct
        {
            const char *file;
            Step step;
            int attempt, attempts;
        } states[] = {{"try 3 of 12 \r\n", Step::Trying, 3, 12}, {"joined \r\n", Step::Joined, 0, 0},
                      {"gave up \r\n", Step::GaveUp, 0, 0},     {"", Step::Unknown, 0, 0},
                      {"try x of 12\r\n", Step::Unknown, 0, 0}};
        for (const auto &s : states) {
            const DosBoxNetwork::JoinState state = DosBoxNetwork::joinState(s.file);
            QCOMPARE(int(state.step), int(s.step));
            QCOMPARE(state.attempt, s.attempt);
            QCOMPARE(state.attempts, s.attempts);
        }
    }

    void theJoinCheckIsItsSource()
    {
        // The test is skipped unless NASM is present.
        REQUIRE_PREREQUISITES(Prerequisites::Need::Nasm);
        // The bytes assembled from zjoined.asm must equal the program that joinCheckProgram
        // returns; both are compared as hex text, so a mismatch prints readable bytes.
        QCOMPARE(Prerequisites::assembled("src/launch/dos/zjoined.asm").toHex(), DosBoxNetwork::joinCheckProgram().toHex());
    }

    void keptInTheNetworkSection()
    {
        MemorySettingsStore store;
        // An empty store reads as hosting on port 213.
        QCOMPARE(DosBoxNetwork::load(store).port, QStringLiteral("213"));
        QVERIFY(!DosBoxNetwork::load(store).join);
        DosBoxNetwork network;
        network.join = true;
        network.address = "duke-lan";
        network.port = "21313";
        // The role is saved as "Join" beside Host and Port in the Network section.
        QVERIFY(network.save(store));
        QCOMPARE(store.value("Network", "Role"), QStringLiteral("Join"));
        QCOMPARE(store.value("Network", "Host"), QStringLiteral("duke-lan"));
        QCOMPARE(store.value("Network", "Port"), QStringLiteral("21313"));
        store.setValue("Network", "Role", " join "); // as a player may type it
        const DosBoxNetwork back = DosBoxNetwork::load(store);
        // Load trims the role and ignores its letter case.
        QVERIFY(back.join);
        QCOMPARE(back.address, QStringLiteral("duke-lan"));
    }
};

QTEST_MAIN(TestDosBoxNetwork)
#include "tst_dosboxnetwork.moc"
