#pragma once

#include <QString>

namespace k26 {

// Reads and writes single keys of an INI file in place, the way the settings file has always
// been kept: "[Section]" lines, "key=value" lines, CR LF line ends, everything else untouched.
// Section and key names compare without regard to letter case; values are taken as they stand
// (no quoting, no escapes, backslashes and commas kept).
class IniFile
{
public:
    // Larger files, or files with longer lines, are not settings files: they read as empty and
    // are never rewritten.
    static constexpr qint64 MaxBytes = 1 << 20;
    static constexpr qsizetype MaxLineBytes = 8192;

    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }

    // The value, cut to 254 characters; empty when the file, section or key is missing. A value
    // that is not valid UTF-8 is read in the code page named by "CodePage" under "[Options]".
    QString read(const QString &section, const QString &key) const;
    // Writes one key, creating the file and the section when needed; every other line keeps its
    // bytes. False when it cannot write, and for a value holding a line break (it would end the
    // line and start keys of its own).
    bool write(const QString &section, const QString &key, const QString &value) const;

private:
    QString m_path;
};

} // namespace k26
