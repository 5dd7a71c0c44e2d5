#pragma once
#include "kewa/options/OptionsServices.h"

#include <QHash>
#include <QWidget>

namespace kewa::platform {
class ProcessGroups;
}
namespace kewa::widgets {
class BevelPanel;
}

namespace kewa::options {

class Handlers;
class SaverFileBrowser;

// The screen saver page: browse the screen hacks, preview the highlighted one inside the
// preview panel, choose it for the rests (confirmed with the rest-exit password) or turn
// the screen saver off. The previews started here end with the page at the latest.
class ScreenSaverPage : public QWidget {
    Q_OBJECT

public:
    ScreenSaverPage(OptionsServices services, Handlers& handlers, QWidget* parent = nullptr);
    ~ScreenSaverPage() override;

    static inline const QString kPasswordCaption = QStringLiteral("屏幕保护设置密码确认");
    static inline const QString kPasswordPrompt = QStringLiteral("请输入六位密码数字");
    static inline const QString kPasswordPrefill = QStringLiteral("是否必要请谨慎选择");
    static inline const QString kChosen = QStringLiteral("该屏保已被选中，关闭“属性选项”窗体即刻生效！");
    static inline const QString kRefused =
        QStringLiteral("密码或输入有误,该屏保未被选中，若需要请重新选择!");
    static inline const QString kNotLoaded = QStringLiteral("设置未能读入,屏保没有保存!");

    void onShown();
    void onPreviewClicked(); // "浏览"
    void onChooseClicked();  // "设置"
    void onTurnOffClicked(); // "不设"
    // Ends every preview started here and takes their windows out of the panel.
    void closePreviews();

    QString folder() const;
    QString highlightedPath() const;
    widgets::BevelPanel* previewPanel() const { return m_panel; }
    // The programs of the previews still running.
    QList<qint64> runningPreviews() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void onPreviewEnded(qint64 id);

    OptionsServices m_services;
    widgets::BevelPanel* m_panel = nullptr;
    SaverFileBrowser* m_browser = nullptr;
    platform::ProcessGroups* m_previews = nullptr;
    QHash<qint64, QWidget*> m_surfaces; // each preview's window in the panel
};

} // namespace kewa::options
