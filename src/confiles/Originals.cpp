/*
 * Builds and carries out plans that put a game directory's CON and RTS files back from stock
 * copies. Each plan function looks up the stock files it needs in the StockStore, checks that the
 * game file may be replaced, and reads the stock bytes into the plan. The first failure is kept in
 * missing as a message. apply writes only when missing is empty: it hands every replacement to
 * GameFileReplacement::replaceAll in one call and turns a partial failure into a list of the files
 * returned and the files left.
 */
#include "confiles/Originals.h"

#include "confiles/StockNames.h"
#include "confiles/StockStore.h"
#include "core/GameFileCheck.h"
#include "core/Module1.h"

#include <QDir>

namespace Originals {

namespace {

using StockNames::Role;

// Why a stock copy cannot be had: the store's own words when it kept one that is gone or changed
// since, or the directory had no such file; otherwise where it was looked for.
QString notFound(const StockStore &store, const StockStore::Lookup &lookup, const QString &dukePath,
                 const QString &stockName, bool version15, const QString &operation)
{
    // A lookup that failed with its own reason, such as a kept copy that is gone or was changed,
    // reports that reason unchanged.
    if (!lookup.problem.isEmpty())
        return lookup.problem + QStringLiteral(" %1 aborted.").arg(operation);
    // The place the player's originals are kept is named first, as where the copy was looked for.
    const QString kept = store.setDir(dukePath, version15);
    // Otherwise the message names the expected path inside this directory's kept set,
    // <root>/<key>/13d or /15 followed by the stock name. The program folder is added only when
    // one is configured, since findName looks there first.
    QString text = Module1::JoinPath(kept, stockName) + QStringLiteral(" not found. %1 aborted.").arg(operation);
    if (!store.programDir().isEmpty())
        text += QStringLiteral("\nZentrel looked for it in %1 and in %2. A game directory's originals are kept "
                               "before Zentrel first changes any of its files.")
                    .arg(QDir::toNativeSeparators(store.programDir()), QDir::toNativeSeparators(kept));
    return text;
}

// Appends one replacement holding the game file's path, the stock path and the stock's bytes, so
// the write stage has no stock file left to read. On a refusal or an unreadable stock file, it
// sets plan.missing, appends nothing and returns false.
bool addStock(Files &files, Plan &plan, const QString &stockPath, const QString &dukePath, StockNames::Role role)
{
    if (const QString refused = GameFileCheck::refusal(files, dukePath, StockNames::gameFile(role)); !refused.isEmpty()) {
        plan.missing = refused;
        return false;
    }
    const QString gameFile = Module1::JoinPath(dukePath, StockNames::gameFile(role));
    QByteArray bytes;
    QString why;
    if (!GameFileReplacement::readSource(files, stockPath, &bytes, &why)) {
        plan.missing = why;
        return false;
    }
    plan.replacements.append({gameFile, stockPath, bytes});
    return true;
}

} // namespace

Plan conPlan(Files &files, const StockStore &store, const QString &dukePath, bool version15)
{
    Plan plan;
    // The roles go in a fixed order and the loop stops at the first failure, so missing holds only
    // the first problem.
    for (const Role role : {Role::User, Role::Game, Role::Defs}) {
        const QString stockName = StockNames::stockFile(role, version15);
        const StockStore::Lookup stock = store.find(dukePath, role, version15);
        if (!stock) {
            plan.missing = notFound(store, stock, dukePath, stockName, version15, QStringLiteral("DeCON"));
            break;
        }
        if (!addStock(files, plan, *stock, dukePath, role))
            break;
    }
    // A partial list is dropped, so a failed plan can never replace some CONs and not others.
    if (!plan.missing.isEmpty())
        plan.replacements.clear();
    return plan;
}

Plan deRtsPlan(Files &files, const StockStore &store, const QString &dukePath, bool version15)
{
    Plan plan;
    // Looks first for the 1.5 stock name in the 1.5 set, whatever the game's version.
    StockStore::Lookup stock = store.find(dukePath, Role::Rts, true);
    // A 1.3d player's kept originals hold KVDuke.dat but no KVdukep.dat.
    if (!stock && !version15) {
        const StockStore::Lookup own = store.find(dukePath, Role::Rts, false);
        // Under 1.3d, the 1.3d lookup replaces the first one if it found a file, or if the 1.5
        // lookup failed without a reason. A 1.5 lookup that failed with a reason keeps that reason
        // for the message.
        if (own || stock.problem.isEmpty())
            stock = own;
    }
    if (!stock) {
        // The message always names the 1.5 file, since that is the one sought first.
        plan.missing = notFound(store, stock, dukePath, QStringLiteral("KVdukep.dat"), true, QStringLiteral("DeRTS"));
        return plan;
    }
    // addStock's result is not needed here: on failure it has already set plan.missing.
    addStock(files, plan, *stock, dukePath, Role::Rts);
    return plan;
}

Plan exitRtsPlan(Files &files, const StockStore &store, const QString &dukePath, bool version15)
{
    Plan plan;
    const StockStore::Lookup stock = store.find(dukePath, Role::Rts, version15);
    if (!stock) {
        plan.missing = notFound(store, stock, dukePath, StockNames::stockFile(Role::Rts, version15), version15,
                                QStringLiteral("DeRTS"));
        return plan;
    }
    addStock(files, plan, *stock, dukePath, Role::Rts);
    return plan;
}

QString apply(Files &files, const Plan &plan)
{
    // A plan carrying a message is never applied; apply only hands its text back.
    if (!plan.missing.isEmpty())
        return plan.missing;
    const GameFileReplacement::Outcome outcome = GameFileReplacement::replaceAll(files, plan.replacements, true);
    if (outcome.ok())
        return {};
    const QString list = QStringLiteral(", ");
    // For example: the error, a blank line, "Returned to original: A, B.", and then "Not returned,
    // left as they were: C.". The middle line is omitted when nothing was replaced.
    QString text = outcome.error + QStringLiteral("\n\n");
    if (!outcome.replaced.isEmpty())
        text += QStringLiteral("Returned to original: %1.\n").arg(outcome.replaced.join(list));
    return text + QStringLiteral("Not returned, left as they were: %1.").arg(outcome.left.join(list));
}

QString ReturnToOriginal(Files &files, const StockStore &store, const QString &dukePath, const QString &kind,
                         bool version15)
{
    // Any kind other than "CON" means DUKE.RTS. It uses the exit's version-specific name, not
    // deRtsPlan's fallback.
    const Plan plan = kind == QLatin1String("CON") ? conPlan(files, store, dukePath, version15)
                                                   : exitRtsPlan(files, store, dukePath, version15);
    // A missing stock file is silent here: the plan's message is dropped and an empty text is
    // returned, the same as on success.
    if (!plan.missing.isEmpty())
        return {};
    return apply(files, plan);
}

} // namespace Originals
