#pragma once

#include <QtGlobal>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace k26 {

// The records of one kind on a page: slots 0..Max, indexed like a fixed array, but holding only
// the slots ever written to. Writing slot j grows the table to j + 1 with default records; reading
// a slot beyond what is held gives a default record. The table never shrinks on its own: records
// behind a lowered count stay, as they would in a fixed array.
template <class Rec, int Max> class SlotTable
{
public:
    using value_type = Rec;
    using iterator = typename std::vector<Rec>::iterator;
    using const_iterator = typename std::vector<Rec>::const_iterator;

    static constexpr int MaxSlot = Max;
    // The slots a table can hold, slot 0 included (what the fixed array's size was).
    static constexpr int slotCount() { return Max + 1; }

    Rec &operator[](int i)
    {
        Q_ASSERT(i >= 0 && i <= Max);
        grow(i + 1);
        return m_recs[size_t(i)];
    }
    const Rec &operator[](int i) const
    {
        Q_ASSERT(i >= 0 && i <= Max);
        return i < size() ? m_recs[size_t(i)] : blank();
    }
    Rec &at(int i)
    {
        check(i);
        return (*this)[i];
    }
    const Rec &at(int i) const
    {
        check(i);
        return (*this)[i];
    }

    // Room for n slots without moving the records (a reader that knows the count).
    void reserve(int n) { m_recs.reserve(size_t(std::clamp(n, 0, Max + 1))); }

    // Holds no slot again, keeping the room (a reader filling one page after another).
    void clear() { m_recs.clear(); }

    // How many slots are held (slot 0 included once anything is).
    int size() const { return int(m_recs.size()); }
    bool empty() const { return m_recs.empty(); }
    iterator begin() { return m_recs.begin(); }
    iterator end() { return m_recs.end(); }
    const_iterator begin() const { return m_recs.begin(); }
    const_iterator end() const { return m_recs.end(); }

    // Slots 1..n hold the same records; slots not held count as default records.
    bool sameSlots(const SlotTable &o, int n) const
    {
        for (int i = 1; i <= n; ++i)
            if (!((*this)[i] == o[i]))
                return false;
        return true;
    }

private:
    static const Rec &blank()
    {
        static const Rec r{};
        return r;
    }
    static void check(int i)
    {
        if (i < 0 || i > Max)
            throw std::out_of_range("SlotTable::at");
    }
    void grow(int n)
    {
        if (n <= size())
            return;
        // Doubling, capped at the table's bounds: a full table holds no spare slots.
        if (size_t(n) > m_recs.capacity())
            m_recs.reserve(size_t(std::min(Max + 1, std::max(n, 2 * int(m_recs.capacity())))));
        m_recs.resize(size_t(n));
    }

    std::vector<Rec> m_recs;
};

} // namespace k26
