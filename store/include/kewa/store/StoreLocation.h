#pragma once
#include <QString>

namespace kewa::store {

// $KEWA_STORE, else $XDG_CONFIG_HOME/kewa/store.sqlite (~/.config/kewa/store.sqlite).
QString storePath();

// Whether `path` names the file of storePath() or one of its journal files (-wal, -shm),
// by the file it reaches, links included; asked by path alone, nothing is opened. Only
// SQLite may open those: closing any other descriptor of them would drop every lock this
// process holds on the store, those of its own connections included.
bool isStoreFile(const QString& path);

// $KEWA_HOME, else the folder of the running program: where eye, options, 2.jpg live.
QString installFolder();

// A stored path of a picture or piece: one relative to the install folder (the bundled
// files, "pictures/3.jpg") resolved against installFolder; an absolute one, as the user
// chose it, unchanged.
QString resolveInstalledPath(const QString& stored, const QString& installFolder);

} // namespace kewa::store
