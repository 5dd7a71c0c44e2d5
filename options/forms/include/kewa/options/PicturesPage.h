#pragma once
#include "kewa/options/OptionsServices.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QToolButton;

namespace kewa::widgets {
class SpinEdit;
}

namespace kewa::options {

class Handlers;
class PicturePreview;
struct Settings;

// The background pictures page: whether a rest shows a picture, at random or in turn,
// and which picture the first rest after the computer starts takes; a preview of the ten
// stored pictures and the replacing of one by a file the user picks. Every change is
// saved at once (change code 5) and told in the message line.
//
// The preview picture (Settings::previewPicture) is the path the page treats as shown;
// the replace button and the first-picture box take it.
class PicturesPage : public QWidget {
    Q_OBJECT

public:
    PicturesPage(OptionsServices services, Handlers& handlers, QWidget* parent = nullptr);

    // Shows the loaded picture switches; the boxes' handlers run as for a user's change.
    void setUpFromSettings();

    void onShown();          // each time the page becomes active
    void onNumberEdited();   // the picture number box
    void onChooseClicked();  // "选择"
    void onReplaceClicked(); // "替换"
    void onPictureToggled(); // "背景图片"
    void onRandomToggled();  // "随机显示"
    void onFirstToggled();   // "默认首幅"

    QString message() const;
    PicturePreview* preview() const { return m_preview; }

private:
    Settings& settings();
    void setMessage(const QString& text);
    // Shows the file in the preview; a file that cannot be shown is reported and false returned.
    bool showInPreview(const QString& path);

    OptionsServices m_services;
    Handlers& m_handlers;
    QLineEdit* m_pathBox = nullptr;
    widgets::SpinEdit* m_numberBox = nullptr;
    QLabel* m_message = nullptr;
    QToolButton* m_chooseButton = nullptr;
    QToolButton* m_replaceButton = nullptr;
    QCheckBox* m_pictureBox = nullptr;
    QCheckBox* m_randomBox = nullptr;
    QCheckBox* m_firstBox = nullptr;
    QSplitter* m_splitter = nullptr;
    PicturePreview* m_preview = nullptr;
};

} // namespace kewa::options
