// The Button's saved property set.
#include "components/ux_touch.h"

namespace k26 {

namespace {
// The seven function entries, in the order they map onto m_func[0..6]. Both save and restore walk
// this table with a bound of 7, so adding an entry means changing the array size and both loops
// together.
const char *const FunctionEntries[7] = {"Func", "Page", "Scene", "Ch", "UpDn", "Value", "IRNum"};
}

// Every entry but FontSize is written with the same default that restore reads back for it, so a
// changed default has to be changed in both lists.
PropertyBag uxTouch::save() const
{
    PropertyBag bag;
    bag.write("AutoRedraw", m_autoRedraw, false);
    bag.write("Caption", m_caption, QStringLiteral("Red"));
    bag.write("Enabled", Enabled(), true);
    bag.write("BorderShape", int(m_shapeCode), 4);
    bag.write("PicPosition", int(m_picPosition), 0);
    bag.write("TextPosition", int(m_textPosition), 0);
    bag.write("ViewPart", int(m_viewPart), 0);
    bag.write("Pic", int(m_pic), 0);
    bag.write("FanSe", int(m_fanSe), 0);
    bag.write("Select", QString(), QString());
    bag.write("B_SelH", B_SelH(), false);
    bag.write("BorderWidth", int(m_borderWidth), 1);
    bag.write("BorderStyle", int(m_borderStyle), 1);
    bag.write("FontBold", m_font.bold, false);
    bag.write("FontItalic", m_font.italic, false);
    bag.write("FontName", m_font.name, QString());
    bag.writeAlways("FontSize", m_font.size);
    bag.write("Property", m_savedProperty, QStringLiteral("0"));
    bag.write("Dont_showHd", Dont_showHd(), false);
    for (int i = 0; i < 7; ++i)
        bag.write(FunctionEntries[i], int(m_func[i]), 0);
    bag.write("BackColor", m_backColor, qint64(0));
    bag.write("FontColor", m_fontColor, qint64(0));
    bag.write("BorderColor", m_borderColor, qint32(0));
    bag.write("FillColor", m_fillColor, qint32(0));
    return bag;
}

// applyVisibility and layoutOnResize run only after the caption and BorderShape have been read, so
// they work from the restored values rather than the previous ones.
void uxTouch::restore(const PropertyBag &bag)
{
    changed();
    // Reads an entry as int and narrows it to qint16. A stored value outside -32768..32767 wraps;
    // for example, 40000 becomes -25536.
    auto num = [&](const char *name, int def) { return qint16(bag.read(name, def).toInt()); };
    m_autoRedraw = bag.read("AutoRedraw", false).toBool();
    // Enabled, B_SelH, BorderWidth and Dont_showHd go through their setters rather than being
    // assigned to fields, so whatever those setters do also runs on restore.
    setEnabled(bag.read("Enabled", true).toBool());
    m_picPosition = num("PicPosition", 0);
    m_textPosition = num("TextPosition", 0);
    m_viewPart = num("ViewPart", 0);
    m_pic = num("Pic", 0); // the image itself loads at the next pic assignment
    m_caption = bag.read("Caption", QStringLiteral("Red")).toString();
    m_shapeCode = num("BorderShape", 4);
    applyVisibility();
    layoutOnResize();
    m_fanSe = num("FanSe", 0);
    setB_SelH(bag.read("B_SelH", false).toBool());
    setBorderWidth(num("BorderWidth", 1));
    m_borderStyle = num("BorderStyle", 1);
    m_font.bold = bag.read("FontBold", false).toBool();
    m_font.italic = bag.read("FontItalic", false).toBool();
    m_savedProperty = bag.read("Property", QStringLiteral("0")).toString();
    setDont_showHd(bag.read("Dont_showHd", false).toBool());
    for (int i = 0; i < 7; ++i)
        m_func[i] = num(FunctionEntries[i], 0);
    // Colours are kept; the parts show them from the next colour assignment on.
    m_backColor = bag.read("BackColor", qint64(0)).toLongLong();
    m_fontColor = bag.read("FontColor", qint64(0)).toLongLong();
    // Border and fill colours are read as 64-bit values and truncated to 32 bits, matching the
    // qint32 fields they were saved from.
    m_borderColor = qint32(bag.read("BorderColor", 0).toLongLong());
    m_fillColor = qint32(bag.read("FillColor", 0).toLongLong());
}

} // namespace k26
