/*
 * Runs a small file browser on the screen saver page, made of a drive list, a folder list, a file
 * list and a filter list. setFolder is the one path that changes the open folder: it picks the
 * matching drive and refills the folder and file lists. Choosing a drive and double-clicking a
 * folder both go through it. Every folder and file item keeps its full path under kPathRole, so
 * the shown text can be indented or shortened freely.
 */
#include "SaverFileBrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>

namespace kewa::options {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kIndentStep = 2; // blanks per folder level, as the folder list nests them

QStringList driveRoots()
{
    // The root and home come first; removeDuplicates keeps each first occurrence, so a volume
    // mounted at the root adds no second entry.
    QStringList roots{QDir::rootPath(), QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots.append(volume.rootPath());
    }
    roots.removeDuplicates();
    return roots;
}

// The folders from the root down to `folder`, the folder itself last.
QStringList ancestry(const QString& folder)
{
    QStringList chain;
    QDir dir(folder);
    chain.prepend(dir.absolutePath());
    // cdUp fails at the root, which ends the walk; for /home/a/b the chain is /, /home, /home/a,
    // /home/a/b.
    while (dir.cdUp())
        chain.prepend(dir.absolutePath());
    return chain;
}

} // namespace

// Being parented to the page, the browser is deleted with it; its lists are the page's children
// too.
SaverFileBrowser::SaverFileBrowser(QWidget* page) : QObject(page)
{
    m_drives = new QComboBox(page);
    m_drives->setObjectName(QStringLiteral("DriveComboBox2"));
    m_drives->setGeometry(288, 8, 169, 22);

    m_folders = new QListWidget(page);
    m_folders->setObjectName(QStringLiteral("DirectoryListBox2"));
    m_folders->setGeometry(288, 32, 169, 65);

    m_files = new QListWidget(page);
    m_files->setObjectName(QStringLiteral("FileListBox2"));
    m_files->setGeometry(288, 96, 169, 105);
    m_files->setUniformItemSizes(true);

    // Made after the file list: it lies over the list's lower end.
    m_filter = new QComboBox(page);
    m_filter->setObjectName(QStringLiteral("FilterComboBox2"));
    m_filter->setGeometry(288, 176, 161, 24);
    m_filter->addItem(kFilterEntry, kFilterMask);

    fillDrives();
    connect(m_drives, &QComboBox::activated, this, &SaverFileBrowser::onDriveChosen);
    connect(m_folders, &QListWidget::itemDoubleClicked, this, &SaverFileBrowser::onFolderDoubleClicked);
    // Choosing the filter's single entry just refills the file list.
    connect(m_filter, &QComboBox::activated, this, [this] { fillFiles(); });
}

void SaverFileBrowser::setFolder(const QString& folder)
{
    m_folder = QDir(folder).absolutePath();
    // The drive list shows the file system that holds the folder.
    const int drive = m_drives->findText(QStorageInfo(m_folder).rootPath());
    // If the folder's file system root is not among the listed drives, the drive list keeps its
    // current choice.
    if (drive >= 0)
        m_drives->setCurrentIndex(drive);
    fillFolders();
    fillFiles();
}

QString SaverFileBrowser::highlightedPath() const
{
    const QListWidgetItem* item = m_files->currentItem();
    // A current item need not be selected, so both conditions are checked.
    if (!item || !item->isSelected())
        return {};
    return item->data(kPathRole).toString();
}

void SaverFileBrowser::fillDrives()
{
    m_drives->clear();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& root : driveRoots())
        m_drives->addItem(icon, root);
}

void SaverFileBrowser::fillFolders()
{
    m_folders->clear();
    const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QStringList chain = ancestry(m_folder);
    int level = 0;
    for (const QString& path : chain) {
        // The first entry shows its full root path and the others their bare names, indented by
        // level: for /home/a this gives "/", "  home", "    a", then its subfolders at six blanks.
        const QString name = level == 0 ? path : QDir(path).dirName();
        auto* item = new QListWidgetItem(open, QString(level * kIndentStep, u' ') + name, m_folders);
        item->setData(kPathRole, path);
        ++level;
    }
    // The open folder, last in the chain, is made current.
    m_folders->setCurrentRow(int(chain.size()) - 1);
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(closed, QString(level * kIndentStep, u' ') + name, m_folders);
        item->setData(kPathRole, dir.filePath(name));
    }
}

void SaverFileBrowser::fillFiles()
{
    // What the file type list means here: the runnable files of the folder.
    m_files->clear();
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Executable, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(name, m_files);
        item->setData(kPathRole, dir.filePath(name));
    }
}

void SaverFileBrowser::onDriveChosen(int index)
{
    setFolder(m_drives->itemText(index));
}

void SaverFileBrowser::onFolderDoubleClicked(QListWidgetItem* item)
{
    // Ancestor items carry paths too, so double-clicking one moves up the tree.
    setFolder(item->data(kPathRole).toString());
}

} // namespace kewa::options

#include "moc_SaverFileBrowser.cpp"
