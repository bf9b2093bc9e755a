#pragma once

#include <QObject>
#include <memory>

namespace k26 {

struct Project;

// Tells whether the project differs from what was last opened or saved. The comparison runs
// once after each burst of user input (mouse and key releases anywhere in the program) and
// after each editor command, so every way of editing is covered without the editor reporting.
class ModifiedWatch : public QObject
{
    Q_OBJECT
public:
    explicit ModifiedWatch(const Project &project, QObject *parent = nullptr);
    ~ModifiedWatch() override;

    // The project as it is now is the saved state.
    void markClean();
    // Compares now; emits modifiedChanged when the answer changed.
    void check();
    // Compares once the current event is done (several requests make one comparison).
    void schedule();
    bool isModified() const { return m_modified; }

signals:
    void modifiedChanged(bool modified);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const Project &m_project;
    std::unique_ptr<Project> m_clean;
    bool m_modified = false;
    bool m_scheduled = false;
};

} // namespace k26
