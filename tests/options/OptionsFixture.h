#pragma once
#include "kewa/options/OptionsServices.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/options/SettingsWindow.h"
#include "kewa/settings/SettingsBroadcast.h"
#include "kewa/testing/Doubles.h"
#include "kewa/testing/TempStore.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <memory>

namespace kewa::options::testing {

// Records each broadcast together with the change code the store holds at that moment,
// which shows what a listener re-reading the store would find; with watchedText set, that
// text value's stored content at each broadcast too.
class RecordingBroadcast final : public settings::SettingsBroadcast {
public:
    explicit RecordingBroadcast(const kewa::testing::TempStore& store) : m_store(store) {}
    void settingsChanged() override
    {
        codes.append(m_store.integer(QStringLiteral("szzt")));
        if (!watchedText.isEmpty())
            texts.append(m_store.text(watchedText));
    }
    QList<qint32> codes;
    QString watchedText;
    QStringList texts;

private:
    const kewa::testing::TempStore& m_store;
};

// The operating system's services as doubles: nothing is started and the clock is never set.
struct PlatformDoubles {
    kewa::testing::RecordingProcessStarter processes;
    kewa::testing::FixedClock clock;
    kewa::testing::FixedUptime uptime;
    kewa::testing::RecordingClockSetter clockSetter;
    kewa::testing::CountingBeeper beeper;

    OptionsServices services(SettingsModel& model, platform::Dialogs& dialogs)
    {
        return {model, dialogs, processes, clock, uptime, clockSetter, beeper};
    }
};

// An install folder of its own as $KEWA_HOME while it lives, holding the stand-by picture
// and music of the build's install folder, so the pages find their stand-by files and a
// test never changes the build's.
class InstallFolder {
public:
    InstallFolder() : m_previous(qgetenv("KEWA_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("KEWA_HOME"))
    {
        for (const char* name : {"2.jpg", "2.mid"})
            QFile::copy(QStringLiteral(KEWA_INSTALL_DIR "/") + QLatin1String(name), file(name));
        qputenv("KEWA_HOME", m_dir.path().toLocal8Bit());
    }
    ~InstallFolder()
    {
        if (m_hadPrevious)
            qputenv("KEWA_HOME", m_previous);
        else
            qunsetenv("KEWA_HOME");
    }
    InstallFolder(const InstallFolder&) = delete;
    InstallFolder& operator=(const InstallFolder&) = delete;

    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

// A real store with the installation values, adjusted before the window opens, and the
// settings window over it with recording dialogs.
struct OptionsFixture {
    InstallFolder install;
    kewa::testing::TempStore store;
    kewa::testing::RecordingDialogs dialogs;
    PlatformDoubles platform;
    kewa::testing::CountingBeeper& beeper = platform.beeper;
    RecordingBroadcast broadcast{store};
    SettingsModel model{store.path(), broadcast};
    std::unique_ptr<SettingsWindow> window;

    SettingsWindow& open()
    {
        window = std::make_unique<SettingsWindow>(platform.services(model, dialogs));
        return *window;
    }

    template <typename T>
    T* find(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    void setInteger(const char* name, qint32 value) const
    {
        store.write([&](store::Registry& r) { r.writeInteger(QString::fromLatin1(name), value); });
    }
    void setFlag(const char* name, bool value) const
    {
        store.write([&](store::Registry& r) { r.writeBool(QString::fromLatin1(name), value); });
    }
    void setText(const char* name, const QString& value) const
    {
        store.write([&](store::Registry& r) { r.writeString(QString::fromLatin1(name), value); });
    }
    void setDateTime(const char* name, double days) const
    {
        store.write([&](store::Registry& r) { r.writeDateTime(QString::fromLatin1(name), days); });
    }
    qint32 integer(const char* name) const { return store.integer(QString::fromLatin1(name)); }
    bool flag(const char* name) const { return store.flag(QString::fromLatin1(name)); }
    QString text(const char* name) const { return store.text(QString::fromLatin1(name)); }
};

} // namespace kewa::options::testing
