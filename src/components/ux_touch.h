#pragma once

#include "components/caption_element.h"
#include "components/component.h"
#include "components/paint_helpers.h"

#include <QFont>

namespace k26 {

// The font the editor's Button template is saved with; new button records copy it.
FontSpec buttonTemplateFont();

// The Button: a filled border shape on the component's background, a built-in picture and a
// caption, laid out in twips. Property names follow the panel editor's own names.
class uxTouch : public Component
{
public:
    uxTouch();

    std::unique_ptr<Component> clone() const override;
    std::unique_ptr<Component> copy() const override { return std::make_unique<uxTouch>(*this); }
    QImage render(Look look = Look::Editor) const override;
    // The active look: the same button with the record's active caption, face and text colour.
    QImage renderActive(const AnyRecord &rec, Look look = Look::Editor) const override;

    ComponentPart partAt(QPoint px) const override;
    QPointF partOriginTwips(ComponentPart part) const override;

    PropertyBag save() const override;
    void restore(const PropertyBag &bag) override;

    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool v) { m_autoRedraw = v; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &text);
    // 0 rectangle, 1 oval, 2 rounded rectangle (any other value assigned draws rounded).
    qint16 BorderShape() const;
    void setBorderShape(qint16 v);
    qint16 picPosition() const { return m_picPosition; }
    void setPicPosition(qint16 v);
    qint16 TextPosition() const { return m_textPosition; }
    void setTextPosition(qint16 v);
    qint16 ViewPart() const { return m_viewPart; }
    void setViewPart(qint16 v);
    qint16 pic() const { return m_pic; }
    void setPic(qint16 v);
    qint16 FanSe() const { return m_fanSe; }
    void setFanSe(qint16 v) { m_fanSe = v; }
    qint16 BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(qint16 v);
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 v)
    {
        m_borderStyle = v;
        changed();
    }
    bool FontBold() const { return m_font.bold; }
    void setFontBold(bool v)
    {
        m_font.bold = v;
        changed();
    }
    bool FontItalic() const { return m_font.italic; }
    void setFontItalic(bool v)
    {
        m_font.italic = v;
        changed();
    }
    QString FontName() const { return m_font.name; }
    void setFontName(const QString &v)
    {
        m_font.name = v;
        changed();
    }
    float FontSize() const { return float(m_font.size); }
    void setFontSize(float points);

    // The component's own function entries are kept and saved, nothing more: what a placed
    // button does lives in its record, read through the key-function table (key_functions.h).
    qint16 Func() const { return m_func[0]; }
    void setFunc(qint16 v) { m_func[0] = v; }
    qint16 Page() const { return m_func[1]; }
    void setPage(qint16 v) { m_func[1] = v; }
    qint16 Scene() const { return m_func[2]; }
    void setScene(qint16 v) { m_func[2] = v; }
    qint16 CH() const { return m_func[3]; }
    void setCH(qint16 v) { m_func[3] = v; }
    qint16 UpDn() const { return m_func[4]; }
    void setUpDn(qint16 v) { m_func[4] = v; }
    qint16 Value() const { return m_func[5]; }
    void setValue(qint16 v) { m_func[5] = v; }
    qint16 IRNum() const { return m_func[6]; }
    void setIRNum(qint16 v) { m_func[6] = v; }

    // Colours as 0x00BBGGRR values; each assignment applies all four to the parts.
    qint64 BackColor() const { return m_backColor; }
    void setBackColor(qint64 v);
    qint64 FontColor() const { return m_fontColor; }
    void setFontColor(qint64 v);
    qint32 BorderColor() const { return m_borderColor; }
    void setBorderColor(qint64 v);
    qint32 FillColor() const { return m_fillColor; }
    void setFillColor(qint64 v);

    // Inner layout in twips, for the editor and for tests.
    QRectF shapeTwips() const { return m_shape; }
    // The caption is always as large as its text; only placement moves it.
    QRectF captionTwips() const;
    QRectF pictureTwips() const { return QRectF(m_picPos, m_picSize); }
    bool pictureVisible() const { return m_picVisible; }
    const QImage &picture() const { return m_picImage; }

protected:
    void layoutOnResize() override;

private:
    QFont font() const;
    void layoutBorder();
    void placeCaption();
    void placePicture();
    void applyVisibility();
    void applyColours();
    QRect captionRectPx() const;
    QRect pictureRectPx() const;
    ShapeKind shapeKind() const;

    bool m_autoRedraw = false;
    QString m_caption = QStringLiteral("Red");
    qint16 m_shapeCode = 4; // raw shape code: 0 rectangle, 2 oval, 4 rounded rectangle
    qint16 m_picPosition = 0;
    qint16 m_textPosition = 0;
    qint16 m_viewPart = 0;
    qint16 m_pic = 0;
    qint16 m_fanSe = 0;
    qint16 m_borderWidth = 1;
    qint16 m_borderStyle = 1;
    FontSpec m_font{QStringLiteral("MS Sans Serif"), 8.25, false, false};
    std::array<qint16, 7> m_func{};
    QString m_savedProperty = QStringLiteral("0");
    qint64 m_backColor = 0;
    qint64 m_fontColor = 0;
    qint32 m_borderColor = 0;
    qint32 m_fillColor = 0;

    // What the parts show; colours reach them only through applyColours().
    QColor m_faceShown = Qt::white;
    QColor m_textShown = Qt::black;
    QColor m_lineShown = Qt::black;
    QColor m_backgroundShown = Qt::white;

    QRectF m_shape;
    QPointF m_captionPos;
    QPointF m_picPos;
    QSizeF m_picSize;
    QImage m_picImage;
    bool m_picVisible = true;
};

} // namespace k26
