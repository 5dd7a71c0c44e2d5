#pragma once
#include "MediaPageFiles.h"
#include "OptionsFixture.h"

#include "kewa/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

namespace kewa::options::testing {

// One of the three check boxes of the pictures or the music page: the flag it saves and
// what the page's message line says when it is ticked and unticked.
struct MediaPageBox {
    const char* name;
    const char* flag;
    const char* tickedMessage;
    const char* untickedMessage;
};

// What the pictures page and the music page have in common, told apart by their controls,
// store names, change code and texts.
struct MediaPageKind {
    const char* name;
    const char* pageButton;
    const char* numberBox;
    const char* chooseButton;
    const char* replaceButton;
    const char* listName; // the store's list of files, "tpwj" for "tpwj[0]" ..
    const char* standBy; // the install folder's stand-by file
    QString (MediaPageFiles::*bundledCopy)(const char* name, int bundled) const;
    const char* extension;
    MediaPageBox partBox;   // the picture or the music part of a rest
    MediaPageBox randomBox; // random or in order
    MediaPageBox firstBox;  // the preview file at the day's first rest
    qint32 changeCode;      // of every save the page makes
    qint32 contentWithoutPart; // "bj" once the part box is unticked, from content 3
    QString (*message)(const SettingsWindow& window);
};

extern const MediaPageKind kPicturesPage;
extern const MediaPageKind kMusicPage;

// Files 0, 1 and 3 exist, file 4 is missing; the rest are the installation's paths, which
// name no file in the test's store folder.
class MediaPageFixture {
public:
    explicit MediaPageFixture(const MediaPageKind& kind);

    const MediaPageKind& kind;
    OptionsFixture f;
    MediaPageFiles files;
    QString zero;
    QString one;
    QString three;
    QString missingFour;

    // A copy of bundled file number `bundled`, and a path that names no file, both named
    // `stem` with the page's extension.
    QString bundledCopy(const char* stem, int bundled) const;
    QString missingFile(const char* stem) const;
    void setFile(int slot, const QString& path);
    QString storedFile(int slot);

    void openOnPage();
    QString message() const { return kind.message(*f.window); }
    QCheckBox* box(const char* name) { return f.find<QCheckBox>(name); }

    // Typing replaces the box's text as a user's edit would.
    static void type(QLineEdit* edit, const QString& text);
    void typeNumber(const char* number);
    void choose(std::optional<QString> answer);
    void replace();

private:
    QByteArray slotName(int slot) const;
    QByteArray fileName(const char* stem) const { return QByteArray(stem) + kind.extension; }
};

} // namespace kewa::options::testing
