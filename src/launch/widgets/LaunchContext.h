#pragma once

#include "launch/CommandLine.h"
#include "launch/NetworkValues.h"

#include <QPointer>

class SinglePlayerPanel;
class MultiPlayerPanel;
class MiscPanel;
class OptionsHost;

// What the three option panels share: the switches, the network values, the game version and
// each other (the panels' rules reach across them: ticking one mode switches the other off).
// The panels are made in order, so a panel's constructor reaches only the ones made before it.
struct LaunchContext
{
    CommandLine commandLine;
    NetworkValues network;

    OptionsHost &host;

    QPointer<SinglePlayerPanel> single;
    QPointer<MultiPlayerPanel> multiPanel;
    QPointer<MiscPanel> miscPanel;

    MultiPlayerPanel *multi() const;
    MiscPanel *misc() const;

    bool isVersion15() const;
};
