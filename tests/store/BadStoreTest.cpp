// A store path that cannot serve: the caller gets a message naming the file, nothing
// crashes and nothing is overwritten.
#include "kewa/store/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using kewa::store::Registry;
using kewa::store::StoreError;

namespace {

// Reads a whole file so its bytes can be compared before and after the store has been tried.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(BadStore, FileThatIsNotSqliteIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    // Text followed by 4096 filler bytes; these exact bytes must still be there after the failed
    // open.
    QByteArray junk("This is a letter, not a database.\n");
    junk.append(QByteArray(4096, 'x'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(junk);
    file.close();

    Registry registry(path);
    EXPECT_FALSE(registry.openKey());
    EXPECT_TRUE(registry.lastError().contains(path)) << registry.lastError().toStdString();
    EXPECT_TRUE(registry.lastError().contains("not a database")) << registry.lastError().toStdString();
    // After the failed open, an integer read throws, while a missing text still reads as empty.
    EXPECT_THROW(registry.readInteger("bj"), StoreError);
    EXPECT_EQ(registry.readString("cxm"), "");
    EXPECT_EQ(readAll(path), junk);
}

TEST(BadStore, FolderThatCannotBeCreated)
{
    QTemporaryDir dir;
    // A plain file stands where one of the store's folders must go, so the folders under it cannot
    // be made.
    QFile blocker(dir.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath("plain-file/kewa/store.sqlite");
    Registry registry(path);
    EXPECT_FALSE(registry.openKey());
    EXPECT_TRUE(registry.lastError().contains(path)) << registry.lastError().toStdString();
    EXPECT_TRUE(registry.lastError().contains("cannot be created")) << registry.lastError().toStdString();
}

TEST(BadStore, PathThatIsAFolder)
{
    QTemporaryDir dir;
    // The path names an existing folder rather than a file.
    Registry registry(dir.path());
    EXPECT_FALSE(registry.openKey());
    EXPECT_TRUE(registry.lastError().contains("folder"));
}

TEST(BadStore, NewStoreIsPrivateToItsOwner)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new/store.sqlite");
    Registry registry(path);
    ASSERT_TRUE(registry.openKey());
    registry.writeString("mima", "1043573");
    registry.closeKey();
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // The permission bits must be exactly owner read and write, with none for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A read-only store: as root file modes do not bind, so the check runs in a child that
// has given up root.
TEST(BadStore, ReadOnlyFileIsReportedAndKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.sqlite");
    {
        Registry registry(path);
        ASSERT_TRUE(registry.openKey());
        registry.writeInteger("xxsj", 5);
        registry.closeKey();
    }
    const QByteArray before = readAll(path);
    // The folder is opened to other users so the child, once it is no longer root, can still reach
    // the file; the file is made read-only for everyone.
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    chmod(QFile::encodeName(path).constData(), 0444);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group is changed first, because a process that has given up root can no longer
        // change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        Registry registry(path);
        if (registry.openKey())
            _exit(4);
        if (!registry.lastError().contains(path) || !registry.lastError().contains("read-only"))
            _exit(5);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: could not drop root, 4: opened for writing, 5: message";
    // The failed open in the child left the file byte for byte as it was.
    EXPECT_EQ(readAll(path), before);
}

} // namespace
