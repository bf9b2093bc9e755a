#include "model/line_source.h"

#include <cstring>

namespace k26 {

LineSource::LineSource(QIODevice &device, qsizetype chunk) : m_device(device), m_buf(chunk) {}

bool LineSource::refill()
{
    if (m_eof)
        return false;
    const qsizetype left = m_end - m_pos;
    if (m_pos > 0 && left > 0)
        std::memmove(m_buf.data(), m_buf.data() + m_pos, size_t(left));
    m_pos = 0;
    m_end = left;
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
    for (;;) {
        const char *start = m_buf.data() + m_pos;
        const auto *lf = static_cast<const char *>(std::memchr(start, '\n', size_t(m_end - m_pos)));
        if (lf) {
            data = start;
            size = lf - start;
            m_pos += size + 1;
            if (size > 0 && data[size - 1] == '\r')
                --size;
            ++m_line;
            return true;
        }
        if (!refill()) {
            if (m_pos == m_end)
                return false;
            data = m_buf.data() + m_pos;
            size = m_end - m_pos;
            m_pos = m_end;
            if (size > 0 && data[size - 1] == '\r')
                --size;
            ++m_line;
            return true;
        }
    }
}

} // namespace k26
