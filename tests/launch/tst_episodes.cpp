/*
 * Checks the episode and level name tables and the order in which CommandLine joins its switches.
 * The bool picks between two sets of episode names: one set holds three names, and the other ends
 * with "The Birth". Episodes 0 to 3 have 7, 11, 11 and 11 level names, and any number outside that
 * range gives an empty list.
 */
#include "launch/CommandLine.h"
#include "launch/EpisodeTables.h"

#include <QtTest>

class TestEpisodes : public QObject
{
    Q_OBJECT
private slots:
    void tables()
    {
        QCOMPARE(EpisodeTables::episodeNames(false),
                 QStringList({"LA Meltdown", "Lunar Apocalypse", "Shrapnel City"}));
        QCOMPARE(EpisodeTables::episodeNames(true).last(), QString("The Birth"));
        const int counts[] = {7, 11, 11, 11};
        for (int e = 0; e < 4; ++e)
            QCOMPARE(EpisodeTables::levelNames(e).size(), counts[e]);
        QCOMPARE(EpisodeTables::levelNames(3).at(10), QString("AREA 51"));
        QVERIFY(EpisodeTables::levelNames(4).isEmpty());
        QVERIFY(EpisodeTables::levelNames(-1).isEmpty());
    }

    void switchesJoinInLaunchOrder()
    {
        // Every field set, each to a text naming it, so a swap in the order shows.
        CommandLine cl;
        cl.RespawnSwitch = " /tx";
        cl.FakePlayersSwitch = " /q2";
        cl.NoMonstersSwitch = " /m";
        cl.NetModeSwitch = " /i1";
        cl.GameTypeSwitch = " /c2";
        cl.UserMapSwitch = " -map Kvuser.map";
        cl.SkillSwitch = " /s3";
        cl.LevelSwitch = " /l4";
        cl.EpisodeSwitch = " /v2";
        cl.SavedGameSwitch = " /7";
        cl.DukesSwitch = " /a /q3";
        cl.NetMarker = "-net";
        // switches puts its argument first and then the fields, each with its own leading blank,
        // since none is added; NetMarker does not appear in the result.
        QCOMPARE(cl.switches(" -name ACE"),
                 QString(" -name ACE /a /q3 /7 /v2 /l4 /s3 -map Kvuser.map /c2 /i1 /m /q2 /tx"));
        // With no fields set and no argument, the result is empty.
        QCOMPARE(CommandLine().switches(), QString());
    }
};

QTEST_GUILESS_MAIN(TestEpisodes)
#include "tst_episodes.moc"
