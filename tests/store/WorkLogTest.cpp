// Filing the work log's deposit slot: entry 1 the newest, ten kept, each event filed once.
#include "kewa/store/WorkLog.h"
#include "kewa/testing/TempStore.h"

#include <gtest/gtest.h>

using kewa::store::Registry;
using kewa::testing::TempStore;

namespace {

// Entries are stamped in the form yy-MM-dd HH:mm, so this time reads "26-03-02 08:00".
const QDateTime kMorning(QDate(2026, 3, 2), QTime(8, 0));

// Joins slot n's stamp and text with '|'. An empty slot reads "|".
QString entry(const TempStore& store, int n)
{
    return store.text(QStringLiteral("jls[%1]").arg(n)) + u'|' + store.text(QStringLiteral("jl[%1]").arg(n));
}

} // namespace

TEST(WorkLogFiling, ElevenDepositsKeepTheNewestTenInOrder)
{
    TempStore store;
    for (int i = 1; i <= 11; ++i) {
        store.write([&](Registry& r) {
            // Deposit i is stamped 08:0i, which differs from the 08:00 passed as the filing time.
            // The expected stamps show that the deposit's own stamp is the one kept.
            kewa::store::depositWorkLog(r, QStringLiteral("事件%1").arg(i), kMorning.addSecs(60 * i));
            EXPECT_TRUE(kewa::store::fileWorkLogDeposit(r, kMorning));
        });
    }
    // Entry 1 is event 11 (08:11), entry 10 event 2 (08:02); event 1 fell off.
    for (int n = 1; n <= 10; ++n) {
        // The minute is the event number padded to two digits, so event 2 expects "08:02|事件2".
        const int event = 12 - n;
        EXPECT_EQ(entry(store, n), QStringLiteral("26-03-02 08:%1|事件%2").arg(event, 2, 10, QLatin1Char('0')).arg(event))
            << "entry " << n;
    }
    // Slot 0 is never written; the slots run from 1 to 10.
    EXPECT_EQ(entry(store, 0), QStringLiteral("|"));
}

TEST(WorkLogFiling, AnEmptySlotFilesNothingAndAnEventIsFiledOnce)
{
    TempStore store;
    store.write([](Registry& r) {
        kewa::store::depositWorkLog(r, QStringLiteral("完整休息三分钟"), kMorning);
        EXPECT_TRUE(kewa::store::fileWorkLogDeposit(r, kMorning));
        // The first filing emptied the slot, so this one finds nothing and returns false.
        EXPECT_FALSE(kewa::store::fileWorkLogDeposit(r, kMorning));
    });
    EXPECT_EQ(entry(store, 1), QStringLiteral("26-03-02 08:00|完整休息三分钟"));
    EXPECT_EQ(entry(store, 2), QStringLiteral("|"));
}

TEST(WorkLogFiling, ADepositWithoutStampIsStampedWhenFiled)
{
    TempStore store;
    store.write([](Registry& r) {
        kewa::store::depositWorkLog(r, QStringLiteral("完整休息三分钟"), kMorning);
        kewa::store::fileWorkLogDeposit(r, kMorning);
        // Rest-then-work writes no stamp; the slot's old stamp must not be reused.
        kewa::store::depositWorkLog(r, QStringLiteral("休息后连续工作一小时"));
        // With no stamp deposited, the filing time of 09:00 becomes the entry's stamp.
        kewa::store::fileWorkLogDeposit(r, kMorning.addSecs(3600));
    });
    EXPECT_EQ(entry(store, 1), QStringLiteral("26-03-02 09:00|休息后连续工作一小时"));
}

TEST(WorkLogFiling, TheTimersOwnEventNeverReplacesAWaitingOne)
{
    TempStore store;
    store.write([](Registry& r) {
        kewa::store::depositWorkLog(r, QStringLiteral("休息中退出"), kMorning);
        // Both events are expected to be kept. The waiting one is filed first with its 08:00
        // stamp, then the timer's own event lands on top as entry 1.
        kewa::store::recordWorkLogEvent(r, QStringLiteral("关机"), kMorning.addSecs(120));
    });
    EXPECT_EQ(entry(store, 1), QStringLiteral("26-03-02 08:02|关机"));
    EXPECT_EQ(entry(store, 2), QStringLiteral("26-03-02 08:00|休息中退出"));
    EXPECT_EQ(entry(store, 0), QStringLiteral("|"));
}
