#pragma once

#include "launch/CommandLine.h"
#include "launch/NetworkValues.h"

#include "core/widgets/LazyPanelPage.h"

#include <QPointer>

class SinglePlayerPanel;
class MultiPlayerPanel;
class MiscPanel;
class OptionsHost;

// What the three option panels share: the switches, the network values, the game version and
// each other (the panels' rules reach across them: ticking one mode switches the other off).
// The Multi Player and Misc panels are made when their page is first shown or a rule first
// reaches them; a rule that only reads or unticks may take an unmade panel as one at its start.
struct LaunchContext
{
    CommandLine commandLine;
    NetworkValues network;

    OptionsHost &host;

    QPointer<SinglePlayerPanel> single;
    QPointer<PanelPage<MultiPlayerPanel>> multiPage;
    QPointer<PanelPage<MiscPanel>> miscPage;

    MultiPlayerPanel *multi() const; // made now if it was not
    MiscPanel *misc() const;
    MultiPlayerPanel *builtMulti() const; // null until made
    MiscPanel *builtMisc() const;

    bool isVersion15() const;
};
