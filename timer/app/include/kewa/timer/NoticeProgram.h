#pragma once
#include <QStringList>

namespace kewa::platform {
class ProcessStarter;
}

namespace kewa::timer {

// What needs a window runs in a program of its own, started when needed, so the timer
// itself never loads a GUI toolkit: `restnotice` shows the floating warning and the work
// log. A program that is missing is not an error: nothing shows.
class NoticeProgram {
public:
    NoticeProgram(platform::ProcessStarter& processes, QString installFolder);

    void showWarning(const QString& text);
    void showWorkLog();
    // Any program of the install folder, by name.
    bool startProgram(const QString& name, const QStringList& arguments);

private:
    platform::ProcessStarter& m_processes;
    QString m_installFolder;
};

} // namespace kewa::timer
