#pragma once

#include "model/page.h"

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace k26 {

struct Project;

// Packs the pages of a read on a thread of its own while the reader goes on with the next page:
// packing costs about as much as reading, so side by side a read that packs takes little more
// time than one that does not. Only a few pages wait unpacked at any time, so memory stays as
// small as when each page is packed the moment it is read.
class PagePacker
{
public:
    PagePacker();
    ~PagePacker();
    PagePacker(const PagePacker &) = delete;
    PagePacker &operator=(const PagePacker &) = delete;

    // Hands over page i; while too many pages wait, first waits for the thread.
    void add(int i, Page &&page);
    // Stores the pages packed so far into `p`; with `all`, waits for the others and stores them
    // too.
    void storeInto(Project &p, bool all);

private:
    struct Job
    {
        int index = 0;
        Page page; // emptied once packed
        QByteArray packed;
        QString name;
    };
    void work();

    // Enough to keep the thread busy while the reader reads; few enough to cost little memory.
    static constexpr size_t MostWaiting = 8;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_waiting;
    std::deque<Job> m_packed;
    int m_packing = 0;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace k26
