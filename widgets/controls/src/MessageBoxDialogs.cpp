#include "kewa/widgets/MessageBoxDialogs.h"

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
    const QString path = QFileDialog::getOpenFileName(m_parent, title, folder, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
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
