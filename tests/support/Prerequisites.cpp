#include "Prerequisites.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace Prerequisites {

// The path is built at compile time from the build's binary directory and keeps its "..", so it is
// never resolved.
QString dosStubDir()
{
    return QStringLiteral(ZENTREL_BIN_DIR "/../dosstub");
}

QString dosBoxUnderTest()
{
    // An unset or empty variable both choose plain "dosbox".
    const QString chosen = qEnvironmentVariable("ZENTREL_TEST_DOSBOX");
    return chosen.isEmpty() ? QStringLiteral("dosbox") : chosen;
}

namespace {

QString tool(const QString &program)
{
    // A program found on PATH gives an empty reason.
    if (!QStandardPaths::findExecutable(program).isEmpty())
        return {};
    return QStringLiteral("%1 is not installed (scripts/bootstrap.sh installs it).").arg(program);
}

QString tool(const char *program)
{
    return tool(QLatin1String(program));
}

} // namespace

QString missing(std::initializer_list<Need> needs)
{
    QStringList out;
    for (const Need need : needs) {
        QString why;
        switch (need) {
        case Need::DosStubs:
            // All three stubs are checked, and any missing one gives the same single sentence.
            for (const char *stub : {"DUKE3D.EXE", "DUKE3D15.EXE", "COMMIT.EXE"})
                if (!QFileInfo(dosStubDir() + QLatin1Char('/') + QLatin1String(stub)).isFile())
                    why = QStringLiteral("The stand-in DOS programs were not built into %1: the build needs "
                                         "nasm (scripts/bootstrap.sh installs it; re-run cmake afterwards).")
                              .arg(dosStubDir());
            break;
        case Need::DosBox: why = tool(dosBoxUnderTest()); break;
        case Need::Xvfb: why = tool("Xvfb"); break;
        case Need::Openbox: why = tool("openbox"); break;
        case Need::Xdotool: why = tool("xdotool"); break;
        case Need::Trayer: why = tool("trayer"); break;
        case Need::Nasm: why = tool("nasm"); break;
        }
        if (!why.isEmpty())
            out << why;
    }
    // Reasons are joined with spaces. An empty result means every need is met.
    return out.join(QLatin1Char(' '));
}

} // namespace Prerequisites

QByteArray Prerequisites::assembled(const QString &sourceInTree)
{
    // The temporary directory and OUT.COM are removed when the function returns, after the image
    // has been read.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("OUT.COM"));
    QProcess nasm;
    nasm.start(QStandardPaths::findExecutable(QStringLiteral("nasm")),
               {QStringLiteral("-f"), QStringLiteral("bin"), QStringLiteral("-o"), out,
                QStringLiteral(ZENTREL_SOURCE_DIR "/") + sourceInTree});
    // A missing nasm, a run longer than 30 s, a crash or a nonzero exit all give an empty image.
    if (!nasm.waitForFinished(30000) || nasm.exitStatus() != QProcess::NormalExit || nasm.exitCode() != 0)
        return {};
    QFile image(out);
    return image.open(QIODevice::ReadOnly) ? image.readAll() : QByteArray();
}
