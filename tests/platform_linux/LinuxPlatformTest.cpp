/*
 * Google Test checks of the Linux implementations against the system's own sources: the boot
 * clock, the current user's passwd entry, process start and local time.
 */
#include "kewa/platform/LinuxPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <ctime>
#include <pwd.h>
#include <unistd.h>

using namespace kewa::platform;

TEST(LinuxPlatform, UptimeIsTheBootClockCutTo32Bits)
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const quint64 before = quint64(ts.tv_sec) * 1000 + quint64(ts.tv_nsec) / 1000000;
    const quint32 reading = BootUptime().milliseconds();
    // The reading is taken after the 64-bit boot time is cut to 32 bits, and unsigned subtraction
    // keeps the difference right across the wrap. For example, a cut before of 0xFFFFFF00 and a
    // reading of 0x00000010 give 0x110, which is 272 ms.
    EXPECT_LE(quint32(reading - quint32(before)), 1000u);
}

TEST(LinuxPlatform, OwnerNameIsTheFullNameField)
{
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const QString gecos = QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : "");
    // Only the first comma-separated field of the GECOS entry, trimmed, counts as the owner's
    // name; an absent field compares with an empty string.
    EXPECT_EQ(PasswdOwnerName().ownerName(), gecos.section(u',', 0, 0).trimmed());
    EXPECT_FALSE(PasswdOwnerName().ownerName().contains(u','));
}

TEST(LinuxPlatform, ProcessStartPassesArgumentsWithoutAShell)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("marker");
    const QString injected = dir.filePath("injected");
    // Were this run through a shell, the second command would create `injected`.
    DetachedProcessStarter starter;
    ASSERT_TRUE(starter.startDetached(QStringLiteral("/usr/bin/touch"),
                                      {marker, QStringLiteral("; touch ") + injected}));
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(injected));
}

TEST(LinuxPlatform, StartOfAMissingProgramReportsFailure)
{
    DetachedProcessStarter starter;
    EXPECT_FALSE(starter.startDetached(QStringLiteral("/nonexistent/saver"), {QStringLiteral("-root")}));
    EXPECT_FALSE(starter.startDetached(QString(), {}));
}

TEST(LinuxPlatform, ClockIsLocalTime)
{
    const QDateTime now = SystemClock().now();
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
    EXPECT_LE(qAbs(now.secsTo(QDateTime::currentDateTime())), 2);
}
