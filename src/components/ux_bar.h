#pragma once

#include "components/picture_surface.h"

#include <array>

namespace k26 {

// The level Bar: marks where the panel draws a channel's live bar. On the page it is a fixed
// 315 x 1470 twip black strip with thirteen segments, the bottom three lit. It keeps DashFrame
// but has no frame.
class uxBar : public PictureSurface
{
public:
    static constexpr int WidthTwips = 315;
    static constexpr int HeightTwips = 1470;
    static constexpr int SegmentCount = 13;
    static constexpr int FirstLitSegment = 10;
    // Segment tops in twips, top to bottom; each is 255 x 90 twips, 30 twips from the left.
    static constexpr std::array<int, SegmentCount> SegmentTops = {
        50, 155, 260, 365, 470, 575, 680, 785, 890, 995, 1100, 1205, 1305};

    uxBar();

    std::unique_ptr<Component> clone() const override { return cloneAs<uxBar>(); }
    std::unique_ptr<Component> copy() const override { return std::make_unique<uxBar>(*this); }
    QImage render(Look look = Look::Editor) const override;

    PropertyBag save() const override;
    void restore(const PropertyBag &bag) override;

    // Segment i (0 top .. 12 bottom) in pixels.
    static QRect segmentPx(int i);

    // How many segments are lit from the bottom: the page shows three; the panel lights them
    // by its channel's level. Not saved.
    int litSegments() const { return m_lit; }
    void setLitSegments(int count);

protected:
    // Whatever size is asked for, the bar keeps its own; the picture is reloaded.
    void layoutOnResize() override;

private:
    int m_lit = SegmentCount - FirstLitSegment;
};

} // namespace k26
