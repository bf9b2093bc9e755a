#pragma once

#include <QFile>
#include <QString>

namespace k26 {

// Replaces a file as a whole: the new content is written to a file of its own in the same
// folder and takes the old one's name (and permission bits) only once complete and on disk, so
// the old file stays whole whatever happens before. The new content is written to a file with
// no name while possible; a temporary name ".<name>.saving-<process id>" exists only for the
// moment before the rename (or, where the system cannot make files without names, during the
// write). A killed save can leave such a file behind; the next save of that file removes the
// ones whose process is gone.
//
// Only a regular file is replaced (see refuseToReplace()); a symbolic link to one keeps being a
// link and the file it points to is replaced.
class FileReplacer
{
public:
    explicit FileReplacer(const QString &path);
    ~FileReplacer(); // cancels an uncommitted replacement
    FileReplacer(const FileReplacer &) = delete;
    FileReplacer &operator=(const FileReplacer &) = delete;

    // False with error() when the file must not or cannot be replaced.
    bool open();
    // Where the new content goes (unbuffered).
    QFile &device() { return m_file; }
    // Writes all of it (a short write, as on a full disk, is retried to get the reason).
    bool write(const char *data, qint64 size);
    // Puts the new file in place. False with error(); the old file is then untouched.
    bool commit();
    void cancel();
    // "Cannot save to <path>: <the system's reason>".
    const QString &error() const { return m_error; }

    // The temporary name pattern's start for a file name: ".<name>.saving-".
    static QString temporaryPrefix(const QString &fileName);

private:
    bool fail(int error);
    void removeStaleTemporaries() const;

    QString m_path;   // as given
    QString m_target; // the file replaced (a link's target)
    QString m_temporary;
    QFile m_file;
    int m_fd = -1;
    bool m_unnamed = false;
    QString m_error;
};

} // namespace k26
