/*
 * Builds the frameless options window: painted skin pieces around a client area, a button bar that
 * picks pages, and a stack of eight pages that share the window's services and click handlers. The
 * constructor sets the look, builds everything through buildSkin, then loads settings into the
 * pages; loading must follow building because it calls the page objects. Each bar button is one
 * row of pageButtonTable. showPageOf hides all markers, shows the row's marker, sets the caption
 * to the row's title and switches to the row's page. A switch runs that page's show handler from
 * m_showHandlers, keyed by the page widget, but only when the page in front actually changes.
 */
#include "kewa/options/SettingsWindow.h"

#include "kewa/options/CaptionDrag.h"
#include "kewa/options/InformationPage.h"
#include "kewa/options/MusicPage.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/PasswordPage.h"
#include "kewa/options/PicturesPage.h"
#include "kewa/options/SchedulePage.h"
#include "kewa/options/ScreenSaverPage.h"
#include "kewa/options/SwitchesPage.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/options/SkinImage.h"
#include "kewa/platform/Beeper.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>

#include <array>

namespace kewa::options {

// One row of the button bar: button and marker object names, x offset in the bar, button text and
// tooltip, the caption title shown when chosen, and the 1-based page number it opens.
struct SettingsWindow::PageButton {
    const char* name;
    int left;
    const char* caption;
    const char* hint;
    const char* marker;
    const char* title;
    int page;
};

namespace {

using Skin = SkinImage::Part;

// Frame thicknesses in pixels; the two corner widths set how much of the top strip the corner
// panels take, and the middle gets the rest.
constexpr int kTopHeight = 50;
constexpr int kBottomHeight = 9;
constexpr int kLeftWidth = 10;
constexpr int kRightWidth = 15;
constexpr int kLeftUpWidth = 80;
constexpr int kRightUpWidth = 95;
constexpr int kBarHeight = 26;
// Pages run 1 to 8 in the stack; page 5 has no button and no class and stays an empty widget.
constexpr int kPageCount = 8;

const QColor kButtonFace(212, 208, 200);
const QColor kClientColour(207, 207, 207);
const QColor kCaptionTextColour(255, 255, 255); // the system's caption text colour
const QColor kDesktopColour(58, 110, 165);      // the system's desktop background
const QColor kButtonCaptionColour(128, 0, 128); // purple

// Both helpers create a child, name it for later findChild lookups and place it; the parent owns
// it, so the returned pointer need not be kept.
SkinImage* skin(Skin part, QWidget* parent, const char* name, const QRect& geometry)
{
    auto* image = new SkinImage(part, parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(geometry);
    return image;
}

QWidget* panel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// Built on first call and kept for the program's life, which matters because each button's click
// lambda holds a reference to its row. Rows are in bar order; index 4 is the information button
// for page 6, since page 5 has no row.
const std::array<SettingsWindow::PageButton, 7>& pageButtonTable()
{
    static const std::array<SettingsWindow::PageButton, 7> table{{
        {"SpeedButton1", 0, "定时", "设定休息时间", "Label81", "设置休息间隔,时间及提示", 1},
        {"SpeedButton2", 40, "密码", "设置修改密码", "Label82", "修改设置密码", 2},
        {"SpeedButton3", 81, "图片", "更换背景图片", "Label83", "设置背景画面", 3},
        {"SpeedButton4", 122, "音乐", "设置背景音乐", "Label84", "设置背景音乐", 4},
        {"SpeedButton6", 204, "信息", "用户使用信息", "Label86", "查阅使用信息,联网矫正时间", 6},
        {"SpeedButton7", 244, "屏保", "设置屏幕保护", "Label87", "浏览并设置屏幕保护为休息画面", 7},
        {"SpeedButton8", 285, "开关", "其它定时功能", "Label88", "设置每日格言或定时打开关闭程序", 8},
    }};
    return table;
}

} // namespace

SettingsWindow::SettingsWindow(OptionsServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_services(services),
      m_handlers(services.dialogs)
{
    setObjectName(QStringLiteral("propotivce"));
    setWindowTitle(QStringLiteral("kewa"));
    // Fixed size, because every child below is placed at absolute coordinates derived from
    // kClientWidth and kClientHeight.
    setFixedSize(kClientWidth, kClientHeight);
    move(kFirstPosition);
    setFont(widgets::designFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kButtonFace);
    setPalette(colours);
    setAutoFillBackground(true);

    // loadSettings calls into the pages that buildSkin creates through buildPages, so it must come
    // second.
    buildSkin();
    loadSettings();
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::buildSkin()
{
    // midWidth is what the two top corners leave, kClientWidth minus 80 minus 95; sideHeight is
    // the room between the top and bottom strips, kClientHeight minus 59.
    const int midWidth = kClientWidth - kLeftUpWidth - kRightUpWidth;
    const int sideHeight = kClientHeight - kTopHeight - kBottomHeight;

    QWidget* palUp = panel(this, "palUp", {0, 0, kClientWidth, kTopHeight});
    QWidget* palLeftUp = panel(palUp, "palLeftUp", {0, 0, kLeftUpWidth, kTopHeight});
    // The 80-pixel left corner is drawn as two 40-pixel images; only the outer one gets the
    // rounded rim.
    skin(Skin::LeftUp, palLeftUp, "imgLeftUp", {0, 0, 40, kTopHeight});
    skin(Skin::LeftUp1, palLeftUp, "imgLeftUp1", {40, 0, 40, kTopHeight});
    skin(Skin::SysIcon, palLeftUp, "imgSysIcon", {12, 6, 20, 20});

    QWidget* palUpMid = panel(palUp, "palUpMid", {kLeftUpWidth, 0, midWidth, kTopHeight});
    SkinImage* caption = skin(Skin::Caption, palUpMid, "imgCaption", {0, 0, midWidth, SkinImage::kCaptionHeight});
    new CaptionDrag(caption, this);

    // The caption text lies over the caption image; being transparent for mouse events lets
    // presses on the text reach the image the CaptionDrag is attached to.
    m_caption = new QLabel(kStartCaption, palUpMid);
    m_caption->setObjectName(QStringLiteral("lbCaption"));
    m_caption->setGeometry(8, 11, 297, 12);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setFont(widgets::designFont(QStringLiteral("宋体"), 12));
    QPalette captionColours = m_caption->palette();
    captionColours.setColor(QPalette::WindowText, kCaptionTextColour);
    m_caption->setPalette(captionColours);

    QWidget* bar = panel(palUpMid, "CoolBarMenu", {0, SkinImage::kCaptionHeight, midWidth, kBarHeight});
    buildButtonBar(bar);

    QWidget* palRightUp = panel(palUp, "palRightUp", {kClientWidth - kRightUpWidth, 0, kRightUpWidth, kTopHeight});
    skin(Skin::RightUp, palRightUp, "imgRightUp", {0, 0, 60, kTopHeight});
    // 60 plus 35 fills the 95-pixel right corner; the three 18-pixel buttons at 37, 56 and 74 lie
    // across both images.
    skin(Skin::RightUp1, palRightUp, "imgRightUp1", {60, 0, 35, kTopHeight});
    SkinImage* minButton = skin(Skin::MinButton, palRightUp, "imgMinButton", {37, 4, 18, 18});
    skin(Skin::SizeButton, palRightUp, "imgSizeButton", {56, 4, 18, 18}); // no action
    SkinImage* closeButton = skin(Skin::CloseButton, palRightUp, "imgCloseButton", {74, 4, 18, 18});
    connect(minButton, &SkinImage::clicked, this, &SettingsWindow::onMinimizeClicked);
    connect(closeButton, &SkinImage::clicked, this, &SettingsWindow::onCloseClicked);

    QWidget* palDown = panel(this, "palDown", {0, kClientHeight - kBottomHeight, kClientWidth, kBottomHeight});
    skin(Skin::LeftDown, palDown, "imgLeftDown", {0, 0, 10, kBottomHeight});
    // Two 10-pixel end pieces and a middle of kClientWidth minus 20 cover the whole bottom width.
    skin(Skin::DownMid, palDown, "imgDownMin", {10, 0, kClientWidth - 20, kBottomHeight});
    skin(Skin::RightDown, palDown, "imgRightDown", {kClientWidth - 10, 0, 10, kBottomHeight});

    QWidget* palLeft = panel(this, "palLeft", {0, kTopHeight, kLeftWidth, sideHeight});
    skin(Skin::Left, palLeft, "imgLeft", {0, 0, kLeftWidth, sideHeight});
    QWidget* palRight = panel(this, "palRight", {kClientWidth - kRightWidth, kTopHeight, kRightWidth, sideHeight});
    skin(Skin::Right, palRight, "imgRight", {0, 0, kRightWidth, sideHeight});

    // The client area fills what the edges and strips leave and paints its own background, so the
    // page stack sits on a solid colour.
    QWidget* palClient = panel(this, "palClient",
                               {kLeftWidth, kTopHeight, kClientWidth - kLeftWidth - kRightWidth, sideHeight});
    QPalette clientColours = palClient->palette();
    clientColours.setColor(QPalette::Window, kClientColour);
    palClient->setPalette(clientColours);
    palClient->setAutoFillBackground(true);
    buildPages(palClient);
}

void SettingsWindow::buildButtonBar(QWidget* bar)
{
    // The bar image keeps a fixed 316-pixel width whatever midWidth is.
    skin(Skin::MenuBar, bar, "Image3", {0, 0, 316, kBarHeight});
    const QFont captionFont = widgets::designFont(QStringLiteral("MS Sans Serif"), 13);
    for (const PageButton& entry : pageButtonTable()) {
        // The marker lies behind its flat button and shows through it.
        auto* marker = new QLabel(bar);
        marker->setObjectName(QString::fromLatin1(entry.marker));
        marker->setGeometry(entry.left, 3, 30, 16);
        QPalette markerColours = marker->palette();
        markerColours.setColor(QPalette::Window, kCaptionTextColour);
        marker->setPalette(markerColours);
        marker->setAutoFillBackground(true);
        marker->hide();

        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setGeometry(entry.left, 3, 30, 20);
        button->setAutoRaise(true);
        button->setText(QString::fromUtf8(entry.caption));
        button->setToolTip(QString::fromUtf8(entry.hint));
        button->setFont(captionFont);
        QPalette buttonColours = button->palette();
        buttonColours.setColor(QPalette::ButtonText, kButtonCaptionColour);
        button->setPalette(buttonColours);
        button->setFocusPolicy(Qt::NoFocus);
        // entry refers into the static table, so the reference stays valid inside the lambda. Page
        // 1 goes through onScheduleButtonClicked so the schedule page is refreshed on each click;
        // the other buttons only switch.
        m_handlers.onClick(button, [this, &entry] {
            if (entry.page == 1)
                onScheduleButtonClicked();
            else
                showPageOf(entry);
        });
    }
}

void SettingsWindow::buildPages(QWidget* client)
{
    // The page control's tabs lie above the visible area, so the pages can be changed
    // only by the page buttons; only the pages' own area is built.
    m_pages = new QStackedWidget(client);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(2, 3, 462, 283);
    applyPageLook(m_pages);

    OptionsServices services = m_services;
    for (int number = 1; number <= kPageCount; ++number) {
        QWidget* sheet = nullptr;
        // The branches are not in number order, but number alone picks the page, so stack index
        // number minus 1 always holds that page.
        if (number == 1)
            sheet = m_schedulePage = new SchedulePage(services, m_handlers);
        else if (number == 2)
            sheet = m_passwordPage = new PasswordPage(services, m_handlers);
        else if (number == 6)
            sheet = m_informationPage = new InformationPage(services, m_handlers, [this] { m_services.beeper.beep(); });
        else if (number == 7)
            sheet = m_screenSaverPage = new ScreenSaverPage(services, m_handlers);
        else if (number == 3)
            sheet = m_picturesPage = new PicturesPage(services, m_handlers);
        else if (number == 4)
            sheet = m_musicPage = new MusicPage(services, m_handlers);
        else if (number == 8)
            sheet = m_switchesPage = new SwitchesPage(services, m_handlers);
        else
            sheet = new QWidget; // pages still to come
        // Names run TabSheet1 to TabSheet8.
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(number));
        applyPageLook(sheet);
        m_pages->addWidget(sheet);
        // m_sheets mirrors the stack order, which page() relies on.
        m_sheets.append(sheet);
    }
    // Page 2 and the empty page 5 get no show handler, so switching to them only changes what is
    // in front.
    m_showHandlers.insert(page(1), [this] { onScheduleButtonClicked(); });
    m_showHandlers.insert(page(6), [this] { m_informationPage->onShown(); });
    m_showHandlers.insert(page(7), [this] { m_screenSaverPage->onShown(); });
    m_showHandlers.insert(page(3), [this] { m_picturesPage->onShown(); });
    m_showHandlers.insert(page(4), [this] { m_musicPage->onShown(); });
    m_showHandlers.insert(page(8), [this] { m_switchesPage->onShown(); });
    // The schedule page is in front from the start, before any page button is used.
    m_pages->setCurrentWidget(page(1));
}

void SettingsWindow::loadSettings()
{
    Settings& s = m_services.model.settings();
    try {
        // The ini path is set before any step that reads or sets up settings runs.
        s.maximFile = QDir(store::installFolder()).filePath(QStringLiteral("kewa.ini"));
        // Tooltip font and colours are application-wide, so they apply to tooltips on every page.
        QToolTip::setFont(widgets::designFont(QStringLiteral("MS Sans Serif"), 0, 10));
        QPalette tipColours = QToolTip::palette();
        tipColours.setColor(QPalette::ToolTipText, kDesktopColour);
        QToolTip::setPalette(tipColours);

        // If readStore or any setup step below throws StoreError, the rest are skipped; other
        // exception types are not caught here.
        m_services.model.readStore();
        m_schedulePage->setUpFromSettings();
        m_switchesPage->setUpSwitches();
        // The content parts follow the picture and music switches, not the stored sum.
        m_picturesPage->setUpFromSettings();
        m_musicPage->setUpFromSettings();
        m_switchesPage->setUpLooks();
        m_switchesPage->setUpTimedFunctions();
        m_switchesPage->tidyUpMaximFile();
        // setLoaded comes last, so the model counts as loaded only when every earlier step
        // succeeded.
        m_services.model.setLoaded();
    } catch (const store::StoreError& error) {
        // The window opens all the same; with the model not loaded nothing is saved.
        m_services.dialogs.showMessage(error.message());
    }
}

QWidget* SettingsWindow::page(int number) const
{
    // QList::value gives nullptr for an out-of-range index, so page(0) or page(9) is null; page(7)
    // reads index 6, the screen-saver page.
    return m_sheets.value(number - 1);
}

QWidget* SettingsWindow::activePage() const
{
    return m_pages->currentWidget();
}

void SettingsWindow::hideButtonMarkers()
{
    // 81 to 88 covers every marker name in the table; 85 has no label and matches nothing. The
    // match ignores case, so label81 finds Label81.
    for (int number = 81; number <= 88; ++number) {
        const QString name = QStringLiteral("label%1").arg(number);
        for (QLabel* label : findChildren<QLabel*>()) {
            if (label->objectName().compare(name, Qt::CaseInsensitive) == 0)
                label->setVisible(false);
        }
    }
}

void SettingsWindow::showPageOf(const PageButton& button)
{
    hideButtonMarkers();
    m_caption->setText(QString::fromUtf8(button.title));
    // A marker that cannot be found is skipped rather than dereferenced.
    if (auto* marker = findChild<QLabel*>(QString::fromLatin1(button.marker)))
        marker->setVisible(true);
    setActivePage(page(button.page));
}

void SettingsWindow::setActivePage(QWidget* sheet)
{
    // Choosing the page already in front runs no show handler; this return is what ends the nested
    // schedule call after one level.
    if (m_pages->currentWidget() == sheet)
        return;
    m_pages->setCurrentWidget(sheet);
    const auto show = m_showHandlers.constFind(sheet);
    if (show != m_showHandlers.constEnd())
        (*show)();
}

void SettingsWindow::onScheduleButtonClicked()
{
    // Also the schedule page's show handler: the first switch to the page runs it once
    // more, nested, before this run goes on to the refresh.
    showPageOf(pageButtonTable()[0]);
    m_schedulePage->refresh();
}

// Each selects its row by table index; from index 4 on the index is two below the page number,
// because page 5 has no row.
void SettingsWindow::onPasswordButtonClicked() { showPageOf(pageButtonTable()[1]); }
void SettingsWindow::onPicturesButtonClicked() { showPageOf(pageButtonTable()[2]); }
void SettingsWindow::onMusicButtonClicked() { showPageOf(pageButtonTable()[3]); }
void SettingsWindow::onInformationButtonClicked() { showPageOf(pageButtonTable()[4]); }
void SettingsWindow::onScreenSaverButtonClicked() { showPageOf(pageButtonTable()[5]); }
void SettingsWindow::onSwitchesButtonClicked() { showPageOf(pageButtonTable()[6]); }

void SettingsWindow::onMinimizeClicked()
{
    showMinimized();
}

void SettingsWindow::onCloseClicked()
{
    close(); // nothing is saved at the end
}

} // namespace kewa::options

#include "kewa/options/moc_SettingsWindow.cpp"
