/*
 * Implements the Picture on top of PictureSurface. Setters mark it changed; those that move the
 * caption (text, size, position) place it again. layoutOnResize() copies DashFrame into
 * m_frameShown, places the caption again and reloads the picture. render() draws the picture from
 * the top-left corner, then the frame (editor look only), then the caption over both.
 * renderActive() draws a temporary copy with the record's active picture. restore() applies
 * entries in order until one fails, then always reads FontItalic and FontColor.
 */
#include "components/ux_picture.h"

#include "components/paint_helpers.h"

#include <QPainter>

namespace k26 {

uxPicture::uxPicture() : PictureSurface(Kind::Picture) {}

// --- property assignments -------------------------------------------------------------------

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

void uxPicture::placeCaption()
{
    m_caption.place(m_textPosition, QSizeF(double(Width()) * tpp, double(Height()) * tpp));
}

void uxPicture::layoutOnResize()
{
    changed();
    // This is the only place DashFrame takes effect, so the frame follows it at the next layout.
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
    placePainter(p);
    if (!picture().isNull())
        p.drawImage(0, 0, picture());
    // The frame is drawn only in the editor look and only while shown: a 1-pixel black outline
    // with a transparent fill over the picture.
    if (look == Look::Editor && m_frameShown)
        drawShape(p, QRect(0, 0, Width(), Height()), ShapeKind::Rectangle, Qt::transparent,
                  Qt::black, 1, 3);
    // Drawn last, over picture and frame. Unlike the Label and Button, the caption keeps its
    // colour when the component is disabled.
    m_caption.draw(p, winColor(m_fontColor));
    return img;
}

QImage uxPicture::renderActive(const AnyRecord &any, Look look) const
{
    const auto *rec = std::get_if<PictureRec>(&any);
    // Any record other than a PictureRec falls back to the ordinary look.
    if (!rec)
        return image(look);
    // Drawing from a local copy leaves this component's own picture untouched.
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
    saveSurface(bag);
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
    // The result is ignored: FontItalic and FontColor are read even when an earlier entry stopped
    // the restore.
    restoreUntilFailure(bag);
    m_caption.font.italic = bag.read("FontItalic", false).toBool();
    m_fontColor = bag.read("FontColor", qint64(0)).toLongLong();
}

bool uxPicture::restoreUntilFailure(const PropertyBag &bag)
{
    // If the surface entries fail, no caption entry is read and the caption keeps its current
    // values.
    if (!restoreSurface(bag))
        return false;
    m_caption.text = bag.read("Caption", QStringLiteral("主卧室")).toString();
    m_caption.font.bold = bag.read("FontBold", false).toBool();
    m_caption.font.name = bag.read("FontName", QString()).toString();
    bool ok = true;
    // A missing FontSize yields the default 0, which fails the size test. So a set without
    // FontSize stops here, and TextPosition is not read.
    const double size = bag.read("FontSize", 0).toDouble(&ok);
    if (!ok || !(size > 0)) // no font takes it
        return false;
    m_caption.font.size = size;
    // The caption is placed after the size and again after the position, so it is laid out even
    // when the position read fails.
    placeCaption();
    const qint16 position = qint16(bag.read("TextPosition", 0).toInt(&ok));
    if (!ok)
        return false;
    m_textPosition = position;
    placeCaption();
    return true;
}

} // namespace k26
