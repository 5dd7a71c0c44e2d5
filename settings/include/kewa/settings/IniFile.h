#pragma once
#include <QString>

namespace kewa::settings {

// An INI file read and written key by key, the way the maxim viewer and the resident
// timer expect it: sections in square brackets, lines key=value, names compared without
// case, the first of repeated sections or keys wins. Nothing is cached: every read opens
// the file and every write reaches it at once. Lines this class does not understand are
// kept as they are and in their order.
//
// A write replaces the whole file through a temporary file in the same folder renamed
// over it, so a crash never leaves a truncated file. A file that cannot be read whole
// (unreadable, not text, too large) is never written.
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // A missing file, section or key gives the default.
    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    // The value's leading decimal number (with its sign); the default when there is none.
    int readInteger(const QString& section, const QString& key, int fallback) const;

    // Returns the empty text when the value reached the file, else a message for the
    // user naming the file and the reason. A missing file is created, its folder is not.
    QString writeString(const QString& section, const QString& key, const QString& value);
    QString writeInteger(const QString& section, const QString& key, int value);

    // Larger files are read up to this size and never written.
    static constexpr qint64 kMaxSize = 4 * 1024 * 1024;

private:
    QString m_path;
};

} // namespace kewa::settings
