/*
 * Parses a Standard MIDI File just far enough to fill a MidiSummary: the header's format and tick
 * division, then each track's tempo changes, program changes and channel-1 note-ons. A small
 * Reader walks first the whole file and then each track chunk, throwing a QString on truncated or
 * malformed data. readMidi catches it into the error field and returns what was collected so far.
 * After all tracks, the merged tempo map and the latest event tick give the length in seconds.
 */
#include "MidiSummary.h"

#include <QFile>

#include <algorithm>
#include <map>

namespace kewa::testing {
namespace {

class Reader {
public:
    explicit Reader(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    bool atEnd() const { return m_at >= m_bytes.size(); }
    qsizetype position() const { return m_at; }
    quint8 byte()
    {
        if (atEnd())
            throw QStringLiteral("the file ends early");
        return quint8(m_bytes[m_at++]);
    }
    // Big-endian: number(2) on the bytes 0x01 0xE0 gives 480.
    quint32 number(int size)
    {
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | byte();
        return value;
    }
    // Seven bits per byte, with the high bit meaning more bytes follow; 0x81 0x00 gives 128, and
    // more than four bytes throws.
    quint32 varLen()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const quint8 b = byte();
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return value;
        }
        throw QStringLiteral("a variable-length number runs over four bytes");
    }
    // Checks the length before copying, so an overrunning chunk throws instead of yielding a short
    // part.
    QByteArray take(quint32 size)
    {
        if (m_at + qsizetype(size) > m_bytes.size())
            throw QStringLiteral("a chunk runs past the end");
        const QByteArray part = m_bytes.mid(m_at, size);
        m_at += size;
        return part;
    }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

} // namespace

MidiSummary readMidi(const QString& path)
{
    MidiSummary summary;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        summary.error = file.errorString();
        return summary;
    }
    try {
        Reader in(file.readAll());
        // The header chunk's length field must be exactly 6.
        if (in.take(4) != "MThd" || in.number(4) != 6)
            throw QStringLiteral("no MThd header");
        const quint32 format = in.number(2), tracks = in.number(2), division = in.number(2);
        // Format 2 and SMPTE division (top bit set) are rejected, as is a zero division, which the
        // seconds sum below divides by.
        if (format > 1 || (division & 0x8000) || division == 0)
            throw QStringLiteral("format %1, division %2").arg(format).arg(division);
        // Starts at 500000 microseconds per quarter, which is 120 bpm; a tempo event at tick 0
        // replaces it, and a later track's tempo at the same tick overwrites an earlier one.
        std::map<quint32, quint32> tempoAt{{0, 500000}}; // tick -> microseconds per quarter
        quint32 lastTick = 0;
        for (quint32 t = 0; t < tracks; ++t) {
            if (in.take(4) != "MTrk")
                throw QStringLiteral("no MTrk chunk");
            Reader track(in.take(in.number(4)));
            quint32 tick = 0;
            // Running status is reset for each track and cleared after meta and sysex events, so a
            // data byte right after them throws.
            quint8 status = 0;
            while (!track.atEnd()) {
                tick += track.varLen();
                quint8 first = track.byte();
                if (first & 0x80)
                    status = first;
                else if (!status)
                    throw QStringLiteral("a data byte without a status");
                if (status == 0xFF) {
                    const quint8 type = track.byte();
                    const QByteArray data = track.take(track.varLen());
                    if (type == 0x51 && data.size() == 3)
                        tempoAt[tick] = quint8(data[0]) << 16 | quint8(data[1]) << 8 | quint8(data[2]);
                    status = 0;
                } else if (status == 0xF0 || status == 0xF7) {
                    track.take(track.varLen());
                    status = 0;
                } else {
                    const quint8 kind = status & 0xF0;
                    // Under running status the byte already read is the first data byte, so it is
                    // used instead of reading another.
                    const quint8 data1 = (first & 0x80) ? track.byte() : first;
                    // Program change and channel pressure carry one data byte; the other channel
                    // messages carry two.
                    const quint8 data2 = (kind == 0xC0 || kind == 0xD0) ? 0 : track.byte();
                    if (kind == 0xC0) {
                        summary.programs.append(data1);
                        if ((status & 0x0F) == 0 && summary.tuneProgram < 0)
                            summary.tuneProgram = data1;
                    }
                    // A note-on with velocity 0 acts as a note-off and is not counted.
                    if (kind == 0x90 && data2 > 0 && (status & 0x0F) == 0)
                        summary.firstTune.append(data1);
                }
                lastTick = std::max(lastTick, tick);
            }
        }
        double seconds = 0;
        // Each tempo lasts from its tick to the next change, or to lastTick for the last one; with
        // division 480, the default tempo and lastTick 9600 that is 9600 / 480 * 0.5 = 10 seconds.
        for (auto it = tempoAt.begin(); it != tempoAt.end(); ++it) {
            summary.temposBpm.append(60e6 / it->second);
            const auto next = std::next(it);
            const quint32 until = std::min(lastTick, next == tempoAt.end() ? lastTick : next->first);
            if (until > it->first)
                seconds += double(until - it->first) / division * it->second / 1e6;
        }
        summary.seconds = seconds;
    } catch (const QString& error) {
        summary.error = error;
    }
    return summary;
}

} // namespace kewa::testing
