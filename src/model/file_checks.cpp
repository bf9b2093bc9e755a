/*
 * Guards for reading and saving files. openRegularFile opens without waiting and then checks the
 * opened descriptor's type and size before handing it to a QFile. refuseToReplace, replaceFile and
 * replacePng keep saves to regular files and send the bytes through FileReplacer. The remaining
 * helpers word messages for the user, with failures told through systemReason and cannotSave as
 * text in *why or in a returned string.
 */
#include "model/file_checks.h"

#include "model/file_replacer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace k26 {

namespace {

// What a file that is not a regular one is, for the user.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

} // namespace

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString cannotSave(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot save to %1: %2").arg(path, reason);
}

bool openRegularFile(QFile &file, const QString &path, qint64 maxBytes, const QString &noun,
                     QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    // The checks below use this same descriptor, so a file put at the path after opening is not
    // the one checked.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *why = QStringLiteral("Cannot open %1: %2").arg(path, systemReason(errno));
        return false;
    }
    struct stat st
    {
    };
    QString refusal;
    // fstat on the descriptor, not the path, for the same reason.
    if (::fstat(fd, &st) != 0)
        refusal = QStringLiteral("Cannot open %1: %2").arg(path, systemReason(errno));
    else if (!S_ISREG(st.st_mode))
        refusal = QStringLiteral("%1 is %2, not a %3.").arg(path, kindOf(st.st_mode), noun);
    else if (st.st_size > maxBytes)
        refusal = QStringLiteral("%1 is %2 bytes long; a %3 is never longer than %4 bytes.")
                      .arg(path)
                      .arg(qint64(st.st_size))
                      .arg(noun)
                      .arg(maxBytes);
    if (!refusal.isEmpty()) {
        ::close(fd);
        *why = refusal;
        return false;
    }
    // Reads of a regular file never wait; the flag only mattered for opening.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    // On success the QFile owns fd and closes it; on failure it is still closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *why = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString refuseToReplace(const QString &path)
{
    struct stat st
    {
    };
    // stat() follows a link: what counts is the file that would be replaced.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return {}; // a new file (or a link to where a new file will be)
        return cannotSave(path, systemReason(errno));
    }
    if (!S_ISREG(st.st_mode))
        return cannotSave(
            path, QStringLiteral("it is %1, which a save would destroy.").arg(kindOf(st.st_mode)));
    return {};
}

bool writeAll(QFileDevice &file, const char *data, qint64 size, QString *why)
{
    while (size > 0) {
        // Cleared first, so a failure without errno falls back to the QFile's errorString rather
        // than a stale number.
        errno = 0;
        const qint64 n = file.write(data, size);
        if (n <= 0) {
            // A short write says nothing; the next one fails with the reason.
            *why = errno != 0 ? systemReason(errno) : file.errorString();
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *why)
{
    FileReplacer out(path);
    if (!out.open() || !out.write(bytes.constData(), bytes.size()) || !out.commit()) {
        *why = out.error();
        return false;
    }
    return true;
}

bool replacePng(const QString &path, const QImage &image, QString *why)
{
    // Encoded in memory first, then written like any other file: the image writer cannot tell
    // a short write from a good one, nor what stands at the path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    // An encoding failure is told the same way as a failed save, and nothing is written to the
    // path.
    if (!writer.write(image)) {
        *why = cannotSave(path, writer.errorString());
        return false;
    }
    return replaceFile(path, bytes, why);
}

QString undecodableArguments(int argc, char **argv)
{
    QStringList out;
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        // A name counts as valid when it decodes and re-encodes to the same bytes; a lone byte FF,
        // for example, does not come back unchanged.
        if (QFile::encodeName(QFile::decodeName(raw)) == raw)
            continue;
        QString shown;
        for (const char c : raw) {
            const auto b = quint8(c);
            // Printable ASCII stays as it is, and every other byte shows as two upper-case hex
            // digits: E9 becomes \xE9, a newline \x0A.
            shown += b >= 0x20 && b < 0x7F
                         ? QString(QChar(b))
                         : QStringLiteral("\\x") +
                               QString::number(b, 16).toUpper().rightJustified(2, u'0');
        }
        out << QStringLiteral("The name \"%1\" is not valid UTF-8. File names are handled as "
                              "Unicode text, and this one cannot be represented, so the file can "
                              "be neither opened nor written under it. Rename it to a UTF-8 name "
                              "(for example with convmv) and try again.")
                   .arg(shown);
    }
    return out.join(u'\n');
}

QString linePrefix(const QString &line, int chars)
{
    // Counts UTF-16 units, so a surrogate pair takes up two of the `chars`.
    QString out = line.left(chars);
    for (QChar &c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    // Example: a 45-unit line with chars 40 gives its first 40 units followed by "...".
    if (line.size() > chars)
        out += QStringLiteral("...");
    return out;
}

} // namespace k26
