#pragma once
#include <QDBusConnection>
#include <QObject>

class QWidget;

namespace kewa::options {

// One settings window per store: two would each save their whole copy of the settings over
// the other's. The first start takes a session bus name of its store; a later start finds
// it taken and asks that window to come to the front instead of opening its own. Without a
// session bus every start opens a window, as there is no one to ask.
class SingleWindow : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kewa.Options")

public:
    SingleWindow(const QString& storePath, QDBusConnection bus);

    // This start opens the window.
    bool isFirst() const { return m_first; }
    // Asks the first start to bring its window to the front; the error, or empty when done.
    QString raiseFirst();
    // The window a later start brings to the front.
    void setWindow(QWidget* window) { m_window = window; }

public slots:
    Q_SCRIPTABLE void Raise();

private:
    QDBusConnection m_bus;
    QString m_name;
    QWidget* m_window = nullptr;
    bool m_first = true;
};

} // namespace kewa::options
