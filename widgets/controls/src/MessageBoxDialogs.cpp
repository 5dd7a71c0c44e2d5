#include "kewa/widgets/MessageBoxDialogs.h"

#include <QMessageBox>

namespace kewa::widgets {

void MessageBoxDialogs::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok, m_parent);
    box.exec();
}

} // namespace kewa::widgets
