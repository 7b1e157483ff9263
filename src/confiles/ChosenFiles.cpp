/*
 * Reports whether any replacement was chosen, reads every chosen source into memory before
 * anything is written, and swaps the sources into the game directory only after every target
 * passes the game-file check.
 */
#include "confiles/ChosenFiles.h"

#include "confiles/GameFileReplacement.h"
#include "core/GameFileCheck.h"
#include "core/Module1.h"

bool ChosenFiles::any() const
{
    return !ChosenRts.isEmpty() || !ChosenUserCon.isEmpty() || !ChosenGameCon.isEmpty() || !ChosenDefsCon.isEmpty()
           || editorUserCon.has_value();
}

namespace SwapIn {

Prepared prepare(Files &files, const ChosenFiles &chosen)
{
    using StockNames::Role;
    Prepared out;
    // Once one source has failed to read, no further file is read, so the error names that first
    // file. An empty path is skipped.
    const auto add = [&](Role role, const QString &path) {
        if (path.isEmpty() || !out.error.isEmpty())
            return;
        QByteArray bytes;
        QString why;
        if (!GameFileReplacement::readSource(files, path, &bytes, &why)) {
            out.error = QStringLiteral("The chosen %1 file cannot be read, so the game was not started and none of "
                                       "its files was changed:\n%2\n\nChoose it again on the CON/RTS tab, or clear "
                                       "the CON/RTS options.")
                            .arg(role == Role::Rts ? QStringLiteral("RTS") : StockNames::gameFile(role), why);
            return;
        }
        // Steps keep the order RTS, User, Game, Defs, which is also the order in which targets are
        // later checked and replaced.
        out.steps.append({role, path, bytes});
    };
    add(Role::Rts, chosen.ChosenRts);
    // The editor's text, when present, takes the place of any chosen USER.CON path and needs no
    // reading.
    if (chosen.editorUserCon)
        out.steps.append({Role::User, QStringLiteral("the User Con Editor's text"), *chosen.editorUserCon});
    else
        add(Role::User, chosen.ChosenUserCon);
    add(Role::Game, chosen.ChosenGameCon);
    add(Role::Defs, chosen.ChosenDefsCon);
    // The steps already read are dropped, so a failed prepare gives SwapInChosenFiles nothing to
    // apply.
    if (!out.error.isEmpty())
        out.steps.clear();
    return out;
}

QString SwapInChosenFiles(Files &files, const QString &dukePath, const Prepared &prepared)
{
    // Every target is checked before the first is replaced: a refusal changes nothing.
    for (const Step &step : prepared.steps)
        if (const QString refused = GameFileCheck::refusal(files, dukePath, StockNames::gameFile(step.role));
            !refused.isEmpty())
            return refused;
    QList<GameFileReplacement::Replacement> replacements;
    for (const Step &step : prepared.steps)
        replacements.append({Module1::JoinPath(dukePath, StockNames::gameFile(step.role)), step.sourceName, step.bytes});
    // Targets are left writable, and the returned text is empty when every file was replaced.
    return GameFileReplacement::replaceAll(files, replacements, false).error;
}

} // namespace SwapIn
