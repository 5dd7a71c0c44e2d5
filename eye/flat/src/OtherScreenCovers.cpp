/*
 * Keeps one flat cover window per non-primary screen while showing, owned by a map keyed by
 * screen. show() records the colour, recolours the windows already there and calls follow(), which
 * reconciles the map with the current screens: it drops covers whose screen is gone or has become
 * primary, then creates covers for uncovered non-primary screens. Added screens and primary
 * changes reach follow() queued, while a removed screen's cover is erased at once. hide() clears
 * the map, which destroys every window.
 */
#include "kewa/eye/OtherScreenCovers.h"

#include "kewa/eye/FlatColourWindow.h"
#include "kewa/eye/FullScreenCover.h"

#include <QGuiApplication>
#include <QScreen>

namespace kewa::eye {

OtherScreenCovers::OtherScreenCovers(bool bypassManager, QObject* parent)
    : QObject(parent)
    , m_bypassManager(bypassManager)
{
    // Queued: Qt announces a screen before its geometry and the primary's change settle.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &OtherScreenCovers::follow, Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &OtherScreenCovers::follow,
            Qt::QueuedConnection);
    // At once: the screen object goes right after the signal.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &OtherScreenCovers::onScreenRemoved);
}

OtherScreenCovers::~OtherScreenCovers() = default;

void OtherScreenCovers::show(const QColor& colour)
{
    m_showing = true;
    m_colour = colour;
    // Existing covers are recoloured here because follow() keeps them untouched and only colours
    // the windows it creates.
    for (auto& [screen, window] : m_windows)
        window->setFlatColour(colour);
    follow();
}

void OtherScreenCovers::hide()
{
    m_showing = false;
    // Each window is deleted with its unique_ptr, which also ends its geometryChanged connection,
    // whose context is that window.
    m_windows.clear();
}

QList<FlatColourWindow*> OtherScreenCovers::windows() const
{
    QList<FlatColourWindow*> shown;
    for (const auto& [screen, window] : m_windows)
        shown.append(window.get());
    return shown;
}

FlatColourWindow* OtherScreenCovers::windowOn(const QScreen* screen) const
{
    const auto found = m_windows.find(screen);
    return found == m_windows.end() ? nullptr : found->second.get();
}

void OtherScreenCovers::follow()
{
    if (!m_showing)
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Example: if the primary moves from screen A to screen B, B's cover is erased here and the
    // loop below gives A a new one.
    std::erase_if(m_windows, [&](const auto& entry) {
        return entry.first == primary || !screens.contains(const_cast<QScreen*>(entry.first));
    });
    for (QScreen* screen : screens) {
        if (screen != primary && !m_windows.contains(screen))
            cover(screen);
    }
}

void OtherScreenCovers::onScreenRemoved(QScreen* screen)
{
    // Erased before the screen object is destroyed, so no entry stays keyed by a dead pointer;
    // follow() runs later, once the screen list has settled.
    m_windows.erase(screen);
    if (m_showing)
        QMetaObject::invokeMethod(this, &OtherScreenCovers::follow, Qt::QueuedConnection);
}

void OtherScreenCovers::cover(QScreen* screen)
{
    auto window = std::make_unique<FlatColourWindow>(nullptr, Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("ScreenCover"));
    window->setWindowTitle(QStringLiteral("ScreenCover"));
    // The rest's own windows keep the keyboard focus.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    keepAboveEverything(*window, m_bypassManager);
    window->setFlatColour(m_colour);
    coverArea(*window, screen->geometry());
    // A screen that moves or changes its size takes its cover along.
    FlatColourWindow* shown = window.get();
    // The window is the connection's context, so the lambda never runs after the cover is
    // destroyed.
    connect(screen, &QScreen::geometryChanged, shown, [shown](const QRect& area) { coverArea(*shown, area); });
    window->show();
    m_windows.emplace(screen, std::move(window));
}

} // namespace kewa::eye

#include "kewa/eye/moc_OtherScreenCovers.cpp"
