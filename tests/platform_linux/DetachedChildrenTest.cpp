// Programs that run apart from us: a timed program is ended with everything it started
// (a script or a launcher too), a rest program outlives its starter in a session of its
// own, and a group that is no longer ours is left alone. Real processes, run through sh.
#include "kewa/platform/DetachedChildren.h"
#include "kewa/platform/LinuxPlatform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "ProcessProbe.h"

#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

using kewa::platform::DetachedChildren;

namespace {

using kewa::testing::alive;
using kewa::testing::waitUntil;

// A launcher: starts a long-running child, writes its id to $1 and waits for it.
const QString kLauncher = QStringLiteral("sleep 300 & echo $! > \"$1\"; wait");

struct Launched {
    qint64 id = 0;
    qint64 child = 0;
};

Launched launch(const std::function<qint64(const QString&, const QStringList&)>& start, const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("child"));
    Launched launched;
    launched.id = start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), kLauncher, QStringLiteral("sh"), file});
    EXPECT_NE(launched.id, 0);
    EXPECT_TRUE(waitUntil([&] { return QFile(file).size() > 0; }));
    QFile written(file);
    written.open(QIODevice::ReadOnly);
    launched.child = written.readAll().trimmed().toLongLong();
    EXPECT_TRUE(alive(launched.child));
    return launched;
}

void endForTest(const Launched& launched)
{
    ::kill(-pid_t(launched.id), SIGKILL);
    waitUntil([&] { return !alive(launched.child); });
}

TEST(DetachedChildren, TheTimedProgramEndsWithWhatItStarted)
{
    QTemporaryDir dir;
    kewa::platform::DetachedProgramControl programs;
    const Launched launched = launch([&](const QString& p, const QStringList& a) { return programs.start(p, a); }, dir);
    EXPECT_EQ(::getpgid(pid_t(launched.id)), pid_t(launched.id));
    EXPECT_NE(::getpgid(pid_t(launched.id)), ::getpgrp()); // a terminal's Ctrl+C to us does not reach it

    programs.end(launched.id, QStringLiteral("/bin/sh"));
    EXPECT_TRUE(waitUntil([&] { return !alive(launched.id) && !alive(launched.child); }));
}

TEST(DetachedChildren, ARestProgramOutlivesItsStarterInASessionOfItsOwn)
{
    QTemporaryDir dir;
    auto children = std::make_unique<DetachedChildren>();
    QList<qint64> ended;
    QObject::connect(children.get(), &DetachedChildren::ended, [&](qint64 id) { ended.append(id); });
    const Launched launched = launch(
        [&](const QString& p, const QStringList& a) { return children->start(p, a, DetachedChildren::Apart::Session); },
        dir);
    EXPECT_EQ(::getsid(pid_t(launched.id)), pid_t(launched.id));
    EXPECT_TRUE(children->isRunning(launched.id));
    // Not ours to end by group: it lives in another session.
    EXPECT_FALSE(DetachedChildren::endGroup(launched.id));

    children.reset();
    QThread::msleep(200);
    EXPECT_TRUE(alive(launched.id));
    EXPECT_TRUE(alive(launched.child));
    endForTest(launched);
}

TEST(DetachedChildren, TheEndOfAChildIsHeardAndItIsCollected)
{
    DetachedChildren children;
    QList<qint64> ended;
    QObject::connect(&children, &DetachedChildren::ended, [&](qint64 id) { ended.append(id); });
    const qint64 id = children.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")},
                                     DetachedChildren::Apart::Group);
    ASSERT_NE(id, 0);
    EXPECT_TRUE(waitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_EQ(ended, QList<qint64>{id});
    EXPECT_FALSE(children.isRunning(id));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(id))); // no zombie left
    EXPECT_FALSE(DetachedChildren::endGroup(id));                     // its group is gone
}

TEST(DetachedChildren, WhatCannotRunIsRefused)
{
    DetachedChildren children;
    EXPECT_EQ(children.start(QString(), {}, DetachedChildren::Apart::Group), 0);
    EXPECT_EQ(children.start(QStringLiteral("/nonexistent/program"), {}, DetachedChildren::Apart::Session), 0);
    EXPECT_FALSE(DetachedChildren::endGroup(0));
    EXPECT_FALSE(DetachedChildren::endGroup(1));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
