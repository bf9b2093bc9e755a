#pragma once

#include "components/caption_element.h"
#include "components/picture_surface.h"

namespace k26 {

// The Picture: a picture file at its natural size from the top-left corner of a white surface
// (cut at the edges), a dotted design frame and a caption over both. On the panel it acts as a
// button whose looks are its inactive and active pictures.
class uxPicture : public PictureSurface
{
public:
    uxPicture();

    std::unique_ptr<Component> clone() const override { return cloneAs<uxPicture>(); }
    std::unique_ptr<Component> copy() const override { return std::make_unique<uxPicture>(*this); }
    // The panel look never shows the dotted frame: the panel receives the page without it.
    QImage render(Look look = Look::Editor) const override;
    // The active look: the record's active picture in place of the inactive one (a file that
    // does not load leaves the inactive picture on show).
    QImage renderActive(const AnyRecord &rec, Look look = Look::Editor) const override;

    ComponentPart partAt(QPoint px) const override;
    QPointF partOriginTwips(ComponentPart part) const override;

    PropertyBag save() const override;
    void restore(const PropertyBag &bag) override;

    QString Caption() const { return m_caption.text; }
    void setCaption(const QString &text);
    bool FontBold() const { return m_caption.font.bold; }
    void setFontBold(bool v);
    QString FontName() const { return m_caption.font.name; }
    void setFontName(const QString &v);
    float FontSize() const { return float(m_caption.font.size); }
    void setFontSize(float points);
    qint16 TextPosition() const { return m_textPosition; }
    void setTextPosition(qint16 v);
    bool FontItalic() const { return m_caption.font.italic; }
    void setFontItalic(bool v);
    // Caption colour as a 0x00BBGGRR value.
    qint64 FontColor() const { return m_fontColor; }
    void setFontColor(qint64 v);

    QRectF captionTwips() const { return m_caption.twips(); }
    // Whether the dotted frame shows in the editor's look.
    bool frameShown() const { return m_frameShown; }

protected:
    void layoutOnResize() override;

private:
    // Applies the entries up to the first one that cannot be applied.
    bool restoreUntilFailure(const PropertyBag &bag);
    void placeCaption();

    // The frame follows DashFrame at each layout, not at each assignment of it.
    bool m_frameShown = true;
    CaptionElement m_caption{QStringLiteral("主卧室"), templateFont(), QPointF()};
    qint16 m_textPosition = 0;
    qint64 m_fontColor = 0;
};

} // namespace k26
