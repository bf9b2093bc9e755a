// The routing of the canvas's mouse events to the mouse tool and the editing model.
#include "editor/editor_window.h"

#include "model/records.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace k26 {

namespace {

// Right button presses reach only Buttons and Labels (their format menu).
bool acceptsRightButton(Kind k)
{
    return k == Kind::Button || k == Kind::Label;
}

constexpr int CtrlOnly = 2;

} // namespace

void EditorWindow::componentPressed(ComponentRef ref, const ComponentMouse &m)
{
    // A press moves the component or opens its format menu, whose Paste changes it.
    if ((m.button == 1 || m.button == 2) && refusedWhileDownloading())
        return;
    if (m.button == 2 && acceptsRightButton(ref.kind))
        m_model.componentMenu(ref, m_canvas->pressGlobalPos());
    else if (m.button == 1)
        m_tool.startPress(ref, m);
}

void EditorWindow::componentMoved(ComponentRef, const ComponentMouse &m)
{
    // Moves reach the pressed component only while a button holds it.
    m_tool.updatePress(m);
}

void EditorWindow::componentReleased(ComponentRef, const ComponentMouse &m)
{
    if (m.button == 1)
        m_tool.finishPress();
    m_canvas->setFocus();
}

void EditorWindow::componentDoubleClicked(ComponentRef ref)
{
    // The dialog the double click opens may take the release that would end a press.
    m_tool.abort();
    if (!refusedWhileDownloading())
        m_model.editComponent(ref);
}

void EditorWindow::canvasPressed(int button, int shift, QPointF px)
{
    if (button == 1)
        m_tool.startBand(shift == CtrlOnly, px);
    else if (button == 2 && !refusedWhileDownloading())
        m_model.pageMenu(m_canvas->pressGlobalPos()); // its Paste Whole Page changes the page
}

void EditorWindow::canvasMoved(int buttons, int, QPointF px)
{
    if (buttons & 1)
        m_tool.updateBand(px);
}

void EditorWindow::canvasReleased(int button, int, QPointF px)
{
    if (button == 1)
        m_tool.finishBand(px);
}

PopupChoice EditorWindow::popup(PopupMenu menu, QPoint globalPos, bool pasteEnabled)
{
    // The menu takes the release of the press that opened it.
    m_canvas->endCapture();
    m_tool.abort();
    if (!m_services.showPopup)
        return PopupChoice::None;
    return m_services.showPopup(menu, globalPos, pasteEnabled);
}

} // namespace k26
