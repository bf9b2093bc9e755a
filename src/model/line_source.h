#pragma once

#include <QIODevice>
#include <vector>

namespace k26 {

// Hands out the lines of a device one at a time without copying them: a line is valid until the
// next call. Lines end at LF; a CR before the LF is dropped. A last line without LF still counts.
class LineSource
{
public:
    explicit LineSource(QIODevice &device, qsizetype chunk = 1 << 17);

    bool next(const char *&data, qsizetype &size);
    // Number of lines handed out so far (the 1-based number of the current line).
    int lineNumber() const { return m_line; }

private:
    bool refill();

    QIODevice &m_device;
    std::vector<char> m_buf;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_eof = false;
    int m_line = 0;
};

} // namespace k26
