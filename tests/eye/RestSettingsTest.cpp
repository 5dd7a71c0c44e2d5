// Loading the rest settings at the start of a rest, on real stores: the fields, the run
// counter, the under-way mark and the failure rule (stop at the first bad value).
#include "kewa/eye/RestSettingsLoader.h"
#include "kewa/store/PasswordCodec.h"
#include "kewa/testing/Doubles.h"
#include "kewa/testing/TempStore.h"

#include <QDir>
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace kewa::testing {
namespace {

using eye::RestSettings;
using store::Registry;

// The settings as the loader left them, plus its error; an empty error means the load succeeded.
struct Loaded {
    RestSettings settings;
    std::optional<QString> error;
};

// Opens a fresh Registry on the path each time, so a second load reads what the first one wrote
// back. The owner name is fixed, and every test expects it unchanged.
Loaded load(const QString& path)
{
    Loaded loaded;
    Registry registry(path);
    const FixedOwnerName owner(QStringLiteral("Lin Wei"));
    // The loader fills settings in place and returns the message of the first failure, if any.
    loaded.error = eye::loadRestSettings(registry, owner, loaded.settings);
    return loaded;
}

TEST(RestSettingsTest, ReadsEveryFieldOfAnInstalledStore)
{
    TempStore store;
    store.write([](Registry& r) {
        // Five minutes loads as 300 seconds with the numeral for five.
        r.writeInteger(QStringLiteral("xxsj"), 5);
        r.writeInteger(QStringLiteral("bj"), 4);
        r.writeBool(QStringLiteral("tpsf"), true);
        r.writeString(QStringLiteral("tpwj[3]"), QStringLiteral("/pictures/lake.jpg"));
        r.writeString(QStringLiteral("yywj[9]"), QStringLiteral("/music/rain.mid"));
        // The loaded run number is one more than this, because the load counts its own run.
        r.writeInteger(QStringLiteral("zhen"), 41);
        r.writeInteger(QStringLiteral("chg"), 17);
        r.writeString(QStringLiteral("pmbh"), QStringLiteral("/usr/lib/hacks/drift"));
        r.writeString(QStringLiteral("scxx"), QStringLiteral("04-04-21 10:00"));
        r.writeBool(QStringLiteral("xxhg"), true);
        r.writeDateTime(QStringLiteral("sc"), 0.25);
    });
    const Loaded loaded = load(store.path());
    ASSERT_FALSE(loaded.error) << loaded.error->toStdString();
    const RestSettings& s = loaded.settings;
    EXPECT_EQ(s.ownerName, QStringLiteral("Lin Wei"));
    // "mima" is not written here; the installed value yields this password.
    EXPECT_EQ(s.exitPassword, QStringLiteral("580742"));
    EXPECT_EQ(s.displayMode, 4);
    EXPECT_EQ(s.restSeconds, 300);
    EXPECT_EQ(s.minutesNumeral, QStringLiteral("五"));
    EXPECT_TRUE(s.pictureOn);
    EXPECT_TRUE(s.pictureRandom);
    EXPECT_TRUE(s.pictureFirst);
    EXPECT_TRUE(s.musicOn);
    EXPECT_EQ(s.pictureFiles[3], QStringLiteral("/pictures/lake.jpg"));
    EXPECT_EQ(s.musicFiles[9], QStringLiteral("/music/rain.mid"));
    // The picture file left unwritten keeps whatever the installed store holds.
    EXPECT_EQ(s.pictureFiles[0], store.text(QStringLiteral("tpwj[0]"))); // as installed
    EXPECT_EQ(s.runNumber, 42);
    EXPECT_EQ(s.completeRests, 17);
    EXPECT_FALSE(s.wasInterrupted);
    EXPECT_EQ(s.screenSaverPath, QStringLiteral("/usr/lib/hacks/drift"));
    EXPECT_EQ(s.lastRestText, QStringLiteral("04-04-21 10:00"));
    EXPECT_TRUE(s.restThenWork);
    // The value written with writeDateTime is read back as the clock correction unchanged.
    EXPECT_DOUBLE_EQ(s.clockCorrection, 0.25);
}

TEST(RestSettingsTest, EveryStartCountsARunAndMarksTheRestUnderWay)
{
    TempStore store;
    store.write([](Registry& r) { r.writeBool(QStringLiteral("zduan"), true); });
    const Loaded first = load(store.path());
    // wasInterrupted reports "zduan" as it was before this load; afterwards "zduan" is still set.
    EXPECT_TRUE(first.settings.wasInterrupted); // as found at the start
    EXPECT_EQ(first.settings.runNumber, 1);
    // The counter goes from 1 to 2 across the two loads, and the store holds the new count each
    // time.
    const Loaded second = load(store.path());
    EXPECT_EQ(second.settings.runNumber, 2);
    EXPECT_EQ(store.integer(QStringLiteral("zhen")), 2);
    EXPECT_TRUE(store.flag(QStringLiteral("zduan")));
}

TEST(RestSettingsTest, MinutesOutsideThreeToEightHaveNoNumeral)
{
    // Only three to eight minutes have a numeral. Two and nine give an empty one, while the length
    // is still minutes × 60.
    for (const auto& [minutes, numeral] : {std::pair{2, ""}, {3, "三"}, {4, "四"}, {6, "六"}, {7, "七"}, {8, "八"}, {9, ""}}) {
        TempStore store;
        store.write([minutes = minutes](Registry& r) { r.writeInteger(QStringLiteral("xxsj"), minutes); });
        const Loaded loaded = load(store.path());
        EXPECT_EQ(loaded.settings.minutesNumeral, QString::fromUtf8(numeral)) << minutes;
        EXPECT_EQ(loaded.settings.restSeconds, minutes * 60);
    }
}

TEST(RestSettingsTest, RestLengthsBeyondAMinuteToAnHourTakeTheNearestEndOfThreeToEight)
{
    constexpr qint32 kMin = std::numeric_limits<qint32>::min();
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    // Values from 1 to 60 are kept as they are. Anything below 1, down to the 32-bit minimum,
    // becomes 180 seconds with the numeral for three. Anything above 60, up to the maximum,
    // becomes 480 seconds with the numeral for eight.
    for (const auto& [minutes, seconds, numeral] :
         {std::tuple{0, 180, "三"}, {-1, 180, "三"}, {kMin, 180, "三"}, {1, 60, ""}, {60, 3600, ""},
          {61, 480, "八"}, {kMax, 480, "八"}}) {
        TempStore store;
        store.write([minutes = minutes](Registry& r) { r.writeInteger(QStringLiteral("xxsj"), minutes); });
        const Loaded loaded = load(store.path());
        EXPECT_EQ(loaded.settings.restSeconds, seconds) << minutes;
        EXPECT_EQ(loaded.settings.minutesNumeral, QString::fromUtf8(numeral)) << minutes;
        // The clamping applies only to the loaded value; "xxsj" in the store keeps what was
        // written.
        EXPECT_EQ(store.integer(QStringLiteral("xxsj")), minutes) << "the stored value is left as it is";
    }
}

TEST(RestSettingsTest, PasswordIsTheStoredNumberWithoutLeadingZeros)
{
    TempStore store;
    // "012345" loads as "12345", because the stored text is read as a number before it becomes the
    // password.
    store.write([](Registry& r) { r.writeString(QStringLiteral("mima"), store::encodePassword(QStringLiteral("012345"))); });
    EXPECT_EQ(load(store.path()).settings.exitPassword, QStringLiteral("12345"));
}

// Any integer in "mima" gives a password, the offset taken off without wrapping; one that
// the settings program could not store again still locks the rest rather than leaving
// the password empty (an emptied box would then end the rest).
struct StoredPasswordCase {
    const char* mima;
    const char* password;
};

class StoredPasswordTest : public ::testing::TestWithParam<StoredPasswordCase> {};

TEST_P(StoredPasswordTest, PasswordIsTheStoredNumberLessTheOffset)
{
    TempStore store;
    store.write([](Registry& r) { r.writeString(QStringLiteral("mima"), QString::fromLatin1(GetParam().mima)); });
    const Loaded loaded = load(store.path());
    EXPECT_FALSE(loaded.error) << loaded.error.value_or(QString()).toStdString();
    EXPECT_EQ(loaded.settings.exitPassword, QString::fromLatin1(GetParam().password));
}

// The offset is 462831: "1043573" gives 580742, "0000462831" gives 0 and "462830" gives −1, and a
// leading plus sign is accepted. The 32-bit extremes show no wrap: 2147483647 − 462831 =
// 2147020816 and −2147483648 − 462831 = −2147946479, which lies outside the 32-bit range.
INSTANTIATE_TEST_SUITE_P(Mima, StoredPasswordTest,
                         ::testing::Values(StoredPasswordCase{"1043573", "580742"}, StoredPasswordCase{"0000462831", "0"},
                                           StoredPasswordCase{"462830", "-1"}, StoredPasswordCase{"+462832", "1"},
                                           StoredPasswordCase{"2147483647", "2147020816"},
                                           StoredPasswordCase{"-2147483648", "-2147946479"}));

// A bad value stops the loading there: its message, and the fields from it on keep
// their initial values.
struct FailureCase {
    // name labels the case, damage breaks the store after it is filled, and the remaining fields
    // are the expected error and loaded values. zhenAfter is the counter left in the store, or −1
    // when "zhen" must be absent.
    const char* name;
    std::function<void(const TempStore&)> damage;
    const char* message;
    int displayMode;
    int restSeconds;
    int runNumber;
    qint32 zhenAfter; // -1: absent
    const char* exitPassword;
};

class RestSettingsFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RestSettingsFailureTest, StopsAtTheFirstBadValue)
{
    const FailureCase& c = GetParam();
    TempStore store;
    // "zhen" starts at 9 so each case shows whether the loader reached the counter, which turns it
    // into 10.
    store.write([](Registry& r) { r.writeInteger(QStringLiteral("zhen"), 9); });
    c.damage(store);
    const Loaded loaded = load(store.path());
    ASSERT_TRUE(loaded.error);
    EXPECT_EQ(*loaded.error, QString::fromUtf8(c.message));
    // Fields from the failing value onward keep their initial zero or empty values; the owner name
    // is set in every case.
    EXPECT_EQ(loaded.settings.displayMode, c.displayMode);
    EXPECT_EQ(loaded.settings.restSeconds, c.restSeconds);
    EXPECT_EQ(loaded.settings.runNumber, c.runNumber);
    EXPECT_EQ(loaded.settings.exitPassword, QString::fromUtf8(c.exitPassword));
    EXPECT_EQ(loaded.settings.ownerName, QStringLiteral("Lin Wei"));
    if (c.zhenAfter < 0)
        EXPECT_FALSE(store.exists(QStringLiteral("zhen")));
    else
        EXPECT_EQ(store.integer(QStringLiteral("zhen")), c.zhenAfter);
}

// Builds a damage function that deletes one named value from the store.
const auto removeValue = [](const char* name) {
    return [name](const TempStore& store) { store.remove(QString::fromLatin1(name)); };
};

// The expected values reveal the loading order. "bj" comes first, so its failure leaves everything
// zero. The installed mode 3 is read before "yysb". The run is counted, 9 to 10, before "chg". The
// rest length of 180 is set before "sc". "mima" comes last, and an empty or non-numeric value
// leaves the password empty.
INSTANTIATE_TEST_SUITE_P(
    Stores, RestSettingsFailureTest,
    ::testing::Values(
        FailureCase{"MissingBj", removeValue("bj"), "Failed to get data for 'bj'", 0, 0, 0, 9, ""},
        FailureCase{"TextBj",
                    [](const TempStore& s) { s.write([](Registry& r) { r.writeString(QStringLiteral("bj"), QStringLiteral("3")); }); },
                    "Failed to get data for 'bj'", 0, 0, 0, 9, ""},
        FailureCase{"MissingYysb", removeValue("yysb"), "Failed to get data for 'yysb'", 3, 0, 0, 9, ""},
        FailureCase{"MissingZhen", removeValue("zhen"), "Failed to get data for 'zhen'", 3, 0, 0, -1, ""},
        // The run is counted before "chg" fails; the rest length comes after it.
        FailureCase{"MissingChg", removeValue("chg"), "Failed to get data for 'chg'", 3, 0, 10, 10, ""},
        FailureCase{"MissingSc", removeValue("sc"), "Failed to get data for 'sc'", 3, 180, 10, 10, ""},
        FailureCase{"MimaNotANumber",
                    [](const TempStore& s) { s.write([](Registry& r) { r.writeString(QStringLiteral("mima"), QStringLiteral("12a")); }); },
                    "'12a' is not a valid integer value", 3, 180, 10, 10, ""},
        FailureCase{"MimaEmpty",
                    [](const TempStore& s) { s.write([](Registry& r) { r.writeString(QStringLiteral("mima"), QString()); }); },
                    "'' is not a valid integer value", 3, 180, 10, 10, ""}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

TEST(RestSettingsTest, AStoreThatCannotBeOpenedFailsAtBj)
{
    // The store path is a folder rather than a file, so the registry cannot be read.
    TempStore folder(false);
    const QString path = folder.folder() + QStringLiteral("/is-a-folder");
    ASSERT_TRUE(QDir().mkpath(path));
    const Loaded loaded = load(path);
    ASSERT_TRUE(loaded.error);
    // The first read is of "bj", so that is where a store that cannot be opened fails, before any
    // rest length is set.
    EXPECT_EQ(*loaded.error, QStringLiteral("Failed to get data for 'bj'"));
    EXPECT_EQ(loaded.settings.restSeconds, 0);
}

} // namespace
} // namespace kewa::testing
