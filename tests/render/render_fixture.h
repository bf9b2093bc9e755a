#pragma once

// A page with one or more of every kind over a background picture, for the renderer tests.

#include "model/records.h"

#include <QDir>
#include <QImage>

namespace k26::test {

inline const QRect ActiveButtonRect(10, 10, 72, 32);
inline const QRect SameButtonRect(100, 10, 72, 32);

// Button 1 looks different pressed (caption, face and text colour); button 2 does not.
inline void fillMixedPage(Page &pg, const QString &folder)
{
    QImage bg(100, 60, QImage::Format_RGB32);
    bg.fill(QColor(200, 30, 30));
    const QString bgPath = QDir(folder).filePath(QStringLiteral("bg.bmp"));
    bg.save(bgPath);
    pg.Name = QStringLiteral("Mixed");
    pg.Picture = bgPath;

    ButtonRec a = defaultButton(1);
    a.Left = qint16(ActiveButtonRect.left());
    a.Top = qint16(ActiveButtonRect.top());
    a.Caption = QStringLiteral("Off");
    a.ActiveCaption = QStringLiteral("On");
    a.ActiveBackColor = qint64(0xFF0000); // blue
    a.ActiveFontColor = qint64(0x00FFFF); // yellow
    ButtonRec b = defaultButton(2);
    b.Left = qint16(SameButtonRect.left());
    b.Top = qint16(SameButtonRect.top());
    pg.ButtonNum = 2;
    pg.Buttons[1] = a;
    pg.Buttons[2] = b;

    LabelRec l = defaultLabel(1);
    l.Left = 10;
    l.Top = 60;
    pg.LabelNum = 1;
    pg.Labels[1] = l;
    ValueRec v = defaultValue();
    v.Left = 10;
    v.Top = 90;
    pg.ValueNum = 1;
    pg.Values[1] = v;
    ClockRec c = defaultClock();
    c.Left = 100;
    c.Top = 90;
    pg.ClockNum = 1;
    pg.Clocks[1] = c;
    PictureRec p = defaultPicture();
    p.Left = 200;
    p.Top = 60;
    pg.PictureNum = 1;
    pg.Pictures[1] = p;
    BarRec r = defaultBar();
    r.Left = 280;
    r.Top = 100;
    pg.BarNum = 1;
    pg.Bars[1] = r;
}

// The bounding box of the pixels that differ between two images of the same size.
inline QRect differingBox(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace k26::test
