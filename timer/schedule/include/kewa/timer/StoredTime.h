#pragma once
#include <QString>
#include <QTime>

#include <optional>

namespace kewa::timer {

// A time of day as the settings program stores it ("cxks", "cxgs", "dsgj"): written by its
// rule in the user's locale, which need not be the timer's. Tried in order: the rule in our
// locale, "HH:mm:ss", then the rule in every locale Qt knows. None when nothing reads it.
std::optional<QTime> readStoredTime(const QString& text);

} // namespace kewa::timer
