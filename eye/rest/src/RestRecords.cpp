/*
 * Writes the store records that close a rest, either completed or ended by password, and reads
 * whether a password exit has happened. Each writer opens the key and makes its writes inside a
 * try block. On a thrown StoreError it closes the key and returns the error's message; otherwise
 * it ends through finishGroup, whose close result decides success.
 */
#include "kewa/eye/RestRecords.h"

#include "kewa/eye/RestTexts.h"
#include "kewa/store/ValueNames.h"
#include "kewa/store/WorkLog.h"

#include <limits>

namespace kewa::eye {
namespace {

// Closing the key is where a failed commit shows, so the registry's last error after closeKey is
// the group's result; an empty error means success.
std::optional<QString> finishGroup(store::Registry& registry)
{
    registry.closeKey();
    if (!registry.lastError().isEmpty())
        return registry.lastError();
    return std::nullopt;
}

} // namespace

std::optional<QString> writeCompletionRecord(store::Registry& registry, RestSettings& s,
                                             const QDateTime& correctedNow)
{
    // The count stays at the largest integer the store holds rather than overflowing.
    if (s.completeRests < std::numeric_limits<qint32>::max())
        ++s.completeRests;
    try {
        // Outside an open key the first write below fails and names its value.
        if (registry.openKey())
            registry.writeBool(QStringLiteral("zduan"), false);
        registry.writeString(QStringLiteral("tczt"), QStringLiteral("3"));
        store::depositWorkLog(registry, texts::completeRestEvent(s.minutesNumeral), correctedNow);
        registry.writeInteger(QStringLiteral("chg"), s.completeRests);
    } catch (const store::StoreError& error) {
        registry.closeKey();
        return error.message();
    }
    return finishGroup(registry);
}

std::optional<QString> writePasswordExitRecord(store::Registry& registry, const QDateTime& correctedNow)
{
    try {
        if (registry.openKey())
            registry.writeString(QStringLiteral("tczt"), QStringLiteral("2"));
        registry.writeBool(QStringLiteral("zduan"), false);
        store::depositWorkLog(registry, texts::kPasswordExitEvent, correctedNow);
        registry.writeBool(store::kPasswordExitUsed, true);
    } catch (const store::StoreError& error) {
        registry.closeKey();
        return error.message();
    }
    return finishGroup(registry);
}

// Answers false whenever the key will not open or the value cannot be read, so a store problem
// counts as no password exit having happened.
bool passwordExitUsed(store::Registry& registry)
{
    if (!registry.openKey())
        return false;
    bool used = false;
    try {
        used = registry.readBool(store::kPasswordExitUsed);
    } catch (const store::StoreError&) {
        used = false;
    }
    registry.closeKey();
    return used;
}

} // namespace kewa::eye
