#pragma once

// Picture files for album slots: each a flat colour, so a thumbnail shows which one it holds.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace k26::test {

struct AlbumPictures
{
    QTemporaryDir dir;

    // A 320 x 240 picture of one colour, written as BMP.
    QString picture(const QString &name, QColor colour)
    {
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir.filePath(name);
        return img.save(path, "BMP") ? path : QString();
    }
    // A path in the folder where no file is.
    QString missing(const QString &name) const { return dir.filePath(name); }
};

// The colour in the middle of a thumbnail (transparent when it shows no picture).
inline QColor middleColour(const QImage &thumb)
{
    if (thumb.isNull())
        return QColor(Qt::transparent);
    return thumb.pixelColor(thumb.width() / 2, thumb.height() / 2);
}

} // namespace k26::test
