/*
 * Parses a DUKE3D.EXE command tail into a GameReading and turns a reading back into a sentence.
 * read splits the tail on spaces and tabs and treats words that start with / or - as switches
 * chosen by their second letter. Where 1.3d and 1.4/1.5 differ it applies that version's rule, and
 * it collects every word it cannot place in ignored. A later switch that sets a value overwrites
 * an earlier one. words builds comma-separated phrases in a fixed order, naming episodes and
 * levels from EpisodeTables, and capitalises the first letter.
 */
#include "launch/GameReading.h"

#include "launch/EpisodeTables.h"

#include <QRegularExpression>

using GameSwitches::GameType;

namespace {

// C's atol on what follows the switch letter: the leading digits, 0 when there are none.
int leadingNumber(QStringView text)
{
    int n = 0;
    for (QChar c : text) {
        // isDigit also accepts non-ASCII digits, which the <= '9' test stops. The n > 100000 test
        // stops growth before int can overflow, so the result is at most 1000009. Example: "3x"
        // gives 3 and "x" gives 0.
        if (!c.isDigit() || c.unicode() > '9' || n > 100000)
            break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

// 1.3d's help: 0 DukeMatch (spawn), 1 Coop, 2 DukeMatch (no spawn). 1.4/1.5 takes 1 to 3 for the
// same and anything else for DukeMatch (spawn), as 1.3d does with any other character.
GameType gameTypeOf(QChar c, bool version15)
{
    // The base shifts the two named codes: under 1.3d '1' is Coop and '2' is DukeMatch without
    // spawn, and under 1.4/1.5 they are '2' and '3'. A missing character (a null QChar) gives
    // DukeMatchSpawn.
    const int base = version15 ? 1 : 0;
    if (c == QChar(u'0' + base + 1))
        return GameType::Coop;
    if (c == QChar(u'0' + base + 2))
        return GameType::DukeMatchNoSpawn;
    return GameType::DukeMatchSpawn;
}

} // namespace

GameReading GameReading::read(const QString &tail, bool version15)
{
    GameReading r;
    r.version15 = version15;
    const QStringList words = tail.split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        const QString lower = word.toLower();
        // A lone "/" or "-" is too short to be a switch and goes to ignored along with the plain
        // words.
        const bool isSwitch = word.size() >= 2 && (word.at(0) == u'/' || word.at(0) == u'-');
        if (!isSwitch) {
            r.ignored << word;
            continue;
        }
        // The two switches that take the next word.
        if (lower.mid(1) == QLatin1String("map") || lower.mid(1) == QLatin1String("name")) {
            // The next word is consumed here and never read as a switch of its own. A final /map
            // or /name with no word after it sets an empty value.
            const QString value = i + 1 < words.size() ? words.at(++i) : QString();
            (lower.mid(1) == QLatin1String("map") ? r.userMap : r.name) = value;
            continue;
        }
        const QChar letter = lower.at(1);
        // next comes from the original word, so its case is kept; that is why /tX and /tx are both
        // tested for.
        const QChar next = word.size() > 2 ? word.at(2) : QChar();
        const QStringView rest = QStringView(word).mid(2);
        switch (letter.unicode()) {
        case 'c':
            r.gameType = gameTypeOf(next, version15);
            break;
        case 's':
            // 1.4/1.5 wraps the skill with % 5, so /s7 reads as 2 there but as 7 under 1.3d.
            r.skill = version15 ? leadingNumber(rest) % 5 : leadingNumber(rest);
            if (*r.skill == GameSwitches::SkillWithRespawningMonsters)
                r.respawnMonsters = true;
            break;
        case 'm':
            r.monstersOff = true;
            break;
        case 't':
            if (version15) {
                // 1, 2 or 3 is one piece; any other character brings all three back.
                if (next == u'1')
                    r.respawnMonsters = true;
                else if (next == u'2')
                    r.respawnItems = true;
                else if (next == u'3')
                    r.respawnInventory = true;
                else
                    r.respawnMonsters = r.respawnItems = r.respawnInventory = true;
            } else if (next == u'0') {
                r.respawnMonsters = true;
            } else if (next == u'1') {
                r.respawnItems = true;
            } else if (next == u'2') {
                r.respawnInventory = true;
            } else if (next == u'x' || next == u'X') {
                r.respawnMonsters = r.respawnItems = r.respawnInventory = true;
            } else {
                r.ignored << word; // 1.3d's help offers no other piece
            }
            break;
        case 'q':
            // Under 1.4/1.5 a bare /q means one player and larger numbers wrap with % 17 (/q20
            // reads as 3); 1.3d takes the leading number as it is, which is 0 for a bare /q.
            r.players = version15 ? (rest.isEmpty() ? 1 : leadingNumber(rest) % 17) : leadingNumber(rest);
            break;
        case 'a':
            if (version15)
                r.otherPlayersAi = true;
            else
                r.ignored << word; // 1.3d has no computer-controlled players
            break;
        case 'v':
            r.episode = leadingNumber(rest);
            break;
        case 'l':
            r.level = leadingNumber(rest);
            break;
        case 'i':
            // Only /i0 and /i1 are kept, as 0 or 1.
            if (next == u'0' || next == u'1')
                r.netMode = next.unicode() - '0';
            else
                r.ignored << word;
            break;
        default:
            // A digit straight after the switch sign, as in /3, picks the saved-game slot; the
            // rest of the word is not looked at.
            if (letter.isDigit() && letter.unicode() <= '9')
                r.savedGame = letter;
            else
                r.ignored << word;
        }
    }
    return r;
}

QString GameReading::words(int networkPlayers) const
{
    QStringList parts;
    const QString type = gameType ? GameSwitches::gameTypeName(*gameType) : QString();
    // A network game takes its player count from the caller, and any /q is then left out of the
    // sentence.
    if (networkPlayers > 0) {
        parts << (type.isEmpty() ? QStringLiteral("network game") : type)
              << QStringLiteral("%1 players").arg(networkPlayers);
    } else if (players) {
        if (!type.isEmpty())
            parts << type;
        QString fake =
            QStringLiteral("fake multi-player with %1 player%2").arg(*players).arg(*players == 1 ? "" : "s");
        // The count includes the player, so /q4 /a reads as you and 3 computer-controlled Dukes,
        // and /q1 /a says nobody else plays.
        if (otherPlayersAi && *players > 1)
            fake += QStringLiteral(" (you and %1 computer-controlled Duke%2)")
                        .arg(*players - 1)
                        .arg(*players == 2 ? "" : "s");
        else if (otherPlayersAi)
            fake += QStringLiteral(" (you alone: no computer-controlled Duke)");
        else if (*players == 0)
            fake += QStringLiteral(" (no player at all)");
        parts << fake;
    } else {
        parts << (type.isEmpty() ? QStringLiteral("single player") : type);
    }

    if (savedGame)
        parts << QStringLiteral("the saved game in slot %1").arg(*savedGame);
    if (episode || level) {
        QString where;
        if (episode)
            where = QStringLiteral("episode %1").arg(*episode);
        if (level)
            where +=
                (where.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("level %1").arg(*level);
        const QStringList episodes = EpisodeTables::episodeNames(true);
        // Names are added only when the episode is 1 to 4 (all four episodes are asked for
        // whatever the version) and the level is in range for it; otherwise only the numbers are
        // said. Example: /v2 /l3 gives "episode 2 level 3 (Lunar Apocalypse: WARP FACTOR)".
        if (episode && *episode >= 1 && *episode <= episodes.size()) {
            const QStringList levels = EpisodeTables::levelNames(*episode - 1);
            where += QStringLiteral(" (") + episodes.at(*episode - 1);
            if (level && *level >= 1 && *level <= levels.size())
                where += QStringLiteral(": ") + levels.at(*level - 1);
            where += u')';
        }
        parts << where;
    }
    if (!userMap.isEmpty())
        parts << QStringLiteral("the user map ") + userMap;
    if (skill) {
        const QString name = GameSwitches::skillName(*skill);
        QString said = QStringLiteral("skill %1").arg(*skill);
        // The respawning skill says what it does. Any other skill gets its name if it has one, or
        // a note when it is below LowestSkill.
        if (*skill == GameSwitches::SkillWithRespawningMonsters)
            said += QStringLiteral(" (%1: monsters respawn)").arg(name);
        else if (!name.isEmpty())
            said += QStringLiteral(" (%1)").arg(name);
        else if (*skill < GameSwitches::LowestSkill)
            said += QStringLiteral(" (below Piece of Cake: fewer monsters than the game's menu offers)");
        parts << said;
    }
    if (monstersOff)
        parts << QStringLiteral("no monsters");
    if (respawnMonsters && respawnItems && respawnInventory) {
        parts << QStringLiteral("monsters, items and inventory respawn");
    } else {
        // Monsters that come back with the skill were said with it.
        QStringList back;
        // Comparing the optional with the number is also true when no skill was given, so monsters
        // from /t alone are still listed.
        if (respawnMonsters && skill != GameSwitches::SkillWithRespawningMonsters)
            back << QStringLiteral("monsters");
        if (respawnItems)
            back << QStringLiteral("items");
        if (respawnInventory)
            back << QStringLiteral("inventory");
        if (!back.isEmpty())
            parts << back.join(QStringLiteral(" and ")) + QStringLiteral(" respawn");
    }
    if (!name.isEmpty())
        parts << QStringLiteral("player name ") + name;
    if (!ignored.isEmpty())
        parts << QStringLiteral("not understood by the game: ") + ignored.join(u' ');

    QString out = parts.join(QStringLiteral(", "));
    // Only the first character is capitalised, so "single player" becomes "Single player".
    if (!out.isEmpty())
        out[0] = out.at(0).toUpper();
    return out;
}
