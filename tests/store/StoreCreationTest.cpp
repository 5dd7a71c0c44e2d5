// A program started on a store that does not exist yet finds it as an installation would
// have left it; a store that exists is never topped up, and racing first starts leave one
// whole store.
#include "kewa/store/DateTime.h"
#include "kewa/store/InitialValues.h"
#include "kewa/store/PasswordCodec.h"
#include "kewa/store/Registry.h"
#include "kewa/store/StoreCreation.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/testing/TempStore.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using kewa::store::InitialValue;
using kewa::store::Registry;
using kewa::store::StoreError;
using kewa::store::ValueKind;
using kewa::store::createStoreIfMissing;
using kewa::store::initialValues;
using kewa::testing::TempStore;

namespace {

// Opens the store and lists every stored value, or returns an empty list when the store cannot be
// opened.
QList<Registry::RawValue> storedValues(const QString& path)
{
    Registry registry(path);
    if (!registry.openKey())
        return {};
    return registry.allValues();
}

// The names in the order they were first written, as one line for readable failures.
std::string names(const QList<Registry::RawValue>& values)
{
    QStringList list;
    for (const auto& value : values)
        list.append(value.name);
    return list.join(u' ').toStdString();
}

// The initial value names in their table order, joined the same way as names() so the two lines
// can be compared.
std::string initialNames()
{
    QStringList list;
    for (const InitialValue& value : initialValues())
        list.append(value.name);
    return list.join(u' ').toStdString();
}

class NewStore : public ::testing::TestWithParam<const char*> {};

TEST_P(NewStore, IsCreatedWithEveryInitialValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(GetParam()));
    // Day counts taken just before and after creation bound the installation moment and day, which
    // come from the clock rather than the table.
    const double before = kewa::store::toDayCount(QDateTime::currentDateTime());
    // Returns true because the file did not exist; for the nested path the missing folders are
    // made as well.
    EXPECT_TRUE(createStoreIfMissing(path));
    const double after = kewa::store::toDayCount(QDateTime::currentDateTime());

    Registry registry(path);
    ASSERT_TRUE(registry.openKey());
    for (const InitialValue& expected : initialValues()) {
        SCOPED_TRACE(expected.name.toStdString());
        // The raw kind of each value must match the table, not only the value it reads back as.
        const auto stored = registry.readRaw(expected.name);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->kind, expected.kind);
        if (expected.name == u"dqb") { // the moment of installation
            EXPECT_GE(registry.readDateTime(expected.name), before);
            EXPECT_LE(registry.readDateTime(expected.name), after);
        } else if (expected.name == u"rjaz") { // the day of installation
            const QString day = registry.readString(expected.name);
            // Either day is accepted, since creation may cross midnight between the two clock
            // readings.
            EXPECT_TRUE(day == kewa::store::fromDayCount(before).date().toString(Qt::ISODate)
                        || day == kewa::store::fromDayCount(after).date().toString(Qt::ISODate));
        } else if (expected.kind == ValueKind::Text) {
            EXPECT_EQ(registry.readString(expected.name), expected.value.toString());
        } else if (expected.kind == ValueKind::Dword) {
            EXPECT_EQ(registry.readInteger(expected.name), expected.value.toInt());
        } else {
            EXPECT_EQ(registry.readDateTime(expected.name), expected.value.toDouble());
        }
    }
    // The stored password text must decode to the default password, and the rest length must be 3.
    EXPECT_EQ(kewa::store::decodePassword(registry.readString("mima")).toStdString(), "580742");
    EXPECT_EQ(registry.readInteger("xxsj"), 3);
}

INSTANTIATE_TEST_SUITE_P(Creation, NewStore, ::testing::Values("store.sqlite", "config/kewa/store.sqlite"));

// Stores that exist but lack "xxsj": one made by a plain write (as `kewareg set` makes it),
// one installed and since damaged.
struct ExistingStore {
    const char* what;
    bool installed;
};

void PrintTo(const ExistingStore& c, std::ostream* os)
{
    *os << c.what;
}

class ExistingStoreLackingAValue : public ::testing::TestWithParam<ExistingStore> {};

TEST_P(ExistingStoreLackingAValue, IsNotFilledAndItsReadStillFails)
{
    // installed chooses between a store filled with initial values and one holding only what is
    // written next.
    const TempStore store(GetParam().installed);
    store.write([](Registry& r) { r.writeInteger("zhen", 5); });
    store.remove("xxsj");
    const qsizetype before = storedValues(store.path()).size();

    // Returns false for any existing store, even one that lacks a value the table holds.
    EXPECT_FALSE(createStoreIfMissing(store.path()));

    // Nothing was added: the count is unchanged and the earlier value is kept.
    EXPECT_EQ(storedValues(store.path()).size(), before);
    EXPECT_EQ(store.integer("zhen"), 5);
    Registry registry(store.path());
    ASSERT_TRUE(registry.openKey());
    try {
        registry.readInteger("xxsj");
        ADD_FAILURE() << "the read of a missing integer succeeded";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message().toStdString(), "Failed to get data for 'xxsj'");
    }
}

INSTANTIATE_TEST_SUITE_P(Creation, ExistingStoreLackingAValue,
                         ::testing::Values(ExistingStore{"made by a plain write", false},
                                           ExistingStore{"installed, then a value lost", true}));

// Two processes start on the same missing store at once, released together from a pipe.
// A child's exit status: 1 it created the store, 0 it did not, 9 something failed.
enum class Peer { Program, Writer };

// Runs one side of the race in a child: either a program that creates the store if it is missing
// and returns 1 or 0, or a plain writer that returns 0, with 9 for any failure.
int peerBody(Peer peer, const QString& path)
{
    if (peer == Peer::Program)
        return createStoreIfMissing(path) ? 1 : 0;
    // What `kewareg set xxsj integer 6` does.
    Registry registry(path);
    try {
        if (!registry.openKey())
            throw StoreError(registry.lastError());
        registry.writeInteger("xxsj", 6);
        registry.closeKey();
        if (!registry.lastError().isEmpty())
            throw StoreError(registry.lastError());
    } catch (const StoreError& error) {
        // The writer's error goes to stderr, since the parent sees only the exit status.
        std::fprintf(stderr, "writer: %s\n", qPrintable(error.message()));
        return 9;
    }
    return 0;
}

struct Race {
    const char* what;
    Peer second;
};

void PrintTo(const Race& c, std::ostream* os)
{
    *os << c.what;
}

class FirstStartRace : public ::testing::TestWithParam<Race> {};

// Each race is repeated so that different interleavings of the two starts are met.
constexpr int kRounds = 20;

TEST_P(FirstStartRace, LeavesOneWholeStore)
{
    const Race& race = GetParam();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        const QString path = dir.filePath("kewa/store.sqlite");
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (Peer peer : {Peer::Program, race.second}) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Each child drops its copy of the write end; otherwise its blocking read would
                // never see end of file.
                close(gate[1]);
                char byte = 0;
                (void)!read(gate[0], &byte, 1); // returns when the parent closes the gate
                _exit(peerBody(peer, path));
            }
            children.push_back(pid);
        }
        // Closing both ends here releases both children at once, because their reads then return
        // end of file.
        close(gate[0]);
        close(gate[1]);
        int created = 0;
        for (pid_t pid : children) {
            int status = 0;
            waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            // A failure must stop the round before its 9 is added into the count of creators.
            ASSERT_NE(WEXITSTATUS(status), 9);
            created += WEXITSTATUS(status);
        }

        const QList<Registry::RawValue> stored = storedValues(path);
        // With two programs, exactly one may create the store, and the store holds the initial
        // values in table order.
        if (race.second == Peer::Program) {
            EXPECT_EQ(created, 1) << "both programs took the store for new";
            EXPECT_EQ(names(stored), initialNames());
        } else if (created == 1) {
            // The fill came first and whole: the writer's value follows it or replaces its own.
            EXPECT_EQ(names(stored), initialNames()) << "the writer's store was filled";
            Registry registry(path);
            ASSERT_TRUE(registry.openKey());
            // The initial rest length has given way to the writer's value.
            EXPECT_EQ(registry.readInteger("xxsj"), 6);
        } else {
            // The writer came first, so the program found an existing store and added nothing
            // beside the writer's single value.
            EXPECT_EQ(names(stored), "xxsj") << "the writer's store was filled";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Creation, FirstStartRace,
                         ::testing::Values(Race{"two programs", Peer::Program},
                                           Race{"a program and a plain writer", Peer::Writer}));

} // namespace
