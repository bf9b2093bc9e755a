#pragma once

// The projects the fleet benchmarks download: pages with a background picture, buttons, a
// picture key and a grid of labels, and two album pictures. The labels' captions either share
// one font size or spread `sizes` distinct sizes over the pages, so the two projects send the
// same rows and differ only in the fonts the encoder has to draw.

#include "model/code_page.h"
#include "model/mdu_save_data.h"
#include "model/records.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace k26::bench {

// A gradient with a diagonal bar, so no two rows of the picture are alike.
inline QString benchPicture(const QString &folder, const QString &name, QSize size, QColor tint)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter painter(&img);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, tint);
    gradient.setColorAt(1, tint.darker(300));
    painter.fillRect(img.rect(), gradient);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(0, size.height(), size.width(), 0);
    painter.end();
    const QString path = QDir(folder).filePath(name);
    return img.save(path) ? path : QString();
}

// `pages` pages of 6 buttons, a picture key and 50 labels. With `sizes` > 0 the labels' font
// sizes run 6, 7, ... over every page in turn (`sizes` distinct ones, repeating after that);
// otherwise every label keeps the template's size.
inline Project benchProject(const QString &folder, int pages, int sizes = 0)
{
    Project p;
    ResetProject(p);
    p.MaxPageIndex = qint16(pages - 1);
    const QString backdrop =
        benchPicture(folder, QStringLiteral("backdrop.bmp"), {320, 240}, QColor(30, 90, 160));
    const QString lamp = benchPicture(folder, QStringLiteral("lamp.bmp"), {60, 40}, Qt::darkYellow);
    const QString lampOn = benchPicture(folder, QStringLiteral("lamp-on.bmp"), {60, 40}, Qt::red);
    p.Album[0] = backdrop;
    p.Album[1] = benchPicture(folder, QStringLiteral("stage.bmp"), {320, 240}, QColor(160, 40, 60));
    constexpr int Labels = 50;
    int label = 0;
    for (int i = 0; i < pages; ++i) {
        Page &pg = p.Pages(i);
        pg.Name = QStringLiteral("Room %1").arg(i + 1);
        pg.Picture = backdrop;
        pg.ButtonNum = 6;
        for (int b = 1; b <= pg.ButtonNum; ++b) {
            ButtonRec &r = pg.Buttons[b];
            r = defaultButton(b);
            r.Left = qint16(4 + (b - 1) * 52);
            r.Top = 200;
            r.Width = 48;
            r.Height = 36;
            r.Caption = QStringLiteral("Cue %1").arg(b);
            r.ActiveCaption = QStringLiteral("On %1").arg(b);
            r.KeyFunction = 4;
            r.DmxChannel = qint16(b);
            r.Level = 255;
        }
        pg.PictureNum = 1;
        pg.Pictures[1] = defaultPicture();
        pg.Pictures[1].Left = 256;
        pg.Pictures[1].Top = 150;
        pg.Pictures[1].Width = 60;
        pg.Pictures[1].Height = 40;
        pg.Pictures[1].Picture = lamp;
        pg.Pictures[1].ActivePicture = lampOn;
        pg.Pictures[1].KeyFunction = 1;
        pg.Pictures[1].LinkPage = qint16((i + 1) % pages + 1);
        pg.LabelNum = Labels;
        for (int l = 1; l <= Labels; ++l, ++label) {
            LabelRec &r = pg.Labels[l];
            r = defaultLabel(l);
            r.Left = qint16((l - 1) % 10 * 32);
            r.Top = qint16((l - 1) / 10 * 38);
            r.Width = 30;
            r.Height = 36;
            r.Caption = QStringLiteral("Aa%1").arg(l);
            if (sizes > 0)
                r.FontSize = qint16(6 + label % sizes);
        }
    }
    return p;
}

// Writes the project as the designer saves it; an empty string when that failed.
inline QString writeBenchProject(Project p, const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    return writeProjectFile(p, path, CodePage::defaultName()).ok ? path : QString();
}

} // namespace k26::bench
