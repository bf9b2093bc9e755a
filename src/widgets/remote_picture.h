#pragma once

#include <QWidget>

namespace k26 {

// A picture of the panel's infrared remote control with its 17 keys at the places the remote-key
// list knows (1455 x 2535 twips). Clicking a key reports its spot number 0..16.
class RemotePicture : public QWidget
{
    Q_OBJECT
public:
    explicit RemotePicture(QWidget *parent = nullptr);

    // The key spot s in pixels, and the spot under a point (-1 for none).
    static QRect spotRect(int spot);
    static int spotAt(QPoint px);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void spotClicked(int spot);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace k26
