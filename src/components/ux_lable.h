#pragma once

#include "components/simple_component.h"

namespace k26 {

// The Label. Holds its record's properties; drawn as a plain box for now.
class uxLable : public CaptionedComponent
{
public:
    uxLable() : CaptionedComponent(Kind::Label) {}
    std::unique_ptr<Component> clone() const override { return cloneAs<uxLable>(); }

    qint16 BorderShape() const { return m_borderShape; }
    void setBorderShape(qint16 v)
    {
        m_borderShape = v == 0 ? 0 : v == 1 ? 1 : 2;
        changed();
    }
    qint16 BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(qint16 v)
    {
        if (v >= 1)
            m_borderWidth = v;
        changed();
    }
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 v)
    {
        m_borderStyle = v;
        changed();
    }
    qint64 BackColor() const { return m_backColor; }
    void setBackColor(qint64 v)
    {
        m_backColor = v;
        changed();
    }
    qint64 ForeColor() const { return m_foreColor; }
    void setForeColor(qint64 v)
    {
        m_foreColor = v;
        changed();
    }

private:
    qint16 m_borderShape = 2;
    qint16 m_borderWidth = 1;
    qint16 m_borderStyle = 1;
    qint64 m_backColor = 0xFFFFFF;
    qint64 m_foreColor = 0;
};

} // namespace k26
