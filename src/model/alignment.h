#pragma once

// The geometry of the alignment, same-size and equal-spacing commands, with no widgets: the
// editor hands in rectangles read from the canvas and applies what comes back.

#include "model/page.h"

#include <QRect>
#include <QStringView>
#include <optional>
#include <vector>

namespace k26 {

// Which edge, centre line or size a component takes from the anchor.
enum class AlignHow { Left, Center, Right, Top, Middle, Bottom, Width, Height };
enum class Axis { Horizontal, Vertical };

// What one of the editor's words does: align (or size) one or two ways, or space equally.
struct AlignCommand
{
    std::vector<AlignHow> steps; // "Both" is Width then Height
    std::optional<Axis> spacing; // "Hequal", "Vequal"
};
// The command of "Left", "Center", "Right", "Top", "Middle", "Buttom", "Width", "Height", "Both",
// "Hequal" or "Vequal" (exact spelling and case); nothing for any other word.
std::optional<AlignCommand> alignCommandOf(QStringView word);

// The value the selection takes from the anchor: an edge, a centre line (real half, then
// rounded halves to even) or a size.
int alignReference(AlignHow how, const QRect &anchor);
// `rect` after taking reference `r`; the size is kept unless a size is being set. A centre or
// middle that falls on a half pixel rounds halves to even.
QRect alignedRect(AlignHow how, int r, const QRect &rect);

// One selected component of an equal-spacing command.
struct SpacingEntry
{
    Kind kind = Kind::Button;
    int index = 0;
    QRect rect;
};

// The selected components in walking order (kind, then index), with the smallest and largest
// Left (or Top) seen. Unlike a fixed table it takes any number of components, so spacing works
// on a selection of any size.
class SpacingList
{
public:
    explicit SpacingList(Axis axis) : m_axis(axis) {}

    void add(Kind kind, int index, const QRect &rect);
    const std::vector<SpacingEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    std::optional<int> smallest() const { return m_smallest; }
    std::optional<int> largest() const { return m_largest; }

    // The new Left (or Top) of each component that moves, in sorted order: every entry but the
    // first and the last once sorted by position. Empty for two entries or fewer.
    std::vector<SpacingEntry> spaced() const;

private:
    Axis m_axis;
    std::vector<SpacingEntry> m_entries;
    std::optional<int> m_smallest;
    std::optional<int> m_largest;
};

} // namespace k26
