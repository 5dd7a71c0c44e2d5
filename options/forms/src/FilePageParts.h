#pragma once
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace kewa::widgets {
class SpinEdit;
}

// What the pictures and music pages share: their file numbers, the stand-by files, the
// chooser's start folder and their kinds of control.
namespace kewa::options::parts {

// The file number in box. A text that is not a whole number throws ConversionError; a
// number beyond the box's limits counts as the nearest limit, as the box itself puts it
// when it loses the focus.
int fileSlot(const widgets::SpinEdit* box);

// A file of the install folder ("2.jpg", "2.mid").
QString installedFile(const QString& name);

// A stored picture or piece where it lies: the bundled ones are stored relative to the
// install folder.
QString installedPath(const QString& stored);

// Where the file chooser starts: the user's home folder.
QString startFolder();

// An existing file (a stored one where it lies); an empty path, a folder or a missing
// file are not.
bool isFile(const QString& path);

widgets::SpinEdit* addNumberBox(QWidget* parent, const char* name, const QRect& geometry);
QToolButton* addButton(QWidget* parent, const char* name, const QRect& geometry, const QIcon& icon,
                       const char* text, bool flat);
QCheckBox* addCheckBox(QWidget* parent, const char* name, const QRect& geometry, const char* text,
                       const char* hintText);
QPlainTextEdit* addMemo(QWidget* parent, const char* name, const QStringList& lines);

} // namespace kewa::options::parts
