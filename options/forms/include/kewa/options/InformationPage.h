#pragma once
#include "kewa/options/NetworkTimeCorrection.h"
#include "kewa/options/OptionsServices.h"
#include "kewa/options/WorkLogActions.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kewa::options {

class Handlers;

// The usage information page: what the system has done since it was installed and what
// it does next, the work log, rest-then-work and the network time correction. Every text
// is filled from the copy in memory each time the page is shown; two labels re-read
// their value from the store when clicked.
class InformationPage : public QWidget {
    Q_OBJECT

public:
    InformationPage(OptionsServices services, Handlers& handlers, NetworkTimeCorrection::Beep beep,
                    QWidget* parent = nullptr);
    ~InformationPage() override;

    void onShown();
    void onReferenceTimeClicked(); // Label29
    void onNextRestClicked();      // Label4

    NetworkTimeCorrection& networkTime() { return *m_networkTime; }
    WorkLogActions& workLog() { return m_workLog; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OptionsServices m_services;
    Handlers& m_handlers;
    WorkLogActions m_workLog;
    QLabel* m_installation = nullptr; // Label29
    QLabel* m_runs = nullptr;         // Label30
    QLabel* m_lastRun = nullptr;      // Label1
    QLineEdit* m_schedule = nullptr;  // Edit5, shared with the network time correction
    QLabel* m_nextRun = nullptr;      // Label4
    QLabel* m_ratings = nullptr;      // Label5
    QLabel* m_restContent = nullptr;  // Label3
    std::unique_ptr<NetworkTimeCorrection> m_networkTime;
};

} // namespace kewa::options
