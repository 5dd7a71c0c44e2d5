/*
 * Describes the pictures and music pages as two MediaPageKind values and gives the fixture that
 * sets up their files and drives their controls. The constructor copies bundled files into the
 * test's own folder under the page's extension and writes them into the store's slots 0, 1 and 3,
 * with a path that is never written in slot 4. It does this before openOnPage opens the window, so
 * the page reads these paths when it is shown. The remaining helpers turn a slot number into a
 * store name and click or type into the page's controls by object name.
 */
#include "MediaPageFixture.h"

#include "kewa/options/MusicPage.h"
#include "kewa/options/PicturesPage.h"

namespace kewa::options::testing {

// The fields follow MediaPageKind's declaration order: controls, list "tpwj", stand-by "2.jpg",
// the picture copier and ".jpg", the three boxes, change code 5 and content 1 once the part box is
// unticked.
const MediaPageKind kPicturesPage{
    "Pictures",
    "SpeedButton3",
    "SpinEdit2",
    "SpeedButton12",
    "SpeedButton13",
    "tpwj",
    "2.jpg",
    &MediaPageFiles::picture,
    ".jpg",
    {"CheckBox1", "tpbj", "您选定休息时显示背景图片!", "您选定休息时蓝屏保护!"},
    {"CheckBox2", "tpsj", "休息时背景图片将随机显示!", "休息时背景图片将顺序显示!"},
    {"CheckBox3", "tpsf", "所显示图片设定在首次休息时出现!", "首次休息时背景图片不再指定!"},
    5,
    1,
    [](const SettingsWindow& window) { return window.picturesPage()->message(); },
};

const MediaPageKind kMusicPage{
    "Music",
    "SpeedButton4",
    "SpinEdit3",
    "SpeedButton16",
    "SpeedButton17",
    "yywj",
    "2.mid",
    &MediaPageFiles::piece,
    ".mid",
    {"CheckBox4", "yybj", "您选定休息时播放背景音乐!", "您选定休息时不播放背景音乐!"},
    {"CheckBox5", "yysj", "休息时背景音乐将随机播放!", "休息时背景音乐将顺序播放!"},
    {"CheckBox6", "yysb", "试播的音乐设定在首次休息时播放!", "首次休息时背景音乐不再指定!"},
    4,
    2,
    [](const SettingsWindow& window) { return window.musicPage()->message(); },
};

// zero, one, three and missingFour call bundledCopy and missingFile, which use kind and files, so
// those two must stay declared, and so built, before the four paths; zero is a copy of bundled
// file 5.
MediaPageFixture::MediaPageFixture(const MediaPageKind& pageKind)
    : kind(pageKind),
      zero(bundledCopy("zero", 5)),
      one(bundledCopy("one", 1)),
      three(bundledCopy("three", 3)),
      missingFour(missingFile("four"))
{
    setFile(0, zero);
    setFile(1, one);
    setFile(3, three);
    setFile(4, missingFour);
}

QString MediaPageFixture::bundledCopy(const char* stem, int bundled) const
{
    // Calls the page's copier through the member pointer, e.g. on the music page
    // bundledCopy("one", 1) copies music/1.mid to one.mid in the test folder.
    return (files.*kind.bundledCopy)(fileName(stem).constData(), bundled);
}

QString MediaPageFixture::missingFile(const char* stem) const
{
    return files.path(fileName(stem).constData());
}

QByteArray MediaPageFixture::slotName(int slot) const
{
    // On the music page slot 3 gives "yywj[3]".
    return QByteArray(kind.listName) + '[' + QByteArray::number(slot) + ']';
}

void MediaPageFixture::setFile(int slot, const QString& path)
{
    f.setText(slotName(slot).constData(), path);
}

QString MediaPageFixture::storedFile(int slot)
{
    return f.text(slotName(slot).constData());
}

void MediaPageFixture::openOnPage()
{
    f.open();
    // An ASSERT inside a helper only leaves this function, so the calling test goes on running
    // after a failed load.
    ASSERT_TRUE(f.model.isLoaded());
    f.window->show();
    f.find<QToolButton>(kind.pageButton)->click();
}

void MediaPageFixture::type(QLineEdit* edit, const QString& text)
{
    // Selecting all first makes insert replace the whole text, so typing "4" over "1" leaves "4",
    // not "14".
    edit->selectAll();
    edit->insert(text);
}

void MediaPageFixture::typeNumber(const char* number)
{
    type(f.find<widgets::SpinEdit>(kind.numberBox), QString::fromLatin1(number));
}

void MediaPageFixture::choose(std::optional<QString> answer)
{
    // The answer is queued before the click, because the chooser opens during the click;
    // std::nullopt stands for a cancelled chooser.
    f.dialogs.answerNextFileDialog(std::move(answer));
    f.find<QToolButton>(kind.chooseButton)->click();
}

void MediaPageFixture::replace()
{
    f.find<QToolButton>(kind.replaceButton)->click();
}

} // namespace kewa::options::testing
