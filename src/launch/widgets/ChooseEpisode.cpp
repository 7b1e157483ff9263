/*
 * Resets the Single Player choices when an episode is picked, clearing maps, saved game, level and
 * their switches, then fills the episode switch and the level list from the chosen episode.
 */
#include "launch/widgets/ChooseEpisode.h"

#include "launch/CommandLine.h"
#include "launch/EpisodeTables.h"
#include "launch/GameSwitches.h"
#include "launch/widgets/PanelHelpers.h"

#include "core/widgets/CompactComboBox.h"

#include <QComboBox>
#include <QListWidget>

void ChooseEpisode(CompactComboBox *episodes, QComboBox *levels, QListWidget *maps, QComboBox *savedGames,
                   CommandLine &commandLine)
{
    maps->clear();
    commandLine.UserMapSwitch.clear();
    PanelHelpers::selectIndex(savedGames, -1);
    commandLine.SavedGameSwitch.clear();
    PanelHelpers::fillList(levels);
    commandLine.LevelSwitch.clear();

    const int episode = episodes->currentIndex();
    if (episode < 0) {
        commandLine.EpisodeSwitch.clear();
        return;
    }
    // The combo counts episodes from 0 and the game's switch counts from 1, so index 0 gives
    // GameSwitches::episode(1).
    commandLine.EpisodeSwitch = GameSwitches::episode(episode + 1);
    PanelHelpers::fillList(levels, EpisodeTables::levelNames(episode));
    if (!episodes->browsing())
        levels->setFocus(Qt::OtherFocusReason);
}
