#include "kewa/widgets/MessageBoxDialogs.h"

#include "NameOnlyIconProvider.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace kewa::widgets {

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
