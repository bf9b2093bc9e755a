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

// Template sizes in pixels (the editor's templates are sized in twips: 375 x 375 for Button and
// Label, 405 x 195 Value, 500 x 195 Clock, 495 x 495 Picture, 315 x 1470 Bar).
QSize templateSize(Kind kind)
{
    auto px = [](int tw) { return int(roundHalfEven(double(tw) / tpp)); };
    switch (kind) {
    case Kind::Button:
    case Kind::Label:
        return QSize(px(375), px(375));
    case Kind::Value:
        return QSize(px(405), px(195));
    case Kind::Clock:
        return QSize(px(500), px(195));
    case Kind::Picture:
        return QSize(px(495), px(495));
    case Kind::Bar:
        return QSize(px(315), px(1470));
    }
    return QSize();
}

// The font in the order every caller keeps: the size last, so the caption is placed for the
// final font.
template <typename C> void applyFont(C &c, bool bold, bool italic, const QString &name, float size)
{
    c.setFontBold(bold);
    c.setFontItalic(italic);
    c.setFontName(name);
    c.setFontSize(size);
}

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

void applyButton(uxTouch &c, const ButtonRec &r)
{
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
    c.setBackColor(r.BackColor.toNumber());
    c.setFontColor(r.FontColor.toNumber());
    c.setBorderColor(r.BorderColor.toNumber());
    c.setFillColor(r.FillColor.toNumber());
}

void applyLabel(uxLable &c, const LabelRec &r)
{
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

void applyPicture(uxPicture &c, const PictureRec &r)
{
    c.setGeometry(r.Left, r.Top, r.Width, r.Height);
    c.setPicture(r.Picture);
    c.setCaption(r.Caption);
    c.setTextPosition(r.TextPosition);
    applyFont(c, r.FontBold, r.FontItalic, r.FontName.toText(), r.FontSize);
    c.setFontColor(r.FontColor.toNumber());
}

template <typename Rec> void storeBox(const Component &c, Rec &r)
{
    r.Top = qint16(c.Top());
    r.Left = qint16(c.Left());
    r.Width = qint16(c.Width());
    r.Height = qint16(c.Height());
}

} // namespace

std::unique_ptr<Component> makeTemplate(Kind kind)
{
    std::unique_ptr<Component> c;
    switch (kind) {
    case Kind::Button:
        c = makeButtonTemplate();
        break;
    case Kind::Label: {
        auto l = std::make_unique<uxLable>();
        l->setCaption(QStringLiteral("lable"));
        c = std::move(l);
        break;
    }
    case Kind::Value: {
        auto v = std::make_unique<uxValue>();
        v->setCaption(QStringLiteral("100%"));
        c = std::move(v);
        break;
    }
    case Kind::Clock: {
        auto k = std::make_unique<uxClock>();
        k->setCaption(QStringLiteral("22:00"));
        c = std::move(k);
        break;
    }
    case Kind::Picture: {
        auto p = std::make_unique<uxPicture>();
        p->setCaption(QStringLiteral("pic"));
        p->setPicture(QStringLiteral("0"));
        c = std::move(p);
        break;
    }
    case Kind::Bar:
        c = std::make_unique<uxBar>();
        break;
    }
    const QSize s = templateSize(kind);
    c->setGeometry(0, 0, s.width(), s.height());
    return c;
}

void applyRecord(Component &c, const Page &page, int index)
{
    switch (c.kind()) {
    case Kind::Button:
        applyButton(static_cast<uxTouch &>(c), page.Buttons[index]);
        break;
    case Kind::Label:
        applyLabel(static_cast<uxLable &>(c), page.Labels[index]);
        break;
    case Kind::Value:
        c.move(page.Values[index].Left, page.Values[index].Top);
        break;
    case Kind::Clock:
        c.move(page.Clocks[index].Left, page.Clocks[index].Top);
        break;
    case Kind::Picture:
        applyPicture(static_cast<uxPicture &>(c), page.Pictures[index]);
        break;
    case Kind::Bar: {
        const BarRec &r = page.Bars[index];
        c.setGeometry(r.Left, r.Top, r.Width, r.Height);
        break;
    }
    }
}

void storeGeometry(const Component &c, Page &page, int index)
{
    switch (c.kind()) {
    case Kind::Button:
        storeBox(c, page.Buttons[index]);
        break;
    case Kind::Label:
        storeBox(c, page.Labels[index]);
        break;
    case Kind::Picture:
        storeBox(c, page.Pictures[index]);
        break;
    case Kind::Bar:
        storeBox(c, page.Bars[index]);
        break;
    case Kind::Value:
        page.Values[index].Top = qint16(c.Top());
        page.Values[index].Left = qint16(c.Left());
        break;
    case Kind::Clock:
        page.Clocks[index].Top = qint16(c.Top());
        page.Clocks[index].Left = qint16(c.Left());
        break;
    }
}

} // namespace k26
