#pragma once
#include <QWaylandClientExtensionTemplate>

namespace kewa::platform::wayland {

// A compositor's global of the generated protocol class, bound on Qt's own connection;
// inactive where the compositor does not offer it. Released when it goes.
template <typename Protocol>
class QtBoundGlobal : public QWaylandClientExtensionTemplate<QtBoundGlobal<Protocol>>, public Protocol {
public:
    QtBoundGlobal() : QWaylandClientExtensionTemplate<QtBoundGlobal>(1) { this->initialize(); }
    ~QtBoundGlobal() override
    {
        if (this->isInitialized())
            this->destroy();
    }
};

} // namespace kewa::platform::wayland
