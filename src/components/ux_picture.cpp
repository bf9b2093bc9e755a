#include "components/ux_picture.h"

#include "components/paint_helpers.h"

#include <QPainter>

namespace k26 {

uxPicture::uxPicture() : Component(Kind::Picture) {}

std::unique_ptr<Component> uxPicture::clone() const
{
    auto c = std::make_unique<uxPicture>();
    c->restore(save());
    c->setGeometry(Left(), Top(), Width(), Height());
    return c;
}

// --- property assignments -------------------------------------------------------------------

void uxPicture::Refresh()
{
    reload();
}

void uxPicture::setFanSe(qint16 v)
{
    m_source.FanSe = v;
    reload();
}

void uxPicture::setPicture(const QString &path)
{
    m_source.Picture = path;
    reload();
}

void uxPicture::setActPic(const QString &path)
{
    m_source.ActPic = path;
    reload();
}

void uxPicture::setDashFrame(bool v)
{
    changed();
    m_dashFrame = v;
    layoutOnResize();
}

void uxPicture::setCaption(const QString &text)
{
    changed();
    m_caption.text = text;
    placeCaption();
}

void uxPicture::setFontBold(bool v)
{
    changed();
    m_caption.font.bold = v;
}

void uxPicture::setFontName(const QString &v)
{
    changed();
    m_caption.font.name = v;
}

void uxPicture::setFontSize(float points)
{
    // A size the font cannot take ends the assignment silently.
    if (!(points > 0))
        return;
    changed();
    m_caption.font.size = points;
    placeCaption();
}

void uxPicture::setTextPosition(qint16 v)
{
    changed();
    m_textPosition = v;
    placeCaption();
}

void uxPicture::setFontItalic(bool v)
{
    changed();
    m_caption.font.italic = v;
}

void uxPicture::setFontColor(qint64 v)
{
    changed();
    m_fontColor = v;
}

// --- layout ---------------------------------------------------------------------------------

void uxPicture::reload()
{
    if (m_source.reload())
        changed();
}

void uxPicture::placeCaption()
{
    m_caption.place(m_textPosition, QSizeF(double(Width()) * tpp, double(Height()) * tpp));
}

void uxPicture::layoutOnResize()
{
    changed();
    m_frameShown = m_dashFrame;
    placeCaption();
    reload();
}

// --- drawing and hit tests ------------------------------------------------------------------

QImage uxPicture::render(Look look) const
{
    QImage img = newImage(Qt::white);
    if (img.isNull())
        return img;
    QPainter p(&img);
    if (!picture().isNull())
        p.drawImage(0, 0, picture());
    if (look == Look::Editor && m_frameShown)
        drawShape(p, img.rect(), ShapeKind::Rectangle, Qt::transparent, Qt::black, 1, 3);
    m_caption.draw(p, winColor(m_fontColor));
    return img;
}

QImage uxPicture::renderActive(const AnyRecord &any, Look look) const
{
    const auto *rec = std::get_if<PictureRec>(&any);
    if (!rec)
        return image(look);
    uxPicture active(*this);
    active.setPicture(rec->ActivePicture);
    return active.render(look);
}

ComponentPart uxPicture::partAt(QPoint px) const
{
    return m_caption.rectPx().contains(px) ? ComponentPart::Caption : ComponentPart::Body;
}

QPointF uxPicture::partOriginTwips(ComponentPart part) const
{
    return part == ComponentPart::Caption ? m_caption.pos : QPointF(0, 0);
}

// --- saved property set ---------------------------------------------------------------------

PropertyBag uxPicture::save() const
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
    bag.write("Caption", m_caption.text, QStringLiteral("主卧室"));
    bag.write("FontBold", m_caption.font.bold, false);
    bag.write("FontName", m_caption.font.name, QString());
    bag.write("FontSize", m_caption.font.size, 0.0);
    bag.write("TextPosition", int(m_textPosition), 0);
    bag.write("FontItalic", m_caption.font.italic, false);
    bag.write("FontColor", m_fontColor, qint64(0));
    return bag;
}

void uxPicture::restore(const PropertyBag &bag)
{
    changed();
    restoreUntilFailure(bag);
    m_caption.font.italic = bag.read("FontItalic", false).toBool();
    m_fontColor = bag.read("FontColor", qint64(0)).toLongLong();
}

bool uxPicture::restoreUntilFailure(const PropertyBag &bag)
{
    bool ok = true;
    auto number = [&](const char *name, double def) { return bag.read(name, def).toDouble(&ok); };
    m_autoRedraw = bag.read("AutoRedraw", false).toBool();
    setEnabled(bag.read("Enabled", true).toBool());
    const double pic = number("Pic", 0);
    if (!ok)
        return false;
    m_pic = qint16(pic);
    layoutOnResize();
    const double fanSe = number("FanSe", 0);
    if (!ok)
        return false;
    m_source.FanSe = qint16(fanSe);
    setB_SelH(bag.read("B_SelH", false).toBool());
    m_savedProperty = bag.read("Property", QStringLiteral("0")).toString();
    setDont_showHd(bag.read("Dont_showHd", false).toBool());
    m_source.Picture = bag.read("Picture", QStringLiteral("0")).toString();
    m_source.ActPic = bag.read("ActPic", QString()).toString();
    reload();
    m_dashFrame = bag.read("DashFrame", true).toBool(); // shows from the next layout on
    m_caption.text = bag.read("Caption", QStringLiteral("主卧室")).toString();
    m_caption.font.bold = bag.read("FontBold", false).toBool();
    m_caption.font.name = bag.read("FontName", QString()).toString();
    const double size = number("FontSize", 0);
    if (!ok || !(size > 0))
        return false;
    m_caption.font.size = size;
    placeCaption();
    const double position = number("TextPosition", 0);
    if (!ok)
        return false;
    m_textPosition = qint16(position);
    placeCaption();
    return true;
}

} // namespace k26
