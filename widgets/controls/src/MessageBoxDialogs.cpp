#include "kewa/widgets/MessageBoxDialogs.h"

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

} // namespace kewa::widgets
