#include "launch/widgets/Launcher.h"

#include "core/Module1.h"
#include "core/PreparedRunner.h"
#include "core/SettingsKeys.h"
#include "coneditor/ConDefines.h"
#include "coneditor/TextBuffer.h"
#include "launch/CommandLine.h"
#include "launch/DosBoxNetwork.h"
#include "launch/DosBoxLook.h"
#include "launch/SoundSetup.h"
#include "launch/GameReading.h"
#include "launch/GameSwitches.h"
#include "confiles/StockNames.h"
#include "launch/NetworkKeys.h"
#include "launch/NetworkValues.h"
#include "core/widgets/ProgramEndWatch.h"
#include "launch/widgets/JoinWatch.h"
#include "launch/widgets/LaunchHost.h"
#include "launch/widgets/LaunchOptions.h"
#include "launch/widgets/MiscPanel.h"
#include "launch/widgets/MultiPlayerPanel.h"
#include "launch/widgets/SinglePlayerPanel.h"
#include "platform/DosCommandTail.h"
#include "platform/Files.h"
#include "platform/GameRunner.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

namespace {

// DOSBox opens on the first screen; its window is sized in that screen's device pixels.
std::optional<GameRunner::Request::Display> dosBoxDisplay(const DosBoxLook &look)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return look.display(1.0, {});
    const qreal scale = screen->devicePixelRatio();
    return look.display(scale, screen->availableGeometry().size() * scale);
}

} // namespace

Launcher::Launcher(Module1 &module1, LaunchOptions &options, LaunchHost &host, QWidget *owner)
    : m(module1), options(options), host(host), owner(owner)
{
}

void Launcher::message(const QString &text)
{
    m.platform.prompts.message(owner, text);
}

QString Launcher::failedCheck() const
{
    SinglePlayerPanel *single = options.single();
    // Panels not made yet are as they start: Multi Player and fake players unticked.
    const MultiPlayerPanel *multiPanel = options.multi();
    const bool multi = multiPanel && multiPanel->isOn();
    const MiscPanel *misc = options.misc();
    const CommandLine &cl = options.commandLine();

    if (single->isOn()) {
        QListWidget *maps = single->mapList();
        const bool noMap = maps->count() == 0 || maps->item(0)->text().isEmpty();
        if (single->episodeList()->currentText().isEmpty() && noMap
            && single->savedGameList()->currentText().isEmpty())
            return QStringLiteral("Please Select Single Player Options");
        if (!single->episodeList()->currentText().isEmpty() && single->levelList()->currentText().isEmpty())
            return QStringLiteral("Please Select a Level");
    }
    if (!multi && !single->isOn())
        return QStringLiteral("Please Select Either Single Or Multi Player");
    if (multi && cl.GameTypeSwitch.isEmpty())
        return QStringLiteral("Please Select A GameType For Multi Player");
    if (multi && cl.NetModeSwitch.isEmpty())
        return QStringLiteral("Please Select The Number Of Players For Multi Player");
    if (misc && misc->fakeMultiOn() && cl.FakePlayersSwitch.isEmpty())
        return QStringLiteral("Please select the Number of Players for Fake Multi Player");
    return {};
}

QString Launcher::missingNetworkFile() const
{
    for (const char *name : {"duke3d.cfg", "commit.dat"}) {
        const QString path = m.gameFile(QLatin1String(name));
        if (!m.platform.files.exists(path))
            return QStringLiteral("Could not locate ") + path + QLatin1Char('!');
    }
    return {};
}

QString Launcher::nameSwitch() const
{
    const QString typed = options.multi()->playerName();
    // An empty box sends no name: " -name" without one would take the next switch for it.
    if (typed.isEmpty() || typed == options.networkValues().SavedPlayerName)
        return {};
    return GameSwitches::playerName(typed);
}

bool Launcher::Launch()
{
    const Planned planned = planFromOptions();
    if (!planned.plan) {
        m.platform.prompts.message(owner, planned.refusal, planned.icon);
        return false;
    }
    return execute(*planned.plan, true);
}

Launcher::Preview Launcher::preview()
{
    Preview out;
    const Planned planned = planFromOptions();
    if (!planned.plan) {
        out.refusal = planned.refusal;
        return out;
    }
    const Plan &plan = *planned.plan;
    out.request = plan.request;
    // The words come from a model of how the game reads its switches, not from the choices:
    // what the plan says is what the game would do with the tail it is given.
    const int networkPlayers = plan.request.network ? options.multi()->playerCount().toInt() : 0;
    out.gameWords = GameReading::read(plan.request.switches, options.isVersion15()).words(networkPlayers);
    GameRunner *runner = preparedRunner(m.platform);
    if (!runner) {
        out.refusal = notFound(plan.request.program);
        return out;
    }
    out.description = runner->describe(plan.request);
    if (const auto &refused = out.description.refusal) {
        out.refusal = refused->message.isEmpty() ? notFound(plan.request.program) : refused->message;
        return out;
    }
    using StockNames::Role;
    const ChosenFiles &c = plan.chosen;
    const std::pair<bool, Role> swaps[] = {{!c.ChosenRts.isEmpty(), Role::Rts},
                                           {!c.ChosenUserCon.isEmpty() || c.editorUserCon.has_value(), Role::User},
                                           {!c.ChosenGameCon.isEmpty(), Role::Game},
                                           {!c.ChosenDefsCon.isEmpty(), Role::Defs}};
    for (const auto &[chosen, role] : swaps)
        if (chosen)
            out.filesWritten << m.platform.files.resolve(m.gameFile(StockNames::gameFile(role)));
    if (plan.multi)
        for (const char *name : {"duke3d.cfg", "commit.dat"})
            out.filesWritten << m.platform.files.resolve(m.gameFile(QLatin1String(name)));
    return out;
}

bool Launcher::Relaunch()
{
    if (!m_last)
        return Launch();
    return execute(*m_last, false);
}

Launcher::Planned Launcher::planFromOptions() const
{
    const auto refuse = [](const QString &text, Prompts::Icon icon = Prompts::Icon::None) {
        return Planned{std::nullopt, text, icon};
    };
    if (const QString failed = failedCheck(); !failed.isEmpty())
        return refuse(failed);
    const MultiPlayerPanel *multiPanel = options.multi();
    const bool multi = multiPanel && multiPanel->isOn();
    if (multi)
        if (const QString missing = missingNetworkFile(); !missing.isEmpty())
            return refuse(missing);

    // The typed name goes onto the DOS command line now and into duke3d.cfg's quotes at exit.
    if (multi) {
        if (const QString problem = nameSwitchProblem(multiPanel->playerName()); !problem.isEmpty())
            return refuse(problem, Prompts::Icon::Exclamation);
    }

    const CommandLine &cl = options.commandLine();
    const QString switches = cl.switches(multi ? nameSwitch() : QString());
    // Refuse what the DOS command line cannot carry before anything in the game directory or
    // the window changes, so a refused launch leaves everything as it was.
    if (const auto checked = DosCommandTail::switches(switches); !checked.ok())
        return refuse(checked.error, Prompts::Icon::Exclamation);

    Plan plan;
    plan.multi = multi;
    plan.request.program = QStringLiteral("duke3d.exe");
    plan.finishedTitle = QStringLiteral("Finished - duke3d");
    if (!cl.GameTypeSwitch.isEmpty()) {
        if (!cl.NetMarker.isEmpty())
            plan.request.program = QStringLiteral("commit.exe");
        plan.finishedTitle = QStringLiteral("Finished - Duke3d");
    }
    plan.request.directory = m.DukePath;
    plan.request.switches = switches;
    plan.request.network = plan.request.program == QLatin1String("commit.exe");
    const SoundSetup::Card card = SoundSetup::fromGameDirectory(m.platform.files, m.DukePath);
    plan.request.dosBoxSettings = card.dosBoxSettings;
    plan.request.midiPort = card.midiPort;
    plan.request.display = dosBoxDisplay(DosBoxLook::load(m.platform.settings));
    if (plan.request.network) {
        // DOSBox's IPX reaches the other players only through its tunnel: this computer hosts it
        // or joins the one that does, before the launcher starts.
        const DosBoxNetwork network = DosBoxNetwork::load(m.platform.settings);
        if (const QString problem = network.problem(); !problem.isEmpty())
            return refuse(problem, Prompts::Icon::Exclamation);
        network.prepare(plan.request);
        if (network.join)
            plan.joining = network;
    }
    plan.chosen = host.chosenFiles();
    if (const QString why = editorTextProblem(plan.chosen); !why.isEmpty())
        return refuse(why, Prompts::Icon::Exclamation);
    return Planned{plan, {}, Prompts::Icon::None};
}

bool Launcher::execute(const Plan &plan, bool fromOptions)
{
    const QString &program = plan.request.program;
    GameRunner *runner = preparedRunner(m.platform);
    if (!runner) {
        refused({}, program);
        return false;
    }
    // The runner's own refusals (no such program, DOSBox missing, nothing DOS can run) come
    // before the first side effect too.
    if (const std::optional<GameRunner::Result> refusal = runner->refusal(plan.request)) {
        refused(*refusal, program);
        return false;
    }
    // Every chosen CON and RTS file is read before any game file changes: one that vanished since
    // it was chosen stops the launch, rather than start the game with a file nobody chose.
    const SwapIn::Prepared swap = SwapIn::prepare(m.platform.files, plan.chosen);
    if (!swap.error.isEmpty()) {
        m.platform.prompts.message(owner, swap.error, Prompts::Icon::Exclamation);
        return false;
    }
    // No game file is replaced before the directory's own originals are kept: otherwise the first
    // file Zentrel swapped in would be kept as "the original" later.
    if (!swap.steps.isEmpty()) {
        if (const QString why = host.keepOriginals(); !why.isEmpty()) {
            m.platform.prompts.message(
                owner,
                why + QStringLiteral("\n\nZentrel replaces none of the game's files before it has kept their "
                                     "originals, so the game was not started and none of its files was changed. "
                                     "Make room on the disk (or make the folder writable) and launch again: "
                                     "Zentrel keeps the originals first."),
                Prompts::Icon::Exclamation);
            return false;
        }
    }
    const QString swapFailed = SwapIn::SwapInChosenFiles(m.platform.files, plan.request.directory, swap);
    if (!swap.steps.isEmpty())
        host.swappedIn(swap);
    if (!swapFailed.isEmpty()) {
        m.platform.prompts.message(owner,
                                   swapFailed + QStringLiteral("\n\nThe game was not started; every file of the game "
                                                           "is whole, the old or the chosen one."),
                                   Prompts::Icon::Exclamation);
        return false;
    }

    // A relaunch repeats a game whose keys the first launch wrote already. The keys come before the
    // window changes, so a launch that stops here leaves Zentrel's window as it was.
    if (plan.multi && fromOptions && !host.editNetworkKeys())
        return false;
    if (plan.multi && fromOptions && !options.multi()->playerName().isEmpty())
        options.networkValues().LaunchedPlayerName = options.multi()->playerName();

    bool closeAfterLaunch = false;
    switch (m.prefs.DukeWin) {
    case LaunchWindow::Normal:
        host.showMainWindowNormal();
        break;
    case LaunchWindow::Minimised:
        host.minimizeMainWindow();
        break;
    case LaunchWindow::Tray:
        if (!host.inTray())
            host.addTrayIcon();
        break;
    case LaunchWindow::Closed:
        closeAfterLaunch = true;
        break;
    case LaunchWindow::Unknown: // a hand-typed value: the window stays as it is
        break;
    }

    QDir::setCurrent(plan.request.directory);
    m.FinishedTitle = plan.finishedTitle;
    m.GameCommand = Module1::JoinPath(plan.request.directory, program) + plan.request.switches;

    const GameRunner::Result started = runner->start(plan.request);
    if (!started.started) {
        refused(started, program);
        return false;
    }
    m_last = plan;
    // DOSBox stays at its prompt after the game: one that is gone within seconds never ran it.
    if (started.inDosBox && !plan.request.closeWhenDone)
        new ProgramEndWatch(*runner, m.platform.prompts, owner, started.pid, program);
    // Before the supervision starts: a notice that it cannot do what was asked comes after this.
    if (plan.joining && started.inDosBox) {
        host.gameNews(JoinWatch::news(*plan.joining, {DosBoxNetwork::JoinState::Step::Trying, 1, 0}));
        new JoinWatch(*runner, host, m.platform.prompts, owner, started.pid, *plan.joining);
    } else {
        host.gameNews(started.inDosBox ? QStringLiteral("Duke3D started in DOSBox") : QStringLiteral("Duke3D started"));
    }
    host.watchGame(started.pid, started.programPath, started.inDosBox);
    host.startGameTimer();

    if (closeAfterLaunch)
        host.exitCommand();
    else if (fromOptions)
        options.ClearAllOptions();
    return true;
}

QString Launcher::editorTextProblem(const ChosenFiles &chosen)
{
    if (!chosen.editorUserCon)
        return {};
    const QString text = TextBuffer::fromBytes(*chosen.editorUserCon);
    const QString fix = QStringLiteral("\n\nThe game was not started and none of its files was changed. Load a USER.CON "
                                       "into the User Con Editor (\"Load Default User Con\" or \"Open Con File\"), or "
                                       "untick \"Use This Con When Launching Duke3d\".");
    if (text.trimmed().isEmpty())
        return QStringLiteral("\"Use This Con When Launching Duke3d\" is ticked, but the User Con Editor holds no "
                              "text: the game would get an empty USER.CON.")
            + fix;
    if (ConDefines::inForce(text).isEmpty())
        return QStringLiteral("\"Use This Con When Launching Duke3d\" is ticked, but the User Con Editor's text has "
                              "no define line: it is no USER.CON the game could use.")
            + fix;
    return {};
}

QString Launcher::nameSwitchProblem(const QString &name)
{
    if (const QString problem = NetworkKeys::playerNameProblem(name); !problem.isEmpty())
        return problem;
    // The game takes its name from the one word after -name; a second word would be taken for
    // a switch of its own.
    if (name.contains(QLatin1Char(' ')))
        return QStringLiteral("The Duke name \"%1\" holds a blank, but the game takes its name from one word on "
                              "its command line. Please type the name without blanks (for instance %2).")
            .arg(name, name.simplified().replace(QLatin1Char(' '), QLatin1Char('_')).toUpper());
    return {};
}

QString Launcher::notFound(const QString &program) const
{
    return m.DukePath + QLatin1Char('/') + program + QStringLiteral(" not found");
}

void Launcher::refused(const GameRunner::Result &result, const QString &program)
{
    // The directory and the name joined by a separator of the message's own, as the game's
    // launcher has always said it.
    if (result.message.isEmpty())
        message(notFound(program));
    else
        m.platform.prompts.message(owner, result.message, Prompts::Icon::Exclamation);
}
