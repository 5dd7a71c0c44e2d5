#pragma once
#include "kewa/eye/RandomSource.h"
#include "kewa/eye/RestServices.h"
#include "kewa/eye/RestSettings.h"
#include "kewa/platform/OwnerName.h"

#include <QObject>

#include <memory>

class QSessionManager;
class QWidget;

namespace kewa::eye {

class CoverWindow;
class RestScreen;
class MessageBoard;
class OtherScreenCovers;

// Everything one rest uses from outside; the program passes the real services, tests
// their doubles. All must outlive the RestProgram.
struct ProgramServices {
    RestServices rest; // its endProgram is the program's own end()
    const platform::OwnerName& owner;
    RandomSource& random;
};

// One rest: the cover window (which loads the settings), the rest screen and the message
// board, created in that order, and the covers of the screens beside the primary. end() frees keyboard and pointer, hides the windows and
// emits ended(); so does every other way out (the destructor included).
class RestProgram : public QObject
{
    Q_OBJECT

public:
    explicit RestProgram(ProgramServices services, QObject* parent = nullptr);
    ~RestProgram() override;

    // Starts the three timers and shows the cover window.
    void start();
    void end();
    bool hasEnded() const { return m_ended; }
    // The visible rest window in front (rest screen, else cover), or none.
    QWidget* frontWindow() const;

    // Refuses a session's log-out until the cover window would let itself be closed.
    void onCommitDataRequest(QSessionManager& manager);

    const RestSettings& settings() const { return m_settings; }
    CoverWindow& cover() { return *m_cover; }
    RestScreen& restScreen() { return *m_restScreen; }
    MessageBoard& board() { return *m_board; }
    OtherScreenCovers& otherScreens() { return *m_otherScreens; }

signals:
    void ended();

private:
    void releaseDesktop();

    ProgramServices m_services;
    RestSettings m_settings;
    std::unique_ptr<CoverWindow> m_cover;
    std::unique_ptr<MessageBoard> m_board;
    // After the board: where it is the board's child, it must go before the board does.
    std::unique_ptr<RestScreen> m_restScreen;
    std::unique_ptr<OtherScreenCovers> m_otherScreens;
    bool m_ended = false;
};

} // namespace kewa::eye
