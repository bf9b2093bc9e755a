#include "model/file_replacer.h"

#include "model/file_checks.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace k26 {

namespace {

QByteArray bytesOf(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

FileReplacer::FileReplacer(const QString &path) : m_path(path) {}

FileReplacer::~FileReplacer()
{
    cancel();
}

QString FileReplacer::temporaryPrefix(const QString &fileName)
{
    return u'.' + fileName + QStringLiteral(".saving-");
}

bool FileReplacer::fail(int error)
{
    m_error = cannotSave(m_path, systemReason(error));
    cancel();
    return false;
}

void FileReplacer::removeStaleTemporaries() const
{
    const QFileInfo target(m_target);
    const QString prefix = temporaryPrefix(target.fileName());
    const QDir dir = target.dir();
    const QStringList names =
        dir.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 pid = QStringView(name).mid(prefix.size()).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == qint64(::getpid()))
            continue;
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            ::unlink(bytesOf(dir.filePath(name)).constData());
    }
}

bool FileReplacer::open()
{
    m_error = refuseToReplace(m_path);
    if (!m_error.isEmpty())
        return false;
    const QFileInfo info(m_path);
    // A link stays a link: the file it points to is what gets replaced.
    m_target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    removeStaleTemporaries();

    struct stat old
    {
    };
    const bool exists = ::stat(bytesOf(m_target).constData(), &old) == 0;
    // A file the user may not write stays as it is, although its folder would allow a new one.
    if (exists && ::access(bytesOf(m_target).constData(), W_OK) != 0)
        return fail(errno);
    const QString folder = QFileInfo(m_target).absolutePath();
#ifdef O_TMPFILE
    m_fd = ::open(bytesOf(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    m_unnamed = m_fd >= 0;
#endif
    m_temporary = QDir(folder).filePath(temporaryPrefix(QFileInfo(m_target).fileName()) +
                                        QString::number(::getpid()));
    if (m_fd < 0) {
        // Systems or file systems without unnamed files.
        m_fd =
            ::open(bytesOf(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            const int error = errno;
            m_temporary.clear();
            return fail(error);
        }
    }
    if (exists) {
        // The owner first: changing it clears set-id bits, which the mode then puts back.
        if (::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
            // Only the superuser may give a file away; the saver's file is fine then.
        }
        if (::fchmod(m_fd, old.st_mode & 07777) != 0)
            return fail(errno);
    }
    if (!m_file.open(m_fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::DontCloseHandle)) {
        m_error = cannotSave(m_path, m_file.errorString());
        cancel();
        return false;
    }
    return true;
}

bool FileReplacer::write(const char *data, qint64 size)
{
    QString why;
    if (writeAll(m_file, data, size, &why))
        return true;
    m_error = cannotSave(m_path, why);
    cancel();
    return false;
}

bool FileReplacer::commit()
{
    if (m_fd < 0)
        return false;
    m_file.close();
    if (::fsync(m_fd) != 0)
        return fail(errno);
    if (m_unnamed) {
        // Give the file a name for the rename; this name lives only until the next call.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        ::unlink(bytesOf(m_temporary).constData()); // one left by an earlier process with our id
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, bytesOf(m_temporary).constData(),
                     AT_SYMLINK_FOLLOW) != 0)
            return fail(errno);
        m_unnamed = false;
    }
    if (::rename(bytesOf(m_temporary).constData(), bytesOf(m_target).constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    ::close(m_fd);
    m_fd = -1;
    // The new name must reach the disk as well.
    const int dir = ::open(bytesOf(QFileInfo(m_target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void FileReplacer::cancel()
{
    m_file.close();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_unnamed && !m_temporary.isEmpty())
        ::unlink(bytesOf(m_temporary).constData());
    m_temporary.clear();
    m_unnamed = false;
}

} // namespace k26
