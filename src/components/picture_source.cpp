#include "components/picture_source.h"

#include <QImageReader>

namespace k26 {

QImage readPictureFile(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // Pictures are shown as stored; a rotation tag must not turn the pixels the panel receives.
    reader.setAutoTransform(false);
    return reader.read();
}

bool PictureSource::reload()
{
    const QImage loaded = readPictureFile(FanSe != 0 ? ActPic : Picture);
    if (loaded.isNull())
        return false;
    m_image = loaded;
    return true;
}

} // namespace k26
