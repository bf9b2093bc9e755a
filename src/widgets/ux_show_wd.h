#pragma once

#include <QFrame>
#include <QImage>

namespace k26 {

// The image tile `uxShowWd`: one built-in button image centred on a small clickable square, the
// word "Custom" when it shows the blank image, raised and pink when selected.
class uxShowWd : public QFrame
{
    Q_OBJECT
public:
    explicit uxShowWd(QWidget *parent = nullptr);

    // Shows built-in image pic + 1.
    qint16 pic() const { return m_pic; }
    void setPic(qint16 v);
    bool Sel() const { return m_sel; }
    void setSel(bool v);

    // Where the picture sits inside the tile, in pixels.
    QRect pictureRect() const;
    bool customShown() const { return m_pic == 0; }

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qint16 m_pic = 0;
    bool m_sel = false;
    QImage m_image;
};

} // namespace k26
