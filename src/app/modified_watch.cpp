/*
 * Keeps a copy of the project as last marked clean and compares the live project with it, emitting
 * modifiedChanged only when the answer flips. Releases of mouse buttons and keys anywhere in the
 * application schedule one comparison for after the current event. markClean refreshes the copy
 * and compares at once.
 */
#include "app/modified_watch.h"

#include "model/project.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace k26 {

ModifiedWatch::ModifiedWatch(const Project &project, QObject *parent)
    : QObject(parent), m_project(project), m_clean(std::make_unique<Project>(project))
{
    QCoreApplication::instance()->installEventFilter(this);
}

ModifiedWatch::~ModifiedWatch() = default;

void ModifiedWatch::markClean()
{
    // Assigning reuses the tables already allocated.
    *m_clean = m_project;
    check();
}

void ModifiedWatch::check()
{
    m_scheduled = false;
    const bool modified = !m_project.sameContent(*m_clean);
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void ModifiedWatch::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &ModifiedWatch::check);
}

bool ModifiedWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        schedule();
        break;
    default:
        break;
    }
    // The event is never consumed.
    return QObject::eventFilter(watched, event);
}

} // namespace k26
