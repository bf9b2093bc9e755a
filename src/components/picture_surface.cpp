#include "components/picture_surface.h"

#include "components/paint_cache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

namespace k26 {

namespace {

// A decoded picture with the file's state it was read from.
struct DecodedPicture
{
    QImage image;
    QDateTime modified;
    qint64 size = -1;
};

} // namespace

QImage readPictureFile(const QString &path, PictureRead how)
{
    // A path that names no file (the templates' "0") is not handed to every image format in
    // turn: components are built from their templates many times a page.
    if (path.isEmpty())
        return QImage();
    const QFileInfo info(path);
    if (!info.exists())
        return QImage();
    // The same few pictures appear on many components and pages: each is decoded once and
    // read again only when the file changed. Bounded at 64 MB of pixels a thread.
    thread_local QCache<QString, DecodedPicture> decoded(64 * 1024);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    if (const DecodedPicture *d = decoded.object(path);
        d && how == PictureRead::Remembered && d->modified == modified && d->size == size)
        return d->image;
    QImageReader reader(path);
    // Pictures are shown as stored; a rotation tag must not turn the pixels the panel receives.
    reader.setAutoTransform(false);
    auto *entry = new DecodedPicture{reader.read(), modified, size};
    const QImage image = entry->image;
    decoded.insert(path, entry, memoCost(image));
    return image;
}

void PictureSurface::setFanSe(qint16 v)
{
    m_fanSe = v;
    reload();
}

void PictureSurface::setPicture(const QString &path)
{
    m_picturePath = path;
    reload();
}

void PictureSurface::setActPic(const QString &path)
{
    m_actPic = path;
    reload();
}

void PictureSurface::setDashFrame(bool v)
{
    changed();
    m_dashFrame = v;
    layoutOnResize();
}

void PictureSurface::reload(PictureRead how)
{
    const QImage loaded = readPictureFile(m_fanSe != 0 ? m_actPic : m_picturePath, how);
    if (loaded.isNull())
        return;
    m_picture = loaded;
    changed();
}

void PictureSurface::saveSurface(PropertyBag &bag) const
{
    bag.write("AutoRedraw", m_autoRedraw, false);
    bag.write("Enabled", Enabled(), true);
    bag.write("Pic", int(m_pic), 0);
    bag.write("FanSe", int(m_fanSe), 0);
    bag.write("Select", QString(), QString());
    bag.write("B_SelH", B_SelH(), false);
    bag.write("Property", m_savedProperty, QStringLiteral("0"));
    bag.write("Dont_showHd", Dont_showHd(), false);
    // The set has always held the inactive path twice, under one name; one entry keeps it.
    bag.write("Picture", m_picturePath, QStringLiteral("0"));
    bag.write("ActPic", m_actPic, QString());
    bag.write("DashFrame", m_dashFrame, true);
}

bool PictureSurface::restoreSurface(const PropertyBag &bag)
{
    changed();
    bool ok = true;
    auto number = [&](const char *name) { return qint16(bag.read(name, 0).toInt(&ok)); };
    m_autoRedraw = bag.read("AutoRedraw", false).toBool();
    setEnabled(bag.read("Enabled", true).toBool());
    const qint16 pic = number("Pic");
    if (!ok)
        return false;
    m_pic = pic;
    layoutOnResize();
    const qint16 fanSe = number("FanSe");
    if (!ok)
        return false;
    m_fanSe = fanSe;
    setB_SelH(bag.read("B_SelH", false).toBool());
    m_savedProperty = bag.read("Property", QStringLiteral("0")).toString();
    setDont_showHd(bag.read("Dont_showHd", false).toBool());
    m_picturePath = bag.read("Picture", QStringLiteral("0")).toString();
    m_actPic = bag.read("ActPic", QString()).toString();
    reload();
    // A Picture's frame follows it from the next layout on.
    m_dashFrame = bag.read("DashFrame", true).toBool();
    return true;
}

} // namespace k26
