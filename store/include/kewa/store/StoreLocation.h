#pragma once
#include <QString>

namespace kewa::store {

// $KEWA_STORE, else $XDG_CONFIG_HOME/kewa/store.sqlite (~/.config/kewa/store.sqlite).
QString storePath();

// $KEWA_HOME, else the folder of the running program: where eye, options, 2.jpg live.
QString installFolder();

} // namespace kewa::store
