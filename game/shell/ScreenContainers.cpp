// The screens' widget list and pointer array.
#include "ScreenContainers.h"

#include <cstdlib>
#include <cstring>

// Holds the two containers a screen uses: a doubly linked list threaded through the widgets' own
// links, and a growable array of untyped pointers. Neither deletes what it refers to. Because the
// links sit in the widget, it can be in one list at a time. Here a null position means the tail.
void LinkedListClass::InsertAfter(GraphicClass* after, GraphicClass* node) {
    if (node == nullptr) return;
    if (after == nullptr) after = m_pLast;
    node->m_pPrev = after;
    if (after == nullptr) {
        node->m_pNext = nullptr;
        m_pFirst = node;
        m_pLast = node;
    } else {
        node->m_pNext = after->m_pNext;
        if (after->m_pNext != nullptr) after->m_pNext->m_pPrev = node;
        after->m_pNext = node;
        if (m_pLast == after) m_pLast = node;
    }
    ++m_lCount;
}

// The node must be in this list, since the count drops without a check.
GraphicClass* LinkedListClass::Unlink(GraphicClass* node) {
    if (node == nullptr) return nullptr;
    if (node->m_pPrev != nullptr) node->m_pPrev->m_pNext = node->m_pNext;
    if (node->m_pNext != nullptr) node->m_pNext->m_pPrev = node->m_pPrev;
    if (m_pFirst == node) m_pFirst = node->m_pNext;
    if (m_pLast == node) m_pLast = node->m_pPrev;
    node->m_pPrev = nullptr;
    node->m_pNext = nullptr;
    --m_lCount;
    return node;
}

// Forgets the nodes without touching their links.
void LinkedListClass::Clear() {
    m_pFirst = nullptr;
    m_pLast = nullptr;
    m_lCount = 0;
}

PointerArrayClass::~PointerArrayClass() { Free(); }

bool PointerArrayClass::Push(void* pointer) {
    if (m_lCount >= m_lCapacity) {
        int32_t step = m_lGrowStep > 0 ? m_lGrowStep : 1;
        int32_t capacity = m_lCapacity + step;
        void** data = static_cast<void**>(std::malloc(sizeof(void*) * static_cast<size_t>(capacity)));
        // On failure the old block and count stay valid.
        if (data == nullptr) return false;
        if (m_lCount > 0) std::memcpy(data, m_ppData, sizeof(void*) * static_cast<size_t>(m_lCount));
        std::free(m_ppData);
        m_ppData = data;
        m_lCapacity = capacity;
    }
    m_ppData[m_lCount++] = pointer;
    return true;
}

void* PointerArrayClass::First() {
    m_lCursor = 0;
    return At(0);
}

void* PointerArrayClass::Next() {
    // The cursor stops one past the last entry, however often this is called.
    if (m_lCursor < m_lCount) ++m_lCursor;
    return At(m_lCursor);
}

void PointerArrayClass::Free() {
    std::free(m_ppData);
    m_ppData = nullptr;
    m_lCursor = 0;
    m_lCount = 0;
    // Zero capacity makes the next Push allocate afresh; the growth step is kept.
    m_lCapacity = 0;
}
