// The page list of the editor window: filling it, a choice in it, and the delayed rebuild.
#include "editor/editor_window.h"

#include "widgets/tool_button.h"

#include <QComboBox>
#include <QTimer>

namespace k26 {

void EditorWindow::Reflesh_Data(int index)
{
    {
        const QSignalBlocker block(m_cmbPage);
        m_cmbPage->clear();
        for (int i = 0; i <= m_project.MaxPageIndex; ++i)
            m_cmbPage->addItem(m_project.pageName(i));
        m_cmbPage->setCurrentIndex(-1);
    }
    if (index < 0 || index > m_project.MaxPageIndex) {
        m_model.pageChosen(-1);
        return;
    }
    m_cmbPage->setCurrentIndex(index);
    pageListClicked(index);
}

void EditorWindow::pageListClicked(int index)
{
    // The chosen page is shown a moment later; until then the page on display keeps taking
    // the edits made on it.
    m_tmrReflesh->start();
    m_model.pageChosen(index);
}

void EditorWindow::reflesh()
{
    m_tmrReflesh->stop();
    m_model.showPage(m_cmbPage->currentIndex());
}

void EditorWindow::Mundo_Clear()
{
    m_model.Mundo_Clear();
}

void EditorWindow::updateUndoButtons()
{
    m_cmdAlignBtn[20]->setEnabled(m_model.canUndo());
    m_cmdAlignBtn[21]->setEnabled(m_model.canRedo());
}

} // namespace k26
