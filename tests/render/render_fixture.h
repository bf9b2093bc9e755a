#pragma once

// A page with one or more of every kind over a background picture, for the renderer tests.

#include "model/records.h"

#include <QDir>
#include <QImage>

namespace k26::test {

inline const QRect ActiveButtonRect(10, 10, 72, 32);
inline const QRect SameButtonRect(100, 10, 72, 32);
inline const QRect ActivePictureRect(200, 60, 50, 50);
inline const QRect SamePictureRect(200, 140, 40, 40);

// A plain picture file in `folder`; returns its path.
inline QString writePicture(const QString &folder, const QString &name, QSize size, QColor c)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(c);
    const QString path = QDir(folder).filePath(name);
    img.save(path);
    return path;
}

// Button 1 looks different pressed (caption, face and text colour); button 2 does not. Likewise
// picture 1 has an active picture and picture 2 has none.
inline void fillMixedPage(Page &pg, const QString &folder)
{
    const QString bgPath =
        writePicture(folder, QStringLiteral("bg.bmp"), QSize(100, 60), QColor(200, 30, 30));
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
    p.Left = qint16(ActivePictureRect.left());
    p.Top = qint16(ActivePictureRect.top());
    p.Picture = writePicture(folder, QStringLiteral("off.bmp"), QSize(30, 20), QColor(0, 160, 0));
    p.ActivePicture =
        writePicture(folder, QStringLiteral("on.png"), QSize(30, 20), QColor(250, 220, 0));
    p.Caption = QStringLiteral("Pic");
    PictureRec q = defaultPicture();
    q.Left = qint16(SamePictureRect.left());
    q.Top = qint16(SamePictureRect.top());
    q.Width = qint16(SamePictureRect.width());
    q.Height = qint16(SamePictureRect.height());
    q.Picture = p.Picture;
    pg.PictureNum = 2;
    pg.Pictures[1] = p;
    pg.Pictures[2] = q;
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
