#include "kewa/options/NetworkTimeCorrection.h"

#include "kewa/options/Handlers.h"
#include "kewa/options/NetworkTime.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/platform/Clock.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/platform/SystemClockSetter.h"
#include "kewa/platform/Uptime.h"
#include "kewa/store/Registry.h"
#include "kewa/store/WorkLog.h"

#include <QLineEdit>
#include <QTcpSocket>
#include <QToolButton>

namespace kewa::options {
namespace {

// Qt's own buffer for the connection: a server that never stops sending fills it and
// is then left waiting; we take only the reply's first characters from it.
constexpr qint64 kReceiveLimit = 1024;
constexpr int kBeijingOffsetSeconds = 8 * 3600;

} // namespace

NetworkTimeCorrection::NetworkTimeCorrection(OptionsServices services, Handlers& handlers, QToolButton* button,
                                             QLineEdit* textBox, Beep beep, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_handlers(handlers),
      m_button(button),
      m_textBox(textBox),
      m_beep(std::move(beep))
{
    m_timeout.setObjectName(QStringLiteral("Timer1"));
    connect(&m_timeout, &QTimer::timeout, this, [this] { m_handlers.guarded([this] { onTimeout(); }); });
    m_handlers.onClick(m_button, [this] { onButtonClicked(); });
    m_handlers.onTextChange(m_textBox, [this] { onTextChanged(); });
}

void NetworkTimeCorrection::onButtonClicked()
{
    if (m_state == State::Ready)
        setClock();
    else
        startQuery();
}

void NetworkTimeCorrection::startQuery()
{
    // A click while a query is under way only says so again: the connection and the
    // time-out of the first click go on.
    const bool underWay = m_state == State::Waiting;
    m_state = State::Waiting;
    const DaytimeServer server = DaytimeServer::fromEnvironment();
    if (!underWay)
        m_timeout.start(server.timeoutMs);
    showText(kQueryingText);
    m_beep();
    if (underWay)
        return;

    dropConnection();
    auto* connection = new QTcpSocket(this);
    connection->setObjectName(QStringLiteral("ClientSocket1"));
    connection->setReadBufferSize(kReceiveLimit);
    m_connection = connection;
    connect(connection, &QTcpSocket::readyRead, this, [this, connection] { onReplyData(connection, false); });
    connect(connection, &QTcpSocket::disconnected, this, [this, connection] { onReplyData(connection, true); });
    connect(connection, &QTcpSocket::errorOccurred, this,
            [this, connection](QAbstractSocket::SocketError error) { onConnectionError(connection, error); });
    connection->connectToHost(server.host, server.port);
}

void NetworkTimeCorrection::onReplyData(QTcpSocket* connection, bool closed)
{
    if (connection != m_connection || m_state != State::Waiting)
        return; // a late reply, after the time-out or a finished reading
    m_received += connection->read(kDaytimeReplyLength - m_received.size());
    const bool ended =
        (closed || connection->state() != QAbstractSocket::ConnectedState) && connection->bytesAvailable() == 0;
    const DaytimeReading reading = readDaytimeReply(m_received, ended);
    if (reading.outcome == DaytimeReading::Outcome::Incomplete)
        return;

    m_beep();
    dropConnection(); // everything needed has been read
    if (reading.outcome == DaytimeReading::Outcome::Garbled) {
        // Posted, so the box does not hold up the time-out, which tells the user the rest.
        m_services.dialogs.postMessage(reading.error);
        return;
    }
    showReply(reading.utc);
}

void NetworkTimeCorrection::onConnectionError(QTcpSocket* connection, QAbstractSocket::SocketError error)
{
    if (connection != m_connection || m_state != State::Waiting)
        return;
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onReplyData(connection, true); // how a Daytime server ends its reply
        return;
    }
    // Qt's own reason (in Chinese with its translations loaded) after ours.
    const QString message = QStringLiteral("无法连接时间服务器%1：%2").arg(connection->peerName(), connection->errorString());
    dropConnection();
    m_services.dialogs.postMessage(message);
}

void NetworkTimeCorrection::showReply(const QDateTime& sent)
{
    m_replyUtc = sent.addSecs(1);
    m_replyBeijing = sent.addSecs(kBeijingOffsetSeconds + 1);
    showText(replyText(m_replyUtc, m_replyBeijing));
    m_state = State::Ready;
    m_button->setText(kSetClockCaption);
    m_timeout.stop();
}

void NetworkTimeCorrection::onTextChanged()
{
    // The box is narrower than its longer texts (the reply's Beijing time): the hint
    // shows them whole.
    m_textBox->setToolTip(m_textBox->text());
    if (!m_textBox->text().startsWith(kReplyTextStart))
        return;
    m_timeout.stop();
    m_replyMomentMs = m_services.uptime.milliseconds();
}

void NetworkTimeCorrection::setClock()
{
    m_beep();
    // The whole wait since the reply was shown, however long.
    const qint64 wait = secondsBetween(m_replyMomentMs, m_services.uptime.milliseconds());
    m_replyUtc = m_replyUtc.addSecs(wait);
    const bool set = m_services.clockSetter.setUtc(m_replyUtc);
    showText(set ? kClockSetText : kClockNotSetText);
    m_button->setText(kNetworkTimeCaption);
    m_state = State::Done;
    dropConnection();
    // Beijing time of this moment, so the rests show the right time whether or not the
    // clock could be set.
    recordCorrection(clockCorrection(m_replyBeijing.addSecs(wait), m_services.clock.now()));
}

void NetworkTimeCorrection::recordCorrection(double correction)
{
    store::Registry registry(m_services.model.storePath());
    if (!registry.openKey())
        return;
    registry.writeInteger(QStringLiteral("lwds"), 0);
    registry.writeDateTime(QStringLiteral("sc"), correction);
    store::depositWorkLog(registry, kNetworkTimeEvent, m_replyBeijing);
}

void NetworkTimeCorrection::onTimeout()
{
    if (m_state != State::Waiting)
        return;
    showText(kNoReplyText);
    m_state = State::Done;
    dropConnection();
    m_timeout.stop();
}

void NetworkTimeCorrection::showText(const QString& text)
{
    m_handlers.setText(m_textBox, text);
    m_textBox->setCursorPosition(0); // a text wider than the box shows its start
}

void NetworkTimeCorrection::dropConnection()
{
    m_received.clear();
    if (!m_connection)
        return;
    QTcpSocket* connection = m_connection;
    m_connection = nullptr;
    connection->disconnect(this);
    connection->abort();
    connection->deleteLater();
}

} // namespace kewa::options

#include "kewa/options/moc_NetworkTimeCorrection.cpp"
