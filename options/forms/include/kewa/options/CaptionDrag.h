#pragma once
#include <QObject>
#include <QPoint>

class QWidget;

namespace kewa::options {

// Drags a frameless window by one of its parts (the caption strip): pressing the left
// button there remembers where the pointer holds the window, each move with the button
// held puts the window back under the pointer, and the release ends the drag. The mouse
// is grabbed while dragging, so moves that leave the strip still arrive.
//
// The window is moved here rather than handed to the window manager's move
// (QWindow::startSystemMove): on X11 that move can go on following the pointer after
// the button is released, until the next click.
class CaptionDrag final : public QObject {
public:
    // Watches `handle`, a child of `window`, and is owned by it.
    CaptionDrag(QWidget* handle, QWidget* window);

    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();

    QWidget* m_handle;
    QWidget* m_window;
    QPoint m_offset; // from the window's place to the pointer
    bool m_dragging = false;
};

} // namespace kewa::options
