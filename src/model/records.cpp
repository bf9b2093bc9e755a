/*
 * Builds the record a newly inserted component of each kind starts with, and reads or stores one
 * record of any kind on a page. defaultRecord, recordAt and setRecordAt dispatch on the kind
 * through withKind or withRecords and wrap or unwrap the kind's record in AnyRecord. setRecordAt
 * takes the kind from the record itself, so the record decides which of the page's tables is
 * written. returnButton starts from an ordinary default button and overrides only its position,
 * size, caption, picture and link.
 */
#include "model/records.h"

namespace k26 {

namespace {

// The Button template's font; the record keeps the size as a whole number.
const QString TemplateFont = QStringLiteral("MS Sans Serif");
constexpr qint16 TemplateFontSize = 8; // 8.25 points rounded

constexpr qint64 White = 0xFFFFFF;

} // namespace

ButtonRec defaultButton(int index)
{
    ButtonRec r;
    r.Top = 16;
    r.Left = 16;
    r.Width = 72;
    r.Height = 32;
    // The caption is numbered from the index, so index 3 gives "Cmd3"; the active caption copies
    // it so both states read the same.
    r.Caption = QStringLiteral("Cmd%1").arg(index);
    r.ActiveCaption = r.Caption;
    r.ViewPart = 1;
    r.pic = 14;
    r.picPosition = 3;
    r.TextPosition = 5;
    r.BorderShape = 2;
    r.BorderWidth = 1;
    r.BorderStyle = 1;
    r.FontBold = false;
    r.FontItalic = false;
    r.FontName = TemplateFont;
    r.FontSize = TemplateFontSize;
    r.BackColor = White;
    r.ActiveBackColor = White;
    r.FontColor = 0;
    r.ActiveFontColor = 0;
    r.BorderColor = 0;
    r.FillColor = White;
    return r;
}

ButtonRec returnButton()
{
    // Starting from the default button keeps fonts, colours and borders equal to an ordinary
    // button's; the "Cmd1" caption this gives is replaced just below.
    ButtonRec r = defaultButton(1);
    r.Top = 212;
    r.Left = 248;
    r.Width = 72;
    r.Height = 28;
    r.Caption = QStringLiteral("Return");
    r.ActiveCaption = r.Caption;
    r.pic = 7;
    r.KeyFunction = 1;
    r.LinkPage = 1;
    return r;
}

LabelRec defaultLabel(int index)
{
    LabelRec r;
    r.Top = 16;
    r.Left = 16;
    r.Width = 80;
    r.Height = 16;
    r.Caption = QStringLiteral("Label%1").arg(index);
    r.TextPosition = 4;
    r.BorderShape = 4;
    r.BorderWidth = 1;
    r.BorderStyle = 1;
    r.FontName = TemplateFont;
    r.FontSize = 8;
    r.BackColor = White;
    r.ForeColor = 0;
    return r;
}

ValueRec defaultValue()
{
    ValueRec r;
    r.Top = 16;
    r.Left = 16;
    r.Reserved1 = 8;
    r.DmxChannel = 0;
    return r;
}

ClockRec defaultClock()
{
    ClockRec r;
    r.Top = 16;
    r.Left = 16;
    return r;
}

PictureRec defaultPicture()
{
    PictureRec r;
    r.Top = 16;
    r.Left = 16;
    r.Width = 50;
    r.Height = 50;
    r.TextPosition = 5;
    r.FontName = TemplateFont;
    r.FontSize = 8;
    r.FontColor = 0;
    r.Reserved2 = 0;
    return r;
}

BarRec defaultBar()
{
    BarRec r;
    r.Top = 16;
    r.Left = 16;
    r.Width = 21;
    r.Height = 98;
    r.Reserved1 = 1;
    return r;
}

AnyRecord defaultRecord(Kind kind, int index)
{
    return withKind(kind, [&](const auto &row) { return AnyRecord(row.make(index)); });
}

AnyRecord recordAt(const Page &page, Kind kind, int slot)
{
    // The table is const here, so at() does not grow it: a slot past the ones held reads as a
    // default record, and a slot outside 0..Max throws std::out_of_range.
    return withRecords(page, kind, [&](const auto &table) { return AnyRecord(table.at(slot)); });
}

void setRecordAt(Page &page, int slot, const AnyRecord &rec)
{
    // Rec is the table's record type, so std::get picks the AnyRecord alternative of the kind
    // kindOf reported; writing through at() first grows the table to slot + 1 with default
    // records, and a slot outside 0..Max throws std::out_of_range.
    withRecords(page, kindOf(rec), [&](auto &table) {
        using Rec = typename std::decay_t<decltype(table)>::value_type;
        table.at(slot) = std::get<Rec>(rec);
    });
}

} // namespace k26
