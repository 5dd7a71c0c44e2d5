/*
 * Rings the bell by Qt's application-wide beep.
 */
#include "kewa/platform/X11Beeper.h"

#include <QApplication>

namespace kewa::platform {

void X11Beeper::beep()
{
    QApplication::beep();
}

} // namespace kewa::platform
