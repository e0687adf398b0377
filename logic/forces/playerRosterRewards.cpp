// Rewards of scenario triggers and of the campaign: equipment of a random
// class from the kits of the rare, captured and prototype rarities.
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"

equipClassType_e player_c::RollRandomRewardEquip() {
    const short roll = quorGetPointer_c().Random()->RollDice(1, 24);
    if (roll <= 4) return class2Armour;
    if (roll <= 8) return class4AntiTank;
    if (roll <= 12) return class6Artillery;
    if (roll <= 15) return class7AntiAir;
    if (roll <= 18) return class3Recon;
    if (roll == 19) return class8Fighter;
    if (roll <= 23) return class1Infantry;
    return class9Bomber;
}

namespace {

// Up to `tries` rolls of a class (and, with two kits, of 1d2 for the kit):
// the first kit entry naming live equipment; 0 when none did.
objectID_c FindReward(player_c& player, int tries, int firstKit, int secondKit) {
    quorGetPointer_c access;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const equipClassType_e equipClass = player.RollRandomRewardEquip();
        int kit = firstKit;
        if (secondKit != firstKit && access.Random()->RollDice(1, 2) == 2) kit = secondKit;
        const objectID_c id = player.GetKitID(static_cast<kit_e>(kit), equipClass);
        if (access.Equip(id, 0)) return id;
    }
    return objectID_c();
}

signed char Report(objectID_c found, objectID_c* out) {
    if (out) *out = found;
    return found.GetFullId() != 0;
}

}  // namespace

signed char player_c::EventRareEquipment(objectID_c* out) {
    const objectID_c found = FindReward(*this, 7, 3, 3);
    return Report(found, out) ? AddToAvailEquip(found, 1) : 0;
}

signed char player_c::EventCaptureEquipment(objectID_c* out) {
    const objectID_c found = FindReward(*this, 14, 7, 8);
    return Report(found, out) ? AddToAvailProto(found) : 0;
}

signed char player_c::EventProtoEquipment(objectID_c* out) {
    const objectID_c found = FindReward(*this, 14, 5, 6);
    return Report(found, out) ? AddToAvailProto(found) : 0;
}
