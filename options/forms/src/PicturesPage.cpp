/*
 * Builds the background picture page and keeps it in step with the settings copy held by the
 * model. The top panel chooses a file or a numbered slot, whose picture goes to the preview and
 * into previewPicture. The replace button and the first-rest switch then copy that path into
 * pictureFiles, where slot 0 holds the first-rest picture. Three switches set whether pictures are
 * shown and in what order, and the lower splitter pairs the preview with help text. Every handler
 * writes the copy, updates the message line and saves.
 */
#include "kewa/options/PicturesPage.h"

#include "FilePageParts.h"
#include "kewa/options/Handlers.h"
#include "kewa/options/MediaIcons.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/PicturePreview.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/platform/Beeper.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/widgets/BevelPanel.h"
#include "kewa/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

namespace kewa::options {
namespace {

using widgets::BevelPanel;

const QString kPathStartText = QStringLiteral("您选择的图片文件路径");
const QString kPictureDialogTitle = QStringLiteral("请选择您希望在 Tovana 背景中随机显示的图片文件");
const QString kSplitterHint = QStringLiteral("可移动图片右侧的分割条,调整图片的宽度.");

// This is the designed place of the message line; setMessage grows the label about it rather than
// below it.
const QRect kMessageLine(64, 72, 189, 16);
constexpr int kPreviewWidth = 224;
constexpr int kSplitterWidth = 5;

// The kinds of picture the preview and the rest screen can show. Each pattern is given in
// both cases, since the chooser matches names by the file system's rules.
QString pictureFilter()
{
    // For {"jpg", "jpeg"} this gives "*.jpg *.JPG *.jpeg *.JPEG".
    const auto patterns = [](std::initializer_list<const char*> extensions) {
        QStringList list;
        for (const char* extension : extensions) {
            const QString lower = QString::fromLatin1(extension);
            list << QStringLiteral("*.") + lower << QStringLiteral("*.") + lower.toUpper();
        }
        return list.join(u' ');
    };
    // A Qt file dialog filter string separates its filters with ";;".
    return QStringList{
        QStringLiteral("所有图片 (%1)").arg(patterns({"jpg", "jpeg", "bmp", "ico", "png"})),
        QStringLiteral("JPEG图片文件 (%1)").arg(patterns({"jpg", "jpeg"})),
        QStringLiteral("位图 (%1)").arg(patterns({"bmp"})),
        QStringLiteral("图标 (%1)").arg(patterns({"ico"})),
        QStringLiteral("PNG图片文件 (%1)").arg(patterns({"png"})),
    }.join(QStringLiteral(";;"));
}

const QStringList kPictureHelpLines = {
    QStringLiteral("1  休息中有无必要显示背景图片,"), QStringLiteral("请您慎重选择!"),
    QStringLiteral("2  软件自带9幅背景图片,可浏览,"),   QStringLiteral("可随意替换."),
    QStringLiteral("3  选择的替换图片,最好是横向图"),   QStringLiteral("片,否则显示可能不够美观."),
    QStringLiteral("4 选中背景图片与否,决定休息时"),     QStringLiteral("显示图片还是蓝屏覆盖."),
    QStringLiteral("5 选中随机显示与否,决定随机还"),     QStringLiteral("是顺序显示背景图片."),
    QStringLiteral("6 选中默认首幅,所显示图片在每"),     QStringLiteral("次开机后第一次休息时显示."),
};

} // namespace

PicturesPage::PicturesPage(OptionsServices services, Handlers& handlers, QWidget* parent)
    : QWidget(parent), m_services(services), m_handlers(handlers)
{
    applyPageLook(this);
    BevelPanel* chooser = addPanel(this, "Panel50", {8, 8, 449, 105});
    parts::addButton(chooser, "SpeedButton14", {8, 8, 25, 30}, icons::picture(20), nullptr, true);

    // The start text doubles as the mark of an empty choice, which onChooseClicked tests for.
    m_pathBox = new QLineEdit(kPathStartText, chooser);
    m_pathBox->setObjectName(QStringLiteral("Edit9"));
    m_pathBox->setGeometry(64, 24, 185, 24);
    m_chooseButton = parts::addButton(chooser, "SpeedButton12", {268, 24, 59, 26}, icons::openFile(16), "选择", true);

    m_numberBox = parts::addNumberBox(chooser, "SpinEdit2", {24, 64, 33, 26});
    m_message = new QLabel(QStringLiteral("您准备替换的第1幅JPG背景图片"), chooser);
    m_message->setObjectName(QStringLiteral("Label20"));
    m_message->setGeometry(kMessageLine);
    m_message->setWordWrap(true);
    m_replaceButton = parts::addButton(chooser, "SpeedButton13", {268, 64, 59, 26}, icons::replaceFile(16), "替换", true);

    BevelPanel* switches = addPanel(chooser, "Panel13", {346, 14, 90, 81});
    switches->setBevels(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised);
    m_pictureBox = parts::addCheckBox(switches, "CheckBox1", {12, 10, 76, 17}, "背景图片",
                                      "选中,休息中显示背景图片;否则蓝屏覆盖!");
    m_randomBox = parts::addCheckBox(switches, "CheckBox2", {12, 36, 76, 17}, "随机显示",
                                     "选中后休息时随机显示图片,否则顺序显示");
    m_firstBox = parts::addCheckBox(switches, "CheckBox3", {12, 62, 76, 17}, "默认首幅",
                                    "选中后,当前浏览图片会在开机后第一次休息时显示");

    BevelPanel* view = addPanel(this, "Panel1", {8, 128, 449, 145});
    m_splitter = new QSplitter(Qt::Horizontal, view);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    // The splitter is inset by one pixel on each side so the panel's bevel stays visible.
    m_splitter->setGeometry(1, 1, view->width() - 2, view->height() - 2);
    m_splitter->setHandleWidth(kSplitterWidth);
    // Neither pane can be dragged shut, so the preview never drops to zero size.
    m_splitter->setChildrenCollapsible(false);
    m_preview = new PicturePreview(m_splitter);
    m_preview->setObjectName(QStringLiteral("Image1"));
    m_preview->setToolTip(kSplitterHint);
    // This is given so that loads can cover the preview at any width the splitter allows, without
    // a reload when the handle moves.
    m_preview->setLargestSize(m_splitter->size());
    QPlainTextEdit* help = parts::addMemo(m_splitter, "Memo1", kPictureHelpLines);
    help->setToolTip(kSplitterHint);
    m_splitter->addWidget(m_preview);
    m_splitter->addWidget(help);
    // Qt hides handle 0, which sits before the first pane; handle 1 is the one between the preview
    // and the help.
    m_splitter->handle(1)->setToolTip(kSplitterHint);
    // With the splitter 447 wide (the panel's 449 less 2), the help pane gets 447 - 224 - 5 = 218.
    m_splitter->setSizes({kPreviewWidth, m_splitter->width() - kPreviewWidth - kSplitterWidth});

    handlers.onTextChange(m_numberBox, [this] { onNumberEdited(); });
    handlers.onClick(m_chooseButton, [this] { onChooseClicked(); });
    handlers.onClick(m_replaceButton, [this] { onReplaceClicked(); });
    handlers.onCheck(m_pictureBox, [this] { onPictureToggled(); });
    handlers.onCheck(m_randomBox, [this] { onRandomToggled(); });
    handlers.onCheck(m_firstBox, [this] { onFirstToggled(); });
}

Settings& PicturesPage::settings()
{
    return m_services.model.settings();
}

QString PicturesPage::message() const
{
    return m_message->text();
}

void PicturesPage::setMessage(const QString& text)
{
    // A message longer than the line breaks into two, centred on the designed line, so
    // it is read whole and stays clear of the replace button.
    m_message->setText(text);
    // For a text that wraps to 32 pixels, top is 72 - (32 - 16) / 2 = 64, so the label spans 64 to
    // 96 around the designed 72 to 88; a one-line text keeps height 16 and its place.
    const int height = std::max(kMessageLine.height(), m_message->heightForWidth(kMessageLine.width()));
    const int top = kMessageLine.top() - (height - kMessageLine.height()) / 2;
    m_message->setGeometry(kMessageLine.left(), top, kMessageLine.width(), height);
}

bool PicturesPage::showInPreview(const QString& path)
{
    // Failures are shown to the user here, and the false return lets callers skip whatever follows
    // a failed preview.
    const QString error = m_preview->load(parts::installedPath(path));
    if (error.isEmpty())
        return true;
    m_services.dialogs.showMessage(error);
    return false;
}

void PicturesPage::setUpFromSettings()
{
    Settings& s = settings();
    m_handlers.setChecked(m_pictureBox, s.pictureOn);
    // The switch decides the picture part, whatever the stored rest content held.
    s.picturePart = s.pictureOn ? 2 : 0;
    m_randomBox->setEnabled(s.pictureOn);
    m_firstBox->setEnabled(s.pictureOn);
    // Only a stored true is applied; false leaves the box as built.
    if (s.pictureRandom)
        m_handlers.setChecked(m_randomBox, true);
    if (s.pictureFirst)
        m_handlers.setChecked(m_firstBox, true);
}

void PicturesPage::onShown()
{
    Settings& s = settings();
    // Slot 1 is checked on showing, which matches the message line's first text about picture 1.
    const QString& first = s.pictureFiles[1];
    if (parts::isFile(first)) {
        s.previewPicture = first;
    } else {
        s.previewPicture = parts::installedFile(QStringLiteral("2.jpg"));
        m_services.beeper.beep();
        setMessage(QStringLiteral("请注意, 这幅背景图片不能显示,请替换!"));
    }
    // A failed preview ends here and leaves the tooltips below unset.
    if (!showInPreview(s.previewPicture))
        return;
    m_chooseButton->setToolTip(QStringLiteral("选择您希望显示的背景图片,\n选中后将在左下方预览显示!"));
    m_replaceButton->setToolTip(QStringLiteral("图片将被替换!"));
    m_firstBox->setToolTip(QStringLiteral("预览图片将在每天首次休息时显示"));
    m_numberBox->setToolTip(QStringLiteral("选择或填入准备换掉的图片,\n选中后将在左下方预览显示!"));
}

void PicturesPage::onNumberEdited()
{
    Settings& s = settings();
    const QString number = m_numberBox->text();
    s.previewPicture = s.pictureFiles[parts::fileSlot(m_numberBox)];
    if (parts::isFile(s.previewPicture)) {
        if (!showInPreview(s.previewPicture))
            return;
        // Slot 0 is the first-rest picture, hence the separate wording for "0".
        setMessage(number == u"0" ? QStringLiteral("开机后首次休息时显示的背景图片")
                                  : QStringLiteral("您准备替换的第") + number + QStringLiteral("幅背景图片"));
        return;
    }
    // The preview picture stays the missing path, so the user sees which one to replace.
    if (!showInPreview(parts::installedFile(QStringLiteral("2.jpg"))))
        return;
    setMessage(QStringLiteral("原选背景图片无法显示,请重新替换"));
    m_services.beeper.beep();
}

void PicturesPage::onChooseClicked()
{
    const std::optional<QString> chosen =
        m_services.dialogs.chooseFile(kPictureDialogTitle, parts::startFolder(), pictureFilter());
    if (chosen) {
        // A chosen file replaces the box text; a cancel with a typed path falls through and
        // previews that path.
        m_pathBox->setText(*chosen);
    } else if (m_pathBox->text().isEmpty() || m_pathBox->text() == kPathStartText) {
        // Cancelled with no path in the box: its start text is no file, and taking it as
        // the preview picture would let the next replace store it as a picture.
        return;
    }
    Settings& s = settings();
    s.previewPicture = m_pathBox->text();
    showInPreview(s.previewPicture);
}

void PicturesPage::onReplaceClicked()
{
    Settings& s = settings();
    m_services.model.saveSettings(kPicturesChanged);
    // The slot named by the number box takes whichever picture was last previewed, whether it came
    // from a chosen file or from a slot.
    s.pictureFiles[parts::fileSlot(m_numberBox)] = s.previewPicture;
    setMessage(QStringLiteral("您已将第") + m_numberBox->text() + QStringLiteral("幅背景图片成功替换"));
    m_services.model.saveSettings(kPicturesChanged);
}

void PicturesPage::onPictureToggled()
{
    Settings& s = settings();
    const bool on = m_pictureBox->isChecked();
    s.pictureOn = on;
    // Part 2 means pictures and 0 none, the same rule that setUpFromSettings applies.
    s.picturePart = on ? 2 : 0;
    // The order and first-rest switches matter only while pictures are on.
    m_randomBox->setEnabled(on);
    m_firstBox->setEnabled(on);
    setMessage(on ? QStringLiteral("您选定休息时显示背景图片!") : QStringLiteral("您选定休息时蓝屏保护!"));
    m_services.model.saveSettings(kPicturesChanged);
}

void PicturesPage::onRandomToggled()
{
    Settings& s = settings();
    s.pictureRandom = m_randomBox->isChecked();
    setMessage(s.pictureRandom ? QStringLiteral("休息时背景图片将随机显示!") : QStringLiteral("休息时背景图片将顺序显示!"));
    m_services.model.saveSettings(kPicturesChanged);
}

void PicturesPage::onFirstToggled()
{
    Settings& s = settings();
    s.pictureFirst = m_firstBox->isChecked();
    if (!s.pictureFirst) {
        setMessage(QStringLiteral("首次休息时背景图片不再指定!"));
    } else if (!s.previewPicture.isEmpty()) {
        s.pictureFiles[0] = s.previewPicture;
        setMessage(QStringLiteral("所显示图片设定在首次休息时出现!"));
    }
    m_services.model.saveSettings(kPicturesChanged);
}

} // namespace kewa::options

#include "kewa/options/moc_PicturesPage.cpp"
