// Text lookups of the battle screens: interface texts by id, with the
// developer box that names a failed lookup where the screens ask for it.
#pragma once

#include <cstdint>

#include "objectID.h"

// The text of the id, or null (also without a text table).
const char* BattleSoftText(objectID_c id);
// The text of the id; a missing one shows the developer box whose caption
// names the lookup and whose text names the operation, and gives null.
const char* BattleTextOrBox(objectID_c id, const char* operation, const char* lookup);
// Interface texts of the names group (group 1, string 1).
objectID_c NameText(unsigned short id);
// The name of an equipment (owner 1, type Equip, its number, string 1).
objectID_c EquipmentNameText(objectID_c equipment);
