#pragma once
#include <QString>

namespace kewa::store {

// "tpwj" + 3 -> "tpwj[3]"
QString indexedName(const QString& base, int index);

constexpr int kFileSlots = 10;    // tpwj[0..9], yywj[0..9]
constexpr int kWorkLogEntries = 10; // jl[1..10] filed; jl[0] is the deposit slot

// Our own value: true once a rest has been ended with the password. It lets the rest
// screen stop showing the first-exit hint.
inline const QString kPasswordExitUsed = QStringLiteral("mmtc");

// The resident timer's own values (written by the timer alone, so not among the initial
// values): the boot that the boots counter last counted (text), and the place of the next
// maxim shown in order (integer).
inline const QString kCountedBoot = QStringLiteral("kjbz");
inline const QString kMaximPosition = QStringLiteral("mrxh");

} // namespace kewa::store
