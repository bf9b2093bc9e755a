#pragma once

#include <QStringConverter>
#include <QStringView>
#include <QTextStream>

#include <vector>

namespace k26 {

// Output that must wait (a command's summary comes first), kept as the UTF-8 bytes it will be
// printed as, in pieces of 1 MiB that never move. Where the system allows, a piece's memory is
// taken whole when it is made: the warnings of a large project fill megabytes, and taking them a
// page fault at a time costs more than writing them.
class TextSpool
{
public:
    TextSpool() = default;
    ~TextSpool();
    TextSpool(const TextSpool &) = delete;
    TextSpool &operator=(const TextSpool &) = delete;

    void append(QStringView text);
    // Everything appended, to the stream's device (or the stream when it has none).
    void writeTo(QTextStream &out) const;

private:
    struct Piece
    {
        char *data = nullptr;
        qsizetype size = 0;
        qsizetype used = 0;
        bool mapped = false;
    };
    static Piece make(qsizetype size);

    std::vector<Piece> m_pieces;
    QStringEncoder m_utf8{QStringEncoder::Utf8};
};

} // namespace k26
