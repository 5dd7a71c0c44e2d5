#pragma once
#include "kewa/options/OptionsServices.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

class QLineEdit;
class QTcpSocket;
class QToolButton;

namespace kewa::options {

class Handlers;

// The two-step button of the information page: the first click asks a Daytime server for
// the time and shows it in the page's text box; the second sets the machine's clock to it,
// advanced by the wait in between, and records the correction in the store.
//
// Everything runs on the window's thread: the connection is non-blocking and reports
// through signals, the time-out is a timer.
class NetworkTimeCorrection : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Waiting, Ready, Done };
    using Beep = std::function<void()>;

    NetworkTimeCorrection(OptionsServices services, Handlers& handlers, QToolButton* button, QLineEdit* textBox,
                          Beep beep, QObject* parent = nullptr);

    void onButtonClicked();
    void onTimeout();
    // The text box's change handler, whoever changed the text: the reply's text stops the
    // time-out and marks the moment the reply was shown.
    void onTextChanged();

    State state() const { return m_state; }
    const QTimer& timeoutTimer() const { return m_timeout; }

private:
    void startQuery();
    void setClock();
    void onReplyData(QTcpSocket* connection, bool closed);
    void onConnectionError(QTcpSocket* connection, QAbstractSocket::SocketError error);
    void showReply(const QDateTime& sent);
    void recordCorrection(double correction);
    void showText(const QString& text);
    void dropConnection();

    OptionsServices m_services;
    Handlers& m_handlers;
    QToolButton* m_button;
    QLineEdit* m_textBox;
    Beep m_beep;
    QTimer m_timeout;
    QTcpSocket* m_connection = nullptr;
    QByteArray m_received;
    State m_state = State::Idle;
    QDateTime m_replyUtc;      // advanced by the wait before the clock is set
    QDateTime m_replyBeijing;  // as received
    quint32 m_replyMomentMs = 0;
};

} // namespace kewa::options
