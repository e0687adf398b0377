/*
 * Empties the buckets from 0 to m_top, so those above it must already be empty.
 */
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
