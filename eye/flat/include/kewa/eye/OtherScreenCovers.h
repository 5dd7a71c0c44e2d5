#pragma once
#include <QColor>
#include <QList>
#include <QObject>

#include <map>
#include <memory>

class QScreen;

namespace kewa::eye {

class FlatColourWindow;

// While shown, every screen but the primary (where the rest's own windows are) is covered
// by a flat window of one colour, full-screen and above its docks and panels. It follows
// the application's screens: a screen plugged in meanwhile is covered as it comes, one
// unplugged is let go, and a new primary is freed for the rest's windows. Hidden, no
// window of it is left.
class OtherScreenCovers : public QObject
{
    Q_OBJECT

public:
    // bypassManager: the window manager would not keep a window full-screen (see
    // keepAboveEverything).
    explicit OtherScreenCovers(bool bypassManager, QObject* parent = nullptr);
    ~OtherScreenCovers() override;

    void show(const QColor& colour);
    void hide();
    bool isShowing() const { return m_showing; }

    // The windows shown now, one per screen other than the primary.
    QList<FlatColourWindow*> windows() const;
    FlatColourWindow* windowOn(const QScreen* screen) const;

private:
    void follow();
    void onScreenRemoved(QScreen* screen);
    void cover(QScreen* screen);

    const bool m_bypassManager;
    bool m_showing = false;
    QColor m_colour;
    std::map<const QScreen*, std::unique_ptr<FlatColourWindow>> m_windows;
};

} // namespace kewa::eye
