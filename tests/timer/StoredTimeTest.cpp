// Stored times of day as the settings program writes them under the user's locale, read
// by a timer that may run under another one; what still cannot be read is named.
#include "kewa/options/TimeOfDayText.h"
#include "kewa/testing/TempStore.h"
#include "kewa/timer/StoredTime.h"
#include "kewa/timer/TimerConfig.h"

#include <gtest/gtest.h>

using namespace kewa::timer;

namespace {

class WrittenUnderLocale : public ::testing::TestWithParam<const char*> {};

// Each locale writes four times in its own long time format: an afternoon time, a single-digit
// hour, midnight and a time just past noon. readStoredTime must give each one back as the same
// QTime.
TEST_P(WrittenUnderLocale, ReadsWhateverTheTimersLocale)
{
    const QLocale writer(QString::fromLatin1(GetParam()));
    for (const QTime time : {QTime(15, 4, 5), QTime(3, 4, 5), QTime(0, 0, 0), QTime(12, 30, 59)}) {
        const QString text = writer.toString(time, kewa::options::longTimeFormat(writer));
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(readStoredTime(text), time);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, WrittenUnderLocale,
                         ::testing::Values("zh_CN", "zh_TW", "en_US", "en_GB", "de_DE", "ko_KR", "ar_EG", "C"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(StoredTime, PlainTimesAndNothingElse)
{
    // Spaces around a time are ignored.
    EXPECT_EQ(readStoredTime(QStringLiteral(" 08:00:00 ")), QTime(8, 0));
    EXPECT_EQ(readStoredTime(QStringLiteral("23:59:59")), QTime(23, 59, 59));
    // Empty or blank text, out-of-range fields, words, and a fourth field all give nullopt rather
    // than a guessed time.
    for (const char* text : {"", "   ", "25:00:00", "12:61:00", "明天", "8 o'clock", "08:00:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readStoredTime(QString::fromUtf8(text)), std::nullopt);
    }
}

TEST(StoredTime, TheConfigurationNamesTheTimesItCannotRead)
{
    kewa::testing::TempStore store;
    const QLocale chinese(QStringLiteral("zh_CN"));
    store.write([&](kewa::store::Registry& r) {
        // The time is written in zh_CN's long format, and the expected timedStart of 21:30 shows
        // it still reads back.
        r.writeString(QStringLiteral("cxks"), chinese.toString(QTime(21, 30), kewa::options::longTimeFormat(chinese)));
        r.writeString(QStringLiteral("cxgs"), QStringLiteral("25:61:00"));
        r.writeString(QStringLiteral("dsgj"), QString()); // cancelled: not a fault
    });
    kewa::store::Registry registry(store.path());
    ASSERT_TRUE(registry.openKey());
    const TimerConfig config = readTimerConfig(registry);
    registry.closeKey();
    EXPECT_EQ(config.timedStart, QTime(21, 30));
    EXPECT_EQ(config.timedStop, std::nullopt);
    EXPECT_EQ(config.shutdownTime, std::nullopt);
    // Of the times written, only the unreadable one is listed, as the quoted key, " = ", and the
    // quoted text.
    EXPECT_EQ(config.unreadableTimes, QStringList{QStringLiteral("\"cxgs\" = \"25:61:00\"")});
}

} // namespace
