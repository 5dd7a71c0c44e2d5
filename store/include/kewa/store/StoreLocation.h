#pragma once
#include <QString>

namespace kewa::store {

// $KEWA_STORE, else $XDG_CONFIG_HOME/kewa/store.sqlite (~/.config/kewa/store.sqlite).
QString storePath();

// $KEWA_HOME, else the folder of the running program: where eye, options, 2.jpg live.
QString installFolder();

// A stored path of a picture or piece: one relative to the install folder (the bundled
// files, "pictures/3.jpg") resolved against installFolder; an absolute one, as the user
// chose it, unchanged.
QString resolveInstalledPath(const QString& stored, const QString& installFolder);

} // namespace kewa::store
