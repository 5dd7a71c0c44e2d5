/*
 * Tests the settings model against a temporary store: reading every value, splitting the stored
 * "bj" number into music, picture and screen saver parts, stopping at the first missing or
 * unconvertible value, the order of reads and writes, and the saving rules. A save happens only
 * after loading is marked finished, writes the whole settings copy, then the flag and the change
 * code, and then broadcasts once; a failing save keeps nothing and sends nothing. Most tests use
 * ModelFixture, where readStore fills the settings and setLoaded permits saves.
 */
#include "kewa/options/SettingsModel.h"
#include "kewa/settings/SettingsBroadcast.h"
#include "kewa/store/PasswordCodec.h"
#include "kewa/testing/TempStore.h"

#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace kewa::options {
namespace {

using kewa::testing::TempStore;

// Counts settingsChanged calls so that tests can check a save announces itself exactly once, or
// not at all when it fails or is refused.
class CountingBroadcast final : public settings::SettingsBroadcast {
public:
    void settingsChanged() override { ++count; }
    int count = 0;
};

// Members are constructed in declaration order, so the store and broadcast exist before the model
// takes the store's path and a reference to the broadcast.
struct ModelFixture : ::testing::Test {
    TempStore store;
    CountingBroadcast broadcast;
    SettingsModel model{store.path(), broadcast};

    // Mirrors a finished load: readStore fills the settings and setLoaded unlocks saving, which
    // otherwise returns false without touching the store.
    void load()
    {
        model.readStore();
        model.setLoaded();
    }
};

// ---- loading --------------------------------------------------------------------

TEST_F(ModelFixture, ReadsEveryValueOfAnInstalledStore)
{
    // Only these four values are overwritten; the password, interval choice and rest length
    // checked below come from the store TempStore installs by default.
    store.write([](store::Registry& r) {
        r.writeString(QStringLiteral("mxtp"), QStringLiteral("pass"));
        r.writeInteger(QStringLiteral("zhen"), 17);
        r.writeString(QStringLiteral("tpwj[3]"), QStringLiteral("/p/3.jpg"));
        r.writeString(QStringLiteral("yywj[9]"), QStringLiteral("/m/9.mid"));
    });
    model.readStore();
    const Settings& s = model.settings();
    EXPECT_EQ(s.password, QStringLiteral("580742"));
    EXPECT_EQ(s.intervalChoice, 4);
    EXPECT_EQ(s.restLength, 3);
    EXPECT_EQ(s.runs, 17); // "ZHEN" is the rest program's "zhen"
    EXPECT_EQ(s.mxtp, QStringLiteral("pass"));
    EXPECT_EQ(s.pictureFiles[3], QStringLiteral("/p/3.jpg"));
    EXPECT_EQ(s.musicFiles[9], QStringLiteral("/m/9.mid"));
    EXPECT_EQ(s.restContent(), 3);
    // readStore alone does not mark the model loaded; only setLoaded does.
    EXPECT_FALSE(model.isLoaded());
}

// One stored "bj" value and the three parts readStore must derive from it.
struct SplitCase {
    qint32 stored;
    qint32 music, picture, screenSaver;
};

class RestContentSplit : public ModelFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(RestContentSplit, KnowsOnlyTheSumsItWrites)
{
    const SplitCase c = GetParam();
    store.write([&](store::Registry& r) { r.writeInteger(QStringLiteral("bj"), c.stored); });
    model.readStore();
    EXPECT_EQ(model.settings().musicPart, c.music);
    EXPECT_EQ(model.settings().picturePart, c.picture);
    EXPECT_EQ(model.settings().screenSaverPart, c.screenSaver);
}

// Only sums of the parts that a save can write are split: 3 gives music 1 and picture 2, and 5
// gives music 1 and screen saver 4, while 6, 7 and -1 read as no parts at all.
INSTANTIATE_TEST_SUITE_P(Bj, RestContentSplit,
                         ::testing::Values(SplitCase{0, 0, 0, 0}, SplitCase{1, 1, 0, 0}, SplitCase{2, 0, 2, 0},
                                           SplitCase{3, 1, 2, 0}, SplitCase{4, 0, 0, 4}, SplitCase{5, 1, 0, 4},
                                           SplitCase{6, 0, 0, 0}, SplitCase{7, 0, 0, 0}, SplitCase{-1, 0, 0, 0}));

TEST_F(ModelFixture, AMissingNumberStopsLoadingNamingIt)
{
    // Removing one value from the installed store shows which name the error reports.
    store.remove(QStringLiteral("xxsj"));
    try {
        model.readStore();
        FAIL() << "loading went on";
    } catch (const store::StoreError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Failed to get data for 'xxsj'"));
    }
    // Loading assigns values as it reads them, so values read before the failure stay in the
    // settings.
    EXPECT_EQ(model.settings().setMinute, 0); // read before the failure
    EXPECT_EQ(model.settings().password, QStringLiteral("580742"));
}

TEST_F(ModelFixture, APasswordThatIsNotANumberStopsLoading)
{
    // A password that is not a number fails with ConversionError rather than StoreError.
    store.write([](store::Registry& r) { r.writeString(QStringLiteral("mima"), QStringLiteral("12ab")); });
    EXPECT_THROW(model.readStore(), store::ConversionError);
}

TEST(SettingsModelStore, AStoreThatCannotBeOpenedFailsAtTheFirstNumberAndSaysWhy)
{
    QTemporaryDir folder; // the store's path is a folder: it cannot be opened
    CountingBroadcast broadcast;
    SettingsModel model(folder.path(), broadcast);
    try {
        model.readStore();
        FAIL() << "loading went on";
    } catch (const store::StoreError& error) {
        // "jiange" is the first value read, so an unopenable store fails on it; the message
        // continues on a new line that includes the path.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Failed to get data for 'jiange'\n")));
        EXPECT_TRUE(error.message().contains(folder.path()));
    }
}

TEST(SettingsModelStore, ReadsTheNumbersInTheirOrderStoppingAtTheFirstThatIsMissing)
{
    // Which value a damaged store's error names depends on the order of the reads.
    const QStringList numbers{
        "jiange", "sysj", "mima", "dsz",  "xxsj", "tssj", "znzt", "dqb",  "ZHEN", "sjzj", "bj",   "chg",  "kaiji",
        "cxkg",   "gjzt", "mrtxs", "mryt", "mrcs", "mrsj", "fdxs", "tpbj", "tpsj", "tpsf", "yybj", "yysj", "yysb"};
    // Keeps each number's raw value, removes them all, then reloads repeatedly, restoring only the
    // value each failure names; every attempt but the last fails, so at most numbers.size() + 1
    // attempts are needed.
    TempStore store;
    QList<store::Registry::RawValue> kept;
    store.write([&](store::Registry& r) {
        for (const QString& name : numbers)
            kept.append(*r.readRaw(name));
    });
    for (const QString& name : numbers)
        store.remove(name);

    CountingBroadcast broadcast;
    SettingsModel model(store.path(), broadcast);
    QStringList failedAt;
    for (int attempt = 0; attempt <= numbers.size(); ++attempt) {
        try {
            model.readStore();
            break;
        } catch (const store::ConversionError&) {
            failedAt << QStringLiteral("mima"); // a missing password reads as empty text
        } catch (const store::StoreError& error) {
            // Takes the text between the first pair of single quotes, e.g. "xxsj" from "Failed to
            // get data for 'xxsj'".
            failedAt << error.message().section(u'\'', 1, 1);
        }
        // Compares without case because the list names "ZHEN" while the store holds "zhen".
        const auto value = std::find_if(kept.cbegin(), kept.cend(), [&](const auto& raw) {
            return raw.name.compare(failedAt.last(), Qt::CaseInsensitive) == 0;
        });
        // Stops the loop if a failure names a value that was never kept, which would otherwise
        // loop without restoring anything.
        ASSERT_NE(value, kept.cend()) << failedAt.last().toStdString();
        store.write([&](store::Registry& r) { r.writeRaw(*value); });
    }
    // Equality shows both the order of the reads and that each number failed exactly once.
    EXPECT_EQ(failedAt, numbers);
}

// ---- saving ---------------------------------------------------------------------

TEST(SettingsModelStore, ASaveWritesItsValuesInTheirOrderThenTheFlagAndTheCode)
{
    TempStore store(false); // empty: the values appear in the order written
    CountingBroadcast broadcast;
    SettingsModel model(store.path(), broadcast);
    // Gives the save a numeric password to encode, so the save gets past "mima".
    model.settings().password = QStringLiteral("580742");
    // Marked loaded without reading: saving needs only the flag, not a prior readStore.
    model.setLoaded();
    ASSERT_TRUE(model.saveSettings(kPasswordChanged));

    QStringList expected{"pmbh", "mxtp", "mxyy", "mpyy", "bmtp", "cxks", "cxgs", "cxm",  "cxkg", "gjzt",
                         "dsgj", "jzgj", "mryt", "mrcs", "mrsj", "mrtxs", "fdxs", "tpbj", "tpsj", "tpsf",
                         "yybj", "yysj", "yysb", "mima", "jiange", "dsz", "xxsj", "mrfdts", "bj",  "znzt", "tssj"};
    // The twenty file entries alternate, picture then music, for each index from 0 to 9.
    for (int i = 0; i < 10; ++i)
        expected << QStringLiteral("tpwj[%1]").arg(i) << QStringLiteral("yywj[%1]").arg(i);
    expected << "xgsz" << "szzt";
    QStringList written;
    store.write([&](store::Registry& r) {
        for (const auto& value : r.allValues())
            written << value.name;
    });
    EXPECT_EQ(written, expected);
    EXPECT_EQ(broadcast.count, 1);
}

// readStore without setLoaded: the save is refused, the store keeps its installed 3 and nothing is
// broadcast.
TEST_F(ModelFixture, NothingIsSavedBeforeLoadingHasFinished)
{
    model.readStore();
    model.settings().restLength = 7;
    EXPECT_FALSE(model.saveSettings(kRestLengthChanged));
    EXPECT_EQ(store.integer(QStringLiteral("xxsj")), 3);
    EXPECT_FALSE(store.flag(QStringLiteral("xgsz")));
    EXPECT_EQ(broadcast.count, 0);
}

TEST_F(ModelFixture, ASaveWritesTheWholeCopyTheFlagAndTheCodeThenBroadcasts)
{
    load();
    Settings& s = model.settings();
    s.intervalChoice = 8;
    s.setMinute = 15;
    s.restLength = 6;
    s.warningLead = 5;
    s.smartState = 3;
    s.musicPart = 1;
    s.picturePart = 0;
    s.screenSaverPart = 4;
    s.password = QStringLiteral("0123");
    s.pictureFiles[9] = QStringLiteral("/p/9.jpg");
    s.musicFiles[0] = QStringLiteral("/m/0.mid");
    s.timedProgram = QStringLiteral("/usr/bin/true");
    s.maximCategories = 5;
    s.runs = 99; // statistics are never written back

    ASSERT_TRUE(model.saveSettings(kTimedProgramChanged));
    EXPECT_EQ(store.integer(QStringLiteral("jiange")), 8);
    EXPECT_EQ(store.integer(QStringLiteral("dsz")), 15);
    EXPECT_EQ(store.integer(QStringLiteral("xxsj")), 6);
    EXPECT_EQ(store.integer(QStringLiteral("tssj")), 5);
    EXPECT_EQ(store.integer(QStringLiteral("znzt")), 3);
    // The parts are stored as their sum: music 1 + picture 0 + screen saver 4 = 5.
    EXPECT_EQ(store.integer(QStringLiteral("bj")), 5);
    // "0123" is stored as the number 123 plus the password offset, so its leading zero is not
    // kept.
    EXPECT_EQ(store.text(QStringLiteral("mima")), QString::number(123 + store::kPasswordOffset));
    EXPECT_EQ(store.text(QStringLiteral("tpwj[9]")), QStringLiteral("/p/9.jpg"));
    EXPECT_EQ(store.text(QStringLiteral("yywj[0]")), QStringLiteral("/m/0.mid"));
    EXPECT_EQ(store.text(QStringLiteral("cxm")), QStringLiteral("/usr/bin/true"));
    EXPECT_EQ(store.integer(QStringLiteral("mrtxs")), 5);
    EXPECT_EQ(store.integer(QStringLiteral("zhen")), 0);
    EXPECT_TRUE(store.flag(QStringLiteral("xgsz")));
    // "szzt" holds the change code passed to saveSettings, 13 for kTimedProgramChanged.
    EXPECT_EQ(store.integer(QStringLiteral("szzt")), 13);
    EXPECT_EQ(broadcast.count, 1);
}

TEST_F(ModelFixture, TheViewerRequestIsWrittenAsZeroByTheFirstSaveOfARun)
{
    // A stored viewer request of 4 is replaced by 0 on the first save after loading.
    store.write([](store::Registry& r) { r.writeInteger(QStringLiteral("mrfdts"), 4); });
    load();
    ASSERT_TRUE(model.saveSettings(kMaximsChanged));
    EXPECT_EQ(store.integer(QStringLiteral("mrfdts")), 0);
}

TEST_F(ModelFixture, ASaveThatFailsKeepsNothingOfItselfAndSendsNothing)
{
    load();
    model.settings().restLength = 7;                  // written before the password
    model.settings().password = QStringLiteral("x1"); // cannot be encoded
    // The whole save is abandoned: the rest length written before the password does not reach the
    // store, and neither the flag nor a broadcast follows.
    EXPECT_THROW(model.saveSettings(kRestLengthChanged), store::ConversionError);
    EXPECT_EQ(store.integer(QStringLiteral("xxsj")), 3);
    EXPECT_FALSE(store.flag(QStringLiteral("xgsz")));
    EXPECT_EQ(broadcast.count, 0);
}

TEST(SettingsModelStore, ASaveToAStoreThatCannotBeOpenedSaysSoAndSendsNothing)
{
    QTemporaryDir folder; // the store's path is a folder: it cannot be opened
    CountingBroadcast broadcast;
    SettingsModel model(folder.path(), broadcast);
    model.setLoaded();
    try {
        // An unopenable store surfaces as a StoreError naming its path, not as a false return.
        model.saveSettings(kRestLengthChanged);
        FAIL() << "the save was taken as done";
    } catch (const store::StoreError& error) {
        EXPECT_TRUE(error.message().contains(folder.path()));
    }
    EXPECT_EQ(broadcast.count, 0);
}

// ---- smart timing state re-read -----------------------------------------------------

TEST_F(ModelFixture, RereadSmartStateTakesTheStoredState)
{
    load();
    store.write([](store::Registry& r) { r.writeInteger(QStringLiteral("znzt"), 1); });
    // Picks up a change made to "znzt" after loading without reloading the rest.
    model.rereadSmartState();
    EXPECT_EQ(model.settings().smartState, 1);
}

TEST_F(ModelFixture, RereadSmartStateFailsOnAMissingState)
{
    load();
    store.remove(QStringLiteral("znzt"));
    // A missing state throws StoreError, as a missing number does while loading.
    EXPECT_THROW(model.rereadSmartState(), store::StoreError);
}

} // namespace
} // namespace kewa::options
