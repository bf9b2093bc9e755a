/*
 * Hands out lines as pointers into one growing buffer: next() looks for LF in the unread bytes and
 * calls refill() when none is there. refill() moves the unread tail to the buffer's start and
 * reads more, so a pointer handed out earlier stays valid only until next() reads again.
 */
#include "model/line_source.h"

#include <algorithm>
#include <cstring>

namespace k26 {

LineSource::LineSource(QIODevice &device, qsizetype chunk) : m_device(device), m_buf(chunk) {}

bool LineSource::refill()
{
    if (m_eof)
        return false;
    const qsizetype left = m_end - m_pos;
    // m_base grows by the bytes dropped from the front, so offset() stays a position in the
    // device.
    if (m_pos > 0 && left > 0)
        std::memmove(m_buf.data(), m_buf.data() + m_pos, size_t(left));
    m_base += m_pos;
    m_pos = 0;
    m_end = left;
    // The tail fills the whole buffer without an LF, so the buffer doubles before reading more.
    if (m_end == qsizetype(m_buf.size()))
        m_buf.resize(m_buf.size() * 2); // a line longer than the buffer
    const qint64 got = m_device.read(m_buf.data() + m_end, qint64(m_buf.size()) - m_end);
    if (got <= 0) {
        m_eof = true;
        return false;
    }
    m_end += got;
    return true;
}

bool LineSource::next(const char *&data, qsizetype &size)
{
    if (m_tooLong)
        return false;
    for (;;) {
        const char *start = m_buf.data() + m_pos;
        const auto *lf = static_cast<const char *>(std::memchr(start, '\n', size_t(m_end - m_pos)));
        const bool whole = lf || (m_eof && m_pos < m_end);
        if (whole) {
            data = start;
            size = lf ? lf - start : m_end - m_pos;
            // m_pos passes the LF and any CR, though size drops the CR, so offset() counts both.
            m_pos += lf ? size + 1 : size;
            if (size > 0 && data[size - 1] == '\r')
                --size;
            ++m_line;
            if (m_limit >= 0 && size > m_limit)
                return stopAtLongLine(data, size);
            return true;
        }
        // Not ended yet, and already longer than any line may be (one byte for a CR).
        if (m_limit >= 0 && m_end - m_pos > m_limit + 1) {
            // With limit 10, eleven unended bytes may still be ten plus a CR; twelve cannot.
            ++m_line;
            return stopAtLongLine(start, m_end - m_pos);
        }
        // A failed refill with bytes left has set m_eof, so the next pass hands them out as the
        // last line.
        if (!refill() && m_pos == m_end)
            return false;
    }
}

bool LineSource::stopAtLongLine(const char *start, qsizetype available)
{
    m_tooLong = true;
    m_longStart = QByteArray(start, std::min<qsizetype>(64, available));
    return false;
}

} // namespace k26
