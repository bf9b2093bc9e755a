/*
 * The dialog shows the project's page links as a picture. refresh builds the link map from the
 * project and draws it into m_drawing. A private canvas holds that drawing by reference and paints
 * it at full size inside a scroll area. A double-click on the canvas comes back to activate, which
 * finds the node under the point. Only for a page node does it close the window and pass the page
 * number to the editPage callback.
 */
#include "app/frm_page_map.h"

#include "model/project.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace k26 {

namespace {

// Shows the drawing at its own size and reports double-clicks in its coordinates.
class MapCanvas : public QWidget
{
public:
    MapCanvas(const PageMapDrawing &drawing, std::function<void(QPoint)> doubleClicked,
              QWidget *parent)
        : QWidget(parent), m_drawing(drawing), m_doubleClicked(std::move(doubleClicked))
    {
    }
    // Called after m_drawing has been replaced, so the widget's fixed size follows the new image
    // and the scroll area can reach all of it.
    void drawingChanged()
    {
        setFixedSize(m_drawing.image.size());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_drawing.image);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        m_doubleClicked(e->position().toPoint());
    }

private:
    // Refers to the dialog's own m_drawing, so a refresh needs only drawingChanged and no copy of
    // the image.
    const PageMapDrawing &m_drawing;
    std::function<void(QPoint)> m_doubleClicked;
};

} // namespace

frmPageMap::frmPageMap(const Project &project, std::function<void(int)> editPage, QWidget *parent)
    : QDialog(parent), m_project(project), m_editPage(std::move(editPage))
{
    setObjectName(QStringLiteral("frmPageMap"));
    auto *layout = new QVBoxLayout(this);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblPageMapHint"));
    layout->addWidget(m_hint);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrPageMap"));
    scroll->setBackgroundRole(QPalette::Base);
    m_canvas = new MapCanvas(
        m_drawing, [this](QPoint at) { activate(at); }, scroll);
    m_canvas->setObjectName(QStringLiteral("picPageMap"));
    scroll->setWidget(m_canvas);
    layout->addWidget(scroll);
    resize(900, 600);
}

void frmPageMap::refresh(const OwnTexts &texts)
{
    setWindowTitle(texts.text(u"txtPageMapTitle"));
    m_hint->setText(texts.text(u"txtPageMapHint"));
    m_map = buildPageLinkMap(m_project);
    m_drawing = drawPageMap(m_map, m_project, texts);
    // m_canvas is stored as a plain QWidget; the constructor always makes it a MapCanvas, so this
    // cast reaches drawingChanged.
    static_cast<MapCanvas *>(m_canvas)->drawingChanged();
}

void frmPageMap::activate(QPoint at)
{
    const int node = pageMapNodeAt(m_drawing, at);
    // A negative index means no node lies under the point; nodes other than pages are ignored as
    // well.
    if (node < 0 || m_map.nodes[size_t(node)].kind != PageMapNode::Kind::Page)
        return;
    const int page = m_map.nodes[size_t(node)].page;
    // The page number is read before closing, and the window is shut before the editor is handed
    // the page.
    close();
    m_editPage(page);
}

} // namespace k26
