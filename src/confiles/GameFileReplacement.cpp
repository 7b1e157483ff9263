/*
 * Reads replacement sources whole and writes them over game files in order, recording which names
 * were replaced and which were left untouched once a write failed.
 */
#include "confiles/GameFileReplacement.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>

namespace GameFileReplacement {

bool readSource(Files &files, const QString &path, QByteArray *bytes, QString *error)
{
    if (!files.exists(path)) {
        if (error)
            *error = QStringLiteral("%1 cannot be found.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const std::optional<QByteArray> data = files.read(path);
    if (!data) {
        if (error)
            *error = files.errorString();
        return false;
    }
    *bytes = *data;
    return true;
}

Outcome replaceAll(Files &files, const QList<Replacement> &replacements, bool readOnlyAfter)
{
    Outcome out;
    for (const Replacement &r : replacements) {
        const QString target = files.resolve(r.target);
        const QString name = QFileInfo(target).fileName();
        // Once one write has failed, every later target is only listed as left, without being read
        // or written.
        if (!out.ok()) {
            out.left << name;
            continue;
        }
        // A file that already holds the bytes is left as it is: nothing to write, nothing that a
        // full disk could make fail.
        if (files.exists(target) && files.read(target) == r.bytes) {
            if (readOnlyAfter)
                files.setReadOnly(target, true);
            out.replaced << name;
            continue;
        }
        const bool wasReadOnly = files.isReadOnly(target);
        // A read-only target is made writable for the write. If the write fails, it is set
        // read-only again, so a failure leaves the bit as it was found.
        if (wasReadOnly)
            files.setReadOnly(target, false);
        if (!files.write(target, r.bytes)) {
            out.error = files.errorString();
            out.left << name;
            if (wasReadOnly)
                files.setReadOnly(target, true);
            continue;
        }
        if (readOnlyAfter)
            files.setReadOnly(target, true);
        out.replaced << name;
    }
    return out;
}

} // namespace GameFileReplacement
