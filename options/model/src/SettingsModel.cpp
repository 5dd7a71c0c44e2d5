/*
 * Loads the settings copy from the store and saves it back, each as a single group on one registry
 * key. If any read or write throws, the group is abandoned and the exception passed on. The copy
 * keeps whatever was read before the failure, and a failed save keeps nothing. The change
 * broadcast goes out only after a save's group has closed without error. rereadSmartState
 * refreshes just the smart timing state.
 */
#include "kewa/options/SettingsModel.h"

#include "kewa/settings/SettingsBroadcast.h"
#include "kewa/store/PasswordCodec.h"

namespace kewa::options {
namespace {

using store::Registry;
using store::StoreError;

QString pictureName(int index)
{
    return store::indexedName(QStringLiteral("tpwj"), index);
}

QString musicName(int index)
{
    return store::indexedName(QStringLiteral("yywj"), index);
}

// The stored rest content as its music, picture and screen saver parts. Only the sums
// the settings program itself writes are understood; anything else has no parts.
void splitRestContent(qint32 content, Settings& s)
{
    // Content 5 gives music 1, picture 0 and screen saver 4. Content 6, 7 or a negative value
    // gives three zero parts, which then save back as 0.
    const bool known = content >= 0 && content <= 5;
    s.musicPart = known ? (content & 1) : 0;
    s.picturePart = known ? (content & 2) : 0;
    s.screenSaverPart = known ? (content & 4) : 0;
}

} // namespace

SettingsModel::SettingsModel(QString storePath, settings::SettingsBroadcast& broadcast)
    : m_registry(std::move(storePath)), m_broadcast(broadcast)
{
}

void SettingsModel::readStore()
{
    Registry& r = m_registry;
    Settings& s = m_settings;
    // The four kept-for-other-programs strings are read before the open result is checked, so they
    // are tried even when the key did not open.
    const bool open = r.openKey();
    try {
        s.bmtp = r.readString(QStringLiteral("bmtp"));
        s.mpyy = r.readString(QStringLiteral("mpyy"));
        s.mxyy = r.readString(QStringLiteral("mxyy"));
        s.mxtp = r.readString(QStringLiteral("mxtp"));
        if (!open) {
            // Every number read would fail here; say why as well as where.
            throw StoreError(QStringLiteral("Failed to get data for 'jiange'\n") + r.lastError());
        }
        s.intervalChoice = r.readInteger(QStringLiteral("jiange"));
        s.minutesToNextRest = r.readInteger(QStringLiteral("sysj"));
        s.password = store::decodePassword(r.readString(QStringLiteral("mima")));
        s.setMinute = r.readInteger(QStringLiteral("dsz"));
        s.restLength = r.readInteger(QStringLiteral("xxsj"));
        s.warningLead = r.readInteger(QStringLiteral("tssj"));
        s.smartState = r.readInteger(QStringLiteral("znzt"));
        // "dqb" is read as a date-time and held as a day count.
        s.referenceTime = r.readDateTime(QStringLiteral("dqb"));
        s.installDate = r.readString(QStringLiteral("rjaz"));
        s.runs = r.readInteger(QStringLiteral("ZHEN"));
        s.workMinutes = r.readInteger(QStringLiteral("sjzj"));
        // Held in a local and split only after every read has succeeded, so a failure part way
        // leaves the three parts unchanged.
        const qint32 restContent = r.readInteger(QStringLiteral("bj"));
        s.completeRests = r.readInteger(QStringLiteral("chg"));
        s.boots = r.readInteger(QStringLiteral("kaiji"));
        s.timedProgramArmed = r.readInteger(QStringLiteral("cxkg"));
        s.timedProgram = r.readString(QStringLiteral("cxm"));
        s.timedStart = r.readString(QStringLiteral("cxks"));
        s.timedStop = r.readString(QStringLiteral("cxgs"));
        s.shutdownMode = r.readInteger(QStringLiteral("gjzt"));
        s.shutdownTime = r.readString(QStringLiteral("dsgj"));
        s.idleMinutes = r.readString(QStringLiteral("jzgj"));
        s.maximCategories = r.readInteger(QStringLiteral("mrtxs"));
        s.maximsOn = r.readBool(QStringLiteral("mryt"));
        s.maximHourly = r.readBool(QStringLiteral("mrcs"));
        s.maximRandom = r.readBool(QStringLiteral("mrsj"));
        s.floatingWarning = r.readBool(QStringLiteral("fdxs"));
        s.pictureOn = r.readBool(QStringLiteral("tpbj"));
        s.pictureRandom = r.readBool(QStringLiteral("tpsj"));
        s.pictureFirst = r.readBool(QStringLiteral("tpsf"));
        s.musicOn = r.readBool(QStringLiteral("yybj"));
        s.musicRandom = r.readBool(QStringLiteral("yysj"));
        s.musicFirst = r.readBool(QStringLiteral("yysb"));
        s.lastRun = r.readString(QStringLiteral("scxx"));
        s.screenSaverPath = r.readString(QStringLiteral("pmbh"));
        for (int i = 0; i < store::kFileSlots; ++i) {
            s.pictureFiles[i] = r.readString(pictureName(i));
            s.musicFiles[i] = r.readString(musicName(i));
        }
        splitRestContent(restContent, s);
    } catch (...) {
        r.abandonKey(); // nothing was written; end the group
        throw;
    }
    // The group is closed only on the success path; a failure has already abandoned it in the
    // catch.
    r.closeKey();
}

// Writes every saved field, including "mrfdts", which is never loaded and so stays at its starting
// 0. The statistics and derived fields are not written. The password is encoded, and the rest
// content is written as the sum of its parts.
void SettingsModel::writeAll(Registry& r, qint32 code)
{
    const Settings& s = m_settings;
    r.writeString(QStringLiteral("pmbh"), s.screenSaverPath);
    r.writeString(QStringLiteral("mxtp"), s.mxtp);
    r.writeString(QStringLiteral("mxyy"), s.mxyy);
    r.writeString(QStringLiteral("mpyy"), s.mpyy);
    r.writeString(QStringLiteral("bmtp"), s.bmtp);
    r.writeString(QStringLiteral("cxks"), s.timedStart);
    r.writeString(QStringLiteral("cxgs"), s.timedStop);
    r.writeString(QStringLiteral("cxm"), s.timedProgram);
    r.writeInteger(QStringLiteral("cxkg"), s.timedProgramArmed);
    r.writeInteger(QStringLiteral("gjzt"), s.shutdownMode);
    r.writeString(QStringLiteral("dsgj"), s.shutdownTime);
    r.writeString(QStringLiteral("jzgj"), s.idleMinutes);
    r.writeBool(QStringLiteral("mryt"), s.maximsOn);
    r.writeBool(QStringLiteral("mrcs"), s.maximHourly);
    r.writeBool(QStringLiteral("mrsj"), s.maximRandom);
    r.writeInteger(QStringLiteral("mrtxs"), s.maximCategories);
    r.writeBool(QStringLiteral("fdxs"), s.floatingWarning);
    r.writeBool(QStringLiteral("tpbj"), s.pictureOn);
    r.writeBool(QStringLiteral("tpsj"), s.pictureRandom);
    r.writeBool(QStringLiteral("tpsf"), s.pictureFirst);
    r.writeBool(QStringLiteral("yybj"), s.musicOn);
    r.writeBool(QStringLiteral("yysj"), s.musicRandom);
    r.writeBool(QStringLiteral("yysb"), s.musicFirst);
    r.writeString(QStringLiteral("mima"), store::encodePassword(s.password));
    r.writeInteger(QStringLiteral("jiange"), s.intervalChoice);
    r.writeInteger(QStringLiteral("dsz"), s.setMinute);
    r.writeInteger(QStringLiteral("xxsj"), s.restLength);
    r.writeInteger(QStringLiteral("mrfdts"), s.maximViewerRequest);
    r.writeInteger(QStringLiteral("bj"), s.restContent());
    r.writeInteger(QStringLiteral("znzt"), s.smartState);
    r.writeInteger(QStringLiteral("tssj"), s.warningLead);
    for (int i = 0; i < store::kFileSlots; ++i) {
        r.writeString(pictureName(i), s.pictureFiles[i]);
        r.writeString(musicName(i), s.musicFiles[i]);
    }
    // The flag and the change code come after every value, in the same group.
    r.writeBool(QStringLiteral("xgsz"), true);
    r.writeInteger(QStringLiteral("szzt"), code);
}

bool SettingsModel::saveSettings(qint32 code)
{
    // Before setLoaded this returns false without touching the store.
    if (!m_loaded)
        return false;
    Registry& r = m_registry;
    if (!r.openKey())
        throw StoreError(r.lastError());
    try {
        writeAll(r, code);
    } catch (...) {
        // A save is the whole configuration or nothing: never half of it.
        r.abandonKey();
        throw;
    }
    r.closeKey();
    // Closing can itself fail; the error is checked after closing so that no broadcast is sent for
    // a group that may not be in.
    if (!r.lastError().isEmpty())
        throw StoreError(r.lastError());
    // Listeners re-read the store when told, so tell them only once the group is in.
    m_broadcast.settingsChanged();
    return true;
}

// A key that cannot be opened leaves the copy's state silently as it is. A failed read abandons
// the group and passes on the error.
void SettingsModel::rereadSmartState()
{
    Registry& r = m_registry;
    if (!r.openKey())
        return;
    try {
        m_settings.smartState = r.readInteger(QStringLiteral("znzt"));
    } catch (...) {
        r.abandonKey();
        throw;
    }
    r.closeKey();
}

} // namespace kewa::options
