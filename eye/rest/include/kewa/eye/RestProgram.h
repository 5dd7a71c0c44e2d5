#pragma once
#include "kewa/eye/RandomSource.h"
#include "kewa/eye/RestServices.h"
#include "kewa/eye/TRestSettings.h"
#include "kewa/platform/OwnerName.h"

#include <QObject>

#include <memory>

class QSessionManager;
class QWidget;

namespace kewa::eye {

class TForm1;
class TForm2;
class TForm3;

// Everything one rest uses from outside; the program passes the real services, tests
// their doubles. All must outlive the RestProgram.
struct ProgramServices {
    RestServices rest; // its endProgram is the program's own End()
    const platform::OwnerName& owner;
    RandomSource& random;
};

// One rest: the cover window (which loads the settings), the rest screen and the message
// board, created in that order. End() frees keyboard and pointer, hides the windows and
// emits ended(); so does every other way out (the destructor included).
class RestProgram : public QObject
{
    Q_OBJECT

public:
    explicit RestProgram(ProgramServices services, QObject* parent = nullptr);
    ~RestProgram() override;

    // Starts the three timers and shows the cover window.
    void Start();
    void End();
    bool HasEnded() const { return m_ended; }
    // The visible rest window in front (rest screen, else cover), or none.
    QWidget* FrontWindow() const;

    // Refuses a session's log-out until the cover window would let itself be closed.
    void CommitDataRequest(QSessionManager& manager);

    const TRestSettings& Settings() const { return m_settings; }
    TForm1& Cover() { return *m_cover; }
    TForm2& RestScreen() { return *m_restScreen; }
    TForm3& Board() { return *m_board; }

signals:
    void ended();

private:
    void ReleaseDesktop();

    ProgramServices m_services;
    TRestSettings m_settings;
    std::unique_ptr<TForm1> m_cover;
    std::unique_ptr<TForm2> m_restScreen;
    std::unique_ptr<TForm3> m_board;
    bool m_ended = false;
};

} // namespace kewa::eye
