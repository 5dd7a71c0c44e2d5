#pragma once
#include <QTimer>
#include <QWidget>

class QLabel;

namespace kewa::timer {

// The floating warning: a small frameless bar above every window at the top of the
// screen, off the taskbar, gone after a while or at a click.
class WarningBar : public QWidget
{
    Q_OBJECT

public:
    explicit WarningBar(QWidget* parent = nullptr);
    // Shows `text` for `realMs` milliseconds.
    void showWarning(const QString& text, int realMs);
    QString text() const;

signals:
    void closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_label;
    QTimer m_hideTimer;
};

} // namespace kewa::timer
