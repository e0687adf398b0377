// The selection sorts of the rules. Which entry wins a tie, and whether the
// entries the winner passes keep their order, decide where units are placed
// and how lists read, on every machine alike, so each list names the sort it
// uses.
#pragma once

#include <algorithm>
#include <utility>

// The position of the best of items[from..count-1]: prefer (candidate, best
// so far) says whether a later candidate replaces the best found so far.
template <class T, class Prefer>
unsigned BestOfTheRest(const T* items, unsigned from, unsigned count, Prefer prefer) {
    unsigned best = from;
    for (unsigned j = from + 1; j < count; ++j)
        if (prefer(items[j], items[best])) best = j;
    return best;
}

// For each position in turn the best of the remaining entries is swapped
// into it.
template <class T, class Prefer>
void SelectionSort(T* items, unsigned count, Prefer prefer) {
    for (unsigned i = 0; i + 1 < count; ++i) std::swap(items[i], items[BestOfTheRest(items, i, count, prefer)]);
}

// The same, except that the best entry moves up and the entries it passes
// move down one, in their order, so entries that better (candidate, other)
// does not tell apart keep the order they had.
template <class T, class Better>
void StableSelectionSort(T* items, unsigned count, Better better) {
    for (unsigned i = 0; i + 1 < count; ++i) {
        const unsigned best = BestOfTheRest(items, i, count, better);
        std::rotate(items + i, items + best, items + best + 1);
    }
}
