// The move stack of the move-map fill: hexes waiting to be spread from, each
// with the movement points it was reached with. The entry with the most
// points comes out first; among equal points the one pushed first comes out
// first (a new entry goes before the entries of equal points, and the stack
// is taken from its top end). The order decides which of two equal ways to a
// hex the move maps keep, so it is exact. The stack grows as needed: a hex
// can be pushed again each time it is reached with more points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "objectID.h"

class moveStack_c {
public:
    // Points above this are held to it (the most a move-data cell holds).
    static constexpr unsigned short kMaxPoints = 126;

    moveStack_c();

    void Clear();
    void Push(coord_t hex, unsigned short points) {
        const unsigned short held = points > kMaxPoints ? kMaxPoints : points;
        m_buckets[held].entries.push_back(entry_t{hex, held});
        if (held > m_top) m_top = held;
        ++m_size;
    }
    // False when the stack is empty.
    bool Pop(coord_t* hex, unsigned short* points) {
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
    size_t Size() const { return m_size; }

private:
    struct entry_t {
        coord_t hex;
        unsigned short points;
    };
    // One queue per number of points, taken from its head.
    struct bucket_t {
        std::vector<entry_t> entries;
        size_t head = 0;
    };
    bucket_t m_buckets[kMaxPoints + 1];
    int m_top;  // the highest bucket that may hold entries
    size_t m_size;
};
