/*
 * Builds the information page: a summary panel and a state panel of labels, a read-only schedule
 * line, and three buttons. The rest-then-work and work log buttons are handed to m_workLog. The
 * network time button and the schedule line go to NetworkTimeCorrection. Each time the page is
 * shown, onShown fills every text from usageTexts of the current settings. Clicks on the
 * installation and next-run labels, caught by the event filter, reread one value from the store
 * into the settings and into that label.
 */
#include "kewa/options/InformationPage.h"

#include "InformationIcons.h"
#include "kewa/options/Handlers.h"
#include "kewa/options/NetworkTime.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/options/UsageTexts.h"
#include "kewa/store/Registry.h"
#include "kewa/widgets/BevelPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace kewa::options {
namespace {

constexpr int kHintMilliseconds = 4000;

QLabel* addFixedLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

QToolButton* addButton(QWidget* parent, const char* name, int left, const QString& caption, const char* hint,
                       const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // All three buttons share one row at y 112 and differ only by their left edge.
    button->setGeometry(left, 112, 95, 26);
    button->setIcon(icon);
    button->setText(caption);
    button->setToolTip(QString::fromUtf8(hint));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::NoFocus);
    // Six characters and the picture in 95 pixels.
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    button->setIconSize({14, 14});
    return button;
}

// Texts built with carriage returns between their lines, as a tool tip shows them.
QString withLineFeeds(QString text)
{
    return text.replace(u'\r', u'\n');
}

} // namespace

InformationPage::InformationPage(OptionsServices services, Handlers& handlers, NetworkTimeCorrection::Beep beep,
                                 QWidget* parent)
    : QWidget(parent), m_services(services), m_handlers(handlers), m_workLog(services)
{
    applyPageLook(this);
    widgets::BevelPanel* summary = addPanel(this, "Panel5", {8, 24, 449, 73});
    summary->setToolTip(QStringLiteral("这是视力保护软件使用的基本信息!"));
    m_installation = addFixedLabel(summary, "Label29", {16, 16, 193, 16});
    m_runs = addFixedLabel(summary, "Label30", {224, 16, 220, 16});
    // The width starts at zero; onShown sizes the label to its text with adjustSize.
    m_lastRun = addFixedLabel(summary, "Label1", {16, 48, 0, 16});

    widgets::BevelPanel* state = addPanel(this, "Panel6", {8, 152, 449, 121});
    state->setToolTip(QStringLiteral("此动态信息主要显示上次设置信息反馈,本次设置会在下次电脑启动后方可起作用!"));
    m_schedule = new QLineEdit(state);
    m_schedule->setObjectName(QStringLiteral("Edit5"));
    m_schedule->setGeometry(16, 18, 425, 24);
    m_schedule->setFrame(false);
    m_schedule->setReadOnly(true);
    m_schedule->setFocusPolicy(Qt::ClickFocus); // no selection on focus
    QPalette boxColours = m_schedule->palette();
    // The box takes the panel's colour and the window's text colour, so it reads as part of the
    // panel rather than as an input.
    boxColours.setColor(QPalette::Base, kPanelColour);
    boxColours.setColor(QPalette::Text, boxColours.color(QPalette::WindowText));
    m_schedule->setPalette(boxColours);
    m_nextRun = addFixedLabel(state, "Label4", {16, 55, 212, 16});
    m_ratings = addFixedLabel(state, "Label5", {234, 55, 211, 16});
    m_restContent = addFixedLabel(state, "Label3", {16, 88, 425, 16});

    QToolButton* networkTime = addButton(this, "SpeedButton24", 48, kNetworkTimeCaption,
                                         "通过互联网获取格林威治标准时间并可矫正电脑系统时间", icons::globe(14));
    QToolButton* restThenWork = addButton(this, "SpeedButton25", 192, QStringLiteral("歇后连续工作"),
                                          "休息三分钟,您将有一小时连续工作或游戏时间!", icons::teacup(14));
    QToolButton* showLog = addButton(this, "SpeedButton26", 328, QStringLiteral("最新工作记录"),
                                     "记录电脑开机,关机,休息,退出,修改时间等最近十条信息!", icons::logBook(14));

    // These two buttons reach the work log through guarded handlers, so a store failure becomes a
    // message box.
    m_handlers.onClick(restThenWork, [this] { m_workLog.onRestThenWorkClicked(); });
    m_handlers.onClick(showLog, [this] { m_workLog.onShowLogClicked(); });
    // Made last because it takes both the button and the schedule line built above.
    m_networkTime = std::make_unique<NetworkTimeCorrection>(services, handlers, networkTime, m_schedule, std::move(beep));
    // A QLabel emits no clicks, so the page watches these two labels' mouse releases itself.
    m_installation->installEventFilter(this);
    m_nextRun->installEventFilter(this);
}

InformationPage::~InformationPage() = default;

bool InformationPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast holds because only these two labels have this filter installed.
        auto* label = static_cast<QLabel*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release counts only over the label, so pressing and dragging off cancels it. Each
        // click handler runs guarded, like a button's.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (label == m_installation)
                m_handlers.guarded([this] { onReferenceTimeClicked(); });
            else if (label == m_nextRun)
                m_handlers.guarded([this] { onNextRestClicked(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InformationPage::onShown()
{
    // Hints stay four seconds, here and on every other page from now on.
    window()->setToolTipDuration(kHintMilliseconds);
    // The duration is set on the window and on each widget that exists in it at this call.
    for (QWidget* widget : window()->findChildren<QWidget*>())
        widget->setToolTipDuration(kHintMilliseconds);

    const UsageTexts texts = usageTexts(m_services.model.settings());
    m_ratings->setToolTip(withLineFeeds(texts.statisticsHint));
    m_installation->setToolTip(kReferenceTimeHint);
    m_nextRun->setToolTip(kNextRestHint);
    // runs, restContent and schedule are optional. When usageTexts gives none, those labels keep
    // their current text.
    if (texts.runs)
        m_runs->setText(*texts.runs);
    m_ratings->setText(texts.ratings);
    m_installation->setText(texts.installation);
    m_lastRun->setText(texts.lastRun);
    m_lastRun->adjustSize();
    if (texts.restContent)
        m_restContent->setText(*texts.restContent);
    if (texts.schedule) {
        // setText does nothing when the text is unchanged. Otherwise it runs any handler bound to
        // the line, unguarded, so a failure ends onShown.
        m_handlers.setText(m_schedule, *texts.schedule);
        m_schedule->setCursorPosition(0); // a text wider than the box shows its start
    }
    m_nextRun->setText(texts.nextRun);
}

void InformationPage::onReferenceTimeClicked()
{
    Settings& s = m_services.model.settings();
    {
        // The registry object lives only in this block. When openKey fails, the setting and the
        // label keep their values and only the tool tip changes.
        store::Registry registry(m_services.model.storePath());
        if (registry.openKey()) {
            // The read value replaces the one loaded with the settings; nothing here saves the
            // settings.
            s.referenceTime = registry.readDateTime(QStringLiteral("dqb"));
            m_installation->setText(referenceTimeText(s.referenceTime));
        }
    }
    m_installation->setToolTip(kReferenceTimeHintAgain);
}

void InformationPage::onNextRestClicked()
{
    Settings& s = m_services.model.settings();
    {
        store::Registry registry(m_services.model.storePath());
        if (registry.openKey()) {
            // As for the reference time, the value goes into the settings without a save and the
            // label is rebuilt from it.
            s.minutesToNextRest = registry.readInteger(QStringLiteral("sysj"));
            m_nextRun->setText(minutesToNextRestText(s.minutesToNextRest));
        }
    }
    m_nextRun->setToolTip(kNextRestHintAgain);
}

} // namespace kewa::options

#include "kewa/options/moc_InformationPage.cpp"
