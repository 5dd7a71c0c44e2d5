// The settings program keeps its hold on the store whatever it does in between: after each
// action that reads or writes the store apart from the settings model, or lists the
// store's folder, another program's visit must not take the store from under it. A save
// made afterwards is seen at once by the store tool, and is still there after the program
// has been ended by SIGTERM. Run with the open watch preloaded, which notes every
// descriptor of the store's files that anything but SQLite opens.
#include "MediaFixtures.h"
#include "ProgramFixture.h"
#include "kewa/testing/OtherPrograms.h"

#include <QDateTime>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using kewa::testing::integerSeenByAnotherProgram;
using kewa::testing::runStoreTool;
using kewa::testing::OptionsOnOwnDisplay;
using kewa::testing::visitAndCloseStore;
using kewa::testing::waitUntil;

// Window coordinates of the controls used, from the window's layout: the pages' area
// starts at (12, 53), the page buttons lie on the bar at (80, 24), each named by its left.
constexpr int kSchedulePage = 0;
constexpr int kMusicPage = 122;
constexpr int kUsagePage = 204;
const QPoint kFloatingWarningBox{12 + 12 + 367 + 8, 53 + 16 + 216 + 8};
const QPoint kReferenceTimeLabel{12 + 8 + 16 + 20, 53 + 24 + 16 + 8};      // Label29
const QPoint kNextRestLabel{12 + 8 + 16 + 20, 53 + 152 + 55 + 8};          // Label4
const QPoint kNetworkTimeButton{12 + 48 + 47, 53 + 112 + 13};             // SpeedButton24
const QPoint kRestThenWorkButton{12 + 192 + 47, 53 + 112 + 13};           // SpeedButton25
const QPoint kWorkLogButton{12 + 328 + 47, 53 + 112 + 13};                // SpeedButton26
const QPoint kChooseMusicButton{12 + 16 + 330 + 36, 53 + 8 + 34 + 13};    // SpeedButton16

// A Daytime service on 127.0.0.1 that answers every connection with the present time.
class DaytimeService {
public:
    DaytimeService()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_socket, 4) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            for (int connection; (connection = ::accept(m_socket, nullptr, nullptr)) >= 0;) {
                const QByteArray reply = "\n59999 " + QDateTime::currentDateTimeUtc().toString("yy-MM-dd HH:mm:ss").toLatin1()
                                         + " 00 0 0 123.4 UTC(NIST) * \n";
                (void)!::write(connection, reply.constData(), size_t(reply.size()));
                ::close(connection);
            }
        });
    }
    ~DaytimeService()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_socket);
    }
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

class StoreHeldByOptions;

struct Action {
    const char* name;
    std::function<void(StoreHeldByOptions&)> perform;
};

class StoreHeldByOptions : public OptionsOnOwnDisplay, public ::testing::WithParamInterface<Action> {
public:
    // Brings the page to the front; its marker shows through its flat button once it is.
    void showPage(int left)
    {
        const QRect window = geometry();
        clickAt(window.topLeft() + QPoint(80 + left + 15, 24 + 13));
        moveTo(window.topLeft() + QPoint(250, 200)); // no hover frame over the marker
        ASSERT_TRUE(waitUntil([&] { return grab(window).pixelColor(80 + left + 1, 24 + 3 + 1) == QColor(Qt::white); }))
            << "the page at " << left << " did not come to the front";
    }

    void click(const QPoint& inWindow)
    {
        clickAt(geometry().topLeft() + inWindow);
        QThread::msleep(300); // the click's handler has run before the next step
    }

    // Clicks what opens a modal box or dialog and closes it with the key.
    void clickAndAnswer(const QPoint& inWindow, const char* key)
    {
        clickAt(geometry().topLeft() + inWindow);
        answerBox(key);
    }

    // Waits for a window of the program other than its main window and presses the key in it.
    void answerBox(const char* key)
    {
        QString box;
        ASSERT_TRUE(waitUntil([&] {
            const QStringList windows = xdotool({QStringLiteral("search"), QStringLiteral("--maxdepth"),
                                                 QStringLiteral("1"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--pid"), QString::number(m_options.processId())})
                                            .split(u'\n', Qt::SkipEmptyParts);
            for (const QString& window : windows) {
                if (window.trimmed() != m_window)
                    box = window.trimmed();
            }
            return !box.isEmpty();
        })) << "no box or dialog was shown";
        QThread::msleep(1000); // its content listed and drawn
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
        ASSERT_TRUE(waitUntil([&] {
            return !xdotool({QStringLiteral("search"), QStringLiteral("--maxdepth"), QStringLiteral("1"),
                             QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                             QString::number(m_options.processId())})
                        .contains(box);
        })) << "the box did not close";
    }

    QString storePath() const { return m_home.filePath(QStringLiteral("store.sqlite")); }

    QProcessEnvironment m_extra;
    QString m_eyeRan;

protected:
    void SetUp() override
    {
        OptionsOnOwnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_home.isValid() && m_install.isValid());
        // The install folder with an `eye` that only notes that it was started.
        for (const QFileInfo& file : QDir(QStringLiteral(KEWA_INSTALL_DIR)).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (file.fileName() != u"eye")
                QFile::link(file.absoluteFilePath(), m_install.filePath(file.fileName()));
        }
        m_eyeRan = m_install.filePath(QStringLiteral("eye-ran"));
        const QString eye = m_install.filePath(QStringLiteral("eye"));
        QFile script(eye);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + QFile::encodeName(m_eyeRan) + "'\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // The store as an installation leaves it, made by the store tool so that no
        // connection of this process holds it; the music page's first piece is a wave file,
        // which the audio library plays (MIDI may go another way).
        m_extra.insert(QStringLiteral("KEWA_HOME"), m_install.path());
        ASSERT_EQ(runStoreTool(storePath(), {QStringLiteral("init")}, m_extra).status, 0);
        const QString tone = m_home.filePath(QStringLiteral("tone.wav"));
        ASSERT_TRUE(kewa::media::testing::writeBytes(tone, kewa::media::testing::sineWav(20000)));
        ASSERT_EQ(runStoreTool(storePath(), {QStringLiteral("set"), QStringLiteral("yywj[1]"), QStringLiteral("text"), tone})
                      .status,
                  0);

        m_extra.insert(QStringLiteral("HOME"), m_home.path()); // where the file chooser opens
        m_extra.insert(QStringLiteral("KEWA_DAYTIME_HOST"), QStringLiteral("127.0.0.1"));
        m_extra.insert(QStringLiteral("KEWA_DAYTIME_PORT"), QString::number(m_daytime.port()));
        // The network time correction asks the system's time service to set the clock:
        // never on a test machine.
        m_extra.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/kewa-no-system-bus"));
        m_extra.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(OPEN_WATCH_PATH));
        m_extra.insert(QStringLiteral("KEWA_OPEN_WATCH_LOG"), watchLog());
    }

    QString watchLog() const { return m_install.filePath(QStringLiteral("opens.log")); }

    QTemporaryDir m_home;
    QTemporaryDir m_install;
    DaytimeService m_daytime;
};

TEST_P(StoreHeldByOptions, ASaveAfterTheActionIsSeenWhileItRunsAndAfterSigterm)
{
    startOptions(storePath(), m_extra);
    if (HasFatalFailure())
        return;
    const std::optional<qint32> before = integerSeenByAnotherProgram(storePath(), QStringLiteral("fdxs"));
    ASSERT_TRUE(before.has_value());

    GetParam().perform(*this);
    EXPECT_TRUE(visitAndCloseStore(storePath()));

    showPage(kSchedulePage);
    click(kFloatingWarningBox);
    const qint32 saved = *before ? 0 : 1;
    EXPECT_TRUE(waitUntil([&] { return integerSeenByAnotherProgram(storePath(), QStringLiteral("fdxs")) == saved; }))
        << "the save is not seen while the program runs";

    m_options.terminate();
    EXPECT_TRUE(m_options.waitForFinished(10000)) << "the program did not end on SIGTERM";
    EXPECT_EQ(integerSeenByAnotherProgram(storePath(), QStringLiteral("fdxs")), saved)
        << "the save was lost when the program ended";

    QFile log(watchLog());
    EXPECT_FALSE(log.exists() && log.size() > 0)
        << "opened beside SQLite:\n" << (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string());
}

const Action kActions[] = {
    {"ReferenceTimeLabel", [](StoreHeldByOptions& t) {
         t.showPage(kUsagePage);
         t.click(kReferenceTimeLabel);
     }},
    {"NextRestLabel", [](StoreHeldByOptions& t) {
         t.showPage(kUsagePage);
         t.click(kNextRestLabel);
     }},
    {"WorkLog", [](StoreHeldByOptions& t) {
         t.showPage(kUsagePage);
         t.clickAndAnswer(kWorkLogButton, "Return");
     }},
    {"RestThenWork", [](StoreHeldByOptions& t) {
         t.showPage(kUsagePage);
         t.click(kRestThenWorkButton);
         EXPECT_TRUE(waitUntil([&] { return QFile::exists(t.m_eyeRan); })) << "the rest was not started";
     }},
    {"NetworkTimeSecondClick", [](StoreHeldByOptions& t) {
         t.showPage(kUsagePage);
         t.click(kNetworkTimeButton);
         QThread::msleep(1000); // the reply has come and is shown
         t.click(kNetworkTimeButton);
         EXPECT_TRUE(waitUntil([&] {
             return runStoreTool(t.storePath(), {QStringLiteral("get"), QStringLiteral("jl[0]")})
                 .output.contains(QStringLiteral("联网矫正时间"));
         })) << "the correction was not recorded";
     }},
    {"FileChooserOnTheStoresFolder", [](StoreHeldByOptions& t) {
         t.showPage(kMusicPage); // opens a piece too: the audio library starts
         t.clickAndAnswer(kChooseMusicButton, "Escape");
     }},
};

INSTANTIATE_TEST_SUITE_P(Actions, StoreHeldByOptions, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& row) { return row.param.name; });

} // namespace
