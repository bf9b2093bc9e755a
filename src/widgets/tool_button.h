#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace k26 {

// Mouse button and modifier codes as the components and tool buttons report them:
// button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt (summed).
int mouseButtonCode(Qt::MouseButton button);
int mouseShiftCode(Qt::KeyboardModifiers modifiers);

// A picture push button of the editor's tool rows: a dark face, a small image and a caption.
// It only displays and reports the mouse; the holder decides what a press does (it keeps the
// command word in tag()). Press raises mouseDown; release raises mouseUp and then click,
// wherever the pointer is (also when a modal window opened on the press took the release);
// a double click raises mouseDown once more with the values of the
// first press, so it acts as two presses. A disabled button raises nothing.
class ToolButton : public QWidget
{
    Q_OBJECT

public:
    QString Caption() const { return m_caption; }
    void setCaption(const QString &text);
    // Enabled is the widget's own setEnabled(); a disabled button greys its caption.
    bool Enabled() const { return isEnabled(); }
    // Shows image pic + 1 of this class's image list (pic 0 is the list's first image).
    qint16 pic() const { return m_pic; }
    void setPic(qint16 v);
    QImage Picture() const { return m_picture; }
    void setPicture(const QImage &img);
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool v) { m_autoRedraw = v; }
    bool Red() const { return m_red; }
    void setRed(bool v) { m_red = v; }
    qint16 Mode() const { return m_mode; }
    void setMode(qint16 v) { m_mode = v; }
    QString tag() const { return m_tag; }
    void setTag(const QString &t) { m_tag = t; }

    // The colour the caption is drawn in (white, grey when disabled).
    QColor captionColor() const;

signals:
    void click();
    // x, y in twips relative to the button.
    void mouseDown(int button, int shift, float x, float y);
    void mouseUp(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);
    void resized();

protected:
    // imageSource gives image `index` (0-based) of the class's list.
    ToolButton(QSize size, QImage (*imageSource)(int), QWidget *parent);

    // Where the subclass puts the small image and the caption, in pixels.
    virtual QRect imageRect() const = 0;
    virtual QRect captionRect() const = 0;
    virtual int captionFlags() const = 0;

    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

    QFont captionFont() const;

private:
    // The release: raises mouseUp, then click.
    void endPress(int button, int shift, QPointF twips);

    QImage (*m_imageSource)(int);
    QString m_caption;
    qint16 m_pic = 0;
    QImage m_picture;
    bool m_autoRedraw = false;
    bool m_red = false;
    qint16 m_mode = 0;
    QString m_tag;
    // The last press, replayed by a double click.
    int m_lastButton = 0;
    int m_lastShift = 0;
    QPointF m_lastPos;
    bool m_pressPending = false;
};

// The square tiles of the main command row (53 x 53 pixels), images from mainCommandImage().
class uxrNewBtn : public ToolButton
{
    Q_OBJECT
public:
    explicit uxrNewBtn(QWidget *parent = nullptr);

protected:
    QRect imageRect() const override;
    QRect captionRect() const override;
    int captionFlags() const override;
};

// The wide buttons of the editing column (73 x 25 pixels), images from alignImage().
class frmAlignBtn : public ToolButton
{
    Q_OBJECT
public:
    explicit frmAlignBtn(QWidget *parent = nullptr);

protected:
    QRect imageRect() const override;
    QRect captionRect() const override;
    int captionFlags() const override;
};

} // namespace k26
