/*
 * Keeps whole-page snapshots with m_pos at the one matching the screen and m_top at the newest
 * that can be redone. record cuts everything above m_pos before appending, and once m_pos reaches
 * MaxPos it drops the oldest entry instead of advancing. undo and redo only move m_pos and return
 * a pointer into the vector, which the next record or clear may invalidate.
 */
#include "model/undo_history.h"

namespace k26 {

void UndoHistory::clear(int pageIndex, const Page &page)
{
    m_entries.clear();
    m_entries.push_back({pageIndex, page});
    m_pos = 0;
    m_top = 0;
}

void UndoHistory::record(int pageIndex, const Page &page)
{
    ++m_recorded;
    if (m_entries.empty())
        m_entries.push_back({pageIndex, page});
    if (m_pos < MaxPos)
        ++m_pos;
    else
        m_entries.erase(m_entries.begin());
    m_entries.resize(m_pos);
    m_entries.push_back({pageIndex, page});
    m_top = m_pos;
}

const UndoHistory::Entry *UndoHistory::undo()
{
    if (m_pos <= 0)
        return nullptr;
    --m_pos;
    return &m_entries[m_pos];
}

const UndoHistory::Entry *UndoHistory::redo()
{
    if (m_pos >= m_top)
        return nullptr;
    ++m_pos;
    return &m_entries[m_pos];
}

} // namespace k26
