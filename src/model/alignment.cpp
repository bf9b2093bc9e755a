/*
 * Turns the editor's command words into align steps or a spacing axis and does the geometry for
 * each, with no widgets. For an align step, alignReference reads one value from the anchor's
 * rectangle and alignedRect applies it to each selected rectangle. For equal spacing, each
 * selected rectangle goes into a SpacingList through add(), which also tracks the smallest and
 * largest position. spaced() then returns new positions for the inner entries. Half pixels round
 * to even throughout.
 */
#include "model/alignment.h"

#include "model/helpers.h"

#include <algorithm>

namespace k26 {

namespace {

// Halves go to the even neighbour, as the header states: 22.5 becomes 22 and 23.5 becomes 24.
int rounded(double v)
{
    return int(roundHalfEven(v));
}

// Position and extent along the spacing axis.
int pos(Axis a, const QRect &r)
{
    return a == Axis::Horizontal ? r.left() : r.top();
}
int extent(Axis a, const QRect &r)
{
    return a == Axis::Horizontal ? r.width() : r.height();
}

} // namespace

std::optional<AlignCommand> alignCommandOf(QStringView word)
{
    struct Row
    {
        const char *word;
        AlignCommand command;
    };
    // Matching is exact, so "Buttom" is the word for Bottom. "Both" gives two steps, Width then
    // Height.
    static const std::vector<Row> rows = {
        {"Left", {{AlignHow::Left}, {}}},
        {"Center", {{AlignHow::Center}, {}}},
        {"Right", {{AlignHow::Right}, {}}},
        {"Top", {{AlignHow::Top}, {}}},
        {"Middle", {{AlignHow::Middle}, {}}},
        {"Buttom", {{AlignHow::Bottom}, {}}},
        {"Width", {{AlignHow::Width}, {}}},
        {"Height", {{AlignHow::Height}, {}}},
        {"Both", {{AlignHow::Width, AlignHow::Height}, {}}},
        {"Hequal", {{}, Axis::Horizontal}},
        {"Vequal", {{}, Axis::Vertical}},
    };
    for (const Row &row : rows)
        if (word == QLatin1String(row.word))
            return row.command;
    return std::nullopt;
}

int alignReference(AlignHow how, const QRect &a)
{
    switch (how) {
    case AlignHow::Left:
        return a.left();
    case AlignHow::Center:
        // Example: left 10, width 25 gives 10 + 12.5 = 22.5, which rounds to 22.
        return rounded(a.left() + a.width() / 2.0);
    case AlignHow::Right:
        // This is the edge past the last pixel, one more than QRect::right().
        return a.left() + a.width();
    case AlignHow::Top:
        return a.top();
    case AlignHow::Middle:
        return rounded(a.top() + a.height() / 2.0);
    case AlignHow::Bottom:
        return a.top() + a.height();
    case AlignHow::Width:
        return a.width();
    case AlignHow::Height:
        return a.height();
    }
    return 0;
}

QRect alignedRect(AlignHow how, int r, const QRect &rect)
{
    int left = rect.left(), top = rect.top(), width = rect.width(), height = rect.height();
    switch (how) {
    case AlignHow::Left:
        left = r;
        break;
    case AlignHow::Center:
        // Example: r 22, width 15 gives 22 - 7.5 = 14.5, which rounds to 14.
        left = rounded(r - width / 2.0);
        break;
    case AlignHow::Right:
        // Puts left + width exactly at r, matching the Right reference.
        left = r - width;
        break;
    case AlignHow::Top:
        top = r;
        break;
    case AlignHow::Middle:
        top = rounded(r - height / 2.0);
        break;
    case AlignHow::Bottom:
        top = r - height;
        break;
    case AlignHow::Width:
        width = r;
        break;
    case AlignHow::Height:
        height = r;
        break;
    }
    return QRect(left, top, width, height);
}

void SpacingList::add(Kind kind, int index, const QRect &rect)
{
    m_entries.push_back({kind, index, rect});
    const int p = pos(m_axis, rect);
    // The first add sets both ends.
    if (!m_smallest || p < *m_smallest)
        m_smallest = p;
    if (!m_largest || p > *m_largest)
        m_largest = p;
}

std::vector<SpacingEntry> SpacingList::spaced() const
{
    // With two or fewer entries both ends stay put, so nothing moves.
    if (m_entries.size() <= 2)
        return {};
    std::vector<SpacingEntry> sorted = m_entries;
    // Equal positions keep their walking order.
    std::stable_sort(sorted.begin(), sorted.end(), [this](const auto &a, const auto &b) {
        return pos(m_axis, a.rect) < pos(m_axis, b.rect);
    });
    // Sums the extents of every entry but the last. The span from smallest to largest position
    // ends where the last entry begins.
    int taken = 0;
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
        taken += extent(m_axis, sorted[i].rect);
    const int free = *m_largest - *m_smallest - taken;
    // Example: Lefts 0, 30 and 100, each 20 wide, give taken 40 and free 60. The gap is 30, so the
    // middle moves to 20 + 30 = 50, leaving 30 before 100.
    const int gap = rounded(double(free) / double(sorted.size() - 1));

    std::vector<SpacingEntry> moved;
    // x is the far edge of the previous entry, starting from the first.
    int x = pos(m_axis, sorted.front().rect) + extent(m_axis, sorted.front().rect);
    for (std::size_t i = 1; i + 1 < sorted.size(); ++i) {
        SpacingEntry e = sorted[i];
        if (m_axis == Axis::Horizontal)
            e.rect.moveLeft(x + gap);
        else
            e.rect.moveTop(x + gap);
        x = pos(m_axis, e.rect) + extent(m_axis, e.rect);
        moved.push_back(e);
    }
    return moved;
}

} // namespace k26
