// The console widget lists of the 3D screens.
#include "ConsoleWidgets.h"

void DeleteWidgets(LinkedListClass& list) {
    for (GraphicClass* w = list.m_pFirst; w != nullptr;) {
        GraphicClass* next = w->m_pNext;
        w->m_pPrev = w->m_pNext = nullptr;
        delete w;
        w = next;
    }
    list.Clear();
}
