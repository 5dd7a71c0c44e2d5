#pragma once
#include <QIcon>

// Small pictures for the buttons of the pictures and music pages, drawn by us.
namespace kewa::options::icons {

QIcon picture(int size);
QIcon music(int size);
QIcon openFile(int size);
QIcon replaceFile(int size);

} // namespace kewa::options::icons
