#pragma once
#include <QIcon>

// Small pictures for the pages' buttons, drawn by us.
namespace kewa::options::icons {

QIcon clock(int size);
QIcon key(int size);
QIcon clear(int size);
QIcon confirm(int size);

} // namespace kewa::options::icons
