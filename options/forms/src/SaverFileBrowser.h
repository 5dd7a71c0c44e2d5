#pragma once
#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace kewa::options {

// The screen saver page's linked lists: drives (the mounted file systems), the folders
// of the open folder, its screen savers, and the file type list. The hacks have no
// file ending of their own, so the file list shows the folder's runnable files.
class SaverFileBrowser : public QObject
{
    Q_OBJECT

public:
    explicit SaverFileBrowser(QWidget* page);

    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    // The highlighted file's full path; empty when none is highlighted.
    QString highlightedPath() const;

    static inline const QString kFilterEntry = QStringLiteral("屏幕保护格式文件 (*.scr)");
    static inline const QString kFilterMask = QStringLiteral("*.scr");

private:
    void fillDrives();
    void fillFolders();
    void fillFiles();
    void onDriveChosen(int index);
    void onFolderDoubleClicked(QListWidgetItem* item);

    QString m_folder;
    QComboBox* m_drives = nullptr;
    QListWidget* m_folders = nullptr;
    QListWidget* m_files = nullptr;
    QComboBox* m_filter = nullptr;
};

} // namespace kewa::options
