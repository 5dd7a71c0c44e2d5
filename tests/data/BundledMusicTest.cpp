// The nine bundled pieces of the install folder (and the stand-by piece): each opens and
// sounds through the project's player, lasts half a minute to a minute, uses only
// instruments the freepats set has, and has a tune of its own.
#include "MediaFixtures.h"
#include "MidiSummary.h"
#include "kewa/media/MediaPlayer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using kewa::media::MediaPlayer;
using kewa::media::testing::CapturedAudio;
using kewa::media::testing::capturedAudio;
using kewa::testing::MidiSummary;
using kewa::testing::readMidi;

namespace {

const QString kInstall = QStringLiteral(KEWA_INSTALL_DIR);

QString piecePath(int number)
{
    return kInstall + QStringLiteral("/music/%1.mid").arg(number);
}

// Runs a local event loop instead of sleeping, so Qt timers and queued signals keep firing while
// the test waits.
void spin(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The melodic programs of bank 0 that the freepats configuration maps to a patch.
QSet<int> freepatsPrograms()
{
    // If the configuration cannot be opened, the set stays empty, and the instrument test turns
    // that into a failure rather than a pass.
    QFile file(QStringLiteral(FREEPATS_CONFIG));
    QSet<int> programs;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return programs;
    // Only entries between a line reading exactly bank 0 and the next bank or drumset line count;
    // after drumset 0 the flag turns false, so numbered drum entries are skipped.
    bool inBank0 = false;
    // An entry starts with a program number followed by whitespace and a non-space token, so 24
    // followed by a patch name captures 24; blank lines do not match.
    const QRegularExpression entry(QStringLiteral("^\\s*(\\d+)\\s+\\S"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("bank")) || line.startsWith(QLatin1String("drumset")))
            inBank0 = line == QLatin1String("bank 0");
        else if (const auto match = entry.match(line); inBank0 && match.hasMatch())
            programs.insert(match.captured(1).toInt());
    }
    return programs;
}

// Sorting makes the comparison independent of the listing order, and any extra file in the folder
// fails it.
TEST(BundledMusicTest, TheMusicFolderHoldsNinePieces)
{
    QStringList names = QDir(kInstall + QStringLiteral("/music")).entryList(QDir::Files);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, QStringList({"1.mid", "2.mid", "3.mid", "4.mid", "5.mid", "6.mid", "7.mid", "8.mid", "9.mid"}));
}

struct PieceRow {
    const char* name;
    QString path;
};

class PieceTest : public ::testing::TestWithParam<PieceRow> {};

// Marks the captured audio, plays for half a second and takes only what was written since the
// mark; it must be non-empty and contain at least one non-zero byte, since all-zero bytes mean
// silence.
TEST_P(PieceTest, OpensAndSoundsThroughThePlayer)
{
    MediaPlayer player;
    player.setFileName(GetParam().path);
    ASSERT_TRUE(player.open()) << player.errorText().toStdString();
    const CapturedAudio before = capturedAudio();
    ASSERT_TRUE(player.play()) << player.errorText().toStdString();
    spin(500);
    player.stop();
    const QByteArray played = capturedAudio().since(before);
    ASSERT_FALSE(played.isEmpty());
    EXPECT_LT(played.count('\0'), played.size()) << "only silence came out";
}

// Every program change in the piece must be a program listed in bank 0 of the freepats
// configuration, otherwise that part would play nothing.
TEST_P(PieceTest, EveryInstrumentIsOneTheFreepatsSetHas)
{
    const QSet<int> available = freepatsPrograms();
    ASSERT_FALSE(available.isEmpty()) << "no programs in " FREEPATS_CONFIG;
    const MidiSummary midi = readMidi(GetParam().path);
    ASSERT_TRUE(midi.error.isEmpty()) << midi.error.toStdString();
    ASSERT_FALSE(midi.programs.isEmpty());
    for (int program : midi.programs)
        EXPECT_TRUE(available.contains(program)) << "program " << program << " would be silent";
}

// The stand-by piece lies at the top of the install folder, not in music, and goes only through
// the player and instrument checks, not the length bounds.
INSTANTIATE_TEST_SUITE_P(Install, PieceTest,
                         ::testing::Values(PieceRow{"Piece1", piecePath(1)}, PieceRow{"Piece2", piecePath(2)},
                                           PieceRow{"Piece3", piecePath(3)}, PieceRow{"Piece4", piecePath(4)},
                                           PieceRow{"Piece5", piecePath(5)}, PieceRow{"Piece6", piecePath(6)},
                                           PieceRow{"Piece7", piecePath(7)}, PieceRow{"Piece8", piecePath(8)},
                                           PieceRow{"Piece9", piecePath(9)},
                                           PieceRow{"StandBy", kInstall + QStringLiteral("/2.mid")}),
                         [](const auto& row) { return std::string(row.param.name); });

class BundledPieceTest : public ::testing::TestWithParam<int> {};

TEST_P(BundledPieceTest, LastsHalfAMinuteToAMinute)
{
    const MidiSummary midi = readMidi(piecePath(GetParam()));
    ASSERT_TRUE(midi.error.isEmpty()) << midi.error.toStdString();
    EXPECT_GE(midi.seconds, 30.0);
    EXPECT_LE(midi.seconds, 60.0);
}

// The range end is exclusive, so this covers pieces 1 to 9.
INSTANTIATE_TEST_SUITE_P(Install, BundledPieceTest, ::testing::Range(1, 10),
                         [](const auto& row) { return "Piece" + std::to_string(row.param); });

// Each piece needs at least sixteen channel-1 note-ons and a channel-1 program; then all 36 pairs
// must differ in their first sixteen pitches, their tune program and their whole tempo list, so
// two pieces that never set a tempo both read as a lone 120 and fail.
TEST(BundledMusicTest, EveryPieceHasItsOwnTuneInstrumentAndTempo)
{
    QList<MidiSummary> pieces;
    for (int number = 1; number <= 9; ++number) {
        pieces.append(readMidi(piecePath(number)));
        ASSERT_TRUE(pieces.last().error.isEmpty()) << number << ": " << pieces.last().error.toStdString();
        ASSERT_GE(pieces.last().firstTune.size(), 16) << number;
        ASSERT_GE(pieces.last().tuneProgram, 0) << number;
    }
    for (int a = 0; a < 9; ++a) {
        for (int b = a + 1; b < 9; ++b) {
            EXPECT_NE(pieces[a].firstTune.mid(0, 16), pieces[b].firstTune.mid(0, 16)) << a + 1 << " and " << b + 1;
            EXPECT_NE(pieces[a].tuneProgram, pieces[b].tuneProgram) << a + 1 << " and " << b + 1;
            EXPECT_NE(pieces[a].temposBpm, pieces[b].temposBpm) << a + 1 << " and " << b + 1;
        }
    }
}

} // namespace
