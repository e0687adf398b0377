// The console widget lists of the 3D screens: widgets kept in a list of the
// screen's own rather than its child list, drawn onto the console canvas and
// offered the mouse in list order.
#pragma once

#include "ScreenContainers.h"

// Appends a widget (null stays null) and returns it.
template <typename Widget>
Widget* AppendWidget(LinkedListClass& list, Widget* widget) {
    if (widget != nullptr) list.InsertAfter(list.m_pLast, widget);
    return widget;
}

// Deletes every widget of the list and empties it.
void DeleteWidgets(LinkedListClass& list);
