#pragma once

#include <QImage>
#include <QString>

namespace k26 {

// Reads a picture file (BMP, JPEG, GIF, PNG and whatever else Qt's image readers take). A null
// image when the path is empty, names no file or the file is not a picture.
QImage readPictureFile(const QString &path);

// The picture a Picture or a Bar carries on its surface: an inactive and an active path, FanSe
// choosing between them, and the last picture that loaded.
class PictureSource
{
public:
    QString Picture = QStringLiteral("0");
    QString ActPic;
    qint16 FanSe = 0;

    // Loads ActPic when FanSe is non-zero, else Picture. A path that does not load leaves the
    // previous picture on show, silently. Returns whether a picture loaded.
    bool reload();
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace k26
