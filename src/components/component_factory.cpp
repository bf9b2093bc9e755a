// Templates of the editor and the record <-> component transfer.
#include "components/component.h"

#include "components/ux_bar.h"
#include "components/ux_clock.h"
#include "components/ux_lable.h"
#include "components/ux_picture.h"
#include "components/ux_touch.h"
#include "components/ux_value.h"
#include "model/helpers.h"

namespace k26 {

namespace {

// The font in the order every caller keeps: the size last, so the caption is placed for the
// final font.
template <typename C> void applyFont(C &c, bool bold, bool italic, const QString &name, float size)
{
    c.setFontBold(bold);
    c.setFontItalic(italic);
    c.setFontName(name);
    c.setFontSize(size);
}

// The button template: caption, picture and text anchors, picture 7, and the button template font
// rather than templateFont().
std::unique_ptr<Component> makeButtonTemplate()
{
    auto b = std::make_unique<uxTouch>();
    const FontSpec f = buttonTemplateFont();
    b->setCaption(QStringLiteral("btn"));
    b->setPicPosition(3);
    b->setTextPosition(4);
    b->setPic(7);
    applyFont(*b, f.bold, f.italic, f.name, float(f.size));
    return b;
}

std::unique_ptr<Component> makeLabelTemplate()
{
    auto l = std::make_unique<uxLable>();
    const FontSpec f = templateFont();
    l->setCaption(QStringLiteral("lable"));
    applyFont(*l, f.bold, f.italic, f.name, float(f.size));
    return l;
}

// Values and clocks keep their template's caption and font: records give them a position only.
template <typename C> std::unique_ptr<Component> makeReadoutTemplate(const char *caption)
{
    auto c = std::make_unique<C>();
    c->setCaption(QString::fromLatin1(caption));
    c->setFontSize(8.25f);
    return c;
}

std::unique_ptr<Component> makePictureTemplate()
{
    auto p = std::make_unique<uxPicture>();
    const FontSpec f = templateFont();
    p->setPicture(QStringLiteral("0"));
    p->setCaption(QStringLiteral("pic"));
    p->setFontName(f.name);
    p->setFontSize(float(f.size));
    return p;
}

std::unique_ptr<Component> makeBarTemplate()
{
    auto b = std::make_unique<uxBar>();
    b->setAutoRedraw(true);
    b->setPicture(QStringLiteral("0"));
    return b;
}

// One row per kind, in the order of Kind: the editor's hidden template and its size in twips.
struct ComponentKind
{
    // Builds the hidden template; makeTemplate then sizes it from the two twip fields.
    std::unique_ptr<Component> (*makeTemplate)();
    int widthTwips;
    int heightTwips;
};

// Indexed by int(Kind), so the rows must follow the order of the Kind enumerators.
const std::array<ComponentKind, 6> ComponentKinds = {{
    {makeButtonTemplate, 375, 375},
    {makeLabelTemplate, 375, 375},
    {[] { return makeReadoutTemplate<uxValue>("100%"); }, 405, 195},
    {[] { return makeReadoutTemplate<uxClock>("22:00"); }, 500, 195},
    {makePictureTemplate, 495, 495},
    {makeBarTemplate, 315, 1470},
}};

// Record to component, one overload per record type.
void apply(Component &comp, const ButtonRec &r)
{
    // Unchecked cast: it relies on recordAt returning the record type of the component's own kind,
    // so a ButtonRec only reaches a uxTouch.
    auto &c = static_cast<uxTouch &>(comp);
    // Geometry is set before the other properties, so the setters that follow see the record's
    // size.
    c.setGeometry(r.Left, r.Top, r.Width, r.Height);
    c.setCaption(r.Caption);
    c.setViewPart(r.ViewPart);
    c.setPic(r.pic);
    c.setPicPosition(r.picPosition);
    c.setTextPosition(r.TextPosition);
    c.setBorderShape(r.BorderShape);
    c.setBorderWidth(r.BorderWidth);
    c.setBorderStyle(r.BorderStyle);
    applyFont(c, r.FontBold, r.FontItalic, r.FontName.toText(), r.FontSize);
    // The record's colours are turned into numbers for the setters.
    c.setBackColor(r.BackColor.toNumber());
    c.setFontColor(r.FontColor.toNumber());
    c.setBorderColor(r.BorderColor.toNumber());
    c.setFillColor(r.FillColor.toNumber());
}

void apply(Component &comp, const LabelRec &r)
{
    auto &c = static_cast<uxLable &>(comp);
    c.setGeometry(r.Left, r.Top, r.Width, r.Height);
    c.setCaption(r.Caption);
    c.setTextPosition(r.TextPosition);
    c.setBorderShape(r.BorderShape);
    c.setBorderWidth(r.BorderWidth);
    c.setBorderStyle(r.BorderStyle);
    applyFont(c, r.FontBold, r.FontItalic, r.FontName.toText(), r.FontSize);
    c.setBackColor(r.BackColor.toNumber());
    c.setForeColor(r.ForeColor.toNumber());
}

void apply(Component &c, const ValueRec &r)
{
    // Only the position: a value's size follows from its caption, which stays the template's.
    c.move(r.Left, r.Top);
}
void apply(Component &c, const ClockRec &r)
{
    c.move(r.Left, r.Top);
}

void apply(Component &comp, const PictureRec &r)
{
    auto &c = static_cast<uxPicture &>(comp);
    c.setGeometry(r.Left, r.Top, r.Width, r.Height);
    c.setPicture(r.Picture);
    c.setCaption(r.Caption);
    c.setTextPosition(r.TextPosition);
    applyFont(c, r.FontBold, r.FontItalic, r.FontName.toText(), r.FontSize);
    c.setFontColor(r.FontColor.toNumber());
}

void apply(Component &c, const BarRec &r)
{
    c.setGeometry(r.Left, r.Top, r.Width, r.Height);
}

// Component to record: the position always, the size where the record holds one.
template <typename Rec> void store(const Component &c, Rec &r)
{
    // The int geometry is narrowed to the record's 16-bit fields; values beyond the qint16 range
    // wrap.
    r.Top = qint16(c.Top());
    r.Left = qint16(c.Left());
    // Records without a Width member, the position-only ones, skip the size at compile time.
    if constexpr (requires { r.Width; }) {
        r.Width = qint16(c.Width());
        r.Height = qint16(c.Height());
    }
}

} // namespace

std::unique_ptr<Component> makeTemplate(Kind kind)
{
    const ComponentKind &row = ComponentKinds[int(kind)];
    std::unique_ptr<Component> c = row.makeTemplate();
    // Rounds half to even: 500 twips / 15 = 33.33 gives 33 pixels; 375 gives exactly 25.
    auto px = [](int tw) { return int(roundHalfEven(double(tw) / tpp)); };
    // Templates sit at the origin; instances take their place from their records.
    c->setGeometry(0, 0, px(row.widthTwips), px(row.heightTwips));
    return c;
}

void applyRecord(Component &c, const Page &page, int index)
{
    // std::visit picks the apply overload for whatever record type recordAt returns for the
    // component's kind.
    std::visit([&](const auto &r) { apply(c, r); }, recordAt(page, c.kind(), index));
}

void storeGeometry(const Component &c, Page &page, int index)
{
    // The record is read into a local variant, changed there and written back with setRecordAt, so
    // its other fields keep their values.
    AnyRecord rec = recordAt(page, c.kind(), index);
    std::visit([&](auto &r) { store(c, r); }, rec);
    setRecordAt(page, index, rec);
}

} // namespace k26
