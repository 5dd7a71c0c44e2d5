/*
 * Implements the floating warning bar: a frameless, always-on-top tool window holding one label,
 * centred at the top of the primary screen's available area. showWarning sets the text, sizes and
 * places the bar, shows it and arms a single-shot timer that hides it. A click hides it as well,
 * and each hide emits closed, which main connects to quitting the program.
 */
#include "WarningBar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace kewa::timer {

WarningBar::WarningBar(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("WarningBar"));
    setWindowTitle(QStringLiteral("kewa"));
    // Together with the no-focus window flag, showing the bar leaves the keyboard focus with
    // whatever window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225));
    colours.setColor(QPalette::WindowText, QColor(0, 128, 128));
    setPalette(colours);
    QFont font = m_label->font();
    font.setPixelSize(16);
    m_label->setFont(font);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addWidget(m_label);
    // Single-shot, so each showWarning hides the bar once; the timeout goes straight to hide(),
    // which in turn emits closed.
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void WarningBar::showWarning(const QString& text, int realMs)
{
    m_label->setText(text);
    // Resizing before moving makes width() the size for the new text, which the centring below
    // relies on.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Example: an available area 1920 wide starting at x 0 and a bar 400 wide give x 760, with
        // the top edge 8 pixels below the area's top.
        move(area.left() + (area.width() - width()) / 2, area.top() + 8);
    }
    show();
    raise();
    // Starting an active QTimer restarts it, so a second warning gets its full time.
    m_hideTimer.start(realMs);
}

QString WarningBar::text() const
{
    return m_label->text();
}

void WarningBar::mousePressEvent(QMouseEvent*)
{
    hide();
}

void WarningBar::hideEvent(QHideEvent*)
{
    emit closed();
}

} // namespace kewa::timer

#include "moc_WarningBar.cpp"
