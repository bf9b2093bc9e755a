#pragma once

#include "components/page_map_drawing.h"

#include <QDialog>
#include <functional>

class QLabel;

namespace k26 {

struct Project;

// "Page map…": the map of page links in a window of its own. A double-click on a page hands it
// to `editPage` and closes the window; the map is drawn again each time the window opens.
class frmPageMap : public QDialog
{
    Q_OBJECT
public:
    frmPageMap(const Project &project, std::function<void(int page)> editPage,
               QWidget *parent = nullptr);

    // Draws the map of the project as it stands now, in the language given.
    void refresh(const OwnTexts &texts);
    const PageLinkMap &map() const { return m_map; }
    const PageMapDrawing &drawing() const { return m_drawing; }
    // The widget the map is drawn on (its pixels are the drawing's).
    QWidget *canvas() const { return m_canvas; }

private:
    void activate(QPoint at);

    const Project &m_project;
    std::function<void(int)> m_editPage;
    PageLinkMap m_map;
    PageMapDrawing m_drawing;
    QLabel *m_hint = nullptr;
    QWidget *m_canvas = nullptr;
};

} // namespace k26
