#include "kewa/widgets/MessageBoxDialogs.h"

#include "NameOnlyIconProvider.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace kewa::widgets {
namespace {

// How far to move a box whose frame and OK button lie at `frame` and `ok` so that the
// button lies inside `area` and the box reaches no further right than the area: what
// lies right of it stays uncovered. A box that could not be narrowed enough reaches past
// the screen's left edge rather than over those controls.
QPoint shiftIntoArea(const QRect& frame, const QRect& ok, const QRect& area, const QRect& screen)
{
    int dx = area.right() - frame.right();
    if (ok.left() + dx < area.left())
        dx = area.left() - ok.left(); // a button wider than the area begins at its left
    int dy = area.center().y() - ok.center().y();
    if (frame.top() + dy < screen.top())
        dy = std::min(screen.top() - frame.top(), area.bottom() - ok.bottom());
    return {dx, dy};
}

} // namespace

void MessageBoxDialogs::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, m_parent);
    box.exec();
}

void MessageBoxDialogs::postMessage(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, m_parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void MessageBoxDialogs::postMessageWithin(const QString& text, const QRect& reachable)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, m_parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // A Wayland client cannot place a window of its own, and the compositor puts a new
    // one where it likes, out of the held pointer's reach: the box becomes part of the
    // window it belongs to, where it can be placed.
    if (m_parent && QGuiApplication::platformName() == QLatin1String("wayland")) {
        box->setParent(m_parent->window(), Qt::Widget);
        // A box's own colours, not those of the window it lies on.
        QPalette boxColours = QGuiApplication::palette();
        boxColours.setResolveMask(~QPalette::ResolveMask(0));
        box->setPalette(boxColours);
        box->setAutoFillBackground(true);
        box->raise();
    }
    box->show(); // the box takes its size as it is shown
    const QRect screen = box->screen()->geometry();
    // A box wider than the room left of the area wraps its text narrower.
    const int room = reachable.right() - screen.left() + 1;
    if (box->width() > room) {
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setWordWrap(true);
        box->setFixedSize(room, box->layout()->totalHeightForWidth(room));
    }
    box->layout()->activate();
    const QAbstractButton* ok = box->button(QMessageBox::Ok);
    const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    const QRect frame = box->isWindow() ? box->frameGeometry() : QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    box->move(box->pos() + shiftIntoArea(frame, okOnScreen, reachable, screen));
}

QString MessageBoxDialogs::askText(const QString& caption, const QString& prompt, const QString& prefilled)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(m_parent, caption, prompt, QLineEdit::Normal, prefilled, &accepted);
    return accepted ? text : prefilled;
}

std::optional<QString> MessageBoxDialogs::chooseFile(const QString& title, const QString& folder,
                                                     const QString& filter)
{
    // Qt's own dialog on every desktop: a desktop's dialog running inside this process
    // would read files to guess their types as it pleases (see NameOnlyIconProvider).
    NameOnlyIconProvider icons;
    QFileDialog dialog(m_parent, title, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool MessageBoxDialogs::chooseColour(QColor& colour)
{
    const QColor chosen = QColorDialog::getColor(Qt::white, m_parent);
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}

bool MessageBoxDialogs::chooseFont(QFont& font)
{
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, m_parent);
    if (confirmed)
        font = chosen;
    return confirmed;
}

} // namespace kewa::widgets
