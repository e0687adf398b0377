// The selection sorts of the rules. Which entry wins a tie, and whether the
// entries the winner passes keep their order, decide where units are placed
// and how lists read, on every machine alike, so each list names the sort it
// uses.
#pragma once

#include <algorithm>
#include <utility>

// For each position in turn the best of the remaining entries is swapped
// into it: prefer (candidate, best so far) says whether a later candidate
// replaces the best found so far.
template <class T, class Prefer>
void SelectionSort(T* items, unsigned count, Prefer prefer) {
    for (unsigned i = 0; i + 1 < count; ++i) {
        unsigned best = i;
        for (unsigned j = i + 1; j < count; ++j)
            if (prefer(items[j], items[best])) best = j;
        if (best != i) std::swap(items[i], items[best]);
    }
}

// The same, except that the best entry moves up and the entries it passes
// move down one, in their order, so entries better (candidate, other) does
// not tell apart keep the order they had.
template <class T, class Better>
void StableSelectionSort(T* items, unsigned count, Better better) {
    for (unsigned i = 0; i + 1 < count; ++i) {
        unsigned best = i;
        for (unsigned j = i + 1; j < count; ++j)
            if (better(items[j], items[best])) best = j;
        if (best != i) std::rotate(items + i, items + best, items + best + 1);
    }
}
