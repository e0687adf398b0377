// The two pieces every sorted list of the roster shares: the class preference
// table and the selection sort, larger keys first.
#pragma once

#include <cstdint>

#include "rulesTypes.h"

namespace rosterSort {

// Class preference [row][class]: in row r the classes in the cyclic order
// 1, 2, 3, 4, 6, 7, 8, 9 from class r get 8 down to 1; classes 0 and 5 get 0;
// rows 0 and 5 (and rows out of range) are row 1.
inline unsigned char ClassPreference(int row, int equipClass) {
    static constexpr int kCycle[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    if (!IsTableClassInRange(row) || row == 0 || row == 5) row = 1;
    if (!IsTableClassInRange(equipClass) || equipClass == 0 || equipClass == 5) return 0;
    int start = 0;
    while (kCycle[start] != row) ++start;
    for (int k = 0; k < 8; ++k)
        if (kCycle[(start + k) % 8] == equipClass) return static_cast<unsigned char>(8 - k);
    return 0;
}

// Selection sort, larger keys first, a later entry winning a full tie; an
// entry marked "at once" is taken as soon as it is met.
template <class Key, class AtOnce>
void SelectionSort(uint16_t* list, unsigned count, Key key, AtOnce atOnce) {
    for (unsigned i = 0; i < count; ++i) {
        unsigned best = i;
        for (unsigned j = i; j < count; ++j) {
            if (atOnce(list[j])) {
                best = j;
                break;
            }
            if (j > i && key(list[j]) >= key(list[best])) best = j;
        }
        const uint16_t held = list[i];
        list[i] = list[best];
        list[best] = held;
    }
}

}  // namespace rosterSort
