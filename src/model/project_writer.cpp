/*
 * Turns the project into the bytes of a project file, one CR LF ended line per call from the walk,
 * collected in a buffer that goes to the device in chunks or is handed out whole by takeBytes().
 * Plain ASCII texts are copied straight; the others go through the code page, with line breaks
 * held as StoredCR and StoredLF. Texts the code page cannot hold, and texts cut to their limit,
 * are listed for the caller. Paths get the placeholder wherever the project folder appears. After
 * a failed device write, no further bytes are written and the errno is kept.
 */
#include "model/project_writer.h"

#include "model/file_checks.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace k26 {

namespace {
constexpr qsizetype Chunk = 1 << 20;
}

ProjectWriter::ProjectWriter(const Project &p, const QString &folder, CodePage &codePage,
                             QIODevice *device)
    : m_project(p), m_folder(folder), m_folderMatcher(folder), m_codePage(codePage),
      m_device(device)
{
    // The 64 KiB past the chunk hold the line that crosses the flush point, so such a line rarely
    // makes the buffer grow.
    m_buf.resize(device ? Chunk + 64 * 1024 : 256 * 1024);
    m_at = m_buf.data();
    m_limit = m_at + m_buf.size();
    m_flushAt = device ? m_at + Chunk : m_limit;
}

void ProjectWriter::makeRoom(qsizetype n)
{
    // With a device the buffer is emptied first, so it grows only for a single request larger than
    // all of it; without one, every byte stays and the buffer at least doubles.
    if (m_device)
        flush();
    qsizetype used = m_at - m_buf.constData();
    if (used + n > m_buf.size()) {
        m_buf.resize(std::max(m_buf.size() * 2, used + n));
        m_at = m_buf.data() + used;
        m_limit = m_buf.data() + m_buf.size();
        m_flushAt = m_device ? m_buf.data() + Chunk : m_limit;
    }
}

void ProjectWriter::put(const char *data, qsizetype n)
{
    std::memcpy(room(n), data, size_t(n));
    m_at += n;
}

bool ProjectWriter::flush()
{
    const qsizetype used = m_at - m_buf.constData();
    if (!m_device || used == 0)
        return !m_deviceFailed;
    // A short write (a full disk) says nothing; writing the rest fails with the reason.
    const char *data = m_buf.constData();
    // The loop ends when every byte is out or a write returns 0 or less; the buffer is emptied
    // either way.
    for (qsizetype left = used; left > 0 && !m_deviceFailed;) {
        errno = 0;
        const qint64 n = m_device->write(data, left);
        if (n <= 0) {
            m_deviceFailed = true;
            m_deviceError = errno;
        }
        data += std::max<qint64>(n, 0);
        left -= std::max<qint64>(n, 0);
    }
    m_at = m_buf.data();
    return !m_deviceFailed;
}

QByteArray ProjectWriter::takeBytes()
{
    m_buf.resize(m_at - m_buf.constData());
    // The buffer is moved out, so nothing may be written after this.
    m_at = m_limit = m_flushAt = nullptr;
    return std::move(m_buf);
}

void ProjectWriter::line(const char *text)
{
    put(text, qsizetype(std::strlen(text)));
    endLine();
}

void ProjectWriter::label(const char *prefix, int n, const char *suffix)
{
    put(prefix, qsizetype(std::strlen(prefix)));
    // Twelve bytes hold any int: "-2147483648" is eleven.
    char *p = room(12);
    m_at = std::to_chars(p, p + 12, n).ptr;
    line(suffix);
}

void ProjectWriter::putConverted(QStringView v, const char *name)
{
    QString kept;
    if (v.contains(u'\r') || v.contains(u'\n')) {
        kept = v.toString();
        kept.replace(u'\r', QChar(StoredCR)).replace(u'\n', QChar(StoredLF));
    }
    const QStringView text = kept.isNull() ? v : QStringView(kept);
    // Room for the longest encoding the code page can give for this many characters, plus the CR
    // LF.
    char *p = room(m_codePage.maxBytes(text.size()) + 2);
    bool stored = true;
    p = m_codePage.encode(p, text, &stored);
    if (!stored)
        m_unencodable << describePlace(m_place, pageName(), name) + QStringLiteral(": ") +
                             v.toString();
    finishLine(p);
}

void ProjectWriter::putCut(QStringView v, const char *name, qsizetype maxChars)
{
    qsizetype n = maxChars;
    // Example: with maxChars 4 and a surrogate pair at positions 3 and 4, n becomes 3 and the pair
    // is dropped whole; the shorter text can then never be cut again in putText.
    if (v[n - 1].isHighSurrogate())
        --n; // never half a character
    m_cut << describePlace(m_place, pageName(), name) + QStringLiteral(": ") +
                 linePrefix(v.toString());
    putText(v.left(n), name, maxChars);
}

void ProjectWriter::path(const QString &v, const char *name)
{
    // An empty folder would match at every position, so it is never replaced.
    qsizetype at = m_folder.isEmpty() ? -1 : m_folderMatcher.indexIn(v);
    if (at < 0)
        return putText(v, name, MaxPathChars);
    m_scratch.resize(0);
    qsizetype from = 0;
    while (at >= 0) {
        m_scratch.append(QStringView(v).mid(from, at - from));
        m_scratch.append(QLatin1String(FolderPlaceholder));
        // Matching resumes after the whole folder, so overlapping occurrences are replaced only
        // once.
        from = at + m_folder.size();
        at = m_folderMatcher.indexIn(v, from);
    }
    m_scratch.append(QStringView(v).mid(from));
    putText(m_scratch, name, MaxPathChars);
}

void ProjectWriter::logKey(const double &, const QString &)
{
    // A number: as long as the line it was read from at most.
    putText(storedLogKey(m_project), "LogKey", MaxLineBytes);
}

void ProjectWriter::array(const std::array<qint16, ChannelSlots> &a, const char *)
{
    // Each value takes at most six characters ("-32768") plus one comma.
    constexpr qsizetype Longest = ChannelSlots * 7;
    char *const start = room(Longest + 2);
    char *p = start;
    for (int i = 0; i < ChannelSlots; ++i) {
        if (i)
            *p++ = ',';
        p = std::to_chars(p, start + Longest, a[i]).ptr;
    }
    finishLine(p);
}

} // namespace k26
