#pragma once
#include "kewa/widgets/BevelPanel.h"

namespace kewa::options {

// A panel used as a button. A double click arrives as a click and then a double click,
// so a cancel bound to the double click runs right after the click's own handler.
class ClickPanel : public widgets::BevelPanel {
    Q_OBJECT

public:
    using BevelPanel::BevelPanel;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_doubleClickReleasing = false;
};

} // namespace kewa::options
