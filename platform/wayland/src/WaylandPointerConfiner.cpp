#include "kewa/platform/WaylandPointerConfiner.h"

#include "QtBoundGlobal.h"
#include "QtWaylandNative.h"
#include "qwayland-pointer-constraints-unstable-v1.h"

#include <QLoggingCategory>
#include <QWindow>

#include <wayland-client.h>

namespace kewa::platform {

namespace wayland {

Q_LOGGING_CATEGORY(pointerLog, "kewa.wayland.pointer", QtWarningMsg)

class Constraints final : public QtBoundGlobal<QtWayland::zwp_pointer_constraints_v1> {};

namespace {

class ConfinedPointer final : public QtWayland::zwp_confined_pointer_v1 {
public:
    using zwp_confined_pointer_v1::zwp_confined_pointer_v1;
    ~ConfinedPointer() override { destroy(); }
    bool confined = false;

protected:
    void zwp_confined_pointer_v1_confined() override
    {
        qCDebug(pointerLog) << "confined";
        confined = true;
    }
    void zwp_confined_pointer_v1_unconfined() override
    {
        qCDebug(pointerLog) << "unconfined";
        confined = false;
    }
};

} // namespace

// One confinement: the constraint on one surface, for Qt's pointer of its seat. Asking the
// seat for a pointer of our own would be a protocol error (fatal) on a seat that never had
// one.
class Confinement {
public:
    Confinement(Constraints& constraints, wl_surface* target, const QRect& area)
        : surface(target)
        , local(area)
    {
        wl_pointer* pointer = qtPointer();
        wl_compositor* compositor = qtCompositor();
        if (!pointer || !compositor)
            return;
        wl_region* region = wl_compositor_create_region(compositor);
        wl_region_add(region, local.x(), local.y(), local.width(), local.height());
        m_constraint = std::make_unique<ConfinedPointer>(constraints.confine_pointer(
            surface, pointer, region, QtWayland::zwp_pointer_constraints_v1::lifetime_persistent));
        wl_region_destroy(region);
        flush();
    }

    ~Confinement()
    {
        m_constraint.reset();
        flush(); // released before we return, also when the program exits next
    }

    bool made() const { return m_constraint != nullptr; }
    bool confined() const { return m_constraint && m_constraint->confined; }

    wl_surface* const surface;
    const QRect local;

private:
    static void flush()
    {
        if (wl_display* display = qtDisplay())
            wl_display_flush(display);
    }

    std::unique_ptr<ConfinedPointer> m_constraint;
};

} // namespace wayland

WaylandPointerConfiner::WaylandPointerConfiner() = default;

WaylandPointerConfiner::~WaylandPointerConfiner()
{
    release();
}


void WaylandPointerConfiner::confine(const QRect& screenRect)
{
    QWindow* window = m_window ? m_window() : nullptr;
    wl_surface* surface = wayland::surfaceOf(window);
    if (!surface)
        return;
    if (!m_constraints)
        m_constraints = std::make_unique<wayland::Constraints>();
    if (!m_constraints->isActive())
        return;
    const QRect normal = screenRect.normalized();
    // An empty rectangle still confines to its corner.
    const QRect local(window->mapFromGlobal(normal.topLeft()), normal.size().expandedTo(QSize(1, 1)));
    if (m_confinement && m_confinement->made() && m_confinement->surface == surface && m_confinement->local == local)
        return;
    // A new surface or region: the old confinement goes first, a surface takes only one.
    m_confinement.reset();
    qCDebug(wayland::pointerLog) << "confining to" << local << "in" << window->title() << window->geometry() << "for" << normal;
    m_confinement = std::make_unique<wayland::Confinement>(*m_constraints, surface, local);
}

void WaylandPointerConfiner::release()
{
    m_confinement.reset();
}

bool WaylandPointerConfiner::isHeld() const
{
    return m_confinement && m_confinement->confined();
}

} // namespace kewa::platform
