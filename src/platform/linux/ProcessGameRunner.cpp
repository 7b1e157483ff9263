#include "platform/linux/ProcessGameRunner.h"

#include "platform/AtomicFile.h"
#include "platform/DosBoxDialect.h"
#include "platform/DosCommandTail.h"
#include "platform/ScreenDump.h"
#include "platform/linux/DosBoxRunDirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ProcessGameRunner", text);
}

} // namespace

ProcessGameRunner::ProcessGameRunner(const QString &runBase) : m_runBase(runBase) {}

QStringList ProcessGameRunner::dosBoxArguments(const QString &confFile, const QString &mountPath,
                                               const QString &commandLine, bool closeWhenDone,
                                               const QString &commandBefore, const QString &screenDumpDir,
                                               bool programNeedsBefore, DosBoxKind kind)
{
    const QChar runDrive = QLatin1Char(GameRunner::RunDrive);
    QStringList args = DosBoxDialect::settingsOptions(kind, confFile);
    const auto run = [&args](const QString &command) { args << QStringLiteral("-c") << command; };
    // The player sees the game only: Zentrel's own commands are not echoed, their messages go
    // nowhere, and DOSBox's banner is cleared away before the program starts.
    run(QStringLiteral("@echo off"));
    run(QStringLiteral("mount -u c >nul")); // the player's own autoexec may have mounted C:
    run(DosCommandTail::mountCommand(QLatin1Char('c'), mountPath) + QStringLiteral(" >nul"));
    // The run directory as a drive of its own: the program run after the game's writes what the
    // screen showed there.
    if (!screenDumpDir.isEmpty()) {
        // No "mount -u" first: DOSBox 0.74 then hangs on "exit" after a network game. A drive Y:
        // of the player's own stays theirs, and only the dump is missed.
        run(DosCommandTail::mountCommand(runDrive.toLower(), screenDumpDir) + QStringLiteral(" >nul"));
    }
    run(QStringLiteral("c:"));
    run(QStringLiteral("cls"));
    if (!commandBefore.isEmpty())
        run(commandBefore);
    run(programNeedsBefore && !commandBefore.isEmpty() ? QStringLiteral("if not errorlevel 1 ") + commandLine
                                                       : commandLine);
    if (!screenDumpDir.isEmpty())
        run(QStringLiteral("%1:\\%2").arg(runDrive, QLatin1String(ScreenDump::ProgramName)));
    // Back at DOSBox's prompt once the game has ended: the "finished" window, with its prompt.
    run(QStringLiteral("@echo on"));
    if (closeWhenDone)
        run(QStringLiteral("exit"));
    return args;
}

void ProcessGameRunner::setDosBox(const QString &executable, const QString &settingsFile)
{
    m_dosBox = executable.trimmed();
    m_settingsFile = settingsFile;
}

QString ProcessGameRunner::findInDirectory(const QString &directory, const QString &name)
{
    const QDir dir(directory);
    if (directory.isEmpty() || !dir.exists())
        return {};
    const QFileInfo exact(dir.filePath(name));
    if (exact.isFile())
        return exact.filePath();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

bool ProcessGameRunner::isNativeProgram(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    if (head == QByteArray("\x7f" "ELF", 4))
        return true;
    return head.startsWith("#!") && QFileInfo(path).isExecutable();
}

std::optional<GameRunner::Result> ProcessGameRunner::refusal(const Request &request)
{
    // DOSBox reports success even when the mount or the program fails, so look first.
    const QString path = findInDirectory(request.directory, request.program);
    if (path.isEmpty())
        return Result{};
    if (isNativeProgram(path))
        return std::nullopt;
    return dosRefusal(request, path);
}

std::optional<GameRunner::Result> ProcessGameRunner::dosRefusal(const Request &request, const QString &path) const
{
    Result result;
    result.programPath = path;
    result.inDosBox = true;
    const QString fileName = QFileInfo(path).fileName();
    if (const DosCommandTail::Checked name = DosCommandTail::programName(fileName); !name.ok()) {
        result.message = name.error;
        return result;
    }
    if (const DosCommandTail::Checked tail = DosCommandTail::switches(request.switches); !tail.ok()) {
        result.message = tail.error;
        return result;
    }
    if (const DosCommandTail::Checked before = DosCommandTail::switches(QLatin1Char(' ') + request.dosCommandBefore);
        !request.dosCommandBefore.isEmpty() && !before.ok()) {
        result.message = before.error;
        return result;
    }
    if (dosBoxExecutable().isEmpty()) {
        result.message = dosBoxMissingMessage(fileName);
        return result;
    }
    if (const QString noDisplay = noDisplayMessage(); !noDisplay.isEmpty()) {
        result.message = noDisplay;
        return result;
    }
    const QFileInfo base(DosBoxRunDirs(m_runBase).base());
    if (!base.isDir() || !base.isWritable()) {
        result.message = tr("Zentrel could not prepare DOSBox's settings for %1: no private "
                            "directory can be created under %2.")
                             .arg(fileName, QDir::toNativeSeparators(base.filePath()));
        return result;
    }
    return std::nullopt;
}

GameRunner::Result ProcessGameRunner::start(const Request &request)
{
    if (std::optional<Result> refused = refusal(request))
        return *refused;
    const QString path = findInDirectory(request.directory, request.program);
    return isNativeProgram(path) ? startNative(request, path) : startInDosBox(request, path);
}

GameRunner::Result ProcessGameRunner::startNative(const Request &request, const QString &path)
{
    Result result;
    result.programPath = path;
    DetachedSpawn::Options options;
    options.program = QFileInfo(path).absoluteFilePath();
    options.arguments = request.switches.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    options.workingDirectory = request.directory;
    QString error;
    result.pid = m_spawn.start(options, &error);
    if (result.pid == 0) {
        result.message = tr("%1 could not be started: %2.").arg(QDir::toNativeSeparators(path), error);
        return result;
    }
    result.started = true;
    return result;
}

bool ProcessGameRunner::hasEnded(qint64 pid) const
{
    return pid > 0 && !DosBoxRunDirs::processRunning(pid);
}

QString ProcessGameRunner::lastOutput(qint64 pid, int lines) const
{
    QFile log(QDir(m_runDirOf.value(pid)).filePath(QLatin1String(DosBoxRunDirs::LogName)));
    if (!m_runDirOf.contains(pid) || !log.open(QIODevice::ReadOnly))
        return {};
    // The end of a log is what matters; a runaway one is not read whole.
    if (log.size() > 65536)
        log.seek(log.size() - 65536);
    QStringList all = QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'));
    for (QString &line : all)
        line = line.trimmed();
    all.removeAll(QString());
    return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(QLatin1Char('\n'));
}

std::optional<QByteArray> ProcessGameRunner::runFile(qint64 pid, const QString &name) const
{
    if (!m_runDirOf.contains(pid) || name.contains(QLatin1Char('/')))
        return std::nullopt;
    QFile file(QDir(m_runDirOf.value(pid)).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(65536); // DOS's notes are small; a runaway one is not read whole
}

std::optional<QByteArray> ProcessGameRunner::screenDump(qint64 pid) const
{
    const std::optional<QByteArray> bytes = runFile(pid, QLatin1String(ScreenDump::FileName));
    // A file still short is being written: the screen comes first, the exit code last.
    if (!bytes || bytes->size() < ScreenDump::ScreenBytes + 2)
        return std::nullopt;
    return bytes;
}

std::optional<QString> ProcessGameRunner::endScreen(qint64 pid) const
{
    if (const std::optional<QByteArray> dump = screenDump(pid))
        return ScreenDump::text(*dump);
    return std::nullopt;
}

std::optional<int> ProcessGameRunner::exitCode(qint64 pid) const
{
    if (const std::optional<QByteArray> dump = screenDump(pid))
        return ScreenDump::exitCode(*dump);
    return std::nullopt;
}

QString ProcessGameRunner::dosBoxExecutable() const
{
    return dosBoxPath(m_dosBox);
}

QString ProcessGameRunner::dosBoxPath(const QString &setting) const
{
    const QString trimmed = setting.trimmed();
    const QString wanted = trimmed.isEmpty() ? QStringLiteral("dosbox") : trimmed;
    if (!wanted.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(wanted);
    const QFileInfo info(QDir::cleanPath(wanted));
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

std::optional<DosBoxIdentity> ProcessGameRunner::identifyDosBox(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return std::nullopt;
    // Asked once per program file: a DOSBox replaced by an update is asked again.
    const QString key = QStringLiteral("%1|%2|%3").arg(info.absoluteFilePath()).arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch());
    if (const auto known = m_identities.constFind(key); known != m_identities.constEnd())
        return *known;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(info.absoluteFilePath(), {QStringLiteral("-version")});
    // DOSBox answers at once; a program that does not is no DOSBox Zentrel knows how to talk to.
    if (!process.waitForStarted(3000) || !process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    const QByteArray output = process.readAll();
    if (!output.contains("DOSBox") && !output.contains("dosbox"))
        return std::nullopt;
    const DosBoxIdentity identity = DosBoxDialect::identify(output);
    m_identities.insert(key, identity);
    return identity;
}

QString ProcessGameRunner::noDisplayMessage()
{
    // Without an X11 display DOSBox falls back to a text terminal it cannot use and ends at once.
    // A video driver chosen by hand (SDL_VIDEODRIVER) is the player's call.
    const QByteArray driver = qgetenv("SDL_VIDEODRIVER");
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || (!driver.isEmpty() && driver != "x11"))
        return {};
    return tr("DOSBox needs an X11 display to show the game, and this session has none (DISPLAY is not "
              "set). Turn on Xwayland in your desktop's settings, or log in to an X11 session, and "
              "launch again.");
}

QString ProcessGameRunner::dosBoxMissingMessage(const QString &program) const
{
    const QString where = m_settingsFile.isEmpty()
        ? tr("Zentrel's settings")
        : QDir::toNativeSeparators(m_settingsFile);
    if (m_dosBox.isEmpty())
        return tr("DOSBox is needed to run %1 but was not found. Install it (on Debian or Ubuntu: "
                  "sudo apt-get install dosbox), or choose the DOSBox program on the DOSBox page of View > "
                  "Preferences (it is kept as DOSBox= in the [Paths] section of %2).").arg(program, where);
    return tr("DOSBox is needed to run %1, but \u201c%2\u201d, set as DOSBox in the [Paths] section of "
              "%3, is not a program that can be run. Choose another on the DOSBox page of View > "
              "Preferences.").arg(program, m_dosBox, where);
}

GameRunner::Description ProcessGameRunner::describe(const Request &request)
{
    Description d;
    if (std::optional<Result> refused = refusal(request)) {
        d.refusal = refused;
        return d;
    }
    const QString path = findInDirectory(request.directory, request.program);
    if (!isNativeProgram(path))
        return describeDos(request, path);
    d.executable = QFileInfo(path).absoluteFilePath();
    d.arguments = request.switches.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    d.workingDirectory = request.directory;
    return d;
}

// What DOSBox gets, with runDirectory() standing for the private directory a start makes.
GameRunner::Description ProcessGameRunner::describeDos(const Request &request, const QString &path)
{
    Description d;
    d.inDosBox = true;
    d.executable = dosBoxExecutable();
    // A DOSBox that does not say which it is gets the original's options, which all three know.
    d.dosBox = identifyDosBox(d.executable).value_or(DosBoxIdentity{});
    d.workingDirectory = request.directory;
    d.configuration = DosBoxDialect::settings(d.dosBox.kind, request);
    d.confPath = runDirectory() + QLatin1Char('/') + QLatin1String(DosBoxRunDirs::ConfName);
    const DosCommandTail::Checked name = DosCommandTail::programName(QFileInfo(path).fileName());
    const DosCommandTail::Checked tail = DosCommandTail::switches(request.switches);
    d.commandTail = name.text + tail.text;
    // DOSBox's mount cannot take every path between quotes: mount those through a link.
    QString mountPath = QFileInfo(request.directory).absoluteFilePath();
    if (!DosCommandTail::canMountLiterally(mountPath)) {
        d.linkTarget = mountPath;
        d.linkPath = runDirectory() + QLatin1Char('/') + QLatin1String(DosBoxRunDirs::LinkName);
        mountPath = d.linkPath;
    }
    // The program run after the game's, which writes what the screen showed.
    d.runFiles = {{QLatin1String(ScreenDump::ProgramName), ScreenDump::program()}};
    d.runFiles += request.runFiles;
    d.arguments = dosBoxArguments(d.confPath, mountPath, d.commandTail, request.closeWhenDone, request.dosCommandBefore,
                                  runDirectory(), request.programNeedsBefore, d.dosBox.kind);
    return d;
}

GameRunner::Result ProcessGameRunner::startInDosBox(const Request &request, const QString &path)
{
    Result result;
    result.programPath = path;
    result.inDosBox = true;
    const QString fileName = QFileInfo(path).fileName();
    const Description plan = describeDos(request, path);
    const QString dosBox = plan.executable;

    DosBoxRunDirs runDirs(m_runBase);
    runDirs.removeEnded();
    const QString runDir = runDirs.create();
    const QString noRunDir = tr("Zentrel could not prepare DOSBox's settings for %1: no private "
                                "directory could be created under %2.")
                                 .arg(fileName, QDir::toNativeSeparators(runDirs.base()));
    if (runDir.isEmpty()) {
        result.message = noRunDir;
        return result;
    }
    const auto inRunDir = [&runDir](QString text) { return text.replace(runDirectory(), runDir); };

    // A settings file cut short by a full disk would start DOSBox with settings nobody chose.
    QString why;
    if (!AtomicFile::replace(inRunDir(plan.confPath), plan.configuration, &why)) {
        DosBoxRunDirs::remove(runDir);
        result.message = tr("Zentrel could not write DOSBox's settings for %1 into %2: %3.")
                             .arg(fileName, QDir::toNativeSeparators(runDir), why);
        return result;
    }
    // Zentrel's DOS programs and the request's batch are part of what DOSBox runs: without one
    // the start stops.
    for (const Request::RunFile &file : plan.runFiles) {
        why = tr("not a plain file name");
        const bool plain = !file.name.isEmpty() && !file.name.contains(QLatin1Char('/'))
                           && !file.name.startsWith(QLatin1Char('.'));
        if (!plain || !AtomicFile::replace(QDir(runDir).filePath(file.name), file.bytes, &why)) {
            DosBoxRunDirs::remove(runDir);
            result.message = tr("Zentrel could not write %1 for %2 into %3: %4.")
                                 .arg(file.name, fileName, QDir::toNativeSeparators(runDir), why);
            return result;
        }
    }
    bool prepared = true;
    if (!plan.linkPath.isEmpty()) {
        const QString link = inRunDir(plan.linkPath);
        prepared = QFile::link(plan.linkTarget, link) && DosCommandTail::canMountLiterally(link);
    }
    if (!prepared) {
        DosBoxRunDirs::remove(runDir);
        result.message = noRunDir;
        return result;
    }

    QStringList args;
    for (const QString &arg : plan.arguments)
        args << inRunDir(arg);

    DetachedSpawn::Options options;
    options.program = dosBox;
    options.arguments = args;
    options.workingDirectory = request.directory;
    options.outputFile = QDir(runDir).filePath(QLatin1String(DosBoxRunDirs::LogName));
    QString error;
    result.pid = m_spawn.start(options, &error);
    if (result.pid == 0) {
        DosBoxRunDirs::remove(runDir);
        result.message = tr("DOSBox (%1) could not be started to run %2: %3.")
                             .arg(QDir::toNativeSeparators(dosBox), fileName, error);
        return result;
    }
    if (!runDirs.writePid(runDir, result.pid)) {
        // Without its process id the run directory would be taken for an abandoned one and
        // removed under the running DOSBox: stop that DOSBox rather than leave it so.
        m_spawn.stop(result.pid);
        DosBoxRunDirs::remove(runDir);
        result.pid = 0;
        result.message = tr("DOSBox was stopped again: Zentrel could not record its process in %1.")
                             .arg(QDir::toNativeSeparators(runDir));
        return result;
    }
    m_runDirOf.insert(result.pid, runDir);
    result.started = true;
    return result;
}
