#pragma once

#include <QByteArray>
#include <QIODevice>
#include <vector>

namespace k26 {

// Hands out the lines of a device one at a time without copying them: a line is valid until the
// next call. Lines end at LF; a CR before the LF is dropped. A last line without LF still counts.
class LineSource
{
public:
    explicit LineSource(QIODevice &device, qsizetype chunk = 1 << 17);

    // False at the end, or when the next line is longer than the limit (see lineTooLong()).
    bool next(const char *&data, qsizetype &size);
    // Lines longer than this many bytes (without the line end) stop the reading: a file with
    // such a line is not one of ours, and reading on would hold the whole line in memory.
    void setLineLimit(qsizetype bytes) { m_limit = bytes; }
    // True once next() stopped at a line over the limit; lineNumber() is then that line's.
    bool lineTooLong() const { return m_tooLong; }
    // The first 64 bytes of the line that was too long.
    const QByteArray &longLineStart() const { return m_longStart; }
    // Number of lines handed out so far (the 1-based number of the current line).
    int lineNumber() const { return m_line; }
    // Where in the device the next line starts: the bytes of every line handed out so far, line
    // ends included.
    qint64 offset() const { return m_base + m_pos; }

private:
    bool refill();
    bool stopAtLongLine(const char *start, qsizetype available);

    QIODevice &m_device;
    std::vector<char> m_buf;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    qint64 m_base = 0; // where in the device m_buf[0] sits
    bool m_eof = false;
    bool m_tooLong = false;
    qsizetype m_limit = -1; // none
    int m_line = 0;
    QByteArray m_longStart;
};

} // namespace k26
