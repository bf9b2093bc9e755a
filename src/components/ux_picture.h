#pragma once

#include "components/simple_component.h"

namespace k26 {

// The Picture: a picture file with a caption. Holds its record's properties; drawn as a plain
// box for now.
class uxPicture : public CaptionedComponent
{
public:
    uxPicture() : CaptionedComponent(Kind::Picture) {}
    std::unique_ptr<Component> clone() const override
    {
        auto c = std::make_unique<uxPicture>();
        copyInto(*c);
        c->m_picture = m_picture;
        return c;
    }

    QString Picture() const { return m_picture; }
    void setPicture(const QString &path)
    {
        m_picture = path;
        changed();
    }
    qint64 FontColor() const { return m_fontColor; }
    void setFontColor(qint64 v)
    {
        m_fontColor = v;
        changed();
    }

private:
    QString m_picture;
    qint64 m_fontColor = 0;
};

} // namespace k26
