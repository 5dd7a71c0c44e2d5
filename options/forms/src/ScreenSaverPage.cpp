/*
 * Builds the screen-saver options page: a file browser for picking a saver, buttons to preview,
 * choose or turn off the saver, and a read-only note. A preview starts the highlighted file as a
 * separate process through ProcessGroups. The process gets the native id of a new ForeignSurface
 * inside the bevel panel, and m_surfaces maps each process id to its surface. That surface is
 * dropped when the process ends or when previews are closed. Choosing checks the stored password
 * and then whether the model has been loaded; only then does it write the path into Settings and
 * save, putting the fields back if the save throws.
 */
#include "kewa/options/ScreenSaverPage.h"

#include "SaverFileBrowser.h"
#include "kewa/options/Handlers.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/platform/ProcessGroups.h"
#include "kewa/widgets/BevelPanel.h"
#include "kewa/widgets/ForeignSurface.h"

#include <QDir>
#include <QHideEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

#include <tuple>

namespace kewa::options {
namespace {

// The note's lines are broken by hand to fit the narrow memo, which is why the memo is set not to
// wrap; the constructor joins them with newlines.
const QStringList kNote{
    QStringLiteral("1 屏幕保护交互性很强,休"), QStringLiteral("息中播放可能影响休息质"),
    QStringLiteral("量,请您慎重选择!"),      QStringLiteral("2 设定屏幕保护要通过密"),
    QStringLiteral("码确认"),                QStringLiteral("3 每次只能选定一个屏保"),
    QStringLiteral("文件.可浏览."),          QStringLiteral("4 浏览中有的屏幕保护只"),
    QStringLiteral("是一幅静态画面,这是屏"), QStringLiteral("保制作时设定所致,并不"),
    QStringLiteral("影响实际播放效果!"),     QStringLiteral("5 设置:浏览中的文件设"),
    QStringLiteral("定生效后,每次休息中将"), QStringLiteral("播放选定的屏保."),
    QStringLiteral("6 不设:选择后每次休息"), QStringLiteral("中将不播放屏保."),
};

// Makes one button of the row at y 248; only the x position, caption and standard icon differ
// between the three. NoFocus keeps keyboard focus off the buttons, so they act only on clicks.
QToolButton* addButton(QWidget* parent, const char* name, int left, const char* caption, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 248, 59, 25);
    button->setAutoRaise(true);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

ScreenSaverPage::ScreenSaverPage(OptionsServices services, Handlers& handlers, QWidget* parent)
    : QWidget(parent), m_services(std::move(services))
{
    applyPageLook(this);
    m_panel = addPanel(this, "Panel3", {8, 8, 265, 225});
    m_panel->setBevels(widgets::BevelPanel::Bevel::Raised, widgets::BevelPanel::Bevel::Lowered);
    m_panel->setCaption(QStringLiteral("文件选中后请按左下角\"浏览\"按纽"));
    // The previews' windows are made inside it.
    m_panel->setAttribute(Qt::WA_NativeWindow);
    addLabel(m_panel, "Label24", {40, 72}, "各级文件夹用鼠标双击即可打开");

    // The browser supplies the folder and the highlighted file that previews and choices use; its
    // folder is set on each show, not here.
    m_browser = new SaverFileBrowser(this);

    // These object names are looked up again in onShown to set tooltips, so the two places must
    // stay in step.
    QToolButton* preview = addButton(this, "SpeedButton27", 27, "浏览", QStyle::SP_MediaPlay);
    QToolButton* choose = addButton(this, "SpeedButton28", 112, "设置", QStyle::SP_DialogApplyButton);
    QToolButton* turnOff = addButton(this, "SpeedButton29", 200, "不设", QStyle::SP_DialogCancelButton);

    auto* note = new QPlainTextEdit(this);
    note->setObjectName(QStringLiteral("Memopm"));
    note->setGeometry(288, 208, 169, 65);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    note->setLineWrapMode(QPlainTextEdit::NoWrap);
    note->setReadOnly(true);
    note->setPlainText(kNote.join(u'\n'));

    // The group is a child of the page; ended carries the id that start returned, which is the key
    // into m_surfaces.
    m_previews = new platform::ProcessGroups(this);
    connect(m_previews, &platform::ProcessGroups::ended, this, &ScreenSaverPage::onPreviewEnded);

    handlers.onClick(preview, [this] { onPreviewClicked(); });
    handlers.onClick(choose, [this] { onChooseClicked(); });
    handlers.onClick(turnOff, [this] { onTurnOffClicked(); });
}

ScreenSaverPage::~ScreenSaverPage()
{
    // Disconnecting first keeps ended signals sent while the processes are waited for from
    // reaching onPreviewEnded on a page being destroyed; the surfaces go with the panel that
    // parents them.
    m_previews->disconnect(this);
    m_previews->endAllAndWait();
}

void ScreenSaverPage::onShown()
{
    // The hacks' folder stands where the screen savers are kept; without it, home.
    const QString hacks = m_services.screenSaverFolder;
    // An empty setting and a folder that does not exist both fall back to the home folder.
    m_browser->setFolder(!hacks.isEmpty() && QDir(hacks).exists() ? hacks : QDir::homePath());
    // Tooltips are set on every show; findChild returns null if a button's object name no longer
    // matches the constructor's.
    findChild<QToolButton*>(QStringLiteral("SpeedButton27"))->setToolTip(QStringLiteral("点击预览选中的\"屏幕保护\""));
    findChild<QToolButton*>(QStringLiteral("SpeedButton28"))->setToolTip(QStringLiteral("设定休息时播放\"屏幕保护\""));
    findChild<QToolButton*>(QStringLiteral("SpeedButton29"))->setToolTip(QStringLiteral("休息时不播放\"屏幕保护\""));
}

void ScreenSaverPage::onPreviewClicked()
{
    // Each preview gets a window of its own in the panel, above those before it; a
    // preview already running goes on underneath.
    auto* surface = new widgets::ForeignSurface(m_panel);
    surface->setObjectName(QStringLiteral("Preview"));
    // The surface covers the panel less a 2-pixel rim: a 265 by 225 panel gives a 261 by 221
    // preview at 2,2.
    surface->setGeometry(m_panel->rect().adjusted(2, 2, -2, -2));
    surface->show();
    // winId makes the surface native if it is not yet, and its number goes on the saver's command
    // line so it draws there; an id of 0 means no process was started.
    const qint64 id = m_previews->start(highlightedPath(),
                                        {QStringLiteral("-window-id"), QString::number(surface->winId())});
    if (id == 0) {
        delete surface; // not reported: nothing runs
        return;
    }
    // Recording the id lets onPreviewEnded and closePreviews find this surface again.
    m_surfaces.insert(id, surface);
}

void ScreenSaverPage::onChooseClicked()
{
    Settings& s = m_services.model.settings();
    platform::Dialogs& dialogs = m_services.dialogs;
    // The typed text must equal the stored password exactly for the choice to go on.
    const QString answer = dialogs.askText(kPasswordCaption, kPasswordPrompt, kPasswordPrefill);
    if (answer != s.password) {
        dialogs.showMessage(kRefused);
        m_services.model.saveSettings(kScreenSaverChanged);
        return;
    }
    // Settings that were never read are never saved: a choice that cannot be kept is not
    // announced as chosen.
    if (!m_services.model.isLoaded()) {
        dialogs.showMessage(kNotLoaded);
        return;
    }
    dialogs.showMessage(kChosen);
    closePreviews();
    // The three fields are copied before being changed; restore captures s by reference, so it
    // writes the copies back into the live settings.
    const auto previous = std::tuple(s.screenSaverPath, s.screenSaverPart, s.picturePart);
    const auto restore = [&] { std::tie(s.screenSaverPath, s.screenSaverPart, s.picturePart) = previous; };
    s.screenSaverPath = highlightedPath();
    s.screenSaverPart = 4;
    s.picturePart = 0;
    // A save that fails leaves the copy as the store has it.
    try {
        m_services.model.saveSettings(kScreenSaverChanged);
    } catch (...) {
        restore();
        throw;
    }
}

void ScreenSaverPage::onTurnOffClicked()
{
    closePreviews();
    m_services.model.settings().screenSaverPart = 0;
    m_services.model.saveSettings(kScreenSaverChanged);
}

void ScreenSaverPage::hideEvent(QHideEvent* event)
{
    // Leaving the page ends its previews; a minimised window keeps them.
    if (!event->spontaneous())
        closePreviews();
    QWidget::hideEvent(event);
}

void ScreenSaverPage::closePreviews()
{
    m_previews->endAll();
    // The hacks are told to end first, so they do not trip over their vanished window.
    qDeleteAll(m_surfaces);
    // With the map cleared, an ended signal for one of these ids arriving later finds no entry in
    // onPreviewEnded, so no surface is deleted twice.
    m_surfaces.clear();
}

QString ScreenSaverPage::folder() const
{
    return m_browser->folder();
}

QString ScreenSaverPage::highlightedPath() const
{
    return m_browser->highlightedPath();
}

QList<qint64> ScreenSaverPage::runningPreviews() const
{
    return m_previews->running();
}

void ScreenSaverPage::onPreviewEnded(qint64 id)
{
    // take removes the entry, so a surface is deleted only once even if closePreviews runs later;
    // an unknown or already cleared id gives null and nothing happens.
    if (QWidget* surface = m_surfaces.take(id))
        surface->deleteLater();
}

} // namespace kewa::options

#include "kewa/options/moc_ScreenSaverPage.cpp"
