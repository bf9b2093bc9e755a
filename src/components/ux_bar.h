#pragma once

#include "components/component.h"
#include "components/picture_source.h"

#include <array>

namespace k26 {

// The level Bar: marks where the panel draws a channel's live bar. On the page it is a fixed
// 315 x 1470 twip black strip with thirteen segments, the bottom three lit; it has no frame.
class uxBar : public Component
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

    std::unique_ptr<Component> clone() const override;
    QImage render(Look look = Look::Editor) const override;

    PropertyBag save() const override;
    void restore(const PropertyBag &bag) override;

    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool v) { m_autoRedraw = v; }
    // Reloads the picture file and redraws.
    void Refresh();
    qint16 pic() const { return m_pic; }
    void setPic(qint16 v) { m_pic = v; }
    qint16 FanSe() const { return m_source.FanSe; }
    void setFanSe(qint16 v);
    QString Picture() const { return m_source.Picture; }
    void setPicture(const QString &path);
    QString ActPic() const { return m_source.ActPic; }
    void setActPic(const QString &path);
    // Kept and saved only: the Bar draws no frame.
    bool DashFrame() const { return m_dashFrame; }
    void setDashFrame(bool v);

    // Segment i (0 top .. 12 bottom) in pixels.
    static QRect segmentPx(int i);
    const QImage &picture() const { return m_source.image(); }

protected:
    void layoutOnResize() override;

private:
    void reload();

    bool m_autoRedraw = false;
    qint16 m_pic = 0;
    PictureSource m_source;
    bool m_dashFrame = true;
    QString m_savedProperty = QStringLiteral("0");
};

} // namespace k26
