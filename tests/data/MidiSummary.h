#pragma once
#include <QList>
#include <QString>

namespace kewa::testing {

// What a Standard MIDI File holds, as far as the bundled-music tests look at it.
struct MidiSummary {
    QString error;              // empty when the file parsed
    QList<int> programs;        // every program change, in file order
    int tuneProgram = -1;       // the first program change on channel 1
    QList<int> firstTune;       // the pitches of channel 1's note-ons, in order
    QList<double> temposBpm;    // the tempo map, 120 until a change at tick 0 says otherwise
    double seconds = 0;         // from the start to the last event, by the tempo map
};

// Reads a format 0 or 1 file with a ticks-per-quarter division (running status included).
MidiSummary readMidi(const QString& path);

} // namespace kewa::testing
