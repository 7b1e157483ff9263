/*
 * Keeps the shared LaunchContext behind a private struct and creates the panels in a fixed order:
 * Single Player, then Multi Player, then Misc. Each panel's constructor therefore finds only the
 * earlier ones in the context, and the user-map chooser comes last. The context holds the panels
 * in QPointers, so each accessor and operation copes with a panel already destroyed by the window
 * that took it. The Clear operations and versionChanged pass through to whichever panels still
 * exist.
 */
#include "launch/widgets/LaunchOptions.h"

#include "core/Module1.h"
#include "launch/SavedGames.h"
#include "launch/widgets/LaunchContext.h"
#include "launch/widgets/LaunchHost.h"
#include "launch/widgets/MiscPanel.h"
#include "launch/widgets/MultiPlayerPanel.h"
#include "launch/widgets/SinglePlayerPanel.h"
#include "launch/widgets/UserMapChooser.h"
#include "platform/Platform.h"

bool LaunchContext::isVersion15() const { return host.gameVersion15(); }
MultiPlayerPanel *LaunchContext::multi() const { return multiPanel; }
MiscPanel *LaunchContext::misc() const { return miscPanel; }

struct LaunchOptions::Private
{
    // Members in order: empty command line and network values, the host reference, and three null
    // panel pointers that the constructor fills.
    explicit Private(OptionsHost &host) : context{{}, {}, host, {}, {}, {}} {}
    LaunchContext context;
    UserMapChooser *maps = nullptr;
};

LaunchOptions::LaunchOptions(Module1 &module1, OptionsHost &host, QObject *parent)
    : QObject(parent), d(new Private(host)), m(module1)
{
    LaunchContext &ctx = d->context;
    ctx.single = new SinglePlayerPanel(ctx);
    ctx.multiPanel = new MultiPlayerPanel(ctx);
    ctx.miscPanel = new MiscPanel(ctx);
    // Parented to this object, so Qt deletes the chooser along with it, unlike the panels, which
    // are deleted explicitly.
    d->maps = new UserMapChooser(module1, ctx, this);
}

void LaunchOptions::ScanSavedGames()
{
    // Nothing is scanned before the game directory is known, or once the Single Player panel is
    // gone.
    if (!d->context.single || m.DukePath.isEmpty())
        return;
    QStringList items;
    for (const SavedGames::Entry &entry : SavedGames::scan(m.platform.files, m.DukePath))
        items << entry.item();
    d->context.single->setSavedGames(items);
}

LaunchOptions::~LaunchOptions()
{
    // The panels may have been put into the main window's tabs; whoever goes first takes them.
    LaunchContext &ctx = d->context;
    // data() is null for a panel already destroyed, and deleting null does nothing.
    delete ctx.single.data();
    delete ctx.multiPanel.data();
    delete ctx.miscPanel.data();
    delete d;
}

QWidget *LaunchOptions::singlePlayerPanel() const { return d->context.single; }
QWidget *LaunchOptions::multiPlayerPanel() const { return d->context.multiPanel; }
QWidget *LaunchOptions::miscPanel() const { return d->context.miscPanel; }
SinglePlayerPanel *LaunchOptions::single() const { return d->context.single; }
MultiPlayerPanel *LaunchOptions::multi() const { return d->context.multi(); }
MiscPanel *LaunchOptions::misc() const { return d->context.misc(); }
UserMapChooser &LaunchOptions::userMaps() const { return *d->maps; }
CommandLine &LaunchOptions::commandLine() { return d->context.commandLine; }
NetworkValues &LaunchOptions::networkValues() { return d->context.network; }

void LaunchOptions::setSinglePlayerFrameEnabled(bool enabled)
{
    if (d->context.single)
        d->context.single->setFrameEnabled(enabled);
}

void LaunchOptions::ClearSinglePlayerOptions()
{
    if (d->context.single)
        d->context.single->ClearSinglePlayerOptions();
}

// Clearing runs the panels' rules, which leave their mark on the switches and the typed name.
void LaunchOptions::ClearMultiPlayerOptions()
{
    if (MultiPlayerPanel *multi = d->context.multi())
        multi->ClearMultiPlayerOptions();
}

void LaunchOptions::ClearMiscOptions()
{
    if (MiscPanel *misc = d->context.misc())
        misc->ClearMiscOptions();
}

void LaunchOptions::ClearAllOptions()
{
    d->context.host.clearConRtsOptions();
    ClearMultiPlayerOptions();
    ClearMiscOptions();
    ClearSinglePlayerOptions();
    d->context.host.untickUseCon();
}

bool LaunchOptions::isVersion15() const { return d->context.isVersion15(); }

void LaunchOptions::versionChanged()
{
    LaunchContext &ctx = d->context;
    // Only one mode is switched off and on, with Single Player taking precedence when it is on;
    // Misc is told in every case.
    if (ctx.single && ctx.single->isOn())
        ctx.single->reinitialise();
    else if (MultiPlayerPanel *multi = ctx.multi(); multi && multi->isOn())
        multi->reinitialise();
    if (MiscPanel *misc = ctx.misc())
        misc->versionChanged();
}
