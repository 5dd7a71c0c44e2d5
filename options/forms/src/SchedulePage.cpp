/*
 * Builds the rest schedule page and keeps it in step with the model's settings copy. Nine radio
 * buttons pick the interval choice, and choice 8 takes its minute from a box. Further boxes set
 * the rest length and the warning lead, and a check box sets the floating warning. Each handler
 * writes the copy, shows the choice's wording followed by the schedule description in the message
 * panel, and saves with a change code. Choosing or leaving smart timing moves smartState, reread
 * from the model first, among 1 (in force), 2 (requested) and 3 (leave requested).
 */
#include "kewa/options/SchedulePage.h"

#include "kewa/options/Handlers.h"
#include "kewa/options/PageIcons.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/settings/ScheduleText.h"
#include "kewa/store/PasswordCodec.h"
#include "kewa/widgets/BevelPanel.h"
#include "kewa/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include <array>

namespace kewa::options {
namespace {

using widgets::BevelPanel;
using widgets::SpinEdit;

// One interval choice: its button's place on the board, its caption, and the change code its save
// reports.
struct Choice {
    QPoint place;
    const char* caption;
    const char* message; // the message panel's text before the schedule description
    qint32 changeCode;
};

// Interval choices 1 to 9; choice 8 words its message itself.
const std::array<Choice, 9> kChoices{{
    {{16, 56}, "30分", "您选定每半小时", kFixedIntervalChosen},
    {{88, 56}, "45分", "您选定每四十五分钟", kFixedIntervalChosen},
    {{160, 56}, "50分", "您选定每五十分钟", kFixedIntervalChosen},
    {{16, 96}, "60分", "您选定每一小时", kFixedIntervalChosen},
    {{88, 96}, "75分", "您选定每一小时零一刻钟", kFixedIntervalChosen},
    {{160, 96}, "90分", "您选定每一个半小时", kFixedIntervalChosen},
    {{264, 56}, "整点工作,间隔一小时", "您选定每小时整点", kOnTheHourChosen},
    {{264, 96}, "每小时于", "", kSetMinuteChosen},
    {{16, 216}, "静滞四分钟[不操作]重新计时", "您选定智能计时，连续工作四十五分钟", kSmartTimingChosen},
}};

// These are choice numbers as kChoices and radio() count them: smart timing is 9, the set minute
// 8, on the hour 7.
constexpr int kSmartTiming = 9;
constexpr int kFromSetMinute = 8;
constexpr int kOnTheHour = 7;

// maxLength limits the typed digits and designValue is the box's starting text; the minute box,
// for example, takes 1 to 59 in at most two digits and starts at 30.
SpinEdit* addSpinEdit(QWidget* parent, const char* name, const QRect& geometry, int minimum, int maximum,
                      int designValue, int maxLength, const char* hint)
{
    auto* edit = new SpinEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setRange(minimum, maximum);
    edit->setMaxLength(maxLength);
    edit->setText(QString::number(designValue));
    if (hint)
        edit->setToolTip(QString::fromUtf8(hint));
    return edit;
}

} // namespace

SchedulePage::SchedulePage(OptionsServices services, Handlers& handlers, QWidget* parent)
    : QWidget(parent), m_services(services), m_handlers(handlers)
{
    applyPageLook(this);
    BevelPanel* board = addPanel(this, "Panel8", {12, 16, 442, 249});
    board->setBevels(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised);
    // This panel runs from -8 to 257 on a board 249 high, so the board clips both its ends.
    addPanel(board, "Panel2", {224, -8, 22, 265});
    m_message = addPanel(board, "Panel9", {-16, 128, 465, 28});
    m_message->setBevels(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised);

    auto* icon = new QToolButton(board);
    icon->setObjectName(QStringLiteral("SpeedButton36"));
    icon->setGeometry(5, 5, 33, 33);
    icon->setAutoRaise(true);
    icon->setIcon(icons::clock(24));
    icon->setIconSize({24, 24});
    icon->setFocusPolicy(Qt::NoFocus);

    addLabel(board, "Label7", {64, 24}, "一 自定义间隔时间工作:");
    addLabel(board, "Label8", {272, 24}, "二  每小时按设定时间工作:");
    addLabel(board, "Label15", {384, 96}, "分钟工作");
    addLabel(board, "Label18", {16, 176}, "三 智能控制连续工作45分钟:");
    addLabel(board, "Label19", {252, 176}, "每次休息时间长度为");
    addLabel(board, "Label21", {408, 176}, "分钟");
    addLabel(board, "Label11", {252, 216}, "提前");
    addLabel(board, "Label23", {312, 216}, "分钟提示");

    // The nine choices share the board, so checking one unchecks the others.
    for (int number = 1; number <= int(kChoices.size()); ++number) {
        const Choice& choice = kChoices[number - 1];
        auto* button = new QRadioButton(QString::fromUtf8(choice.caption), board);
        // The object names RadioButton1 to 9 and the list index number - 1 both follow the choice
        // number, which radio() relies on.
        button->setObjectName(QStringLiteral("RadioButton%1").arg(number));
        button->move(choice.place);
        button->adjustSize();
        m_radios.append(button);
    }

    m_minuteBox = addSpinEdit(board, "SpinEdit1", {336, 88, 41, 26}, 1, 59, 30, 2, "选择预设的分钟数");
    m_restBox = addSpinEdit(board, "SpinEdit4", {372, 168, 33, 26}, 3, 8, 3, 1, nullptr);
    m_warningBox = addSpinEdit(board, "SpinEdit5", {278, 208, 33, 26}, 2, 6, 3, 1, "设定休息前几分钟提示");

    m_floatingBox = new QCheckBox(QStringLiteral("浮动显示"), board);
    m_floatingBox->setObjectName(QStringLiteral("CheckBox13"));
    m_floatingBox->setGeometry(367, 216, 73, 17);
    m_floatingBox->setToolTip(QStringLiteral("选中,提示时显示浮动信息栏提示"));

    m_handlers.onCheck(radio(1), [this] { onIntervalChosen(1); });
    m_handlers.onCheck(radio(2), [this] { onIntervalChosen(2); });
    m_handlers.onCheck(radio(3), [this] { onIntervalChosen(3); });
    m_handlers.onCheck(radio(4), [this] { onIntervalChosen(4); });
    m_handlers.onCheck(radio(5), [this] { onIntervalChosen(5); });
    m_handlers.onCheck(radio(6), [this] { onIntervalChosen(6); });
    m_handlers.onCheck(radio(7), [this] { onIntervalChosen(7); });
    // Choice 8 goes to its own handler, which needs the minute box's number.
    m_handlers.onCheck(radio(8), [this] { onSetMinuteChosen(); });
    m_handlers.onCheck(radio(9), [this] { onIntervalChosen(9); });
    // Editing the minute also selects choice 8.
    m_handlers.onTextChange(m_minuteBox, [this] { onSetMinuteChosen(); });
    m_handlers.onTextChange(m_restBox, [this] { onRestLengthEdited(); });
    m_handlers.onTextChange(m_warningBox, [this] { onWarningLeadEdited(); });
    m_handlers.onCheck(m_floatingBox, [this] { onFloatingWarningToggled(); });
}

Settings& SchedulePage::settings()
{
    return m_services.model.settings();
}

QRadioButton* SchedulePage::radio(int number) const
{
    // QList::value gives nullptr for a number outside 1 to 9.
    return m_radios.value(number - 1);
}

QString SchedulePage::message() const
{
    return m_message->caption();
}

void SchedulePage::setMessage(const QString& text)
{
    m_message->setCaption(text);
}

QString SchedulePage::description() const
{
    const Settings& s = m_services.model.settings();
    return settings::scheduleDescription(s.floatingWarning, s.restLengthNumeral, s.warningNumeral);
}

void SchedulePage::setUpFromSettings()
{
    Settings& s = settings();
    // Stored values outside the boxes' limits are taken at the limit, in the copy as in
    // the box: a limit that equals the box's design text runs no handler, and the box
    // would otherwise show one value while the next save writes another.
    s.restLength = m_restBox->clamped(s.restLength);
    s.warningLead = m_warningBox->clamped(s.warningLead);
    // 0 stands for no set minute and is kept, since clamping would turn it into 1.
    if (s.setMinute != 0)
        s.setMinute = m_minuteBox->clamped(s.setMinute);

    // Each numeral is rebuilt from its clamped value before the box is set, so the description
    // matches the box.
    s.restLengthNumeral = settings::restLengthNumeral(s.restLength);
    m_handlers.setValue(m_restBox, s.restLength);
    s.warningNumeral = settings::warningNumeral(s.warningLead);
    m_handlers.setValue(m_warningBox, s.warningLead);
    if (s.setMinute != 0)
        m_handlers.setValue(m_minuteBox, s.setMinute);
    if (s.floatingWarning)
        m_handlers.setChecked(m_floatingBox, true);

    // Smart timing, whether in force or requested, overrides the stored interval choice; a stored
    // choice outside 1 to 9 checks no button.
    if (s.smartState == 1 || s.smartState == 2) {
        m_handlers.setChecked(radio(kSmartTiming), true);
    } else if (s.intervalChoice == 0) {
        m_handlers.setChecked(radio(4), true); // no choice yet: the hourly rest
    } else if (s.intervalChoice >= 1 && s.intervalChoice <= kSmartTiming) {
        m_handlers.setChecked(radio(s.intervalChoice), true);
        if (s.intervalChoice == kOnTheHour)
            s.setMinute = 0;
    }
}

void SchedulePage::refresh()
{
    // Both boxes are read before anything changes, so a box without a number leaves
    // the copy as it was.
    const qint32 restLength = store::parseInteger(m_restBox->text());
    const qint32 setMinute = store::parseInteger(m_minuteBox->text());
    Settings& s = settings();
    s.restLength = restLength;
    s.setMinute = setMinute;
    // Only the rest length's numeral is rebuilt, since the warning box is not read here.
    s.restLengthNumeral = settings::restLengthNumeral(s.restLength);
    // Written back as typed numbers, not brought inside the limits: a value typed
    // outside them is put back only when its box loses the focus.
    m_handlers.setText(m_minuteBox, QString::number(s.setMinute));
    m_handlers.setText(m_restBox, QString::number(s.restLength));
}

void SchedulePage::onIntervalChosen(int choice)
{
    const Choice& entry = kChoices[choice - 1];
    Settings& s = settings();
    s.intervalChoice = choice;
    // Only choice 8 uses a set minute, so any other choice drops it.
    s.setMinute = 0;
    setMessage(QString::fromUtf8(entry.message) + description());
    // The state is reread so the decision starts from the model's latest value: choosing 9 at
    // state 0 gives 2 and at 1 keeps 1; another choice at 2 gives 3 and at 0 keeps 0.
    m_services.model.rereadSmartState();
    if (choice == kSmartTiming) {
        if (s.smartState != 1)
            s.smartState = 2; // smart timing requested; 1 means it is already in force
    } else if (s.smartState != 0) {
        s.smartState = 3; // leaving smart timing requested
    }
    m_services.model.saveSettings(entry.changeCode);
}

void SchedulePage::onSetMinuteChosen()
{
    // A box without a number ends the handler before the choice changes.
    const qint32 setMinute = store::parseInteger(m_minuteBox->text());
    Settings& s = settings();
    s.intervalChoice = kFromSetMinute;
    s.setMinute = setMinute;
    // Checking the button from here runs this handler once more, which saves too.
    m_handlers.setChecked(radio(kFromSetMinute), true);
    m_services.model.rereadSmartState();
    // The message repeats the box's text as typed.
    setMessage(QStringLiteral("您已选定每小时第") + m_minuteBox->text() + QStringLiteral("分钟起,休息") + description());
    if (s.smartState != 0)
        s.smartState = 3;
    m_services.model.saveSettings(kSetMinuteChosen);
}

void SchedulePage::onRestLengthEdited()
{
    Settings& s = settings();
    s.restLength = store::parseInteger(m_restBox->text());
    // The numeral is rebuilt before description() reads it, so the message shows the new length.
    s.restLengthNumeral = settings::restLengthNumeral(s.restLength);
    setMessage(QStringLiteral("每次休息时间已调整为:") + description());
    m_services.model.saveSettings(kRestLengthChanged);
}

void SchedulePage::onWarningLeadEdited()
{
    Settings& s = settings();
    s.warningLead = store::parseInteger(m_warningBox->text());
    s.warningNumeral = settings::warningNumeral(s.warningLead);
    setMessage(QStringLiteral("提示时间已调整,每次") + description());
    m_services.model.saveSettings(kWarningLeadChanged);
}

void SchedulePage::onFloatingWarningToggled()
{
    Settings& s = settings();
    // description() reads this flag, so it is set before the message is built.
    s.floatingWarning = m_floatingBox->isChecked();
    setMessage(QStringLiteral("浮动提示已调整,每次") + description());
    m_services.model.saveSettings(kFloatingWarningChanged);
}

} // namespace kewa::options

#include "kewa/options/moc_SchedulePage.cpp"
