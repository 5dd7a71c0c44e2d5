#pragma once
#include "kewa/options/OptionsServices.h"
#include "kewa/settings/IniFile.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;

namespace kewa::widgets {
class BevelPanel;
class SpinEdit;
}

namespace kewa::options {

class Handlers;
class MessageLine;

// The daily maxims group of the switches page: the switches, the browse and edit panel,
// the maxim box's colour and font panel, and the preview in the maxim viewer. The
// maxims and the box's looks are read from and written to the maxim file at once.
class MaximSwitches {
public:
    MaximSwitches(QWidget* page, OptionsServices services, Handlers& handlers, MessageLine& line);

    // While the settings load: the switches from the stored values, then the box's looks.
    void setUpSwitches();
    void setUpLooks();
    // The tool tips set when the page is shown.
    void onPageShown();

    void onMaximsToggled();      // "使用每日格言"
    void onRandomToggled();      // "随机显示格言"
    void onOncePerDayChosen();   // "每日只一次"
    void onHourlyChosen();       // "每小时一次"
    void onCategoryToggled(int bit);
    void onBrowseModeClicked();  // "浏览编辑格言"
    void onColourModeClicked();  // "设置颜色字体"
    void onCategoryChanged();    // the category list
    void onNumberChanged();      // the maxim number
    void onModifyClicked();      // "修改"
    void onPreviewClicked();     // "浏览"
    void onColourClicked(int which); // 1 "外框色", 2 "内框色", 3 "缝隙色"
    void onFontClicked();        // "字体"

    static inline const QString kViewer = QStringLiteral("qelm");

private:
    settings::IniFile maximFile() const;
    // Shows a failed write of the maxim file on the message line; true when it failed.
    bool reportFailure(const QString& error);
    void enableSwitches(bool enabled);

    OptionsServices m_services;
    Handlers& m_handlers;
    MessageLine& m_line;

    QCheckBox* m_maximsBox = nullptr;
    QCheckBox* m_randomBox = nullptr;
    QRadioButton* m_oncePerDay = nullptr;
    QRadioButton* m_hourly = nullptr;
    QToolButton* m_colourModeButton = nullptr;
    QToolButton* m_browseModeButton = nullptr;
    QCheckBox* m_categoryBoxes[3] = {};
    widgets::BevelPanel* m_browsePanel = nullptr;
    widgets::BevelPanel* m_colourPanel = nullptr;
    QComboBox* m_categoryList = nullptr;
    widgets::SpinEdit* m_number = nullptr;
    QLabel* m_colourSamples[3] = {};
    QLabel* m_fontSample = nullptr;

    QString m_category; // "a", "b", "c"; empty until one is chosen
    bool m_browsing = false;
    bool m_settingColours = false;
};

} // namespace kewa::options
