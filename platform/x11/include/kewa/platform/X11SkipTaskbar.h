#pragma once
#include <QObject>

class QWidget;

namespace kewa::platform {

// Keeps every top-level window of this program off the taskbar, the pager and the
// window manager's window switcher (Alt+Tab): each window is marked skip-taskbar and
// skip-pager just before it is mapped. Qt sets neither, not even for Qt::Tool windows,
// and a window manager drops both whenever a window is hidden, so the mark is made at
// every show. Installs itself on the application; does nothing off X11.
class X11SkipTaskbar final : public QObject {
public:
    explicit X11SkipTaskbar(QObject* application);
    ~X11SkipTaskbar() override;
    X11SkipTaskbar(const X11SkipTaskbar&) = delete;
    X11SkipTaskbar& operator=(const X11SkipTaskbar&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Marks one window now; it must not be mapped yet (a window manager reads the state
    // of a window only when it maps).
    static void mark(QWidget& window);

private:
    QObject* m_application;
};

} // namespace kewa::platform
