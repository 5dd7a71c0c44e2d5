// The network time correction against a Daytime server of the test's own on 127.0.0.1.
// The machine's clock is never set: the window gets a clock setter that records.
#include "OptionsFixture.h"

#include "kewa/options/InformationPage.h"
#include "kewa/options/NetworkTimeCorrection.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kewa::options::testing {
namespace {

using State = NetworkTimeCorrection::State;

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

constexpr int kWaitMs = 20000; // the most a test waits for something to happen

// The box must equal these texts whole, so the leading blanks of kQuerying are part of what is
// compared.
const QString kQuerying = utf8("                    电脑正通过internet获取标准时间,请稍等... ...");
const QString kNoReply = utf8(" 联网失败!  请检查您的电脑是否联网(注意是连接在互联网而不是局域网)");
const QString kClockSet = utf8("您的电脑系统时间已经矫正     请注意:电脑右下角时间一分钟内自动更新");

QByteArray daytimeReply(const char* dateAndTime)
{
    // The leading newline, the five-digit field and its blank fill the first seven characters, so
    // dateAndTime begins at the eighth; the fields after it are the same in every test.
    return QByteArray("\n59999 ") + dateAndTime + " 00 0 0 123.4 UTC(NIST) * \n";
}

// Answers each connection the way it is told to.
class DaytimeTestServer {
public:
    // Reply writes the set bytes and closes; Silent accepts and never writes, holding the
    // connection open; Endless writes 64 KiB chunks for as long as they are taken.
    enum class Behaviour { Reply, Silent, Endless };

    DaytimeTestServer()
    {
        // Port 0 lets the system choose a free port, which port() then reports and SetUp puts into
        // KEWA_DAYTIME_PORT.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One newConnection signal may stand for several waiting connections, so the loop
            // drains them until nextPendingConnection returns null.
            while (QTcpSocket* connection = m_server.nextPendingConnection())
                answer(connection);
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    void replyWith(const QByteArray& reply)
    {
        // Setting a reply also switches the behaviour to Reply, so a test needs only this one
        // call.
        behaviour = Behaviour::Reply;
        m_reply = reply;
    }

    // Silent unless a test changes it before clicking; answer reads it once for each connection as
    // it is accepted.
    Behaviour behaviour = Behaviour::Silent;
    // accepted counts connections, and sent counts the bytes the Endless behaviour got written,
    // which proves the client stopped reading.
    int accepted = 0;
    qint64 sent = 0;
    // A QPointer turns null when its socket is deleted, so tests can wait for a socket that is
    // either deleted or unconnected without touching freed memory.
    QList<QPointer<QTcpSocket>> connections;

private:
    void answer(QTcpSocket* connection)
    {
        ++accepted;
        connections.append(connection);
        if (behaviour == Behaviour::Reply) {
            connection->write(m_reply);
            // disconnectFromHost closes only after the written reply has gone out, so the client
            // gets the whole reply followed by the end of the stream.
            connection->disconnectFromHost();
        } else if (behaviour == Behaviour::Endless) {
            // Garbage for as long as the other side takes it.
            const QByteArray chunk(64 * 1024, 'x');
            // Each written batch triggers a refill when less than one chunk is still queued, which
            // keeps under two chunks buffered; once the client stops reading and the socket
            // buffers fill, bytesWritten stops coming and so does the refill.
            QObject::connect(connection, &QTcpSocket::bytesWritten, connection, [this, connection, chunk](qint64 n) {
                sent += n;
                if (connection->state() == QAbstractSocket::ConnectedState && connection->bytesToWrite() < chunk.size())
                    connection->write(chunk);
            });
            connection->write(chunk);
        }
    }

    QTcpServer m_server;
    QByteArray m_reply;
};

struct NetworkTimeFixture : ::testing::Test {
    OptionsFixture f;
    DaytimeTestServer server;

    void SetUp() override
    {
        // The test points the correction at its own server through these variables, so no query
        // leaves the machine.
        qputenv("KEWA_DAYTIME_HOST", "127.0.0.1");
        qputenv("KEWA_DAYTIME_PORT", QByteArray::number(server.port()));
        timeOutAfter(600000); // replies come long before; failures shorten it
        // These four values must survive a reply or a failure untouched, as expectStoreAsBefore
        // checks, while SetClock expects each of them changed.
        f.setInteger("lwds", 7);
        f.setDateTime("sc", 0.25);
        f.setText("jl[0]", utf8("完整休息三分钟"));
        f.setText("jls[0]", QStringLiteral("04-05-01 09:15"));
        // The window opens only after the store is filled, so it loads these values.
        f.open();
        ASSERT_TRUE(f.model.isLoaded());
    }
    void TearDown() override
    {
        // Clearing the variables keeps later tests in the same process from reaching a port that
        // no longer listens.
        qunsetenv("KEWA_DAYTIME_HOST");
        qunsetenv("KEWA_DAYTIME_PORT");
        qunsetenv("KEWA_DAYTIME_TIMEOUT_MS");
    }

    static void timeOutAfter(int ms) { qputenv("KEWA_DAYTIME_TIMEOUT_MS", QByteArray::number(ms)); }
    QToolButton* button() { return f.find<QToolButton>("SpeedButton24"); }
    QString box() { return f.find<QLineEdit>("Edit5")->text(); }
    NetworkTimeCorrection& correction() { return f.window->informationPage()->networkTime(); }
    bool boxShows(const QString& text)
    {
        // Runs the event loop for up to kWaitMs until the box equals text; true as soon as it
        // does, false on time-out.
        return QTest::qWaitFor([&] { return box() == text; }, kWaitMs);
    }
    bool boxStartsWith(const QString& text)
    {
        return QTest::qWaitFor([&] { return box().startsWith(text); }, kWaitMs);
    }
    void expectStoreAsBefore()
    {
        EXPECT_EQ(f.integer("lwds"), 7);
        EXPECT_DOUBLE_EQ(f.store.dateTime(QStringLiteral("sc")), 0.25);
        EXPECT_EQ(f.text("jl[0]"), utf8("完整休息三分钟"));
        EXPECT_EQ(f.text("jls[0]"), QStringLiteral("04-05-01 09:15"));
    }
};

// ---- the reply ------------------------------------------------------------------------------

struct ReplyCase {
    const char* name;
    const char* sent; // characters 8 to 24 of the reply
    const char* shown;
};

class DaytimeReplyShown : public NetworkTimeFixture, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(DaytimeReplyShown, AsGreenwichAndBeijingTimeOneSecondOn)
{
    server.replyWith(daytimeReply(GetParam().sent));
    button()->click();
    // The click has already started the query when it returns, so the state is Waiting at once;
    // the reply arrives only while boxShows runs the event loop.
    EXPECT_EQ(correction().state(), State::Waiting);
    ASSERT_TRUE(boxShows(utf8(GetParam().shown))) << box().toStdString();
    // After the reply the state is Ready, the button's text has changed for the second click and
    // the time-out timer has stopped.
    EXPECT_EQ(correction().state(), State::Ready);
    EXPECT_EQ(button()->text(), utf8("更新系统时间"));
    EXPECT_FALSE(correction().timeoutTimer().isActive());
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_TRUE(f.platform.clockSetter.calls.isEmpty()) << "the clock waits for the second click";
    expectStoreAsBefore();
}

// Each row's Greenwich time is the sent time plus one second, and Beijing time is eight hours on:
// 15:59:59 becomes 16:00:00 and Beijing 00:00:00 of the next day, while 15:59:58 stays on 23:59:59
// of the same day; the year and the leap day roll over the same way.
INSTANTIATE_TEST_SUITE_P(
    Replies, DaytimeReplyShown,
    ::testing::Values(
        ReplyCase{"Example", "23-02-25 12:34:56",
                  "此刻 格林威治时间: 2023-02-25 12:34:57    北京时间: 2023-02-25 20:34:57"},
        ReplyCase{"LastSecondOfTheYear", "23-12-31 23:59:59",
                  "此刻 格林威治时间: 2024-01-01 00:00:00    北京时间: 2024-01-01 08:00:00"},
        ReplyCase{"BeijingStillTheSameDay", "23-02-25 15:59:58",
                  "此刻 格林威治时间: 2023-02-25 15:59:59    北京时间: 2023-02-25 23:59:59"},
        ReplyCase{"BeijingOnTheNextDay", "23-02-25 15:59:59",
                  "此刻 格林威治时间: 2023-02-25 16:00:00    北京时间: 2023-02-26 00:00:00"},
        ReplyCase{"IntoALeapDay", "24-02-28 23:59:59",
                  "此刻 格林威治时间: 2024-02-29 00:00:00    北京时间: 2024-02-29 08:00:00"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NetworkTimeFixture, AReplyWiderThanTheBoxIsWholeInItsHint)
{
    server.replyWith(daytimeReply("23-02-25 12:34:56"));
    button()->click();
    const QString shown = utf8("此刻 格林威治时间: 2023-02-25 12:34:57    北京时间: 2023-02-25 20:34:57");
    ASSERT_TRUE(boxShows(shown)) << box().toStdString();
    auto* edit = f.find<QLineEdit>("Edit5");
    // The tooltip check means something only if the text is wider than the box, so the cut-off is
    // proved first.
    EXPECT_GT(edit->fontMetrics().horizontalAdvance(shown), edit->width()) << "the box cuts it off";
    EXPECT_EQ(edit->toolTip(), shown);
}

// ---- setting the clock --------------------------------------------------------------------------

struct SetClockCase {
    const char* name;
    quint32 replyMs, clickMs;  // the milliseconds-since-start counter
    bool systemLetsUs;
    QTime clockSetTo;          // UTC, on the reply's day
    const char* shown;
};

class SetClock : public NetworkTimeFixture, public ::testing::WithParamInterface<SetClockCase> {};

TEST_P(SetClock, ToTheReplyAdvancedByTheWaitAndRecordsTheCorrection)
{
    const SetClockCase c = GetParam();
    // Decides whether the recording clock setter reports success, which chooses between the two
    // final texts.
    f.platform.clockSetter.succeed = c.systemLetsUs;
    server.replyWith(daytimeReply("23-02-25 12:34:56"));
    // The uptime counter at the reply; the clock is later set to the reply plus one second plus
    // how far the counter moved.
    f.platform.uptime.set(c.replyMs);
    button()->click();
    ASSERT_TRUE(boxStartsWith(utf8("此刻")));

    // First row: 47000 − 5000 ms is 42 s, and 12:34:56 + 1 s + 42 s is 12:35:39. Second row: whole
    // seconds are taken before subtracting, 43 − 1 = 42 s rather than 41.1 s. Third row: 7384 s is
    // 2:03:04, giving 14:38:01.
    f.platform.uptime.set(c.clickMs);
    const QDateTime expected(QDate(2023, 2, 25), c.clockSetTo, Qt::UTC);
    // The local clock, read after setting, is nine seconds behind Beijing time.
    f.platform.clock.set(QDateTime(QDate(2023, 2, 25), c.clockSetTo).addSecs(8 * 3600 - 9));
    button()->click();

    // The setter gets exactly one call, in UTC, also in the row where it reports failure.
    EXPECT_EQ(f.platform.clockSetter.calls, QList<QDateTime>{expected});
    EXPECT_EQ(box(), utf8(c.shown));
    EXPECT_EQ(button()->text(), utf8("联网矫正时间"));
    EXPECT_EQ(correction().state(), State::Done);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    // With the local clock nine seconds behind, sc is expected to hold 9/86400, the nine seconds
    // in days, and jls[0] the reply's Beijing minute, 20:34 from 20:34:57, in every row, even two
    // hours after the reply.
    EXPECT_EQ(f.integer("lwds"), 0);
    EXPECT_NEAR(f.store.dateTime(QStringLiteral("sc")), 9.0 / 86400.0, 1e-9);
    EXPECT_EQ(f.text("jl[0]"), utf8("联网矫正时间"));
    EXPECT_EQ(f.text("jls[0]"), QStringLiteral("23-02-25 20:34"));
    EXPECT_TRUE(f.broadcast.codes.isEmpty()) << "the settings are not saved";
}

INSTANTIATE_TEST_SUITE_P(
    Waits, SetClock,
    ::testing::Values(
        SetClockCase{"FortyTwoSecondsLater", 5000, 47000, true, QTime(12, 35, 39),
                     "您的电脑系统时间已经矫正     请注意:电脑右下角时间一分钟内自动更新"},
        SetClockCase{"WholeSecondsOfTheCounter", 1900, 43000, true, QTime(12, 35, 39),
                     "您的电脑系统时间已经矫正     请注意:电脑右下角时间一分钟内自动更新"},
        SetClockCase{"MoreThanTwoHoursLater", 5000, 5000 + 7384000, true, QTime(14, 38, 1),
                     "您的电脑系统时间已经矫正     请注意:电脑右下角时间一分钟内自动更新"},
        SetClockCase{"TheSystemRefuses", 5000, 47000, false, QTime(12, 35, 39),
                     "系统不允许本程序更改时间(需要管理员权限),电脑时间未变,休息时将显示北京时间"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NetworkTimeFixture, ShowingThePageWhileReadyKeepsTheReplyMoment)
{
    server.replyWith(daytimeReply("23-02-25 12:34:56"));
    f.platform.uptime.set(10000);
    button()->click();
    ASSERT_TRUE(boxStartsWith(utf8("此刻")));

    // Showing the page again at 30 s leaves the Ready state and the reply's moment alone; only the
    // box text changes.
    f.platform.uptime.set(30000);
    f.find<QToolButton>("SpeedButton6")->click();
    EXPECT_FALSE(box().startsWith(utf8("此刻")));
    EXPECT_EQ(correction().state(), State::Ready);
    EXPECT_EQ(button()->text(), utf8("更新系统时间"));

    // 52 − 10 s is 42 s after the reply, so the same 12:35:39 as in SetClock; counting from the
    // page's showing would give 22 s instead.
    f.platform.uptime.set(52000);
    button()->click();
    EXPECT_EQ(f.platform.clockSetter.calls,
              QList<QDateTime>{QDateTime(QDate(2023, 2, 25), QTime(12, 35, 39), Qt::UTC)});
}

TEST_F(NetworkTimeFixture, AClickWhileWaitingStartsNothingNew)
{
    server.behaviour = DaytimeTestServer::Behaviour::Silent;
    button()->click();
    // The server holds the first connection before the second click, so that click falls in the
    // Waiting state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.accepted == 1; }, kWaitMs));
    button()->click();
    EXPECT_EQ(box(), kQuerying);
    EXPECT_EQ(correction().state(), State::Waiting);
    // Exactly one socket under the correction shows that the second click opened no new
    // connection.
    EXPECT_EQ(correction().findChildren<QTcpSocket*>().size(), 1);
    // The 600000 ms time-out from SetUp is still running.
    EXPECT_TRUE(correction().timeoutTimer().isActive());
}

// ---- no usable reply ------------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    DaytimeTestServer::Behaviour behaviour;
    QByteArray reply;
    bool refused;      // nobody listens on the port
    bool reported;     // the error is shown in the error box besides
};

class NoUsableReply : public NetworkTimeFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(NoUsableReply, EndsInTheFailureTextAfterTheTimeOutAndWritesNothing)
{
    const FailureCase c = GetParam();
    server.behaviour = c.behaviour;
    if (c.behaviour == DaytimeTestServer::Behaviour::Reply)
        server.replyWith(c.reply);
    // Listening on port 0 and closing again leaves a port that nobody listens on right afterwards,
    // so the connection is refused.
    if (c.refused) {
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        qputenv("KEWA_DAYTIME_PORT", QByteArray::number(closed.serverPort()));
        closed.close();
    }
    // 300 ms keeps the silent and endless rows short.
    timeOutAfter(300);
    button()->click();

    ASSERT_TRUE(boxShows(kNoReply)) << box().toStdString();
    EXPECT_EQ(correction().state(), State::Done);
    EXPECT_EQ(button()->text(), utf8("联网矫正时间"));
    EXPECT_FALSE(correction().timeoutTimer().isActive());
    EXPECT_EQ(f.dialogs.messages.size(), c.reported ? 1 : 0) << f.dialogs.messages.join(u'\n').toStdString();
    EXPECT_EQ(f.dialogs.posted, f.dialogs.messages) << "an error box never holds up the query";
    EXPECT_TRUE(f.platform.clockSetter.calls.isEmpty());
    expectStoreAsBefore();
    // The connection is given up, so a server that goes on sending is no longer read.
    for (const QPointer<QTcpSocket>& connection : server.connections) {
        // A deleted socket counts as given up as well as an unconnected one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !connection || connection->state() == QAbstractSocket::UnconnectedState; },
                                    kWaitMs));
    }
    // 64 MiB is a thousand chunks; the Endless server must stop far short of that once the client
    // lets go.
    EXPECT_LT(server.sent, 64LL * 1024 * 1024);

    // A click afterwards asks again on a new connection.
    timeOutAfter(600000);
    // The Refused row changed the port, so it is pointed back at the running server before asking
    // again.
    qputenv("KEWA_DAYTIME_PORT", QByteArray::number(server.port()));
    server.replyWith(daytimeReply("23-02-25 12:34:56"));
    const int before = server.accepted;
    button()->click();
    ASSERT_TRUE(boxStartsWith(utf8("此刻")));
    // Exactly one more accepted connection shows that the new query opened its own connection.
    EXPECT_EQ(server.accepted, before + 1);
}

using B = DaytimeTestServer::Behaviour;

// The Binary row passes its length, 26, because its bytes include zeros that would end a plain C
// string; MonthThirteen is well formed except for its month, and TooShort stops after the date.
INSTANTIATE_TEST_SUITE_P(
    Servers, NoUsableReply,
    ::testing::Values(
        FailureCase{"Silent", B::Silent, {}, false, false},
        FailureCase{"Refused", B::Silent, {}, true, true},
        FailureCase{"Empty", B::Reply, {}, false, true},
        FailureCase{"TooShort", B::Reply, "\n59999 23-02-25", false, true},
        FailureCase{"Garbled", B::Reply, "\nthe time is not for sale today\n", false, true},
        FailureCase{"Binary", B::Reply, QByteArray("\x00\xff\x13\x80\xfe\x01\x00\x90\x91\x92\x93\x94\x95\x96\x97\x98"
                                                   "\x99\x9a\x9b\x9c\x9d\x9e\x9f\xa0\xa1\xa2", 26), false, true},
        FailureCase{"MonthThirteen", B::Reply, daytimeReply("23-13-25 12:34:56"), false, true},
        FailureCase{"Endless", B::Endless, {}, false, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NetworkTimeFixture, AConnectionErrorIsReportedInChineseWithQtsReasonAfterIt)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    qputenv("KEWA_DAYTIME_PORT", QByteArray::number(closed.serverPort()));
    // Same refused-port setup as NoUsableReply; the time-out stays at 600000 ms, so the message
    // within kWaitMs comes from the connection error itself.
    closed.close();
    button()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialogs.messages.isEmpty(); }, kWaitMs));
    const QString message = f.dialogs.messages.first();
    const QString ours = utf8("无法连接时间服务器127.0.0.1：");
    EXPECT_TRUE(message.startsWith(ours)) << message.toStdString();
    // Qt's reason, translated: no English word in it.
    EXPECT_GT(message.size(), ours.size()) << message.toStdString();
    // Any run of three Latin letters fails the check, while single letters or pairs still pass.
    EXPECT_FALSE(message.mid(ours.size()).contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))))
        << message.toStdString();
}

TEST_F(NetworkTimeFixture, AReplyAfterTheFailureIsIgnored)
{
    server.behaviour = DaytimeTestServer::Behaviour::Silent;
    timeOutAfter(300);
    button()->click();
    ASSERT_TRUE(boxShows(kNoReply));

    // The silent server accepted exactly one connection, which the test now writes on itself.
    ASSERT_EQ(server.connections.size(), 1);
    QPointer<QTcpSocket> late = server.connections[0];
    ASSERT_TRUE(late);
    late->write(daytimeReply("23-02-25 12:34:56"));
    // flush pushes the reply out at once instead of at the next turn of the event loop.
    late->flush();
    // The page let go of the connection when it gave up: the reply reaches nobody.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !late || late->state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    // One more round of events lets any read still queued reach the page before the box is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(box(), kNoReply);
    EXPECT_EQ(correction().state(), State::Done);
    EXPECT_TRUE(f.platform.clockSetter.calls.isEmpty());
    expectStoreAsBefore();
}

} // namespace
} // namespace kewa::options::testing
