/*
 * Shows one maxim in a frameless, always-on-top window that does not take focus, inside three
 * coloured frame bands, sized to its text and placed at the bottom-right of the primary screen's
 * free area. The constructor sets the label's font and colour, then calls fitText, which shortens
 * the text and fixes both the label's and the window's size; placeOnScreen reads that fixed size,
 * so it must run after construction. Showing starts a single-shot timer, and either its timeout or
 * a mouse press closes the box; closeEvent stops the timer and emits closed.
 */
#include "kewa/maximviewer/MaximBox.h"

#include "kewa/widgets/Fonts.h"
#include "kewa/widgets/WindowsColour.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace kewa::maximviewer {

namespace {

// The frame's total thickness on each side; paintEvent insets by these same three widths, so the
// label's margins keep the text inside the innermost fill.
constexpr int kFrame = MaximBox::kOuterFrame + MaximBox::kGap + MaximBox::kInnerFrame;
// Font sizes outside this range come from a damaged file; the box stays usable.
constexpr int kSmallestPoints = 6;
constexpr int kLargestPoints = 96;
constexpr int kScreenMargin = 24;

QString shortened(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= MaximBox::kMaxCharacters)
        return trimmed;
    // A text over the limit keeps kMaxCharacters - 1 code units plus the ellipsis, so the result
    // is exactly kMaxCharacters long, or one shorter when a surrogate pair is dropped.
    qsizetype keep = MaximBox::kMaxCharacters - 1;
    // The last kept unit, at keep - 1, would lose its low surrogate to the cut, so it goes too.
    if (trimmed.at(keep - 1).isHighSurrogate()) // never half a character
        --keep;
    return trimmed.left(keep) + QChar(0x2026);
}

QRect availableArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a fixed 1024 by 768 area stands in, so sizing and placing still get
    // numbers.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

MaximBox::MaximBox(const QString& text, const settings::maxims::BoxLooks& looks, std::chrono::milliseconds showTime)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_outer(widgets::colourOfWindowsValue(looks.outerFrame)), m_gap(widgets::colourOfWindowsValue(looks.gap)),
      m_inner(widgets::colourOfWindowsValue(looks.innerFrame)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("maximBox"));
    setWindowTitle(QStringLiteral("qelm"));
    // Appearing over the user's work must not take the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_text->setObjectName(QStringLiteral("maximText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    // Clamped to 6..96 points, so a damaged size of 0 or 500 still gives a readable box.
    m_text->setFont(widgets::designFont(looks.fontName, 0, qBound(kSmallestPoints, looks.fontSize, kLargestPoints)));
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::WindowText, widgets::colourOfWindowsValue(looks.fontColour));
    m_text->setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kFrame + kMargin, kFrame + kMargin, kFrame + kMargin, kFrame + kMargin);
    layout->addWidget(m_text);
    fitText(text);

    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(showTime);
    connect(&m_showTimer, &QTimer::timeout, this, &QWidget::close);
}

void MaximBox::fitText(const QString& text)
{
    m_text->setText(shortened(text));
    // One line as wide as the text needs, up to a width that keeps lines easy to read;
    // longer texts wrap into lines of about equal length.
    const QFontMetrics metrics(m_text->font());
    const QRect area = availableArea();
    // Example: a 1920-pixel-wide area gives 1152, and an 8-pixel average character gives max(420,
    // 320) = 420, so widest is 420.
    const int widest = qMin(area.width() * 3 / 5, qMax(420, metrics.averageCharWidth() * 40));
    const int natural = metrics.boundingRect(QRect(0, 0, widest, 0), Qt::TextWordWrap, m_text->text()).width();
    const int oneLine = metrics.horizontalAdvance(m_text->text());
    // Rounds up. With oneLine 1000 and widest 420 this gives 3 lines, and balanced is 1000 / 3 +
    // 16 = 349. The final width is at least the font's height and at most widest.
    const int lines = oneLine > widest ? (oneLine + widest - 1) / widest : 1;
    const int balanced = lines > 1 ? oneLine / lines + 2 * metrics.averageCharWidth() : natural;
    const int width = qMin(qMax(qMin(natural, balanced) + 2, metrics.height()), widest);
    m_text->setFixedWidth(width);
    const int chrome = 2 * (kFrame + kMargin);
    // The height is capped at four fifths of the area's height minus the frames, so a very long
    // text is cut off rather than running off the screen.
    m_text->setFixedHeight(qMin(m_text->heightForWidth(width), area.height() * 4 / 5 - chrome));
    setFixedSize(width + chrome, m_text->height() + chrome);
}

void MaximBox::placeOnScreen()
{
    const QRect area = availableArea();
    // right() and bottom() are the last pixels inside the area, hence the +1 before subtracting
    // the size and the 24-pixel margin.
    move(area.right() + 1 - width() - kScreenMargin, area.bottom() + 1 - height() - kScreenMargin);
}

void MaximBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect band = rect();
    painter.fillRect(band, m_outer);
    band.adjust(kOuterFrame, kOuterFrame, -kOuterFrame, -kOuterFrame);
    painter.fillRect(band, m_gap);
    band.adjust(kGap, kGap, -kGap, -kGap);
    painter.fillRect(band, m_inner);
    // The text lies on the outer frame's colour, the lightest of the defaults.
    band.adjust(kInnerFrame, kInnerFrame, -kInnerFrame, -kInnerFrame);
    // This last fill is the background the label's text lies on.
    painter.fillRect(band, m_outer);
}

void MaximBox::mousePressEvent(QMouseEvent*)
{
    close();
}

void MaximBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_showTimer.start();
}

void MaximBox::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Stopping the timer keeps a pending timeout from closing the box a second time; closed is
    // emitted on every close, which main turns into quitting.
    m_showTimer.stop();
    emit closed();
}

} // namespace kewa::maximviewer

#include "kewa/maximviewer/moc_MaximBox.cpp"
