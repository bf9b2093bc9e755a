#pragma once

#include "model/project.h"

#include <vector>

namespace k26 {

// The editor's linear history of whole-page snapshots: entry UndoPos matches what is shown,
// entries above it up to UndoTop can be redone. Holds at most 51 entries and slides when full.
class UndoHistory
{
public:
    static constexpr int MaxPos = 50;

    struct Entry
    {
        int pageIndex = 0;
        Page page;
    };

    // Starts over with (pageIndex, page) as the only entry.
    void clear(int pageIndex, const Page &page);
    // Records the state after an edit; redo steps are dropped.
    void record(int pageIndex, const Page &page);
    // Steps back or forward; the entry to restore, or nullptr when there is none.
    const Entry *undo();
    const Entry *redo();

    bool canUndo() const { return m_pos > 0; }
    bool canRedo() const { return m_pos < m_top; }
    int pos() const { return m_pos; }
    int top() const { return m_top; }
    // How many snapshots were recorded since the program started (for observers).
    int recordedCount() const { return m_recorded; }

private:
    std::vector<Entry> m_entries;
    int m_pos = 0;
    int m_top = 0;
    int m_recorded = 0;
};

} // namespace k26
