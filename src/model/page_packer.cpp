/*
 * Runs packPage on one worker thread started at construction. add queues pages, work packs them
 * outside the lock, and storeInto moves the finished results into the project. All three share one
 * mutex and one condition variable.
 */
#include "model/page_packer.h"

#include "model/page_packing.h"
#include "model/project.h"

namespace k26 {

PagePacker::PagePacker() : m_thread([this] { work(); }) {}

// The worker leaves only once the queue is empty, so pages already added are still packed. Results
// that storeInto never took are dropped with the object.
PagePacker::~PagePacker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void PagePacker::add(int i, Page &&page)
{
    std::unique_lock lock(m_mutex);
    // The page being packed counts too, so at most MostWaiting pages sit unpacked in memory.
    m_changed.wait(lock, [this] { return m_waiting.size() + size_t(m_packing) < MostWaiting; });
    m_waiting.push_back(Job{i, std::move(page), {}, {}});
    lock.unlock();
    m_changed.notify_all();
}

void PagePacker::storeInto(Project &p, bool all)
{
    std::deque<Job> done;
    {
        std::unique_lock lock(m_mutex);
        if (all)
            m_changed.wait(lock, [this] { return m_waiting.empty() && m_packing == 0; });
        done.swap(m_packed);
    }
    m_changed.notify_all();
    for (Job &job : done) {
        // An empty result means packing failed.
        if (job.packed.isEmpty())
            p.store(job.index, std::move(job.page)); // kept whole rather than lost
        else
            p.storePacked(job.index, std::move(job.packed), job.name);
    }
}

void PagePacker::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
        if (m_waiting.empty())
            return; // stopped, nothing left
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_packing;
        lock.unlock();
        job.packed = packPage(job.page);
        if (!job.packed.isEmpty()) {
            // The name is kept apart because the page is emptied next, and storePacked needs it.
            job.name = job.page.Name;
            job.page = Page{}; // its memory goes now, not when the reader next looks
        }
        lock.lock();
        --m_packing;
        m_packed.push_back(std::move(job));
        m_changed.notify_all();
    }
}

} // namespace k26
