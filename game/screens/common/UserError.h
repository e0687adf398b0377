// Asking for the user-error popup (screen 13): the one place every message
// the player must read and acknowledge goes through. Each call only records
// the message and posts the switch; the popup opens when the main loop
// handles it. The message number counts by its low 11 bits.
//
//   ShowUserErrorFatal (n)          13   text group 0: OK closes the program
//   ShowUserErrorBack (n)           113  text group 4: OK returns
//   ShowUserErrorTitled (n, title)  213  text group 5 under the title id
//                                        (group 1 id 1304 when its type is 0)
//
// A later request replaces an earlier one that has not opened yet, except
// that a fatal one, asked for or showing, is never replaced: later requests
// are then dropped (true).
#pragma once

#include <cstdint>

#include "objectID.h"
#include "win/wintypes.h"

BOOL ShowUserErrorFatal(uint32_t number);
BOOL ShowUserErrorBack(uint32_t number);
BOOL ShowUserErrorTitled(uint32_t number, objectID_c title);

// A fatal request waits to be shown, or the fatal popup is showing.
bool FatalUserErrorActive();
// The fatal popup opened: the request no longer waits.
void FatalUserErrorShown();

// The message and the title of the next showing.
extern objectID_c lgoidMessage;
extern objectID_c lgoidTitle;

// Interface texts by group and id (owner XA, type Interface, string 1).
inline objectID_c InterfaceTextId(unsigned char group, unsigned short id) {
    return objectID_c(XA, Interface, group, static_cast<unsigned short>(id & 0x7FF), idStrName);
}
