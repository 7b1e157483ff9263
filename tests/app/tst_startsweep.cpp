// A start clears what writes killed before their rename left in the game directory and in the
// store of originals: Zentrel's own temporaries, and never a file the player made.
#include "confiles/StockStore.h"
#include "platform/StaleTemporaries.h"

#include "GameDirectoryWindow.h"

#include <QDateTime>
#include <QDir>
#include <QtTest>

namespace {

bool put(const QString &path, bool stale)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("left by a kill") < 0 || !f.flush())
        return false;
    const QDateTime when = stale ? QDateTime::currentDateTime().addSecs(-10 * StaleTemporaries::StaleAfterSeconds)
                                 : QDateTime::currentDateTime();
    return f.setFileTime(when, QFileDevice::FileModificationTime);
}

} // namespace

class TestStartSweep : public QObject
{
    Q_OBJECT
private slots:
    void onlyZentrelsOwnLeftoversGo()
    {
        GameDirectoryWindow w;
        const QDir game(w.dir.path());
        const QString kept = StockStore(w.files, StockStore::defaultRoot(), QString()).setDir(w.dir.path(), false);
        const QStringList gone{game.filePath(".zentrel~a1b2c3d4e5~DUKE3D.CFG"),
                               game.filePath(".zentrel~zz99zz99zz~commit.dat"),
                               game.filePath(".zentrel~0000000000~USER.CON"),
                               game.filePath(".zentrel~q7w8e9r0t1~KVuser.map"),
                               kept + "/.zentrel~x1y2z3x1y2~manifest"};
        // Names players give their own copies, and a temporary of a write going on right now.
        const QStringList stay{game.filePath(".zentrel~f0f0f0f0f0~GAME.CON"),
                               game.filePath("USER.CON.backup"),  game.filePath("DUKE3D.CFG.backup"),
                               game.filePath("GAME.CON.orig01"),  game.filePath("DUKE.RTS.000000"),
                               game.filePath("KVuser.map.AbCdEf"), game.filePath("USER.CON~"),
                               game.filePath(".USER.CON.swp"),    game.filePath("DEFS.CON.a1B2c3"),
                               game.filePath("notes.txt.abcdef"), game.filePath(".zentrel~short~USER.CON"),
                               game.filePath(".zentrel~ABCDEFGHIJ~USER.CON"), game.filePath("DUKE3D.CFG")};
        for (const QString &path : gone)
            QVERIFY(put(path, true));
        for (const QString &path : stay)
            QVERIFY(put(path, path != stay.first()));
        w.open();
        for (const QString &path : gone)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path + " is still there"));
        for (const QString &path : stay)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path + " was removed"));
    }
};

QTEST_MAIN(TestStartSweep)
#include "tst_startsweep.moc"
