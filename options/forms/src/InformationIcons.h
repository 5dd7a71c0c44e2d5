#pragma once
#include <QIcon>

// Pictures for the information page's buttons, drawn by us.
namespace kewa::options::icons {

QIcon globe(int size);
QIcon teacup(int size);
QIcon logBook(int size);

} // namespace kewa::options::icons
