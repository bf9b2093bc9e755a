#pragma once

#include <QImage>
#include <QWidget>
#include <array>

class QLabel;

namespace k26 {

class frmAlignBtn;
class Prompter;
struct Project;

// One album slot's thumbnail: the picture stretched to its size inside a border. A click
// selects the slot, a double click asks for a picture.
class AlbumThumb : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 133;
    static constexpr int Height = 100;

    explicit AlbumThumb(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &img);
    void clear() { setPicture(QImage()); }

signals:
    void pressed();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QImage m_picture;
};

// The album window `frmAlbum`: the album's first twenty slots as thumbnails with their file
// names, a red frame on the selected slot, and the tool buttons that move, tidy and close.
// Every change goes straight into the project's Album; there is no Cancel.
class frmAlbum : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Slots = 20;       // thumbnails shown
    static constexpr int LastMovable = 18; // slot 19 lies under the decoration
    static constexpr int TidySlots = 21;   // slots the panel receives
    static constexpr int WidthTwips = 13520;
    static constexpr int HeightTwips = 9630;

    frmAlbum(Project &project, Prompter &prompter, QWidget *parent = nullptr);

    int selected() const { return m_selected; }
    void select(int slot);
    // Loads every shown slot again; a picture that does not load leaves its thumbnail as it was.
    void refresh();

    // The commands of the tool buttons and keys.
    void choosePicture(); // double click on the selected slot
    void deleteSelected();
    void moveLeft();
    void moveRight();
    void tidyUp();
    void returnToEditor();

    AlbumThumb *thumb(int slot) const { return m_thumbs[slot]; }
    QLabel *nameLabel(int slot) const { return m_names[slot]; }
    QWidget *frame() const { return m_frame; }
    frmAlignBtn *button(int index) const { return m_buttons[index]; }

signals:
    // The album in the project changed (the main window compares the project then).
    void albumChanged();
    // "Return": the holder closes this window and shows the editor again.
    void returned();

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void buildButtons();
    void showSlot(int slot);
    void swapSelectedWith(int other);

    Project &m_project;
    Prompter &m_prompter;
    std::array<AlbumThumb *, Slots> m_thumbs{};
    std::array<QLabel *, Slots> m_names{};
    std::array<frmAlignBtn *, 4> m_buttons{};
    QWidget *m_frame = nullptr;
    int m_selected = 0;
};

} // namespace k26
