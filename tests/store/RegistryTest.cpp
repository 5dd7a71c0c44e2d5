/*
 * Checks the registry-like value store: reads and writes run inside a group opened with openKey
 * and ended with closeKey, and each read is held against a kind table. A missing or mistyped value
 * throws StoreError with 'Failed to get data for' and its name, except that a missing text reads
 * as empty. Other tests cover case-blind names, replacement of a value's kind, long and Chinese
 * texts, writes outside a group, and keeping a group's writes past a failing read. The rest cover
 * indexed names, the work-log deposit and the installation of initial values.
 */
#include "kewa/store/InitialValues.h"
#include "kewa/store/Registry.h"
#include "kewa/store/ValueNames.h"
#include "kewa/store/WorkLog.h"
#include "kewa/testing/TempStore.h"

#include <gtest/gtest.h>

#include <functional>

using kewa::store::Registry;
using kewa::store::StoreError;
using kewa::store::ValueKind;
using kewa::testing::TempStore;

namespace {

// Runs one read in its own group and returns the error text, or "" when it succeeded.
QString readError(const TempStore& store, const std::function<void(Registry&)>& read)
{
    // Each call opens its own registry and group, so no state carries over between cases.
    Registry registry(store.path());
    EXPECT_TRUE(registry.openKey());
    try {
        read(registry);
    } catch (const StoreError& error) {
        return error.message();
    }
    return {};
}

// One row of the kind table: what is stored first, the read to run, and the exact error text
// expected, which is empty when the read must succeed.
struct KindCase {
    const char* what;
    Registry::RawValue stored; // written raw first; empty name: nothing written
    std::function<void(Registry&)> read;
    const char* expectedError;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.what;
}

class KindRules : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindRules, ReadFollowsTheKindTable)
{
    const KindCase& c = GetParam();
    // An unfilled store, so only the row's raw value exists and the missing cases really are
    // missing.
    TempStore store(false);
    store.write([&](Registry& r) {
        if (!c.stored.name.isEmpty())
            r.writeRaw(c.stored);
    });
    EXPECT_EQ(readError(store, c.read), QString::fromUtf8(c.expectedError)) << c.what;
}

const QByteArray sevenBytes(7, '\1');
// A valid 8-byte date-time built with the registry's own encoder, set beside a 7-byte one that
// must be refused.
const QByteArray eightBytes = Registry::dateTimeData(38099.63194);

INSTANTIATE_TEST_SUITE_P(
    Store, KindRules,
    ::testing::Values(
        KindCase{"missing text reads empty", {}, [](Registry& r) { EXPECT_EQ(r.readString("cxm"), ""); }, ""},
        KindCase{"missing integer", {}, [](Registry& r) { r.readInteger("jiange"); },
                 "Failed to get data for 'jiange'"},
        KindCase{"missing flag", {}, [](Registry& r) { r.readBool("tpbj"); }, "Failed to get data for 'tpbj'"},
        KindCase{"missing date-time", {}, [](Registry& r) { r.readDateTime("sc"); }, "Failed to get data for 'sc'"},
        KindCase{"text where an integer belongs", {"bj", ValueKind::Text, "3"}, [](Registry& r) { r.readInteger("bj"); },
                 "Failed to get data for 'bj'"},
        KindCase{"integer where a text belongs", {"tczt", ValueKind::Dword, Registry::dwordData(3)},
                 [](Registry& r) { r.readString("tczt"); }, "Failed to get data for 'tczt'"},
        KindCase{"integer where a date-time belongs", {"sc", ValueKind::Dword, Registry::dwordData(0)},
                 [](Registry& r) { r.readDateTime("sc"); }, "Failed to get data for 'sc'"},
        KindCase{"7-byte date-time", {"sc", ValueKind::Binary, sevenBytes}, [](Registry& r) { r.readDateTime("sc"); },
                 "Failed to get data for 'sc'"},
        KindCase{"8-byte date-time", {"sc", ValueKind::Binary, eightBytes},
                 [](Registry& r) { EXPECT_DOUBLE_EQ(r.readDateTime("sc"), 38099.63194); }, ""},
        KindCase{"flag true when not 0", {"tpbj", ValueKind::Dword, Registry::dwordData(-7)},
                 [](Registry& r) { EXPECT_TRUE(r.readBool("tpbj")); }, ""},
        KindCase{"names without case", {"zhen", ValueKind::Dword, Registry::dwordData(41)},
                 [](Registry& r) { EXPECT_EQ(r.readInteger("ZHEN"), 41); }, ""},
        KindCase{"negative integer", {"sysj", ValueKind::Dword, Registry::dwordData(-2147483647 - 1)},
                 [](Registry& r) { EXPECT_EQ(r.readInteger("sysj"), -2147483647 - 1); }, ""}));

TEST(Registry, WriteReplacesValueAndTypeWhateverTheCase)
{
    TempStore store(false);
    store.write([](Registry& r) {
        r.writeString("ZHEN", "x");
        r.writeInteger("zhen", 5);
    });
    EXPECT_EQ(store.integer("Zhen"), 5);
    Registry registry(store.path());
    ASSERT_TRUE(registry.openKey());
    // One entry remains: writing under another case replaced the text entry with an integer
    // instead of adding a second entry.
    EXPECT_EQ(registry.allValues().size(), 1);
}

TEST(Registry, WritesOutsideAnOpenKeyFailNamingTheValue)
{
    TempStore store(false);
    Registry registry(store.path());
    // Without openKey there is no group, so the write throws and names the value.
    try {
        registry.writeInteger("zhen", 1);
        FAIL() << "write without an open key succeeded";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), "Failed to set data for 'zhen'");
    }
}

TEST(Registry, TextsKeepChineseAndLongValues)
{
    TempStore store(false);
    const QString chinese = QStringLiteral("完整休息三分钟");
    // One hundred thousand copies of one CJK character, to check that long texts are not cut.
    const QString longText(100000, u'字');
    store.write([&](Registry& r) {
        r.writeString("jl[0]", chinese);
        r.writeString("scxx", longText);
    });
    EXPECT_EQ(store.text("jl[0]"), chinese);
    EXPECT_EQ(store.text("scxx"), longText);
}

TEST(Registry, GroupIsKeptUpToAFailedStep)
{
    // A registry keeps the writes a group made before a failing read; so does the store.
    TempStore store(false);
    Registry registry(store.path());
    ASSERT_TRUE(registry.openKey());
    registry.writeInteger("zhen", 1);
    // The failing read does not undo the earlier write in the same group.
    EXPECT_THROW(registry.readInteger("missing"), StoreError);
    registry.closeKey();
    EXPECT_EQ(store.integer("zhen"), 1);
}

TEST(Registry, IndexedNamesAndWorkLogDeposit)
{
    // The index goes in square brackets after the name, with no padding.
    EXPECT_EQ(kewa::store::indexedName("tpwj", 3), "tpwj[3]");
    EXPECT_EQ(kewa::store::indexedName("jls", 10), "jls[10]");
    TempStore store;
    store.write([](Registry& r) {
        kewa::store::depositWorkLog(r, QStringLiteral("休息后连续工作一小时"));
    });
    EXPECT_EQ(store.text("jl[0]"), QStringLiteral("休息后连续工作一小时"));
    // Without a moment given, the deposit leaves the slot's time stamp empty; with one, it stores
    // the log stamp form.
    EXPECT_EQ(store.text("jls[0]"), "");
    store.write([](Registry& r) {
        kewa::store::depositWorkLog(r, QStringLiteral("休息中退出"), QDateTime(QDate(2004, 5, 1), QTime(9, 5)));
    });
    EXPECT_EQ(store.text("jl[0]"), QStringLiteral("休息中退出"));
    EXPECT_EQ(store.text("jls[0]"), "04-05-01 09:05");
}

TEST(InitialValues, EveryTypedValueExistsWithTheGivenInitials)
{
    TempStore store;
    for (const auto& value : kewa::store::initialValues())
        EXPECT_TRUE(store.exists(value.name)) << value.name.toStdString();
    // Spot checks of the initial integers, the flags and the zero date-time; the stored password
    // text is the encoded form.
    EXPECT_EQ(store.integer("jiange"), 4);
    EXPECT_EQ(store.integer("xxsj"), 3);
    EXPECT_EQ(store.integer("bj"), 3);
    EXPECT_EQ(store.integer("zhen"), 0);
    EXPECT_EQ(store.integer("chg"), 0);
    EXPECT_EQ(store.integer("dsz"), 0);
    EXPECT_EQ(store.integer("znzt"), 0);
    EXPECT_TRUE(store.flag("tpbj"));
    EXPECT_TRUE(store.flag("yybj"));
    EXPECT_FALSE(store.flag("zduan"));
    EXPECT_FALSE(store.flag("xxhg"));
    EXPECT_EQ(store.dateTime("sc"), 0.0);
    EXPECT_EQ(store.text("mima"), "1043573");
}

TEST(InitialValues, InstallNeverOverwrites)
{
    TempStore store;
    store.write([](Registry& r) { r.writeInteger("xxsj", 7); });
    store.remove("bj");
    Registry registry(store.path());
    // Only the removed value is added, so the count returned is 1, and the value changed by hand
    // keeps its new number.
    EXPECT_EQ(kewa::store::installInitialValues(registry), 1);
    EXPECT_EQ(store.integer("xxsj"), 7);
    EXPECT_EQ(store.integer("bj"), 3);
}

} // namespace
