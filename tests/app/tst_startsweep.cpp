// A start clears what writes killed before their rename left beside the files Zentrel writes in
// the game directory and in its store of originals, and nothing else.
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
    void leftoversOfZentrelsOwnWritesGo()
    {
        GameDirectoryWindow w;
        const QDir game(w.dir.path());
        const QString store13 = StockStore(w.files, StockStore::defaultRoot(), QString()).versionDir(false);
        const QStringList gone{game.filePath("DUKE3D.CFG.a1B2c3"), game.filePath("commit.dat.ZZ99zz"),
                               game.filePath("USER.CON.q7W8e9"),   game.filePath("DUKE.RTS.000000"),
                               game.filePath("KVuser.map.AbCdEf"), store13 + "/manifest.x1y2z3"};
        const QStringList kept{game.filePath("GAME.CON.fresh1"),   // a save going on right now
                               game.filePath("notes.txt.abcdef"),  // not Zentrel's
                               game.filePath("USER.CON.toolong7"), // not a temporary's name
                               game.filePath("DUKE3D.CFG")};
        for (const QString &path : gone)
            QVERIFY(put(path, true));
        for (const QString &path : kept)
            QVERIFY(put(path, path != kept.first()));
        w.open();
        for (const QString &path : gone)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path + " is still there"));
        for (const QString &path : kept)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path + " was removed"));
    }
};

QTEST_MAIN(TestStartSweep)
#include "tst_startsweep.moc"
