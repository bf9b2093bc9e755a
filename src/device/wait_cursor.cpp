#include "device/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace k26 {

WaitCursor::WaitCursor()
{
    // QGuiApplication's cursor functions take any application for a GUI one.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // A download waits thousands of times inside its own wait: one cursor is enough.
    const QCursor *current = QGuiApplication::overrideCursor();
    if (current && current->shape() == Qt::WaitCursor)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_shown = true;
}

WaitCursor::~WaitCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace k26
