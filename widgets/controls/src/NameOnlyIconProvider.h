#pragma once
#include <QFileIconProvider>
#include <QMimeDatabase>

namespace kewa::widgets {

// Icons and type names for the file chooser, taken from the file name alone. The stock
// provider reads a file whose name does not tell its type, and closing that descriptor
// would drop this process's locks on it: listing the settings store's folder would take
// the program's hold on its store.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeType typeByName(const QFileInfo& info) const;

    QMimeDatabase m_types;
};

} // namespace kewa::widgets
