#pragma once

#include "components/caption_element.h"
#include "components/component.h"

namespace k26 {

// The Label: a caption inside a filled, outlined shape on a white background. The outline is
// always the window-text colour; only the fill and the text take colours.
class uxLable : public Component
{
public:
    uxLable();

    std::unique_ptr<Component> clone() const override { return cloneAs<uxLable>(); }
    std::unique_ptr<Component> copy() const override { return std::make_unique<uxLable>(*this); }
    QImage render(Look look = Look::Editor) const override;

    ComponentPart partAt(QPoint px) const override;
    QPointF partOriginTwips(ComponentPart part) const override;

    PropertyBag save() const override;
    void restore(const PropertyBag &bag) override;

    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool v) { m_autoRedraw = v; }

    QString Caption() const { return m_caption.text; }
    void setCaption(const QString &text);
    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    qint16 BorderShape() const { return m_borderShape; }
    void setBorderShape(qint16 v);
    qint16 TextPosition() const { return m_textPosition; }
    void setTextPosition(qint16 v);
    qint16 FanSe() const { return m_fanSe; }
    void setFanSe(qint16 v) { m_fanSe = v; }
    qint16 BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(qint16 v);
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 v);
    bool FontBold() const { return m_caption.font.bold; }
    void setFontBold(bool v);
    bool FontItalic() const { return m_caption.font.italic; }
    void setFontItalic(bool v);
    QString FontName() const { return m_caption.font.name; }
    void setFontName(const QString &v);
    float FontSize() const { return float(m_caption.font.size); }
    void setFontSize(float points);
    // Colours as 0x00BBGGRR values, shown at once.
    qint64 ForeColor() const { return m_foreColor; }
    void setForeColor(qint64 v);
    qint64 BackColor() const { return m_backColor; }
    void setBackColor(qint64 v);

    // Inner layout in twips, for the editor and for tests.
    QRectF shapeTwips() const { return m_shape; }
    QRectF captionTwips() const { return m_caption.twips(); }
    // The figure actually drawn: the shape rectangle, or for the square kinds the largest
    // square centred in it (pixels).
    QRect figurePx() const;

protected:
    void layoutOnResize() override;

private:
    void layoutBorder();
    void placeCaption();

    bool m_autoRedraw = false;
    CaptionElement m_caption{QStringLiteral("Red"), templateFont(), QPointF()};
    qint16 m_borderShape = 4;
    qint16 m_textPosition = 0;
    qint16 m_fanSe = 0;
    qint16 m_borderWidth = 1;
    qint16 m_borderStyle = 1;
    QString m_savedProperty = QStringLiteral("0");
    qint64 m_foreColor = 0;
    qint64 m_backColor = 0xFFFFFF;
    QRectF m_shape;
};

} // namespace k26
