#pragma once
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

namespace kewa::options::testing {

// Files for the pictures and music pages: copies of the bundled pictures and pieces under
// names of the test's choosing, in a folder of the test's own.
class MediaPageFiles {
public:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QString picture(const char* name, int bundled = 1) const
    {
        return copied(QStringLiteral("pictures/%1.jpg").arg(bundled), name);
    }
    QString piece(const char* name, int bundled = 1) const
    {
        return copied(QStringLiteral("music/%1.mid").arg(bundled), name);
    }
    QString withText(const char* name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path(name);
    }

private:
    QString copied(const QString& bundled, const char* name) const
    {
        QFile::copy(QStringLiteral(KEWA_INSTALL_DIR "/") + bundled, path(name));
        return path(name);
    }

    QTemporaryDir m_dir;
};

// Keeps a picture of the widget as $KEWA_ARTIFACTS/options/<name>.png when the variable is set.
inline void keepScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("KEWA_ARTIFACTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder + QStringLiteral("/options"));
    widget->grab().save(folder + QStringLiteral("/options/") + name + QStringLiteral(".png"));
}

} // namespace kewa::options::testing
