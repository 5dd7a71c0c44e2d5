/*
 * Sets SDL_MIXER_DISABLE_FLUIDSYNTH so that SDL_mixer plays MIDI with its built-in synthesizer.
 * This happens only when a patch set configuration is found and the variable is not already set.
 */
#include "kewa/eye/MidiSynth.h"

#include <QFileInfo>
#include <QtGlobal>

namespace kewa::eye {

void preferBuiltInMidiSynth()
{
    if (qEnvironmentVariableIsSet("SDL_MIXER_DISABLE_FLUIDSYNTH"))
        return;
    // Where the built-in synthesizer looks for its patch set.
    const bool patchesInstalled = !qEnvironmentVariableIsEmpty("TIMIDITY_CFG")
                                  || QFileInfo::exists(QStringLiteral("/etc/timidity.cfg"))
                                  || QFileInfo::exists(QStringLiteral("/etc/timidity/freepats.cfg"));
    if (patchesInstalled)
        qputenv("SDL_MIXER_DISABLE_FLUIDSYNTH", "1");
}

} // namespace kewa::eye
