#pragma once

#include "components/caption_element.h"
#include "components/component.h"

namespace k26 {

// What the Value and the Clock share: a bold black sample caption on white, no border. The
// panel draws their live text itself, so neither is part of the background it receives.
class ReadoutComponent : public Component
{
public:
    QImage render(Look look = Look::Editor) const override;
    bool onPanelBackground() const override { return false; }

    ComponentPart partAt(QPoint px) const override;
    QPointF partOriginTwips(ComponentPart part) const override;

    PropertyBag save() const override;
    void restore(const PropertyBag &bag) override;

    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool v) { m_autoRedraw = v; }
    // The caption changes no layout: a Value keeps its size until the next size or font-size
    // assignment.
    QString Caption() const { return m_caption.text; }
    void setCaption(const QString &text);
    float FontSize() const { return float(m_caption.font.size); }
    void setFontSize(float points);
    qint16 CH() const { return m_ch; }
    void setCH(qint16 v) { m_ch = v; }

    QRectF captionTwips() const { return m_caption.twips(); }

protected:
    ReadoutComponent(Kind kind, const QString &sample, QPointF captionPos);
    // Runs after a font-size assignment.
    virtual void fontSizeChanged() {}

    CaptionElement m_caption;

private:
    bool m_autoRedraw = false;
    qint16 m_ch = 0;
    QString m_savedProperty = QStringLiteral("0");
};

} // namespace k26
