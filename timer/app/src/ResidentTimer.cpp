/*
 * Keeps the rest timer running in the resident process. A single-shot wake timer calls wake(),
 * which checks for clock changes, does the once-a-minute bookkeeping in the settings store,
 * samples idle time when due, carries out the actions step() returns, and then rearms itself.
 * Every store access goes through inGroup, which opens a key, runs one lambda, and either closes
 * the key or abandons it on StoreError. Rests run as detached "eye" processes: their end arrives
 * through DetachedChildren::ended, while rests begun elsewhere are noticed by a changed "zhen"
 * with "zduan" set and polled until "zduan" clears. wake(), restNow() and reloadSettings() do
 * nothing until start() succeeds, and again after finish().
 */
#include "kewa/timer/ResidentTimer.h"

#include "kewa/platform/IdleTime.h"
#include "kewa/platform/PowerOff.h"
#include "kewa/platform/ProcessStarter.h"
#include "kewa/platform/ProgramControl.h"
#include "kewa/settings/DBusSettingsBroadcast.h"
#include "kewa/settings/IniFile.h"
#include "kewa/settings/MaximFile.h"
#include "kewa/store/DateTime.h"
#include "kewa/store/Registry.h"
#include "kewa/store/StoreCreation.h"
#include "kewa/store/ValueNames.h"
#include "kewa/store/WorkLog.h"
#include "kewa/timer/MaximChoice.h"
#include "kewa/timer/TimerClock.h"
#include "kewa/timer/TimerTexts.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace kewa::timer {
namespace {

using store::Registry;
using store::StoreError;

// While someone else's rest runs, its end is looked for this often (clock time).
constexpr qint64 kExternalRestPollMs = 10 * 1000;
// A wall clock this far off the steady count was set, not merely read a little late.
constexpr qint64 kClockJumpMs = 5 * 1000;
using store::kCountedBoot;
using store::kMaximPosition;

void log(const QString& text)
{
    std::fprintf(stderr, "resttimer: %s\n", text.toLocal8Bit().constData());
}

// Returns the kernel's per-boot identifier without its trailing newline, or an empty string when
// the file cannot be opened; recordBoot counts every start as a boot in that case.
QString bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).trimmed();
}

// Drops the seconds and milliseconds and adds one minute, so 10:41:37.500 gives 10:42:00 and
// exactly 10:41:00 also gives 10:42:00, a moment after now.
QDateTime nextMinuteAfter(const QDateTime& now)
{
    const QTime t = now.time();
    return QDateTime(now.date(), QTime(t.hour(), t.minute())).addSecs(60);
}

// Our own values: one of another kind (put there by hand) reads as missing and is
// written over, rather than stopping the timer at every start.
bool ownValueOfKind(Registry& r, const QString& name, store::ValueKind kind)
{
    // readRaw gives no value for an absent name, so an absent value and one of another kind both
    // return false.
    const std::optional<Registry::RawValue> value = r.readRaw(name);
    return value && value->kind == kind;
}

void logUnreadableTimes(const TimerConfig& config)
{
    for (const QString& value : config.unreadableTimes)
        log(QStringLiteral("the time %1 does not read as a time of day: its timed function waits").arg(value));
}

// Runs one group on the store; a failure is logged and the group's writes dropped.
template <typename Group>
bool inGroup(const QString& storePath, const char* what, Group group)
{
    // Each call opens its own Registry, so no key stays open between groups.
    Registry registry(storePath);
    if (!registry.openKey()) {
        log(QStringLiteral("%1: %2").arg(QLatin1String(what), registry.lastError()));
        return false;
    }
    try {
        group(registry);
    } catch (const StoreError& error) {
        registry.abandonKey();
        log(QStringLiteral("%1: %2").arg(QLatin1String(what), error.message()));
        return false;
    }
    // Several callers ignore the result and use variables the lambda set; on failure those keep
    // their starting values, for example minuteTick then reports no settings change.
    registry.closeKey();
    return true;
}

} // namespace

ResidentTimer::ResidentTimer(TimerServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    m_wakeTimer.setSingleShot(true);
    // A coarse timer may fire a rest seconds late.
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeTimer, &QTimer::timeout, this, &ResidentTimer::wake);
    // Only the end of the rest this timer launched reaches onRestEnded; ends of other detached
    // children are ignored.
    connect(&m_rests, &platform::DetachedChildren::ended, this, [this](qint64 id) {
        if (id == m_restId)
            onRestEnded();
    });
}

ResidentTimer::~ResidentTimer() = default;

// Returns false without arming the wake timer when the store cannot be opened or read. Taking
// m_seenRuns before the leftover-rest check means minuteTick does not adopt that same rest a
// second time.
bool ResidentTimer::start()
{
    const QDateTime now = m_services.clock.now();
    // Created before the group so that the first run has a store to open.
    store::createStoreIfMissing(m_services.storePath);
    const bool read = inGroup(m_services.storePath, "cannot read the settings store", [&](Registry& r) {
        m_config = readTimerConfig(r);
        logUnreadableTimes(m_config);
        m_state = startState(m_config, now);
        // The answer is written to the store and also mirrored into m_config, so the two agree
        // without a reread.
        if (const std::optional<qint32> answer = answerSmartState(m_config, m_state, now)) {
            r.writeInteger(QStringLiteral("znzt"), *answer);
            m_config.smartState = *answer;
        }
        recordBoot(r, now);
        store::recordWorkLogEvent(r, kStartEvent, now);
        m_seenRuns = r.readInteger(QStringLiteral("zhen"));
        // A rest that the timer before us left running: waited for like one started elsewhere.
        if (r.readBool(QStringLiteral("zduan")) && restProgramRunning()) {
            restStarted(m_state);
            m_externalRestSeen = now;
            m_restStart = now;
        }
        writeStatistics(r, now);
    });
    if (!read)
        return false;
    m_started = true;
    // Set to the next whole minute, so the first wake() skips minuteTick right after start wrote
    // the statistics.
    m_nextMinute = nextMinuteAfter(now);
    wake();
    return true;
}

void ResidentTimer::finish()
{
    // Only the first call after a start records the end event; stopping the wake timer keeps any
    // wake from running after that.
    if (!m_started)
        return;
    m_started = false;
    m_wakeTimer.stop();
    const QDateTime now = m_services.clock.now();
    inGroup(m_services.storePath, "cannot record the end", [&](Registry& r) {
        store::recordWorkLogEvent(r, kEndEvent, now);
        writeStatistics(r, now);
    });
}

void ResidentTimer::recordBoot(Registry& r, const QDateTime& now)
{
    // A second session of one boot is not a second start of the computer.
    const QString boot = bootId();
    const QString counted = ownValueOfKind(r, kCountedBoot, store::ValueKind::Text) ? r.readString(kCountedBoot)
                                                                                     : QString();
    // An empty boot id always counts as a boot, and a counted id of another kind reads as empty.
    // Example: the stored id equals the current one, so nothing changes; with a new id, "kaiji" 41
    // becomes 42 and the new id is stored.
    if (boot.isEmpty() || boot != counted) {
        r.writeInteger(QStringLiteral("kaiji"), r.readInteger(QStringLiteral("kaiji")) + 1);
        r.writeString(kCountedBoot, boot);
    }
    // Written once, with the date of the first start, and kept while it is non-empty.
    if (r.readString(QStringLiteral("rjaz")).isEmpty())
        r.writeString(QStringLiteral("rjaz"), now.toString(QStringLiteral("yyyy-MM-dd")));
}

bool ResidentTimer::restProgramRunning() const
{
    // A missing eye resolves to an empty path, so the answer is false. Processes whose exe link
    // cannot be resolved also give an empty path and never match.
    const QString eye = QFileInfo(QDir(m_services.installFolder).filePath(QStringLiteral("eye"))).canonicalFilePath();
    if (eye.isEmpty())
        return false;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        // Only numeric /proc entries are processes.
        if (pid.front().isDigit()
            && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == eye)
            return true;
    }
    return false;
}

void ResidentTimer::writeStatistics(Registry& r, const QDateTime& now)
{
    // The usage page shows "dqb" + "sysj" as the next rest and "sysj" alone as the minutes
    // left: both hold when "dqb" is this minute.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    r.writeDateTime(QStringLiteral("dqb"), store::toDayCount(minute));
    r.writeInteger(QStringLiteral("sysj"), minutesToNextRest(m_config, m_state, now));
}

// The order matters. The clock check comes first so the later steps see shifted times, then the
// minute's bookkeeping (which may reread settings), then the external-rest poll, then idle
// sampling and step(). changed() and armWake come last so they see the final state.
void ResidentTimer::wake()
{
    if (!m_started)
        return;
    const QDateTime now = m_services.clock.now();
    noticeClockChanges(now);
    // An invalid m_nextMinute is how noticeClockChanges forces the minute's work at once.
    if (!m_nextMinute.isValid() || now >= m_nextMinute) {
        m_nextMinute = nextMinuteAfter(now);
        if (minuteTick(now))
            rereadConfiguration(now);
    }
    if (m_externalRestSeen.isValid())
        checkExternalRest(now);
    // Left empty when no sample is due, and passed to step() that way.
    std::optional<qint64> idle;
    if (idleSampleDue(m_config, m_state, now))
        idle = m_services.idle.idleMilliseconds().value_or(0); // unknown: taken as present
    for (const Action action : step(m_config, m_state, now, idle))
        carryOut(action, now);
    emit changed();
    armWake(now);
}

// Compares the wall clock with the count since boot, which keeps running through suspend. The
// expected wall time is the last wall time plus the boot-count difference. Example: the last wall
// time was 10:00:00, 60 000 ms passed since boot, and now reads 10:03:00, so the jump is +120 000
// ms, logged as set 120 s forward.
void ResidentTimer::noticeClockChanges(const QDateTime& now)
{
    const qint64 awake = m_services.clock.awakeMs();
    const qint64 boot = m_services.clock.sinceBootMs();
    // The first call only records the baseline.
    if (m_lastWall.isValid()) {
        const qint64 passed = boot - m_lastBootMs;
        const qint64 jump = m_lastWall.addMSecs(passed).msecsTo(now);
        if (std::abs(jump) >= kClockJumpMs) {
            log(QStringLiteral("the clock was set %1 s %2").arg(std::abs(jump) / 1000).arg(jump < 0 ? "back" : "forward"));
            clockJumped(m_config, m_state, now, jump);
            // Moments kept in wall time move with the jump, so waits measured from them keep their
            // length.
            for (QDateTime* moment : {&m_externalRestSeen, &m_restStart}) {
                if (moment->isValid())
                    *moment = moment->addMSecs(jump);
            }
            m_nextMinute = QDateTime(); // the minute's figures at once, in the new time
        }
        // The boot count minus the awake count is time spent suspended: 3 600 000 ms since boot
        // against 1 000 ms awake gives 3 599 000 ms. resumed() gets this value on every wake, even
        // when it is zero.
        resumed(m_config, m_state, now, passed - (awake - m_lastAwakeMs));
    }
    m_lastWall = now;
    m_lastAwakeMs = awake;
    m_lastBootMs = boot;
}

// Sleeps until the earliest of three moments: the next minute, nextWake's planned event, and,
// while an outside rest is awaited, ten seconds from now. A moment already past gives 0 ms. The
// clock wait is turned into real milliseconds and capped at an hour, after which wake() simply
// rearms.
void ResidentTimer::armWake(const QDateTime& now)
{
    if (!m_started)
        return;
    QDateTime next = m_nextMinute;
    const QDateTime due = nextWake(m_config, m_state);
    if (due.isValid() && due < next)
        next = due;
    if (m_externalRestSeen.isValid())
        next = std::min(next, now.addMSecs(kExternalRestPollMs));
    m_plannedWake = next;
    const qint64 clockMs = std::max<qint64>(now.msecsTo(next), 0);
    m_wakeTimer.start(int(std::min<qint64>(m_services.realMs(clockMs), 3600 * 1000)));
}

// Returns whether "xgsz" shows an unanswered save, and returns false when the store fails.
bool ResidentTimer::minuteTick(const QDateTime& now)
{
    bool settingsChanged = false;
    inGroup(m_services.storePath, "cannot update the statistics", [&](Registry& r) {
        // Minutes are not counted into "sjzj" while a rest runs.
        if (!m_state.restRunning)
            r.writeInteger(QStringLiteral("sjzj"), r.readInteger(QStringLiteral("sjzj")) + 1);
        store::fileWorkLogDeposit(r, now);
        // A rest someone else started (rest-then-work from the settings program).
        const qint32 runs = r.readInteger(QStringLiteral("zhen"));
        // A changed "zhen" without "zduan" set means that rest already ended, so it is only taken
        // as seen. With "zduan" set, m_seenRuns stays old until checkExternalRest reads the end.
        if (!m_state.restRunning && runs != m_seenRuns) {
            if (r.readBool(QStringLiteral("zduan"))) {
                restStarted(m_state);
                m_externalRestSeen = now;
                m_restStart = now;
            } else {
                m_seenRuns = runs;
            }
        }
        // A save whose broadcast did not reach us (no session bus).
        settingsChanged = r.readBool(QStringLiteral("xgsz"));
        writeStatistics(r, now);
    });
    return settingsChanged;
}

// Called just before this timer starts its own rest. An outside rest already under way is adopted
// instead. If the store cannot be read, the result is false and the own rest starts.
bool ResidentTimer::externalRestRunning(const QDateTime& now)
{
    bool running = false;
    inGroup(m_services.storePath, "cannot look for a running rest", [&](Registry& r) {
        const qint32 runs = r.readInteger(QStringLiteral("zhen"));
        running = runs != m_seenRuns && r.readBool(QStringLiteral("zduan"));
        if (!running)
            m_seenRuns = runs; // a rest that ended meanwhile, or one cut short long ago
    });
    if (running) {
        restStarted(m_state);
        m_externalRestSeen = now;
        m_restStart = now;
    }
    return running;
}

void ResidentTimer::checkExternalRest(const QDateTime& now)
{
    // A rest killed on its way leaves "zduan" set: its length bounds the wait, unless the
    // rest program is seen still running (its clock need not be ours).
    const qint64 longest = (qint64(std::clamp(m_config.restLength, 1, 60)) + 2) * kMinuteMs;
    const bool overdue = m_externalRestSeen.msecsTo(now) > longest && !restProgramRunning();
    bool ended = overdue;
    bool committed = false;
    inGroup(m_services.storePath, "cannot look for the end of a rest", [&](Registry& r) {
        // If the store cannot be opened, an overdue rest still ends, uncommitted, and one not yet
        // overdue is polled again later.
        ended = ended || !r.readBool(QStringLiteral("zduan"));
        if (!ended)
            return;
        store::fileWorkLogDeposit(r, now);
        committed = r.readBool(QStringLiteral("xxhg"));
        m_seenRuns = r.readInteger(QStringLiteral("zhen"));
        restFinished(r, now);
    });
    if (!ended)
        return;
    m_externalRestSeen = QDateTime();
    restEnded(m_config, m_state, now, committed);
}

void ResidentTimer::carryOut(Action action, const QDateTime& now)
{
    switch (action) {
    case Action::StartRest:
        // Computed before startRest changes the state, and emitted even if startRest then finds a
        // rest already running.
        if (const std::optional<QDateTime> due = nextRest(m_config, m_state))
            emit restDue(*due);
        startRest(now);
        break;
    case Action::Warn:
        emit warning(warningText(m_config), m_config.floatingWarning);
        break;
    case Action::ClearRestThenWork:
        inGroup(m_services.storePath, "cannot end rest-then-work",
                [](Registry& r) { r.writeBool(QStringLiteral("xxhg"), false); });
        m_config.restThenWork = false;
        break;
    case Action::StartTimedProgram:
        m_timedProgramId = m_services.programs.start(m_config.timedProgram, {});
        // Zero also means no program to stop at StopTimedProgram.
        if (m_timedProgramId == 0)
            log(QStringLiteral("cannot start the timed program '%1'").arg(m_config.timedProgram));
        break;
    case Action::StopTimedProgram:
        if (m_timedProgramId != 0)
            m_services.programs.end(m_timedProgramId, m_config.timedProgram);
        m_timedProgramId = 0;
        break;
    case Action::PowerOff:
        log(QStringLiteral("powering the computer off"));
        // Records the end and stops the wake timer before asking for the power-off. If the request
        // is refused, m_started is set back and armWake, at the end of wake(), rearms the timer.
        finish();
        if (!m_services.power.powerOff()) {
            log(QStringLiteral("the power-off was refused or could not be asked for"));
            m_started = true; // the session goes on, and so does the timer
        }
        break;
    case Action::ShowMaxim:
        showMaxim();
        break;
    }
}

void ResidentTimer::startRest(const QDateTime& now)
{
    // Does nothing while a rest of ours or of another program runs.
    if (m_state.restRunning || externalRestRunning(now))
        return;
    const QString eye = QDir(m_services.installFolder).filePath(QStringLiteral("eye"));
    // A session of its own: a rest runs to its end whatever becomes of the timer.
    m_restId = m_rests.start(eye, {}, platform::DetachedChildren::Apart::Session);
    if (m_restId == 0) {
        log(QStringLiteral("cannot start the rest program '%1'").arg(eye));
        restEnded(m_config, m_state, now, false); // count anew rather than try again at once
        return;
    }
    restStarted(m_state);
    m_restStart = now;
}

void ResidentTimer::restFinished(Registry& r, const QDateTime& now)
{
    // Written at the end, not the start: the rest program reads "scxx" as the rest before it.
    r.writeString(QStringLiteral("scxx"), store::logStamp(m_restStart.isValid() ? m_restStart : now));
    // Cleared so the next rest's stamp cannot take this rest's start; with no recorded start, the
    // stamp uses now.
    m_restStart = QDateTime();
}

// Runs when the eye this timer launched exits. "xxhg" goes to restEnded as the committed flag.
// Whatever "zhen" now holds is taken as seen, so minuteTick does not adopt it as an outside rest.
// wake() then plans the next wait at once.
void ResidentTimer::onRestEnded()
{
    m_restId = 0;
    const QDateTime now = m_services.clock.now();
    bool committed = false;
    inGroup(m_services.storePath, "cannot file the rest", [&](Registry& r) {
        store::fileWorkLogDeposit(r, now);
        committed = r.readBool(QStringLiteral("xxhg"));
        m_seenRuns = r.readInteger(QStringLiteral("zhen"));
        restFinished(r, now);
        restEnded(m_config, m_state, now, committed);
        writeStatistics(r, now);
    });
    if (m_state.restRunning) // the store could not be read: the count restarts all the same
        restEnded(m_config, m_state, now, false);
    wake();
}

void ResidentTimer::restNow()
{
    if (!m_started)
        return;
    // Starts a rest without running step(); armWake replans around the rest now running.
    startRest(m_services.clock.now());
    emit changed();
    armWake(m_services.clock.now());
}

void ResidentTimer::reloadSettings()
{
    if (!m_started)
        return;
    // Followed by a full wake so the new settings take effect at once rather than at the next
    // planned wake.
    rereadConfiguration(m_services.clock.now());
    wake();
}

void ResidentTimer::rereadConfiguration(const QDateTime& now)
{
    inGroup(m_services.storePath, "cannot read the changed settings", [&](Registry& r) {
        TimerConfig config = readTimerConfig(r);
        logUnreadableTimes(config);
        // "szzt" names the last save and stays; only a save not yet answered ("xgsz")
        // restarts the count, so a repeated or stray signal does not.
        const qint32 code = r.readInteger(QStringLiteral("szzt"));
        // Only "szzt" codes 0 to 3 replan as a changed schedule. Other codes, or any code while
        // "xgsz" is clear, replan with false.
        const bool scheduleChanged = r.readBool(QStringLiteral("xgsz")) && code >= 0 && code <= 3;
        // Replaced before answerSmartState, so the answer rests on the new settings.
        m_config = config;
        if (const std::optional<qint32> answer = answerSmartState(m_config, m_state, now)) {
            r.writeInteger(QStringLiteral("znzt"), *answer);
            m_config.smartState = *answer;
        }
        // Cleared inside the group, so a failed group leaves it set and minuteTick retries the
        // reread on the next minute.
        r.writeBool(QStringLiteral("xgsz"), false);
        replan(m_config, m_state, now, scheduleChanged);
        writeStatistics(r, now);
    });
}

void ResidentTimer::onSettingsChanged()
{
    reloadSettings();
}

bool ResidentTimer::listenForSettingsChanges()
{
    // Without a session bus, or when connect fails, the result is false and saves are seen only
    // through "xgsz" in minuteTick. The empty service name accepts the signal from any sender.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    return bus.connect(QString(), settings::DBusSettingsBroadcast::kPath, settings::DBusSettingsBroadcast::kInterface,
                       settings::DBusSettingsBroadcast::kMember, this, SLOT(onSettingsChanged()));
}

void ResidentTimer::showMaxim()
{
    settings::IniFile file(QDir(m_services.installFolder).filePath(QStringLiteral("kewa.ini")));
    // Random mode keeps this draw. Otherwise it is replaced by the stored position, which advances
    // by one within 31 bits so it stays a non-negative qint32: 0x7fffffff wraps to 0. A store
    // failure keeps the random draw.
    quint32 draw = QRandomGenerator::global()->generate();
    if (!m_config.maximRandom) {
        inGroup(m_services.storePath, "cannot keep the maxims' order", [&](Registry& r) {
            draw = ownValueOfKind(r, kMaximPosition, store::ValueKind::Dword) ? quint32(r.readInteger(kMaximPosition))
                                                                              : 0;
            r.writeInteger(kMaximPosition, qint32((draw + 1) & 0x7fffffff));
        });
    }
    const settings::IniContent maxims = file.read();
    const std::optional<MaximPlace> place = chooseMaxim(m_config.maximCategories, maximCounts(maxims), draw);
    if (!place)
        return;
    // The key is the section name followed by the number, so section "A" with number 3 reads key
    // "A3".
    const QString maxim = maxims.string(place->section, place->section + QString::number(place->number));
    if (maxim.isEmpty() || maxim == settings::maxims::kEmptyPlace)
        return;
    // The maxim is handed over through the ini file. If that write fails, the viewer is not
    // started.
    const QString error = file.writeString(settings::maxims::kLooks, settings::maxims::kPreviewKey, maxim);
    if (!error.isEmpty()) {
        log(error);
        return;
    }
    inGroup(m_services.storePath, "cannot ask for the maxim box",
            [](Registry& r) { r.writeInteger(QStringLiteral("mrfdts"), 4); });
    // A viewer that is missing or cannot start is not an error.
    m_services.processes.startDetached(QDir(m_services.installFolder).filePath(QStringLiteral("qelm")), {});
}

QString ResidentTimer::tooltip() const
{
    return tooltipText(m_config, m_state, m_services.clock.now());
}

} // namespace kewa::timer

#include "kewa/timer/moc_ResidentTimer.cpp"
