#pragma once
#include "kewa/platform/Beeper.h"
#include "kewa/platform/Clock.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/platform/IdleTime.h"
#include "kewa/platform/KeyboardBlocker.h"
#include "kewa/platform/OwnerName.h"
#include "kewa/platform/PointerConfiner.h"
#include "kewa/platform/PowerOff.h"
#include "kewa/platform/ProcessStarter.h"
#include "kewa/platform/ProgramControl.h"
#include "kewa/platform/ScreenGeometry.h"
#include "kewa/platform/SystemClockSetter.h"
#include "kewa/platform/Uptime.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>

// Doubles with test controls; each records what it was asked to do.
namespace kewa::testing {

class FixedClock final : public platform::Clock {
public:
    // Later now() calls return whatever set() or advance() last left, so advance(-60) moves the
    // clock back one minute.
    explicit FixedClock(QDateTime now = QDateTime(QDate(2004, 4, 22), QTime(15, 10))) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }
    void advance(int seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

class FixedUptime final : public platform::Uptime {
public:
    // The default is 5 hours: 5 × 3600 × 1000 = 18,000,000 ms.
    explicit FixedUptime(quint32 ms = 5u * 3600u * 1000u) : m_ms(ms) {}
    quint32 milliseconds() const override { return m_ms; }
    void set(quint32 ms) { m_ms = ms; }
    // This is unsigned 32-bit addition, so advancing 1,000 from 4,294,967,000 gives 704.
    void advance(quint32 ms) { m_ms += ms; } // wraps like the real count

private:
    quint32 m_ms;
};

class FixedOwnerName final : public platform::OwnerName {
public:
    explicit FixedOwnerName(QString name = {}) : m_name(std::move(name)) {}
    QString ownerName() const override { return m_name; }

private:
    QString m_name;
};

class FixedScreenGeometry final : public platform::ScreenGeometry {
public:
    // `size` is public, so a test can change the screen between calls.
    explicit FixedScreenGeometry(QSize screen = QSize(1024, 768)) : size(screen) {}
    QSize screenSize() const override { return size; }
    QSize size;
};

class RecordingProcessStarter final : public platform::ProcessStarter {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };
    bool startDetached(const QString& program, const QStringList& arguments) override;
    QList<Start> starts;
    bool succeed = true;
};

class RecordingClockSetter final : public platform::SystemClockSetter {
public:
    bool setUtc(const QDateTime& utc) override;
    QList<QDateTime> calls;
    bool succeed = true;
};

// Counts power-off requests instead of switching anything off.
class RecordingPowerOff final : public platform::PowerOff {
public:
    // Each call is counted, including when `succeed` is false.
    bool powerOff() override
    {
        ++requests;
        return succeed;
    }
    int requests = 0;
    bool succeed = true;
};

class FixedIdleTime final : public platform::IdleTime {
public:
    // Each call counts a sample, so a test can see how often the idle time was polled. Setting
    // `idleMs` to nullopt makes the call return no value.
    std::optional<qint64> idleMilliseconds() override
    {
        ++samples;
        return idleMs;
    }
    std::optional<qint64> idleMs = 0;
    int samples = 0;
};

class RecordingProgramControl final : public platform::ProgramControl {
public:
    // Every call is logged, including failures. While `succeed` holds, calls hand out ids 4242,
    // 4243 and so on. A failing call returns 0 and uses up no id.
    qint64 start(const QString& program, const QStringList& arguments) override
    {
        starts.append({program, arguments});
        return succeed ? nextId++ : 0;
    }
    // The defaulted == on End lets a test compare `ends` with an expected list.
    void end(qint64 id, const QString& program) override { ends.append({id, program}); }
    struct End {
        qint64 id;
        QString program;
        bool operator==(const End&) const = default;
    };
    QList<RecordingProcessStarter::Start> starts;
    QList<End> ends;
    qint64 nextId = 4242;
    bool succeed = true;
};

class RecordingPointerConfiner final : public platform::PointerConfiner {
public:
    void confine(const QRect& rect) override;
    void release() override;
    QList<QRect> confinements;
    int releases = 0;
    bool confined = false;
};

class RecordingKeyboardBlocker final : public platform::KeyboardBlocker {
public:
    void block() override;
    void unblock() override;
    int blocks = 0;
    int unblocks = 0;
    bool blocked = false;
};

class CountingBeeper final : public platform::Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

class RecordingDialogs final : public platform::Dialogs {
public:
    struct FileRequest {
        QString title;
        QString folder;
        QString filter;
    };

    // The message is logged before `whileShown` runs, so the callback already finds it in
    // `messages`.
    void showMessage(const QString& text) override
    {
        messages.append(text);
        if (whileShown)
            whileShown(text);
    }
    // Runs while a shown box waits for its OK: what the user sees behind it.
    std::function<void(const QString&)> whileShown;
    // Each post is logged in both lists, so `messages` keeps shown and posted boxes in one order.
    void postMessage(const QString& text) override
    {
        messages.append(text);
        posted.append(text);
    }
    // Goes through postMessage, so a message placed this way is also counted in `posted`; the
    // rectangle is logged only here.
    void postMessageWithin(const QString& text, const QRect& reachable) override
    {
        postMessage(text);
        placedWithin.append(reachable);
    }
    QList<QRect> placedWithin; // where each box placed by its OK button was to be reachable
    // Answers the input boxes in turn; with no answer queued, a box is cancelled.
    QString askText(const QString& caption, const QString& prompt, const QString& prefilled) override
    {
        questions.append({caption, prompt, prefilled});
        return textAnswers.isEmpty() ? prefilled : textAnswers.takeFirst();
    }
    struct Question {
        QString caption, prompt, prefilled;
        bool operator==(const Question&) const = default;
    };
    QList<Question> questions; // every input box
    QStringList textAnswers;
    // Answers with the queued answers in turn; with none left, as a cancel.
    std::optional<QString> chooseFile(const QString& title, const QString& folder, const QString& filter) override;

    // The next file dialog picks path; nothing stands for a cancel.
    void answerNextFileDialog(std::optional<QString> path) { fileAnswers.append(std::move(path)); }

    QStringList messages; // every box, shown or posted
    QStringList posted;
    QList<FileRequest> fileRequests;
    QList<std::optional<QString>> fileAnswers;

    // Answers for the choosing dialogs, taken in turn; none left is a cancel.
    bool chooseColour(QColor& colour) override
    {
        ++colourDialogs;
        if (colourAnswers.isEmpty())
            return false;
        colour = colourAnswers.takeFirst();
        return true;
    }
    // This works like chooseColour: a cancel leaves `font` unchanged, and every dialog adds to the
    // count.
    bool chooseFont(QFont& font) override
    {
        ++fontDialogs;
        if (fontAnswers.isEmpty())
            return false;
        font = fontAnswers.takeFirst();
        return true;
    }
    QList<QColor> colourAnswers;
    QList<QFont> fontAnswers;
    int colourDialogs = 0;
    int fontDialogs = 0;
};

} // namespace kewa::testing
