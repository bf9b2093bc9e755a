#include "components/builtin_images.h"

#include <QPainter>

namespace k26 {

QImage builtinImage(int number)
{
    if (number <= 1 || number > BuiltinImageCount) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    QImage img(24, 24, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawRect(2, 2, 19, 19);
    return img;
}

} // namespace k26
