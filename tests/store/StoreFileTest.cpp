// The store's file on disk: private to its owner, and never written after it has gone.
#include "kewa/store/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

using kewa::store::Registry;

namespace {

// Masking with 0777 keeps only the permission bits, so for a folder with st_mode 040700 the result
// is 0700. `status` starts zeroed, so a path that cannot be read gives 0.
mode_t modeOf(const QString& path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 0777;
}

// The error is checked after closeKey, so a failure in the write or in the close fails the test.
// The ASSERTs only return from this helper, not from the calling test.
void writeValue(const QString& path, const char* name, qint32 value)
{
    Registry registry(path);
    ASSERT_TRUE(registry.openKey()) << registry.lastError().toStdString();
    registry.writeInteger(QString::fromLatin1(name), value);
    registry.closeKey();
    ASSERT_TRUE(registry.lastError().isEmpty()) << registry.lastError().toStdString();
}

// Deletes the main file together with SQLite's write-ahead log and shared-memory files, so nothing
// of the store is left at the path.
void removeStoreFiles(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

TEST(StoreFile, NewFoldersAreTheOwnersAlone)
{
    QTemporaryDir dir;
    // The two folders above the file do not exist yet, so opening the store must create both.
    const QString path = dir.filePath("config/kewa/store.sqlite");
    writeValue(path, "xxsj", 3);
    EXPECT_EQ(modeOf(dir.filePath("config")), 0700u);
    EXPECT_EQ(modeOf(dir.filePath("config/kewa")), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(StoreFile, AnExistingStoreOpenToOthersIsTightened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    // The file is made directly through SQLite with an unrelated table and mode 0666, so Registry
    // meets an existing store it did not make.
    sqlite3* db = nullptr; // made by another program, readable by everyone
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::chmod(QFile::encodeName(path).constData(), 0666);
    writeValue(path, "xxsj", 3);
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(StoreFile, AStoreRemovedWhileInUseIsReportedAndNotRecreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    writeValue(path, "zhen", 1);
    // Every file at the path is gone before the next open, which must fail rather than create a
    // new store.
    removeStoreFiles(path);

    Registry registry(path);
    EXPECT_FALSE(registry.openKey());
    EXPECT_TRUE(registry.lastError().contains(QStringLiteral("removed while in use")))
        << registry.lastError().toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(StoreFile, AStoreReplacedWhileInUseIsTheStoreFromThenOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    const QString backup = dir.filePath("backup.sqlite");
    writeValue(path, "zhen", 1);
    writeValue(backup, "zhen", 42);
    {
        Registry closing(backup); // a restored backup: its log folded into the file
        closing.openKey();
        closing.closeKey();
    }
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(backup).constData(), &db);
    // The TRUNCATE checkpoint copies the log's pages into the main file and empties the log.
    // Copying the main file alone then carries the value 42.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    removeStoreFiles(path);
    ASSERT_TRUE(QFile::copy(backup, path));

    Registry registry(path);
    ASSERT_TRUE(registry.openKey()) << registry.lastError().toStdString();
    // Reading 42 rather than 1 shows that the copied file is what the path now holds.
    EXPECT_EQ(registry.readInteger(QStringLiteral("zhen")), 42);
    registry.closeKey();
}

} // namespace
