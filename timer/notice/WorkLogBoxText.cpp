/*
 * Opens the store at the given path, turns its work log into the message box text, and returns
 * that text, or a message saying why the store could not be opened or read.
 */
#include "WorkLogBoxText.h"

#include "kewa/settings/WorkLogText.h"
#include "kewa/store/Registry.h"

namespace kewa::timer {

QString workLogBoxText(const QString& storePath)
{
    store::Registry registry(storePath);
    if (!registry.openKey())
        return QStringLiteral("无法打开数据文件 %1").arg(storePath);
    QString text;
    try {
        text = settings::workLogBoxText(settings::readWorkLog(registry));
    } catch (const store::StoreError& error) {
        text = error.message();
    }
    registry.closeKey(); // not held while the user reads
    return text;
}

} // namespace kewa::timer
