/*
 * Two handlers work on the store: one shows the work log in a message box. The other refuses in
 * smart-timing states 1 and 3; otherwise it records the rest-then-work event and starts the "eye"
 * program from the install folder.
 */
#include "kewa/options/WorkLogActions.h"

#include "kewa/options/SettingsModel.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/platform/ProcessStarter.h"
#include "kewa/settings/WorkLogText.h"
#include "kewa/store/Registry.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/store/WorkLog.h"

#include <QDir>

namespace kewa::options {

void WorkLogActions::onShowLogClicked()
{
    store::Registry registry(m_services.model.storePath());
    // A store that cannot be opened shows nothing and gives no message.
    if (!registry.openKey())
        return;
    const QString text = settings::workLogBoxText(settings::readWorkLog(registry));
    registry.closeKey(); // not held while the user reads
    m_services.dialogs.showMessage(text);
}

void WorkLogActions::onRestThenWorkClicked()
{
    SettingsModel& model = m_services.model;
    // The state is read afresh from the store so that the check does not use the copy taken at
    // start.
    model.rereadSmartState();
    const qint32 state = model.settings().smartState;
    if (state == 1 || state == 3) {
        m_services.dialogs.showMessage(settings::kSmartTimingRefusal);
        return;
    }
    {
        // The registry lives in its own block, so it is destroyed before the process is started.
        store::Registry registry(model.storePath());
        if (registry.openKey()) {
            registry.writeBool(QStringLiteral("xxhg"), true);
            store::depositWorkLog(registry, settings::kRestThenWorkEvent);
        }
    }
    // Whether or not the bargain could be recorded; the start's outcome is not looked at.
    m_services.processes.startDetached(QDir(store::installFolder()).filePath(QStringLiteral("eye")), {});
}

} // namespace kewa::options
