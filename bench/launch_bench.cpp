// Launch latency: the real main window, the real game runner, files on disk and the settings file,
// with a native stand-in game (a shell script that exits at once). Each run ticks Single Player,
// picks LA Meltdown / HOLLYWOOD HOLOCAUST and clicks Launch; the time from the click to the moment
// the runner reports the process started is measured, and that of the whole click (which also
// clears the options afterwards). Any message shown during a launch is a failure.
//   bench_launch [runs]    (default 200)
#include "core/Module1.h"
#include "app/widgets/MainWindowHost.h"
#include "app/widgets/frmMain.h"
#include "platform/DiskFiles.h"
#include "platform/GameRunner.h"
#include "platform/IniSettingsStore.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/linux/ProcessGameRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/wait.h>

namespace {

using Clock = std::chrono::steady_clock;

// Answers everything with OK and remembers what it was asked: no launch here should ask anything.
class CountingPrompts : public Prompts
{
public:
    // How many prompts were asked in the whole run; main fails as soon as this is non-zero after
    // start-up or after a click, so any dialog ends the bench.
    int count = 0;
    // The text or caption of the latest prompt, handed to fail() so the report says which message
    // appeared.
    QString last;

    // Answers OK so a launch that asks would carry on, but the prompt is still counted and the
    // check after the click turns it into a failure.
    Answer message(QWidget *, const QString &text, Icon, Buttons, const QString &) override
    {
        ++count;
        last = text;
        return Answer::Ok;
    }
    QString chooseDirectory(QWidget *, const QString &caption, const QString &) override { return asked(caption); }
    QString openFile(QWidget *, const QString &caption, const QString &, const QString &) override { return asked(caption); }
    // Choosing from a list is not counted; -1 means nothing was chosen.
    int choose(QWidget *, const QString &, const QStringList &, int, Icon, const QString &) override { return -1; }
    QString saveFile(QWidget *, const QString &caption, const QString &, const QString &) override { return asked(caption); }

private:
    // Shared by the three pickers: records the caption and returns an empty path, as a cancelled
    // dialog would.
    QString asked(const QString &caption)
    {
        ++count;
        last = caption;
        return {};
    }
};

// The real runner, with the moment its start() returned noted.
class TimedRunner : public GameRunner
{
public:
    // Every call goes to the wrapped runner; only start() is timed. The wrapped runner is held by
    // reference, so it must outlive this one, which main ensures by declaring processRunner first.
    explicit TimedRunner(GameRunner &inner) : inner(inner) {}

    void setDosBox(const QString &executable, const QString &settingsFile) override
    {
        inner.setDosBox(executable, settingsFile);
    }
    std::optional<Result> refusal(const Request &request) override { return inner.refusal(request); }
    // called and returned bracket the wrapped start() alone, so returned - called is the runner's
    // own cost and called - click is the window's work before it; starts lets main check that one
    // click made exactly one start.
    Result start(const Request &request) override
    {
        called = Clock::now();
        Result result = inner.start(request);
        returned = Clock::now();
        ++starts;
        lastRequest = request;
        lastResult = result;
        return result;
    }
    bool runsNatively(const QString &path) const override { return inner.runsNatively(path); }
    Description describe(const Request &request) override { return inner.describe(request); }

    GameRunner &inner;
    Clock::time_point called{};
    Clock::time_point returned{};
    int starts = 0;
    Request lastRequest;
    Result lastResult;
};

// Any clock duration as fractional milliseconds, e.g. 1500 microseconds gives 1.5.
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes the values by copy, so sorting leaves the caller's vectors in run order.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    // Nearest rank.
    const std::size_t rank = std::size_t(std::ceil(p / 100.0 * values.size()));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// waitpid(-1, ..., WNOHANG) collects every child that has already exited without waiting for the
// rest; the total is printed at the end.
int reapChildren()
{
    int reaped = 0;
    while (waitpid(-1, nullptr, WNOHANG) > 0)
        ++reaped;
    return reaped;
}

// Prints the reason and, if given, the detail to stderr and exits with status 1, so callers use it
// where a return would otherwise be needed.
[[noreturn]] void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "bench_launch: %s%s%s\n", what, detail.isEmpty() ? "" : ": ", qPrintable(detail));
    std::exit(1);
}

// Finds the widget by object name anywhere under root; a missing name ends the bench, so callers
// never get null.
template <typename T> T *child(QObject *root, const char *name)
{
    auto *found = root->findChild<T *>(QLatin1String(name));
    if (!found)
        fail("widget not found", QLatin1String(name));
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zentrel"));
    // The first argument sets the run count, at least 1 (a non-number reads as 0 and becomes 1);
    // the first warmUp runs are done but not recorded.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int warmUp = 10;

    QTemporaryDir tmp;
    if (!tmp.isValid())
        fail("no temporary directory");
    const QString gameDir = tmp.filePath(QStringLiteral("game"));
    if (!QDir().mkpath(gameDir))
        fail("cannot create", gameDir);
    {
        QFile game(gameDir + QStringLiteral("/duke3d.exe"));
        if (!game.open(QIODevice::WriteOnly) || game.write("#!/bin/sh\nexit 0\n") < 0)
            fail("cannot write the stand-in game", game.fileName());
        game.close();
        game.setPermissions(game.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }

    IniSettingsStore settings(tmp.filePath(QStringLiteral("Zentrel.ini")));
    // The game folder, DukeWin "0" and Splash "No"; any failed write ends the bench with the
    // store's error.
    if (!settings.setValue(QStringLiteral("Paths"), QStringLiteral("DukePath"), gameDir)
        || !settings.setValue(QStringLiteral("Prefs"), QStringLiteral("DukeWin"), QStringLiteral("0"))
        || !settings.setValue(QStringLiteral("Prefs"), QStringLiteral("Splash"), QStringLiteral("No")))
        fail("cannot write the settings", settings.errorString());

    DiskFiles files;
    CountingPrompts prompts;
    // Launches go through TimedRunner, which platform.runner points to; the process runner gets
    // its own "run" folder in the scratch directory.
    ProcessGameRunner processRunner(tmp.filePath(QStringLiteral("run")));
    TimedRunner runner(processRunner);
    Platform platform{settings, files, prompts, tmp.filePath(QStringLiteral("program"))};
    platform.runner = &runner;
    platform.settingsFile = settings.filePath();
    Module1 module1(platform);

    // What start-up does with Splash "No": read the two values, the preferences, show the window.
    module1.prefs.Splash = StoredPreferences::readSplash(settings);
    module1.DukePath = settings.value(QStringLiteral("Paths"), QStringLiteral("DukePath"));
    module1.LoadPreferences();
    MainWindowHost host(module1);
    host.show();
    // Lets the window finish showing before the prompt count is checked.
    QApplication::processEvents();
    frmMain *window = host.window();
    if (prompts.count)
        fail("a message appeared at start-up", prompts.last);

    auto *single = child<QCheckBox>(window, "chkSingle");
    auto *episode = child<QComboBox>(window, "cmbEpisode");
    auto *level = child<QComboBox>(window, "cmbLevel");
    auto *launch = child<QAbstractButton>(window, "cmdLaunch");
    // An enabled Launch button is the sign that the game folder from the settings was taken.
    if (!launch->isEnabled())
        fail("the Launch button is disabled: the game directory was not taken");

    // Picks an entry by its exact text; a text not in the list ends the bench.
    auto choose = [](QComboBox *list, const char *text) {
        const int index = list->findText(QLatin1String(text));
        if (index < 0)
            fail("not in the list", QLatin1String(text));
        list->setCurrentIndex(index);
    };

    std::vector<double> toStarted, wholeClick, toRunner, inRunner;
    toStarted.reserve(runs);
    wholeClick.reserve(runs);
    int reaped = 0;
    for (int i = 0; i < warmUp + runs; ++i) {
        // The options are set again on every pass because the click clears them, as checked below.
        single->setChecked(true);
        choose(episode, "LA Meltdown");
        choose(level, "HOLLYWOOD HOLOCAUST");
        // The option changes are handled before the clock starts, so their work stays out of the
        // measured time.
        QApplication::processEvents();

        const int startsBefore = runner.starts;
        const Clock::time_point clicked = Clock::now();
        // click() runs the handler before it returns, so clickDone includes everything the click
        // does, clearing the options too.
        launch->click();
        const Clock::time_point clickDone = Clock::now();

        if (prompts.count)
            fail("a message appeared", prompts.last);
        // Exactly one start per click: none or two both fail.
        if (runner.starts != startsBefore + 1)
            fail("the click did not start the game");
        if (!runner.lastResult.started)
            fail("the game did not start", runner.lastResult.message);
        // Clearing the options leaves Single Player ticked with nothing chosen.
        if (!episode->currentText().isEmpty() || !level->currentText().isEmpty())
            fail("the options were not cleared after the launch");
        // toRunner + inRunner = toStarted; wholeClick adds what the click does after the runner
        // returns.
        if (i >= warmUp) {
            toStarted.push_back(ms(runner.returned - clicked));
            wholeClick.push_back(ms(clickDone - clicked));
            toRunner.push_back(ms(runner.called - clicked));
            inRunner.push_back(ms(runner.returned - runner.called));
        }

        QApplication::processEvents();
        reaped += reapChildren();
    }
    // Catches children that exited after the last pass.
    reaped += reapChildren();

    // What the last launch ran: the program path followed by its switches.
    std::printf("stand-in game: %s%s\n", qPrintable(runner.lastResult.programPath),
                qPrintable(runner.lastRequest.switches));
    std::printf("launch to process started: median %.3f ms, p90 %.3f ms, max %.3f ms (%d runs, %d warm-up); "
                "target < 10 ms\n",
                percentile(toStarted, 50), percentile(toStarted, 90), percentile(toStarted, 100), runs, warmUp);
    std::printf("whole click (incl. clearing the options): median %.3f ms, p90 %.3f ms, max %.3f ms\n",
                percentile(wholeClick, 50), percentile(wholeClick, 90), percentile(wholeClick, 100));
    std::printf("  of which click to runner called: median %.3f ms, p90 %.3f ms; runner start(): median %.3f ms, "
                "p90 %.3f ms\n",
                percentile(toRunner, 50), percentile(toRunner, 90), percentile(inRunner, 50), percentile(inRunner, 90));
    std::printf("messages shown: %d; children reaped here: %d\n", prompts.count, reaped);
    return 0;
}
