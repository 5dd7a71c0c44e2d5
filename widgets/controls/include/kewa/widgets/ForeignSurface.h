#pragma once
#include <QWidget>

namespace kewa::widgets {

// A native window that another program draws into (a screen hack given its id): Qt
// never paints it, so nothing of ours covers that program's picture on an expose.
class ForeignSurface : public QWidget {
    Q_OBJECT

public:
    explicit ForeignSurface(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace kewa::widgets
