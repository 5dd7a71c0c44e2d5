/*
 * Helpers shared by the pictures and music pages. They read a file number from its box, locate
 * files of the install folder and check that a stored path names an existing file. They also build
 * the pages' number boxes, buttons, check boxes and help memos, with object name and geometry set.
 * Each builder parents the new control to the widget it is given, so that widget owns it.
 */
#include "FilePageParts.h"

#include "kewa/options/GlyphButton.h"
#include "kewa/store/PasswordCodec.h"
#include "kewa/store/StoreLocation.h"
#include "kewa/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QToolButton>

namespace kewa::options::parts {

int fileSlot(const widgets::SpinEdit* box)
{
    // A failed parse propagates before clamping. For a box made by addNumberBox, a parsed 12 comes
    // back as 9 and a -3 as 0.
    return box->clamped(store::parseInteger(box->text()));
}

QString installedFile(const QString& name)
{
    return QDir(store::installFolder()).filePath(name);
}

QString installedPath(const QString& stored)
{
    return store::resolveInstalledPath(stored, store::installFolder());
}

QString startFolder()
{
    return QDir::homePath();
}

bool isFile(const QString& path)
{
    // An empty path is refused before it is resolved. Any other path must resolve to a regular
    // file, so a folder of that name is refused too.
    return !path.isEmpty() && QFileInfo(installedPath(path)).isFile();
}

widgets::SpinEdit* addNumberBox(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = new widgets::SpinEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    // The range and the one-character limit together allow only the single digits 0 to 9; a new
    // box shows file 1.
    box->setRange(0, 9);
    box->setMaxLength(1);
    box->setText(QStringLiteral("1"));
    return box;
}

QToolButton* addButton(QWidget* parent, const char* name, const QRect& geometry, const QIcon& icon,
                       const char* text, bool flat)
{
    // Giving a text makes the button a GlyphButton, which draws picture and caption side by side.
    // Without a text it is a plain tool button that shows only the icon.
    QToolButton* button = text ? new GlyphButton(parent) : new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setIcon(icon);
    button->setAutoRaise(flat);
    button->setFocusPolicy(Qt::NoFocus);
    if (text) {
        button->setText(QString::fromUtf8(text));
        button->setIconSize({16, 16});
    } else {
        // An icon-only button's picture fills it but for a 4-pixel margin on each side: a 30x30
        // button gets a 22x22 icon.
        button->setIconSize(geometry.size() - QSize(8, 8));
    }
    return button;
}

QCheckBox* addCheckBox(QWidget* parent, const char* name, const QRect& geometry, const char* text,
                       const char* hintText)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setToolTip(QString::fromUtf8(hintText));
    return box;
}

QPlainTextEdit* addMemo(QWidget* parent, const char* name, const QStringList& lines)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setPlainText(lines.join(u'\n'));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // long lines wrap
    memo->setReadOnly(true); // help text: nothing typed into it would be kept
    return memo;
}

} // namespace kewa::options::parts
