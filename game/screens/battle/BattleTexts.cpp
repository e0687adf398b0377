// Text lookups of the battle screens.
#include "BattleTexts.h"

#include "ShellState.h"
#include "TFXStringTableClass.h"
#include "UserError.h"
#include "win/winapi.h"

// Builds text ids and looks them up in the shared string table; BattleTextOrBox goes through
// BattleSoftText, so a missing table and a missing text both give null and show the same box.
const char* BattleSoftText(objectID_c id) {
    return gpStringTable != nullptr ? gpStringTable->SoftGetText(id) : nullptr;
}

const char* BattleTextOrBox(objectID_c id, const char* operation, const char* lookup) {
    const char* text = BattleSoftText(id);
    if (text == nullptr) MessageBoxA(ghMainWnd, operation, lookup, MB_OK);
    return text;
}

objectID_c NameText(unsigned short id) { return InterfaceTextId(1, id); }

objectID_c EquipmentNameText(objectID_c equipment) { return objectID_c(XA, Equip, 0, equipment.GetID(), idStrName); }
