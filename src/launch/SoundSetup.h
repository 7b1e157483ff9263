#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class Files;

// The sound card the game's setup wrote into duke3d.cfg ("[Sound Setup]": BlasterAddress = 0x220,
// BlasterInterrupt = 5, BlasterDma8 = 1, BlasterDma16 = 5, BlasterType = 6, MidiPort = 0x330), as
// DOSBox settings: DOSBox's Sound Blaster then answers where the game looks for it (its own default
// is IRQ 7, so a game set up for IRQ 5 is silent). A value DOSBox cannot emulate is left to
// DOSBox's own setting, with a comment that says why.
namespace SoundSetup {

struct Card
{
    // DOSBox settings lines with "#" comments, "[sblaster]" and its keys; empty when the text has
    // no Sound Blaster setting at all (a cfg without a [Sound Setup], or one that is not the game's).
    QByteArray dosBoxSettings;
    // MidiPort, where the game looks for its music's MPU-401: whether a DOSBox can answer there
    // depends on which DOSBox it is.
    std::optional<int> midiPort;
};

Card read(const QString &cfgText);

// The same from the game directory's duke3d.cfg (any letter case); nothing when it cannot be read.
Card fromGameDirectory(const Files &files, const QString &dukePath);

} // namespace SoundSetup
