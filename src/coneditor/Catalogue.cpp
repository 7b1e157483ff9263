/*
 * Holds the fixed tables the CON editor offers: items for the Players, Enemies and Misc pages,
 * weapon categories with their weapon names, and the search text for each. Items marked only15 and
 * the extra weapon names appear only when version15 is set. weaponSearch builds a search from a
 * category, a position in the list weapons() returns, and the weapon's name, so those lists and
 * the special positions must stay in step. defineLookup turns a search text and its Match into a
 * ConDefines lookup. presetValues and isVersion13dText stand on their own.
 */
#include "coneditor/Catalogue.h"

namespace Catalogue {

namespace {

Item whole(const QString &name, const QString &search, bool only15 = false)
{
    return {name, search, Match::WholeWord, only15};
}

// Players: the define names, or the item's name in upper case with "_AMOUNT".
QList<Item> players()
{
    QList<Item> out{whole(QStringLiteral("Max Regular Health"), QStringLiteral("MAXPLAYERHEALTH")),
                    whole(QStringLiteral("Max Atomic Health"), QStringLiteral("MAXPLAYERATOMICHEALTH")),
                    whole(QStringLiteral("Armor"), QStringLiteral("STARTARMORHEALTH"))};
    // Each name becomes its upper case plus _AMOUNT; for example, "Steroid" searches for
    // STEROID_AMOUNT.
    for (const char *name : {"Steroid", "Shield", "Scuba", "Holoduke", "Jetpack"})
        out << whole(QLatin1String(name), QString::fromLatin1(name).toUpper() + QStringLiteral("_AMOUNT"));
    out << whole(QStringLiteral("Medkit Amount"), QStringLiteral("FIRSTAID_AMOUNT"));
    out << whole(QStringLiteral("Boot"), QStringLiteral("BOOT_AMOUNT"));
    return out;
}

QList<Item> enemies()
{
    const char *table[][2] = {{"Trooper", "TROOPSTRENGTH"},
                              {"Pig Cop", "PIGCOPSTRENGTH"},
                              {"Pig Cop Armor 1", "PIG_SHIELD_AMOUNT1"},
                              {"Pig Cop Armor 2", "PIG_SHIELD_AMOUNT2"},
                              {"Lizard Enforcer", "LIZSTRENGTH"},
                              {"Octabrain", "OCTASTRENGTH"},
                              {"Recon Car", "RECONSTRENGTH"},
                              {"Regular Turret", "TURRETSTRENGTH"},
                              {"Rotating Turret", "ROTTURRETSTRENGTH"},
                              {"Sentry Drone", "DRONESTRENGTH"},
                              {"Fat Commander", "COMMANDERSTRENGTH"},
                              {"Shark", "SHARKSTRENGTH"},
                              {"Episode 1 Boss", "BOSS1STRENGTH"},
                              {"Mini Boss", "BOSS1PALSTRENGTH"},
                              {"Episode 2 Boss", "BOSS2STRENGTH"},
                              {"Episode 3 Boss", "BOSS3STRENGTH"},
                              {"Episode 4 Boss", "BOSS4STRENGTH"},
                              {"NewBeast", "NEWBEASTSTRENGTH"},
                              {"NewBeast Scratch", "NEWBEASTSCRATCHAMOUNT"},
                              {"Dolphin", "DOLPHINSTRENGTH"}};
    QList<Item> out;
    for (int i = 0; i < int(std::size(table)); ++i)
        out << whole(QLatin1String(table[i][0]), QLatin1String(table[i][1]), i >= 16);
    return out;
}

QList<Item> misc()
{
    const char *table[][2] = {{"Max Water Fountain Health", "MAXWATERFOUNTAINHEALTH"},
                              {"Retrieve Distance", "RETRIEVEDISTANCE"},
                              {"Squishable Distance", "SQUISHABLEDISTANCE"},
                              {"Default Visibility", "DEFAULTVISIBILITY"},
                              {"Frozen Quick Kick Distance", "FROZENQUICKKICKDIST"},
                              {"Generic Impact Damage", "GENERICIMPACTDAMAGE"},
                              {"Swear Frequency", "SWEARFREQUENCY"},
                              {"Respawn Actor Time", "RESPAWNACTORTIME"},
                              {"Respawn Item Time", "RESPAWNITEMTIME"},
                              {"Number of Freeze Bounces", "NUMFREEZEBOUNCES"},
                              {"Frozen Drip Time", "FROZENDRIPTIME"},
                              {"Thaw Time", "THAWTIME"},
                              {"Bullet Holes, Blood, Money", "QSIZE"}};
    QList<Item> out;
    for (int i = 0; i < int(std::size(table)); ++i)
        out << Item{QLatin1String(table[i][0]), QLatin1String(table[i][1]), Match::Plain, i >= 12};
    return out;
}

} // namespace

QList<Item> allItems(Page page)
{
    switch (page) {
    case Players: return players();
    case Enemies: return enemies();
    case Misc: return misc();
    // Weapons has no item list; its entries come from weaponCategories, weapons and weaponSearch.
    case Weapons: break;
    }
    return {};
}

QList<Item> items(Page page, bool version15)
{
    QList<Item> out;
    for (const Item &item : allItems(page))
        if (version15 || !item.only15)
            out << item;
    return out;
}

QList<Category> weaponCategories()
{
    // The position in this list is the category number (0 to 3) that weapons and weaponSearch
    // take.
    return {{QStringLiteral("Max Weapon Ammo"), QStringLiteral("define MAXPISTOLAMMO")},
            {QStringLiteral("Box Ammo Amount"), QStringLiteral("define PISTOLAMMOAMOUNT")},
            {QStringLiteral("Weapon Strength"), QStringLiteral("// Weapon Strengths")},
            {QStringLiteral("Blast Radius"), QStringLiteral("// Various blast radius distances")}};
}

QStringList weapons(int category, bool version15)
{
    switch (category) {
    case 0: {
        // Grow is appended last, and only for version15. That puts it at position 9 here and at
        // position 8 in category 1.
        QStringList w{"Pistol", "Shotgun", "Chaingun", "RPG", "Handbomb", "Shrinker", "Devistator", "Tripbomb", "Freeze"};
        if (version15)
            w << "Grow";
        return w;
    }
    case 1: {
        QStringList w{"Pistol", "Shotgun", "Chaingun", "RPG", "Handbomb", "Shrinker", "Devistator", "Freeze"};
        if (version15)
            w << "Grow";
        return w;
    }
    case 2: {
        QStringList w{"Kicking", "Pistol",  "Shotgun",   "Chaingun",   "RPG",  "Handbomb", "Tripbomb",
                      "Freeze",  "Shrinker", "Morter", "Firelaser", "Bouncemine", "Spit", "Bullet"};
        if (version15)
            w << "GrowSpark" << "Tripbomb Mode" << "MaxXstretch" << "MaxYstretch" << "MinXstretch" << "MinYstretch";
        return w;
    }
    case 3: return {"RPG", "Handbomb", "Shrinker", "Tripbomb", "Morter", "Bouncemine", "Seenine"};
    }
    return {};
}

QString weaponSearch(int category, int position, const QString &weapon)
{
    const QString upper = weapon.toUpper();
    switch (category) {
    // For example, "Pistol" gives "define MAXPISTOLAMMO".
    case 0: return QStringLiteral("define MAX") + upper + QStringLiteral("AMMO");
    case 1:
        // Position 4 is Handbomb, which gives "define HANDBOMBBOX".
        if (position == 4)
            return QStringLiteral("define ") + upper + QStringLiteral("BOX");
        // The shrinker's ammunition is its crystals: no USER.CON has a SHRINKERAMMOAMOUNT.
        if (position == 5)
            return QStringLiteral("define CRYSTALAMMOAMOUNT");
        // Position 8 is Grow, present only for version15. Its search has no "define " prefix, so
        // defineLookup matches it by containment unless the match is WholeWord.
        if (position == 8)
            return QStringLiteral("GROWCRYSTALAMMOAMOUNT");
        return QStringLiteral("define ") + upper + QStringLiteral("AMMO");
    case 2:
        // Positions follow the category 2 list: 0 is Kicking, 6 Tripbomb, 7 Freeze, and 15 to 19
        // are the version15 extras after GrowSpark. Everything else, GrowSpark included, is the
        // upper-case name plus _WEAPON_STRENGTH, as in PISTOL_WEAPON_STRENGTH.
        switch (position) {
        case 0: return QStringLiteral("KNEE_WEAPON_STRENGTH");
        case 6: return QStringLiteral("TRIPBOMB_STRENGTH");
        case 7: return QStringLiteral("FREEZETHROWER_WEAPON_STRENGTH");
        case 15: return QStringLiteral("TRIPBOMBLASERMODE");
        case 16: return QStringLiteral("MAXXSTRETCH");
        case 17: return QStringLiteral("MAXYSTRETCH");
        case 18: return QStringLiteral("MINXSTRETCH");
        case 19: return QStringLiteral("MINYSTRETCH");
        default: return upper + QStringLiteral("_WEAPON_STRENGTH");
        }
    case 3:
        // Position 1 is Handbomb. The others are the upper-case name plus BLASTRADIUS, as in
        // RPGBLASTRADIUS.
        if (position == 1)
            return QStringLiteral("PIPEBOMBRADIUS");
        return upper + QStringLiteral("BLASTRADIUS");
    }
    return {};
}

DefineLookup defineLookup(const QString &search, Match match)
{
    static const QString DefinePrefix = QStringLiteral("define ");
    // WholeWord searches are exact names. A search starting with "define " in any case loses that
    // prefix and becomes a Prefix lookup, so "define MAXPISTOLAMMO" looks up MAXPISTOLAMMO.
    // Anything else becomes a Contains lookup.
    if (match == Match::WholeWord)
        return {search, ConDefines::Lookup::Exact};
    if (search.startsWith(DefinePrefix, Qt::CaseInsensitive))
        return {search.mid(DefinePrefix.size()), ConDefines::Lookup::Prefix};
    return {search, ConDefines::Lookup::Contains};
}

QStringList presetValues()
{
    QStringList out;
    // This yields 23 values: 0 to 15 by 5, 25 to 100 by 25, 200 to 1000 by 100, and 2000 to 7000
    // by 1000.
    for (int v = 0; v <= 15; v += 5)
        out << QString::number(v);
    for (int v = 25; v <= 100; v += 25)
        out << QString::number(v);
    for (int v = 200; v <= 1000; v += 100)
        out << QString::number(v);
    for (int v = 2000; v <= 7000; v += 1000)
        out << QString::number(v);
    return out;
}

bool isVersion13dText(const QString &text)
{
    static const QString Name = QStringLiteral("Duke Nukem 3D");
    // Each search restarts one character after the last hit, so every case-insensitive occurrence
    // of Name is visited in turn.
    for (qsizetype at = text.indexOf(Name, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(Name, at + 1, Qt::CaseInsensitive)) {
        const auto wordChar = [&](qsizetype i) {
            return i >= 0 && i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == u'_');
        };
        // A hit with a letter, digit or underscore right before or right after it is not a whole
        // word and is passed over.
        if (wordChar(at - 1) || wordChar(at + Name.size()))
            continue; // the whole-word find goes on to the next
        // The first whole-word hit decides the result. The one character after Name is skipped and
        // the next four are compared, case-sensitively, with USER, so Name followed by " USER.CON"
        // gives true. Text that ends too soon gives a shorter string and so false.
        return text.mid(at + Name.size() + 1, 4) == QLatin1String("USER");
    }
    return false;
}

} // namespace Catalogue
