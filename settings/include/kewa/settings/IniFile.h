#pragma once
#include "kewa/settings/IniContent.h"

#include <QString>

namespace kewa::settings {

// An INI file on disk, as the maxim viewer and the resident timer expect it (the format
// is IniContent's). Nothing is kept between operations: an operation reads the file once
// (read(), or a single readString) and every write reaches the file at once.
//
// A write replaces the whole file through a temporary file in the same folder renamed
// over it, so a crash never leaves a truncated file. A file that cannot be read whole
// (unreadable, not text, too large) is never written.
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // The file as it is now; a missing file reads as empty.
    IniContent read() const;
    // Replaces the file by the content, unless the read it came from refused writing.
    // Returns the empty text when the content reached the file, else a message for the
    // user naming the file and the reason. A missing file is created, its folder is not.
    QString write(const IniContent& content);

    // One key, from a read of its own. A missing file, section or key gives the default.
    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    int readInteger(const QString& section, const QString& key, int fallback) const;

    // One key set in the file as it is now, as write() does.
    QString writeString(const QString& section, const QString& key, const QString& value);
    QString writeInteger(const QString& section, const QString& key, int value);

    // Larger files are read up to this size and never written.
    static constexpr qint64 kMaxSize = 4 * 1024 * 1024;

private:
    QString m_path;
};

} // namespace kewa::settings
