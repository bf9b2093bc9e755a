#pragma once

#include "components/component.h"

namespace k26 {

// A component drawn as a plain outlined box with a caption. The kinds whose full look is still
// to come (Label, Value, Clock, Picture, Bar) share it; they keep their properties meanwhile.
class SimpleComponent : public Component
{
public:
    using Component::Component;

    QImage render(Look look = Look::Editor) const override;
    PropertyBag save() const override;
    void restore(const PropertyBag &bag) override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString &text)
    {
        m_caption = text;
        changed();
    }

protected:
    // A new `Derived` with this component's saved set and geometry.
    template <typename Derived> std::unique_ptr<Component> cloneAs() const
    {
        auto c = std::make_unique<Derived>();
        copyInto(*c);
        return c;
    }
    void copyInto(SimpleComponent &c) const;

    QString m_caption;
    QString m_savedProperty = QStringLiteral("0");
};

// A simple component whose record also gives it a caption position and font (Label, Picture).
class CaptionedComponent : public SimpleComponent
{
public:
    using SimpleComponent::SimpleComponent;

    qint16 TextPosition() const { return m_textPosition; }
    void setTextPosition(qint16 v)
    {
        m_textPosition = v;
        changed();
    }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool v)
    {
        m_fontBold = v;
        changed();
    }
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool v)
    {
        m_fontItalic = v;
        changed();
    }
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &v)
    {
        m_fontName = v;
        changed();
    }
    float FontSize() const { return m_fontSize; }
    void setFontSize(float v)
    {
        m_fontSize = v;
        changed();
    }

private:
    qint16 m_textPosition = 0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    float m_fontSize = 8.25f;
};

} // namespace k26
