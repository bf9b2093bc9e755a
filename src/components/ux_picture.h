#pragma once

#include "components/simple_component.h"

namespace k26 {

// The Picture: a picture file with a caption. Holds its record's properties; drawn as a plain
// box for now.
class uxPicture : public SimpleComponent
{
public:
    uxPicture() : SimpleComponent(Kind::Picture) {}
    std::unique_ptr<Component> clone() const override
    {
        auto c = std::make_unique<uxPicture>();
        copyInto(*c);
        c->m_picture = m_picture;
        return c;
    }

    QString Picture() const { return m_picture; }
    void setPicture(const QString &path) { m_picture = path; }
    qint16 TextPosition() const { return m_textPosition; }
    void setTextPosition(qint16 v) { m_textPosition = v; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool v) { m_fontBold = v; }
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool v) { m_fontItalic = v; }
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &v) { m_fontName = v; }
    float FontSize() const { return m_fontSize; }
    void setFontSize(float v) { m_fontSize = v; }
    qint64 FontColor() const { return m_fontColor; }
    void setFontColor(qint64 v) { m_fontColor = v; }

private:
    QString m_picture;
    qint16 m_textPosition = 0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    float m_fontSize = 8.25f;
    qint64 m_fontColor = 0;
};

} // namespace k26
