/*
 * Turns button and picture records into lists of text lines, one line per field, for the dialog
 * tests to compare. slotText marks values held as text with quotes, and both record kinds share
 * the function-field lines from addFunctionLines. The metatype declarations at the end let whole
 * records be passed as QTest data columns and fetched with QFETCH.
 */
#pragma once

#include "model/project.h"

#include <QMetaType>
#include <QStringList>

// Records as "Field=value" lines, so that a failed comparison names the field that differs.
namespace k26::test {

// Quoting only the text form keeps a slot holding the text 255 and a slot holding the number 255
// on different lines, so a round trip that turns a stored text into a number fails the comparison.
inline QString slotText(const ValueSlot &v)
{
    return v.isNumber() ? v.toText() : QLatin1Char('"') + v.toText() + QLatin1Char('"');
}

// Works for any record type with these nine function fields; it is appended after each record's
// own fields, so both kinds end with the same block of lines.
template <typename Rec> void addFunctionLines(QStringList &out, const Rec &r)
{
    out << QStringLiteral("KeyFunction=%1").arg(r.KeyFunction)
        << QStringLiteral("LinkPage=%1").arg(r.LinkPage)
        << QStringLiteral("SceneZone=%1").arg(r.SceneZone)
        << QStringLiteral("SceneNumber=%1").arg(r.SceneNumber)
        << QStringLiteral("DmxChannel=%1").arg(r.DmxChannel)
        << QStringLiteral("UpDown=%1").arg(r.UpDown) << QStringLiteral("Level=%1").arg(r.Level)
        << QStringLiteral("FadeTime=%1").arg(r.FadeTime)
        << QStringLiteral("IRCode=%1").arg(r.IRCode);
}

inline QStringList recordLines(const ButtonRec &r)
{
    // Plain string fields are appended as they are, while ValueSlot fields go through slotText so
    // their number-or-text form shows.
    QStringList out{QStringLiteral("Top=%1").arg(r.Top),
                    QStringLiteral("Left=%1").arg(r.Left),
                    QStringLiteral("Width=%1").arg(r.Width),
                    QStringLiteral("Height=%1").arg(r.Height),
                    QStringLiteral("Caption=") + r.Caption,
                    QStringLiteral("ActiveCaption=") + r.ActiveCaption,
                    QStringLiteral("Reserved1=%1").arg(r.Reserved1),
                    QStringLiteral("ViewPart=%1").arg(r.ViewPart),
                    QStringLiteral("pic=%1").arg(r.pic),
                    QStringLiteral("picPosition=%1").arg(r.picPosition),
                    QStringLiteral("TextPosition=%1").arg(r.TextPosition),
                    QStringLiteral("BorderShape=%1").arg(r.BorderShape),
                    QStringLiteral("BorderWidth=%1").arg(r.BorderWidth),
                    QStringLiteral("BorderStyle=%1").arg(r.BorderStyle),
                    QStringLiteral("FontBold=%1").arg(r.FontBold),
                    QStringLiteral("FontItalic=%1").arg(r.FontItalic),
                    QStringLiteral("FontName=") + slotText(r.FontName),
                    QStringLiteral("FontSize=%1").arg(r.FontSize),
                    QStringLiteral("BackColor=") + slotText(r.BackColor),
                    QStringLiteral("ActiveBackColor=") + slotText(r.ActiveBackColor),
                    QStringLiteral("FontColor=") + slotText(r.FontColor),
                    QStringLiteral("ActiveFontColor=") + slotText(r.ActiveFontColor),
                    QStringLiteral("BorderColor=") + slotText(r.BorderColor),
                    QStringLiteral("FillColor=") + slotText(r.FillColor)};
    addFunctionLines(out, r);
    return out;
}

inline QStringList recordLines(const PictureRec &r)
{
    QStringList out{QStringLiteral("Top=%1").arg(r.Top),
                    QStringLiteral("Left=%1").arg(r.Left),
                    QStringLiteral("Width=%1").arg(r.Width),
                    QStringLiteral("Height=%1").arg(r.Height),
                    QStringLiteral("Reserved1=%1").arg(r.Reserved1),
                    QStringLiteral("Picture=") + r.Picture,
                    QStringLiteral("ActivePicture=") + r.ActivePicture,
                    QStringLiteral("Caption=") + r.Caption,
                    QStringLiteral("TextPosition=%1").arg(r.TextPosition),
                    QStringLiteral("FontBold=%1").arg(r.FontBold),
                    QStringLiteral("FontItalic=%1").arg(r.FontItalic),
                    QStringLiteral("FontName=") + slotText(r.FontName),
                    QStringLiteral("FontSize=%1").arg(r.FontSize),
                    QStringLiteral("FontColor=") + slotText(r.FontColor),
                    QStringLiteral("Reserved2=") + slotText(r.Reserved2)};
    addFunctionLines(out, r);
    return out;
}

} // namespace k26::test

// QTest::addColumn<ButtonRec> and QFETCH need the records registered as metatypes, and the macro
// has to stand at global scope, outside the namespace.
Q_DECLARE_METATYPE(k26::ButtonRec)
Q_DECLARE_METATYPE(k26::PictureRec)
