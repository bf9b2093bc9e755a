#include "components/ux_bar.h"

#include "components/paint_helpers.h"

#include <QPainter>

namespace k26 {

static constexpr int SegmentLeft = 30;
static constexpr int SegmentWidth = 255;
static constexpr int SegmentHeight = 90;
static const QColor LitSegment(255, 165, 43);
// The outline has no colour property: it is the window-text colour of the standard scheme.
static const QColor SegmentOutline(Qt::black);

uxBar::uxBar() : Component(Kind::Bar) {}

std::unique_ptr<Component> uxBar::clone() const
{
    auto c = std::make_unique<uxBar>();
    c->restore(save());
    c->setGeometry(Left(), Top(), Width(), Height());
    return c;
}

void uxBar::Refresh()
{
    reload();
}

void uxBar::setFanSe(qint16 v)
{
    m_source.FanSe = v;
    reload();
}

void uxBar::setPicture(const QString &path)
{
    m_source.Picture = path;
    reload();
}

void uxBar::setActPic(const QString &path)
{
    m_source.ActPic = path;
    reload();
}

void uxBar::setDashFrame(bool v)
{
    m_dashFrame = v;
    layoutOnResize();
}

void uxBar::reload()
{
    if (m_source.reload())
        changed();
}

void uxBar::layoutOnResize()
{
    // Whatever size is asked for, the bar keeps its own.
    snapSize(twipsToPx(WidthTwips), twipsToPx(HeightTwips));
    reload();
}

QRect uxBar::segmentPx(int i)
{
    return twipsToPx(QRectF(SegmentLeft, SegmentTops.at(i), SegmentWidth, SegmentHeight));
}

QImage uxBar::render(Look) const
{
    QImage img = newImage(Qt::black);
    if (img.isNull())
        return img;
    QPainter p(&img);
    if (!picture().isNull())
        p.drawImage(0, 0, picture());
    // The unlit segments are hidden: only the bottom three are drawn.
    for (int i = FirstLitSegment; i < SegmentCount; ++i)
        drawShape(p, segmentPx(i), ShapeKind::Rectangle, LitSegment, SegmentOutline, 1, 1);
    return img;
}

PropertyBag uxBar::save() const
{
    PropertyBag bag;
    bag.write("AutoRedraw", m_autoRedraw, false);
    bag.write("Enabled", Enabled(), true);
    bag.write("Pic", int(m_pic), 0);
    bag.write("FanSe", int(m_source.FanSe), 0);
    bag.write("Select", QString(), QString());
    bag.write("B_SelH", B_SelH(), false);
    bag.write("Property", m_savedProperty, QStringLiteral("0"));
    bag.write("Dont_showHd", Dont_showHd(), false);
    // The set has always held the inactive path twice, under one name; one entry keeps it.
    bag.write("Picture", m_source.Picture, QStringLiteral("0"));
    bag.write("ActPic", m_source.ActPic, QString());
    bag.write("DashFrame", m_dashFrame, true);
    return bag;
}

void uxBar::restore(const PropertyBag &bag)
{
    changed();
    m_autoRedraw = bag.read("AutoRedraw", false).toBool();
    setEnabled(bag.read("Enabled", true).toBool());
    m_pic = qint16(bag.read("Pic", 0).toInt());
    layoutOnResize();
    m_source.FanSe = qint16(bag.read("FanSe", 0).toInt());
    setB_SelH(bag.read("B_SelH", false).toBool());
    m_savedProperty = bag.read("Property", QStringLiteral("0")).toString();
    setDont_showHd(bag.read("Dont_showHd", false).toBool());
    m_source.Picture = bag.read("Picture", QStringLiteral("0")).toString();
    m_source.ActPic = bag.read("ActPic", QString()).toString();
    reload();
    m_dashFrame = bag.read("DashFrame", true).toBool();
}

} // namespace k26
