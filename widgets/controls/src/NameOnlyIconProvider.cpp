/*
 * Supplies the file chooser's icons and type names from each file's name alone. The MIME type is
 * looked up by extension only, and the icon theme is asked for it; the stock folder and file icons
 * are the fallbacks.
 */
#include "NameOnlyIconProvider.h"

namespace kewa::widgets {

QMimeType NameOnlyIconProvider::typeByName(const QFileInfo& info) const
{
    // MatchExtension keeps the database from opening the file to inspect its contents.
    return m_types.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isDir())
        return QFileIconProvider::icon(Folder);
    const QMimeType type = typeByName(info);
    for (const QString& name : {type.iconName(), type.genericIconName()}) {
        const QIcon themed = QIcon::fromTheme(name);
        if (!themed.isNull())
            return themed;
    }
    return QFileIconProvider::icon(File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QFileIconProvider::type(info);
    const QMimeType type = typeByName(info);
    // The MIME name stands in when the type has no comment.
    return type.comment().isEmpty() ? type.name() : type.comment();
}

} // namespace kewa::widgets
