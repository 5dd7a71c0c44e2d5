#pragma once
#include "kewa/options/Handlers.h"
#include "kewa/options/OptionsServices.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace kewa::options {

class InformationPage;
class MusicPage;
class PasswordPage;
class PicturesPage;
class SchedulePage;
class ScreenSaverPage;
class SkinImage;
class SwitchesPage;

// The settings window: a frameless window with a skin of its own, a bar of page buttons
// under the caption and the page area below. Creating it loads the settings
// (loadSettings); closing it saves nothing.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    explicit SettingsWindow(OptionsServices services, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    static constexpr int kClientWidth = 491;
    static constexpr int kClientHeight = 346;
    static inline const QPoint kFirstPosition{198, 128};
    static inline const QString kStartCaption = QStringLiteral("请选择栏目设置属性");

    // Loads the settings and sets every page from them; runs once, from the constructor.
    void loadSettings();

    // Page buttons.
    void onScheduleButtonClicked();
    void onPasswordButtonClicked();
    void onPicturesButtonClicked();
    void onMusicButtonClicked();
    void onInformationButtonClicked();
    void onScreenSaverButtonClicked();
    void onSwitchesButtonClicked();
    void hideButtonMarkers();

    void onMinimizeClicked();
    void onCloseClicked();

    QWidget* page(int number) const; // TabSheet1 .. TabSheet8
    QWidget* activePage() const;
    SchedulePage* schedulePage() const { return m_schedulePage; }
    PasswordPage* passwordPage() const { return m_passwordPage; }
    InformationPage* informationPage() const { return m_informationPage; }
    ScreenSaverPage* screenSaverPage() const { return m_screenSaverPage; }
    PicturesPage* picturesPage() const { return m_picturesPage; }
    MusicPage* musicPage() const { return m_musicPage; }
    SwitchesPage* switchesPage() const { return m_switchesPage; }
    Handlers& handlers() { return m_handlers; }

    struct PageButton;

private:

    void buildSkin();
    void buildButtonBar(QWidget* bar);
    void buildPages(QWidget* client);
    void showPageOf(const PageButton& button);
    // Makes the page active; runs its show handler when it was not active before.
    void setActivePage(QWidget* page);

    OptionsServices m_services;
    Handlers m_handlers;
    QLabel* m_caption = nullptr;
    QStackedWidget* m_pages = nullptr;
    QList<QWidget*> m_sheets;
    QHash<QWidget*, Handlers::Handler> m_showHandlers;
    SchedulePage* m_schedulePage = nullptr;
    PasswordPage* m_passwordPage = nullptr;
    InformationPage* m_informationPage = nullptr;
    ScreenSaverPage* m_screenSaverPage = nullptr;
    PicturesPage* m_picturesPage = nullptr;
    MusicPage* m_musicPage = nullptr;
    SwitchesPage* m_switchesPage = nullptr;
};

} // namespace kewa::options
