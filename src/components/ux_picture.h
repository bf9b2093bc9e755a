#pragma once

#include "components/caption_element.h"
#include "components/component.h"
#include "components/picture_source.h"

namespace k26 {

// The Picture: a picture file at its natural size from the top-left corner of a white surface
// (cut at the edges), a dotted design frame and a caption over both. On the panel it acts as a
// button whose looks are its inactive and active pictures.
class uxPicture : public Component
{
public:
    uxPicture();

    std::unique_ptr<Component> clone() const override;
    // The panel look never shows the dotted frame: the panel receives the page without it.
    QImage render(Look look = Look::Editor) const override;
    // The active look: the record's active picture in place of the inactive one (a file that
    // does not load leaves the inactive picture on show).
    QImage renderActive(const AnyRecord &rec, Look look = Look::Editor) const override;

    ComponentPart partAt(QPoint px) const override;
    QPointF partOriginTwips(ComponentPart part) const override;

    PropertyBag save() const override;
    void restore(const PropertyBag &bag) override;

    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool v) { m_autoRedraw = v; }
    // Reloads the picture file and redraws.
    void Refresh();
    qint16 pic() const { return m_pic; }
    void setPic(qint16 v) { m_pic = v; }
    // 0 shows Picture, any other value ActPic.
    qint16 FanSe() const { return m_source.FanSe; }
    void setFanSe(qint16 v);
    QString Picture() const { return m_source.Picture; }
    void setPicture(const QString &path);
    QString ActPic() const { return m_source.ActPic; }
    void setActPic(const QString &path);
    bool DashFrame() const { return m_dashFrame; }
    void setDashFrame(bool v);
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
    // The picture on the surface (null while none has loaded) and whether the frame shows.
    const QImage &picture() const { return m_source.image(); }
    bool frameShown() const { return m_frameShown; }

protected:
    void layoutOnResize() override;

private:
    void reload();
    // Applies the entries up to the first one that cannot be applied.
    bool restoreUntilFailure(const PropertyBag &bag);
    void placeCaption();

    bool m_autoRedraw = false;
    qint16 m_pic = 0;
    PictureSource m_source;
    bool m_dashFrame = true;
    // The frame follows DashFrame at each layout, not at each assignment of it.
    bool m_frameShown = true;
    CaptionElement m_caption{QStringLiteral("主卧室"), templateFont(), QPointF()};
    qint16 m_textPosition = 0;
    qint64 m_fontColor = 0;
    QString m_savedProperty = QStringLiteral("0");
};

} // namespace k26
