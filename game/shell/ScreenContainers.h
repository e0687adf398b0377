// The two small containers of the screens: an intrusive list of widgets
// (through the widgets' own previous and next links) and a growing array of
// pointers.
#pragma once

#include <cstdint>

#include "GraphicClass.h"

// Every widget a screen owns, in creation order. The list does not own the
// widgets; a widget is in at most one list at a time.
class LinkedListClass {
public:
    // After null appends; an empty list gets the node as first and last.
    void InsertAfter(GraphicClass* after, GraphicClass* node);
    // Unlinks the node, fixes first and last, clears its links; returns it.
    GraphicClass* Unlink(GraphicClass* node);
    // Forgets every node without touching them.
    void Clear();

    GraphicClass* m_pFirst = nullptr;
    GraphicClass* m_pLast = nullptr;
    int32_t m_lCount = 0;
};

// Grows by the grow step when full; the contents move to the new storage.
class PointerArrayClass {
public:
    PointerArrayClass() = default;
    ~PointerArrayClass();
    PointerArrayClass(const PointerArrayClass&) = delete;
    PointerArrayClass& operator=(const PointerArrayClass&) = delete;

    // False (and nothing stored) only when the storage cannot grow.
    bool Push(void* pointer);
    void* At(int32_t index) const { return index >= 0 && index < m_lCount ? m_ppData[index] : nullptr; }
    // The first pointer and the ones after it, through the cursor; null at the end.
    void* First();
    void* Next();
    // Frees the storage and empties the array (the grow step stays).
    void Free();

    void** m_ppData = nullptr;
    int32_t m_lCursor = 0;
    int32_t m_lCount = 0;
    int32_t m_lGrowStep = 10;
    int32_t m_lCapacity = 0;
};
