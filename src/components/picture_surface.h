#pragma once

#include "components/component.h"

#include <QImage>
#include <QString>

namespace k26 {

// Reads a picture file (BMP, JPEG, GIF, PNG and whatever else Qt's image readers take). A null
// image when the path is empty, names no file or the file is not a picture.
// Decoded pictures are remembered and read again when the file's time stamp or size changes;
// `fresh` reads the file whatever the memo holds.
enum class PictureRead { Remembered, Fresh };
QImage readPictureFile(const QString &path, PictureRead how = PictureRead::Remembered);

// What the Picture and the Bar share: a surface that carries a picture file at its top-left
// corner, chosen by FanSe from an inactive and an active path, and the saved entries that go
// with it.
class PictureSurface : public Component
{
public:
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool v) { m_autoRedraw = v; }
    // Reloads the picture file and redraws.
    void Refresh() { reload(PictureRead::Fresh); }
    qint16 pic() const { return m_pic; }
    void setPic(qint16 v) { m_pic = v; }
    // 0 shows Picture, any other value ActPic.
    qint16 FanSe() const { return m_fanSe; }
    void setFanSe(qint16 v);
    QString Picture() const { return m_picturePath; }
    void setPicture(const QString &path);
    QString ActPic() const { return m_actPic; }
    void setActPic(const QString &path);
    bool DashFrame() const { return m_dashFrame; }
    // Runs the layout on resize, which shows or hides a Picture's frame.
    void setDashFrame(bool v);

    // The picture on the surface: the last one that loaded (null while none has).
    const QImage &picture() const { return m_picture; }

protected:
    using Component::Component;

    // Loads ActPic when FanSe is non-zero, else Picture. A path that does not load leaves the
    // previous picture on show, silently.
    void reload(PictureRead how = PictureRead::Remembered);
    // The shared entries, from "AutoRedraw" to "DashFrame", in the order written.
    void saveSurface(PropertyBag &bag) const;
    // Applies the shared entries in their restore order (the layout on resize runs after
    // "Pic"). Stops at an entry that cannot be applied and returns false.
    bool restoreSurface(const PropertyBag &bag);

    bool m_dashFrame = true;

private:
    bool m_autoRedraw = false;
    qint16 m_pic = 0;
    qint16 m_fanSe = 0;
    QString m_picturePath = QStringLiteral("0");
    QString m_actPic;
    QString m_savedProperty = QStringLiteral("0");
    QImage m_picture;
};

} // namespace k26
