#include "moveStack_c.h"

moveStack_c::moveStack_c() : m_top(-1), m_size(0) {}

void moveStack_c::Clear() {
    for (int points = 0; points <= m_top; ++points) {
        m_buckets[points].entries.clear();
        m_buckets[points].head = 0;
    }
    m_top = -1;
    m_size = 0;
}

void moveStack_c::Push(coord_t hex, unsigned short points) {
    const int held = points > kMaxPoints ? kMaxPoints : points;
    m_buckets[held].entries.push_back(entry_t{hex, points > kMaxPoints ? kMaxPoints : points});
    if (held > m_top) m_top = held;
    ++m_size;
}

bool moveStack_c::Pop(coord_t* hex, unsigned short* points) {
    while (m_top >= 0) {
        bucket_t& bucket = m_buckets[m_top];
        if (bucket.head < bucket.entries.size()) {
            const entry_t& entry = bucket.entries[bucket.head++];
            if (hex) *hex = entry.hex;
            if (points) *points = entry.points;
            --m_size;
            return true;
        }
        bucket.entries.clear();
        bucket.head = 0;
        --m_top;
    }
    return false;
}
