#pragma once
#include <QWidget>

namespace kewa::options {

// One picture of the window's skin, drawn by us at whatever size it is given, so the
// parts that stretch stay sharp. Clickable parts emit clicked().
class SkinImage : public QWidget {
    Q_OBJECT

public:
    enum class Part {
        LeftUp, LeftUp1, SysIcon, Caption, MenuBar, RightUp, RightUp1,
        MinButton, SizeButton, CloseButton,
        LeftDown, DownMid, RightDown, Left, Right,
    };

    // The caption band's height at the top of the window.
    static constexpr int kCaptionHeight = 24;

    SkinImage(Part part, QWidget* parent);
    Part part() const { return m_part; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Part m_part;
    bool m_pressed = false;
};

} // namespace kewa::options
