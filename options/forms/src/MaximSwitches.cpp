/*
 * Builds the daily maxim part of the switches page and keeps its choices in the settings. The
 * on/off, random, once-per-day or hourly, and category boxes each write one field, report on the
 * shared message line and save at once. Two mode buttons show panels over the category boxes. The
 * browse panel picks a maxim by category and number from the maxim file to show, edit and write
 * back. The colour panel writes colours and font straight into the file's looks section. The
 * settings load fills the part through setUpSwitches and setUpLooks.
 */
#include "kewa/options/MaximSwitches.h"

#include "kewa/options/Handlers.h"
#include "kewa/options/MessageLine.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/platform/ProcessStarter.h"
#include "kewa/settings/MaximFile.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/BevelPanel.h"
#include "kewa/widgets/Fonts.h"
#include "kewa/widgets/SpinEdit.h"
#include "kewa/widgets/WindowsColour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace kewa::options {
namespace {

using widgets::BevelPanel;

const QColor kMaximPanelColour{207, 207, 207};

QCheckBox* addCheckBox(QWidget* parent, const char* name, const QRect& geometry, const char* caption,
                       const char* tip = nullptr)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    if (tip)
        box->setToolTip(QString::fromUtf8(tip));
    return box;
}

QToolButton* addFlatButton(QWidget* parent, const char* name, const QRect& geometry, const char* caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setText(QString::fromUtf8(caption));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

BevelPanel* addCategoryPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    BevelPanel* panel = addPanel(parent, name, geometry);
    panel->setBevels(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised);
    panel->setColor(kMaximPanelColour);
    return panel;
}

QLabel* addSample(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* sample = new QLabel(parent);
    sample->setObjectName(QString::fromLatin1(name));
    sample->setGeometry(geometry);
    sample->setAutoFillBackground(true);
    return sample;
}

void setSampleColour(QLabel* sample, const QColor& colour)
{
    QPalette colours = sample->palette();
    colours.setColor(QPalette::Window, colour);
    sample->setPalette(colours);
}

// The names are in mask order: index i is bit 1 << i, so the three are 1, 2 and 4. The same names
// fill the browse list.
const char* const kCategoryNames[3] = {"人生格言", "健康警句", "休闲禅语"};
// Looks keys of the three sample colours, matching onColourClicked's 1 to 3 less one.
const char* const kColourKeys[3] = {"color1", "color2", "color3"};

} // namespace

MaximSwitches::MaximSwitches(QWidget* page, OptionsServices services, Handlers& handlers, MessageLine& line)
    : m_services(services), m_handlers(handlers), m_line(line)
{
    auto* group = new QGroupBox(QStringLiteral("每日格言"), page);
    group->setObjectName(QStringLiteral("GroupBox4"));
    group->setGeometry(24, 8, 310, 129);
    m_maximsBox = addCheckBox(group, "CheckBox7", {64, 24, 97, 17}, "使用每日格言");
    m_randomBox = addCheckBox(group, "CheckBox11", {192, 24, 97, 17}, "随机显示格言");
    m_oncePerDay = new QRadioButton(QStringLiteral("每日只一次"), group);
    m_oncePerDay->setObjectName(QStringLiteral("RadioButton10"));
    m_oncePerDay->setGeometry(64, 57, 89, 17);
    m_oncePerDay->setToolTip(QStringLiteral("只在每天开机后一小时显示格言一次"));
    m_hourly = new QRadioButton(QStringLiteral("每小时一次"), group);
    m_hourly->setObjectName(QStringLiteral("RadioButton11"));
    m_hourly->setGeometry(192, 57, 89, 17);
    m_hourly->setToolTip(QStringLiteral("开机后每小时显示一次"));
    m_colourModeButton = addFlatButton(group, "SpeedButton33", {64, 91, 89, 22}, "设置颜色字体");
    m_colourModeButton->setToolTip(QStringLiteral("点击可设置提示框颜色和字体"));
    m_browseModeButton = addFlatButton(group, "SpeedButton30", {192, 91, 89, 22}, "浏览编辑格言");
    m_browseModeButton->setToolTip(QStringLiteral("点击可浏览和编辑格言内容"));
    m_browseModeButton->setCursor(Qt::PointingHandCursor);

    // The category boxes sit on this panel, which also parents the browse and colour panels below.
    BevelPanel* categories = addCategoryPanel(page, "Panel20", {341, 15, 100, 122});
    m_categoryBoxes[0] = addCheckBox(categories, "CheckBox8", {16, 24, 73, 17}, kCategoryNames[0],
                                     "一句格言可能会改变人的一生!");
    m_categoryBoxes[1] = addCheckBox(categories, "CheckBox9", {16, 56, 73, 17}, kCategoryNames[1],
                                     "只有身体是属于您自己的!");
    m_categoryBoxes[2] = addCheckBox(categories, "CheckBox10", {16, 88, 73, 17}, kCategoryNames[2],
                                     "领略休闲时尚,享受快乐人生!");

    // It has the same geometry as its parent, so when shown it covers the category boxes. It
    // starts hidden.
    m_browsePanel = addCategoryPanel(categories, "Panel21", {0, 0, 100, 122});
    m_browsePanel->hide();
    m_categoryList = new QComboBox(m_browsePanel);
    m_categoryList->setObjectName(QStringLiteral("ComboBox1"));
    m_categoryList->setGeometry(10, 12, 81, 24);
    m_categoryList->setEditable(true);
    for (const char* name : kCategoryNames)
        m_categoryList->addItem(QString::fromUtf8(name));
    // No item is current, so the edit shows a prompt instead of a category. This happens before
    // the handler is connected below, so no maxim is read.
    m_categoryList->setCurrentIndex(-1);
    m_categoryList->setEditText(QStringLiteral("格言类别"));
    addLabel(m_browsePanel, "Label2", {12, 58}, "第");
    m_number = new widgets::SpinEdit(m_browsePanel);
    m_number->setObjectName(QStringLiteral("SpinEdit7"));
    m_number->setGeometry(30, 52, 41, 26);
    // Two digits, 0 to 99. A maxim's key is the section name followed by this box's text.
    m_number->setRange(0, 99);
    m_number->setMaxLength(2);
    m_number->setValue(1);
    addLabel(m_browsePanel, "Label17", {74, 58}, "条");
    QToolButton* preview = addFlatButton(m_browsePanel, "SpeedButton32", {10, 90, 33, 22}, "浏览");
    QToolButton* modify = addFlatButton(m_browsePanel, "SpeedButton19", {56, 90, 33, 22}, "修改");

    m_colourPanel = addCategoryPanel(categories, "Panel22", {0, 0, 100, 122});
    m_colourPanel->hide();
    m_colourSamples[0] = addSample(m_colourPanel, "Label22", {8, 10, 33, 16});
    QToolButton* outer = addFlatButton(m_colourPanel, "SpeedButton40", {50, 8, 41, 22}, "外框色");
    m_colourSamples[1] = addSample(m_colourPanel, "Label25", {8, 38, 33, 16});
    QToolButton* inner = addFlatButton(m_colourPanel, "SpeedButton41", {50, 36, 41, 22}, "内框色");
    m_colourSamples[2] = addSample(m_colourPanel, "Label28", {8, 66, 33, 16});
    QToolButton* gap = addFlatButton(m_colourPanel, "SpeedButton42", {50, 64, 41, 22}, "缝隙色");
    m_fontSample = new QLabel(QStringLiteral("Varnel"), m_colourPanel);
    m_fontSample->setObjectName(QStringLiteral("Label36"));
    m_fontSample->setGeometry(8, 95, 40, 19);
    m_fontSample->setFont(widgets::designFont(QStringLiteral("隶书"), 19));
    QPalette teal = m_fontSample->palette();
    teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    m_fontSample->setPalette(teal);
    QToolButton* font = addFlatButton(m_colourPanel, "SpeedButton39", {60, 92, 31, 22}, "字体");

    handlers.onCheck(m_maximsBox, [this] { onMaximsToggled(); });
    handlers.onCheck(m_randomBox, [this] { onRandomToggled(); });
    handlers.onCheck(m_oncePerDay, [this] { onOncePerDayChosen(); });
    handlers.onCheck(m_hourly, [this] { onHourlyChosen(); });
    // Box i reports bit 1 << i, that is 1, 2 or 4.
    for (int i = 0; i < 3; ++i)
        handlers.onCheck(m_categoryBoxes[i], [this, i] { onCategoryToggled(1 << i); });
    handlers.onClick(m_colourModeButton, [this] { onColourModeClicked(); });
    handlers.onClick(m_browseModeButton, [this] { onBrowseModeClicked(); });
    // Handlers binds only buttons and line edits, so the combo box is connected directly, still
    // through the guard.
    QObject::connect(m_categoryList, &QComboBox::editTextChanged, m_categoryList,
                     [this] { m_handlers.guarded([this] { onCategoryChanged(); }); });
    handlers.onTextChange(m_number, [this] { onNumberChanged(); });
    handlers.onClick(preview, [this] { onPreviewClicked(); });
    handlers.onClick(modify, [this] { onModifyClicked(); });
    handlers.onClick(outer, [this] { onColourClicked(1); });
    handlers.onClick(inner, [this] { onColourClicked(2); });
    handlers.onClick(gap, [this] { onColourClicked(3); });
    handlers.onClick(font, [this] { onFontClicked(); });
}

settings::IniFile MaximSwitches::maximFile() const
{
    // Each call builds a new IniFile on the path currently in the settings, so a changed path is
    // picked up.
    return settings::IniFile(m_services.model.settings().maximFile);
}

// An empty error text means success. Anything else is shown on the line and returns true, so the
// caller stops.
bool MaximSwitches::reportFailure(const QString& error)
{
    if (error.isEmpty())
        return false;
    m_line.show(error);
    return true;
}

void MaximSwitches::setUpSwitches()
{
    const Settings& s = m_services.model.settings();
    // Checking one radio button unchecks the other, but only the chosen one's handler runs. A box
    // already in the loaded state runs no handler and saves nothing.
    m_handlers.setChecked(s.maximHourly ? m_hourly : m_oncePerDay, true);
    m_handlers.setChecked(m_randomBox, s.maximRandom);
    // Each box's handler recomputes the stored mask, so the loaded one is taken first.
    const int mask = s.maximCategories;
    // A mask outside 1 to 7 leaves the boxes unchanged; 5 checks the first and third boxes.
    if (mask >= 1 && mask <= 7) {
        for (int i = 0; i < 3; ++i)
            m_handlers.setChecked(m_categoryBoxes[i], (mask & (1 << i)) != 0);
    }
    // When maxims are on, checking the box runs onMaximsToggled, which enables the switches. When
    // they are off, the switches are disabled directly, since the box starts unchecked and setting
    // it false would run nothing.
    if (m_services.model.settings().maximsOn)
        m_handlers.setChecked(m_maximsBox, true);
    else
        enableSwitches(false);
}

void MaximSwitches::setUpLooks()
{
    // Colours in the file are Windows colour values, converted for the samples. The size is
    // bounded to 1 to 200, so an out-of-range value still gives a usable font.
    const settings::maxims::BoxLooks looks = settings::maxims::readLooks(maximFile());
    setSampleColour(m_colourSamples[0], widgets::colourOfWindowsValue(looks.outerFrame));
    setSampleColour(m_colourSamples[1], widgets::colourOfWindowsValue(looks.innerFrame));
    setSampleColour(m_colourSamples[2], widgets::colourOfWindowsValue(looks.gap));
    QFont font = widgets::designFont(looks.fontName, 0, qBound(1, looks.fontSize, 200));
    m_fontSample->setFont(font);
    QPalette colours = m_fontSample->palette();
    colours.setColor(QPalette::WindowText, widgets::colourOfWindowsValue(looks.fontColour));
    m_fontSample->setPalette(colours);
}

void MaximSwitches::onPageShown()
{
    m_maximsBox->setToolTip(QStringLiteral("选中则启动每日格言功能\n否则为关闭格言各项功能"));
    m_randomBox->setToolTip(QStringLiteral("选中则随机提取格言显示\n否则为顺序提取格言显示"));
}

void MaximSwitches::enableSwitches(bool enabled)
{
    // The master box is left enabled so maxims can be turned back on.
    for (QCheckBox* box : m_categoryBoxes)
        box->setEnabled(enabled);
    m_randomBox->setEnabled(enabled);
    m_oncePerDay->setEnabled(enabled);
    m_hourly->setEnabled(enabled);
}

void MaximSwitches::onMaximsToggled()
{
    const bool on = m_maximsBox->isChecked();
    m_services.model.settings().maximsOn = on;
    enableSwitches(on);
    m_line.show(on ? QStringLiteral("您已启动每日格言功能,相关设置生效!")
                   : QStringLiteral("您已关闭每日格言功能,相关设置生效!"));
    m_services.model.saveSettings(kMaximsChanged);
}

void MaximSwitches::onOncePerDayChosen()
{
    m_services.model.settings().maximHourly = false;
    m_line.show(QStringLiteral("您已设置只在每天开机后一小时显示格言一次!"));
    m_services.model.saveSettings(kMaximsChanged);
}

void MaximSwitches::onHourlyChosen()
{
    m_services.model.settings().maximHourly = true;
    m_line.show(QStringLiteral("您已设置每小时显示格言一次!"));
    m_services.model.saveSettings(kMaximsChanged);
}

void MaximSwitches::onRandomToggled()
{
    const bool random = m_randomBox->isChecked();
    m_services.model.settings().maximRandom = random;
    m_line.show(random ? QStringLiteral("您已设置每次随机选取格言显示!") : QStringLiteral("您已设置每次顺序选取格言显示!"));
    m_services.model.saveSettings(kMaximsChanged);
}

void MaximSwitches::onCategoryToggled(int bit)
{
    // The mask is rebuilt from all three boxes rather than from bit alone; with the first and
    // third checked it is 1 + 4 = 5.
    int mask = 0;
    for (int i = 0; i < 3; ++i) {
        if (m_categoryBoxes[i]->isChecked())
            mask += 1 << i;
    }
    m_services.model.settings().maximCategories = mask;
    // bit only chooses which category the message names: 1, 2 and 4 give index 0, 1 and 2, and any
    // other value falls to 2.
    const int index = bit == 1 ? 0 : bit == 2 ? 1 : 2;
    const QString name = QString::fromUtf8(kCategoryNames[index]);
    m_line.show(m_categoryBoxes[index]->isChecked()
                    ? QStringLiteral("显示<每日格言>时将包含<%1>内容!").arg(name)
                    : QStringLiteral("显示<每日格言>时将不再出现<%1>内容!").arg(name));
    m_services.model.saveSettings(kMaximsChanged);
}

void MaximSwitches::onBrowseModeClicked()
{
    // Both mode buttons refuse while maxims are off, leaving the mode as it was.
    if (!m_services.model.settings().maximsOn) {
        m_line.show(QStringLiteral("您尚未选中启动每日格言功能,不能浏览和编辑格言内容!"));
        return;
    }
    m_browsing = !m_browsing;
    if (m_browsing) {
        m_browseModeButton->setText(QStringLiteral("退出格言编辑"));
        m_browseModeButton->setToolTip(QStringLiteral("完成浏览和编辑格言内容后，点击返回"));
        m_browsePanel->show();
        m_colourPanel->hide();
        m_line.show(QStringLiteral("浏览编辑格言,应先选格言类别,再选序号;另外,编辑时可直接修改."));
    } else {
        m_browsePanel->hide();
        m_browseModeButton->setToolTip(QStringLiteral("点击可浏览和编辑格言内容"));
        m_browseModeButton->setText(QStringLiteral("浏览编辑格言"));
        m_line.show(QStringLiteral("浏览编辑已完成并退出,您可继续设置其它选项."));
    }
    m_services.model.saveSettings(kMaximsChanged);
}

void MaximSwitches::onColourModeClicked()
{
    if (!m_services.model.settings().maximsOn) {
        m_line.show(QStringLiteral("您尚未选中启动每日格言功能,不能设置提示框颜色和字体!"));
        return;
    }
    m_settingColours = !m_settingColours;
    if (m_settingColours) {
        m_colourModeButton->setText(QStringLiteral("退出颜色设置"));
        m_colourModeButton->setToolTip(QStringLiteral("完成提示框颜色和字体设置后，点击返回"));
        m_colourPanel->show();
        m_browsePanel->hide();
        m_line.show(QStringLiteral("设置提示框颜色字体完成后,退出后可浏览其效果."));
    } else {
        m_colourPanel->hide();
        m_colourModeButton->setText(QStringLiteral("设置颜色字体"));
        m_colourModeButton->setToolTip(QStringLiteral("点击可设置提示框颜色和字体"));
        m_line.show(QStringLiteral("提示框颜色字体设置已完成,可浏览其实际效果."));
    }
    m_services.model.saveSettings(kMaximsChanged);
}

void MaximSwitches::onCategoryChanged()
{
    // A null result from categoryOf keeps the category already chosen, so the prompt or an
    // unmatched text does not lose it.
    const QString category = settings::maxims::categoryOf(m_categoryList->currentText());
    if (!category.isNull())
        m_category = category;
    // Before any category is chosen there is nothing to read.
    const QString maxim = m_category.isEmpty()
                              ? QString()
                              : maximFile().readString(m_category, m_category + QStringLiteral("1"));
    // The maxim becomes the current one for preview and fills the editor. Setting the number to 1
    // runs onNumberChanged only if the box showed another number.
    m_line.setCurrent(maxim);
    m_line.editor()->setText(maxim);
    m_handlers.setValue(m_number, 1);
}

void MaximSwitches::onNumberChanged()
{
    // The key joins the section name and the box's text as it stands, so "01" and "1" name
    // different keys.
    const QString maxim = m_category.isEmpty() ? QString()
                                               : maximFile().readString(m_category, m_category + m_number->text());
    m_line.show(maxim);
}

void MaximSwitches::onModifyClicked()
{
    if (m_category.isEmpty()) {
        // The maxim would go to a section of no category, where nothing reads it.
        m_line.show(QStringLiteral("请先选择格言类别,再修改格言!"));
        return;
    }
    const QString maxim = m_line.editor()->text();
    settings::IniFile file = maximFile();
    // This is the key onNumberChanged reads, so the edit replaces the maxim shown. After a failed
    // write the error is shown and the current maxim stays as it was.
    if (reportFailure(file.writeString(m_category, m_category + m_number->text(), maxim)))
        return;
    m_line.show(QStringLiteral("您已将“%1”第 %2 句成功修改！浏览吗？").arg(m_categoryList->currentText(), m_number->text()));
    m_line.setCurrent(maxim);
}

void MaximSwitches::onPreviewClicked()
{
    // The request field is set and saved before anything is written to the maxim file.
    m_services.model.settings().maximViewerRequest = 4;
    m_services.model.saveSettings(kMaximsChanged);
    settings::IniFile file = maximFile();
    // The current maxim, not the editor's text, is written under the preview key. A failed write
    // stops before the viewer is started.
    if (reportFailure(file.writeString(settings::maxims::kLooks, settings::maxims::kPreviewKey, m_line.current())))
        return;
    // A viewer that cannot be started is not reported.
    m_services.processes.startDetached(QDir(store::installFolder()).filePath(kViewer), {});
}

void MaximSwitches::onColourClicked(int which)
{
    // which is 1 to 3 from the three colour buttons and picks both the sample and its key.
    QLabel* sample = m_colourSamples[which - 1];
    // The dialog edits the colour in place. The colour is then written and shown whatever the
    // dialog returns, and the sample changes even when the write fails.
    QColor colour = sample->palette().color(QPalette::Window);
    m_services.dialogs.chooseColour(colour);
    settings::IniFile file = maximFile();
    reportFailure(file.writeInteger(settings::maxims::kLooks, QString::fromLatin1(kColourKeys[which - 1]), widgets::windowsValueOf(colour)));
    setSampleColour(sample, colour);
}

void MaximSwitches::onFontClicked()
{
    QFont font = m_fontSample->font();
    // A cancelled font dialog changes nothing.
    if (!m_services.dialogs.chooseFont(font))
        return;
    m_fontSample->setFont(font);
    // The font dialog offers no colour: the sample keeps its own.
    const int size = font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0);
    settings::IniFile file = maximFile();
    // The three writes stop at the first failure, and only its text is reported. Earlier writes
    // stay in the file, and the sample already shows the new font either way.
    const QString error = [&] {
        QString failed = file.writeString(settings::maxims::kLooks, QStringLiteral("fontn"), font.family());
        if (failed.isEmpty())
            failed = file.writeInteger(settings::maxims::kLooks, QStringLiteral("fonts"), size);
        if (failed.isEmpty())
            failed = file.writeInteger(settings::maxims::kLooks, QStringLiteral("fontc"),
                                       widgets::windowsValueOf(m_fontSample->palette().color(QPalette::WindowText)));
        return failed;
    }();
    reportFailure(error);
}

} // namespace kewa::options
