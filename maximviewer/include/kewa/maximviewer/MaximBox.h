#pragma once
#include "kewa/settings/MaximFile.h"

#include <QTimer>
#include <QWidget>

#include <chrono>

class QLabel;

namespace kewa::maximviewer {

// The maxim box: a small frameless top-most box with the maxim in the box's font and
// colours, framed by the outer frame, the gap and the inner frame (outside in). It never
// takes the keyboard from the program the user works in, closes on a click of any
// button, and closes by itself when its time is up.
class MaximBox final : public QWidget {
    Q_OBJECT

public:
    // Long enough to read a maxim of a few dozen characters twice at leisure; short
    // enough that a box coming every hour does not sit over the user's work.
    static constexpr std::chrono::milliseconds kDefaultShowTime{30000};
    // Widths of the frames, outside in: outer frame, gap, inner frame; then the margin
    // between the inner frame and the text.
    static constexpr int kOuterFrame = 5;
    static constexpr int kGap = 3;
    static constexpr int kInnerFrame = 5;
    static constexpr int kMargin = 12;
    // Maxims are a sentence or two; a longer text is cut here and ends in "…".
    static constexpr int kMaxCharacters = 300;

    MaximBox(const QString& text, const settings::maxims::BoxLooks& looks,
             std::chrono::milliseconds showTime = kDefaultShowTime);

    QLabel* textLabel() const { return m_text; }
    const QColor& outerFrameColour() const { return m_outer; }
    const QColor& gapColour() const { return m_gap; }
    const QColor& innerFrameColour() const { return m_inner; }

    // Puts the box in the bottom-right corner of the screen's free area.
    void placeOnScreen();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fitText(const QString& text);

    QColor m_outer;
    QColor m_gap;
    QColor m_inner;
    QLabel* m_text;
    QTimer m_showTimer;
};

} // namespace kewa::maximviewer
