#pragma once
#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

namespace kewa::eye {

// A top-level window of one flat colour that the X server paints (the window's background
// pixel) instead of Qt through a window-sized image: its memory does not grow with its
// size, which matters for the full-screen windows of a rest. Labels on it (addLabel) are
// shown as small X windows whose content the server keeps as their background pixmap,
// so nothing of the window's size lives in the process either.
//
// Off X11 (the offscreen platform of the tests) it is an ordinary window of that colour
// with ordinary child labels.
class FlatColourWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FlatColourWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~FlatColourWindow() override;

    // The colour, as the palette's Window role and as the X background.
    void setFlatColour(const QColor& colour);

    // A label (a child of this window) shown through the server. Call refreshLabels()
    // after changing labels' texts or places.
    void addLabel(QLabel* label);
    void refreshLabels();

    QPaintEngine* paintEngine() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct ShownLabel {
        QPointer<QLabel> label;
        unsigned long window = 0; // its X window, once made
        QRect geometry;           // as last shown
        QString text;
        QColor colour;
    };

    void applyBackgroundPixel();
    void showLabel(ShownLabel& shown, bool force);

    const bool m_serverPainted; // on X11
    QColor m_colour;
    QList<ShownLabel> m_labels;
};

} // namespace kewa::eye
