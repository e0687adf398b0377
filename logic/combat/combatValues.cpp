// The values each combatant fights with: the equipment and class, attack and
// defence against the other side in fire and in close combat, the terrain it
// fights from and its card; which unit may shoot at which, whether the main
// exchange is a close combat, and who fires first. The values are plain sums
// of equipment ratings and fixed bonuses.
#include "combat_c.h"

#include <initializer_list>

#include "commandBits.h"
#include "entireMap_c.h"
#include "hexGeometry.h"
#include "playMap_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "settings_c.h"

namespace {

// The defence of each terrain 0..21.
constexpr short kTerrainDefense[kNumTerrains] = {0, 3, 0, 2, 0, 0, 0, 0, 4, 1, 0, 0, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0};

// A terrain that is a river crossing: 7, 10 and 12.
bool IsCrossing(int32_t terrain) { return terrain == 7 || terrain == 10 || terrain == 12; }

// Large differences count half beyond 4.
int Compress(int x) { return x <= 4 ? x : (x - 4) / 2 + 4; }

// The table's value; a terrain outside 0..21 gives no cover.
short TerrainDefenseOf(int32_t terrain) { return IsTerrainInRange(terrain) ? kTerrainDefense[terrain] : 0; }

}  // namespace

// The -1 serves to rank hexes, as when CheckForRetreat compares them, and puts a crossing below
// open ground. The defence values use the table directly, where a crossing counts 0.
short combat_c::GetTerrainDefense(terrainID_e terrain) {
    if (IsCrossing(terrain)) return -1;
    return TerrainDefenseOf(terrain);
}

// Any attribute other than attribMove reads the shot counter.
uint8_t combat_c::AttributeUsesThisTurn(const unit_c* unit, int attr) {
    // The second command-state word counts the turn's moves and shots.
    using namespace commandBits;
    return static_cast<uint8_t>(Field(unit->m_command[1], attr == attribMove ? kMovesShift : kShotsShift, kCountMask));
}

// ---- Equipment and terrain.

objectID_c combat_c::SetCombatEquipStuff(combatants_e c, const unit_c* unit) {
    // Fills the class and the ratings pointer of this slot and returns the equipment ID to show on
    // the card, which for a carried unit is its transport's.
    combatValues_t& v = m_values[c];
    v.equipClass = unit->GetUnitEquipClass();
    v.equipment = unit->Equipment();
    const signed char byAir = unit->GetUnitInfo(infoAirTransported);
    if (v.equipment && (byAir || unit->GetUnitInfo(infoMounted))) {
        // A carried unit fights with its transport's ratings and keeps its
        // own class.
        m_scratch[c] = *v.equipment;
        // The ratings are replaced in a copy, so the unit's own equipment entry keeps its values.
        // v.equipment then points into m_scratch and is good only until this slot is filled again.
        m_scratch[c].CopyTransportEquip(byAir, unit->GetUnitSide());
        v.equipment = &m_scratch[c];
        return unit->GetTransportID();
    }
    return unit->GetUnitEquip();
}

void combat_c::SetCombatTerrain(combatants_e c, const unit_c* unit) {
    const artMapDef_c& art = quorGetPointer_c().Map()->m_artMap;
    const coord_t hex = unit->GetUnitLocation();
    // Crossings are folded into one value for the rest of the code: terrain 12 without a road
    // becomes 7, with a road 0, so later tests need only look for 7. Aircraft and air transports
    // get 0 and with it neither cover nor crossing effects.
    int32_t terrain = art.GetTerrainId(hex);
    if (unit->IsAirUnitOrTransportYN())
        terrain = 0;
    else if (IsCrossing(terrain))
        terrain = art.GetRoad(hex) ? 0 : 7;
    m_values[c].terrain = static_cast<terrainID_e>(terrain);
}

// ---- The values of one combatant.

signed char combat_c::InitCombatValues(combatants_e c) {
    // One call prepares one combatant as the shooter, but also refreshes its opponent's equipment
    // and terrain and stores the opponent's defence. The return is 0 for an unknown combatant or
    // for the defender of a transport flight, and nothing is written then.
    if (c < combatAttacker || c > combatThirdParty) return 0;
    if (c == combatDefender && IsTransportFlight()) return 0;
    unit_c* unit = &m_units[c];
    combatValues_t& v = m_values[c];

    cardDisplay_t card;
    card.unitID = unit->GetUnitUnit();
    card.equipID = SetCombatEquipStuff(c, unit);
    card.status = unit->GetUnitStatus();
    card.strength = unit->GetUnitStrength();
    card.suppression = unit->GetUnitSuppression();
    card.maxStrength = unit->GetMaxStrength();
    card.damagedAttributes = unit->GetUnitAttributesHit();
    if (c == combatAttacker) {
        card.attribute0Used = AttributeUsesThisTurn(unit, attribMove);
        card.attribute1Used = AttributeUsesThisTurn(unit, attribFire);
    }
    card.attribute0Damaged = unit->GetNumDamagedAttribute(attribMove);
    card.attribute1Damaged = unit->GetNumDamagedAttribute(attribFire);
    // What is left is the undamaged count less this turn's uses, and the uses are filled in for
    // the attacker only. The sum is signed so that 1 undamaged with 2 used is caught as -1 and
    // shown as 0 rather than wrapping to 255.
    const int working0 = unit->GetNumOkayAttribute(attribMove) - card.attribute0Used;
    const int working1 = unit->GetNumOkayAttribute(attribFire) - card.attribute1Used;
    card.attribute0Okay = static_cast<uint8_t>(working0 > 0 ? working0 : 0);
    card.attribute1Okay = static_cast<uint8_t>(working1 > 0 ? working1 : 0);
    card.targetType = (v.equipment && v.equipment->GetDefenseType() == targetHard) ? 1 : 0;

    const int strength = card.strength, suppression = card.suppression;
    // Suppressed strength does not fight: strength 8 with suppression 3 leaves 5, and suppression
    // of 8 or more leaves 0. An all-out attack ignores suppression and keeps the full 8.
    if (Effect(c, cmd15AllOutAttack))
        card.effectiveStrength = static_cast<int16_t>(strength);
    else
        card.effectiveStrength = static_cast<int16_t>(suppression >= strength ? 0 : strength - suppression);
    SetCombatTerrain(c, unit);

    // A transport flight has no opponent to measure against, so it gets its card and zero values
    // before the other side is touched.
    if (c == combatAttacker && IsTransportFlight()) {
        v.attack = v.defense = v.defenseThird = v.closeAttack = v.closeDefense = 0;
        v.card[0] = v.card[1] = card;
        return 1;
    }

    const combatants_e other = c == combatAttacker ? combatDefender : combatAttacker;
    unit_c* otherUnit = &m_units[other];
    // The value functions read both sides from m_values, so the opponent's equipment and terrain
    // must be in place before CanIShootYN is asked. For a third party the opponent is the
    // attacker.
    SetCombatEquipStuff(other, otherUnit);
    SetCombatTerrain(other, otherUnit);

    // Crushing takes 2 from the defender's effective strength but not below 0: 5 becomes 3, and 1
    // becomes 0. It has to come before the card is copied into both phases.
    if (c == combatDefender && card.effectiveStrength != 0 && Power(combatAttacker, power28Crushing))
        card.effectiveStrength = static_cast<int16_t>(card.effectiveStrength > 2 ? card.effectiveStrength - 2 : 0);
    v.card[0] = v.card[1] = card;

    short attack = 0, defense = 0, closeAttack = 0, closeDefense = 0;
    // A side that may not shoot leaves zeros. An attack of 0 also leaves the matching defence at
    // 0, since there is no shot to defend against.
    if (CanIShootYN(c, other, unit, otherUnit)) {
        attack = GetAttackValue(c, other, unit, otherUnit);
        if (attack != 0) defense = GetDefenseValue(c, other, unit, otherUnit);
        closeAttack = GetCloseAttackValue(c, other, unit, otherUnit);
        if (closeAttack != 0) closeDefense = GetCloseDefenseValue(c, other, unit, otherUnit);
    }
    // The attack belongs to the shooter, the defence to the one shot at. A combatant's own defence
    // is therefore complete only after its opponent's call.
    v.attack = attack;
    // Defence against the third party has a field of its own; sharing one would overwrite the
    // attacker's defence against the defender.
    if (c == combatThirdParty) {
        m_values[combatAttacker].defenseThird = defense;
    } else {
        v.closeAttack = closeAttack;
        m_values[other].defense = defense;
        m_values[other].closeDefense = closeDefense;
    }
    return 1;
}

// ---- Who may shoot.

signed char combat_c::CanIShootYN(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target) const {
    const quorGetPointer_c access;
    coord_t hex = target->GetUnitLocation();
    if (s == combatThirdParty) {
        // Fighters and air defence protect the defender; the others fire at
        // the attacker where it stands.
        const equipClassType_e own = ClassOf(s);
        if (!IsTransportFlight() && (own == class8Fighter || own == class7AntiAir))
            hex = m_units[combatDefender].GetUnitLocation();
        else
            hex = m_units[combatAttacker].GetUnitLocation();
    }
    const bool targetAir = IsAir(t);
    const unsigned distance = GetHexDistance(shooter->GetUnitLocation(), hex);
    // The range depends on whether the target is in the air or on the ground, and for a third
    // party it is measured to the hex chosen above.
    if (distance > shooter->GetEquipFireRange(targetAir ? mediumAir : mediumGround)) return 0;
    // Empty ammunition silences a unit only while the supply setting is on.
    if (shooter->GetCurAmmo() == 0 && access.Settings()->SupplyOnYN()) return 0;
    if (s == combatDefender) {
        // A defender cannot answer artillery unless it has ambushed it, and an aircraft cannot
        // answer the anti-air unit that attacks it.
        if (ClassOf(combatAttacker) == class6Artillery && !IsAmbush()) return 0;
        if (IsAir(combatDefender) && ClassOf(combatAttacker) == class7AntiAir) return 0;
    }
    // A bad sky stops the shot if either side is in the air. Only the shooter's all-weather power
    // lifts this; the target's does not.
    if (BadSky() && (IsAir(s) || targetAir) && !HasClassPower(s, classPower8AllWeather)) return 0;
    // Against an attacker under this command, supporting anti-air beyond the next hex needs a
    // clear line to the attacker itself, even though its range was measured to the defender.
    if (s == combatThirdParty && Effect(t, cmd39BarnBust) && ClassOf(s) == class7AntiAir) {
        const coord_t from = shooter->GetUnitLocation(), to = target->GetUnitLocation();
        if (GetHexDistance(from, to) > 1 && !access.Map()->CheckLOSPath(from, to)) return 0;
    }
    return 1;
}

// Artillery fires indirectly unless it is ambushed or mounted, and nothing involving aircraft is
// direct. CheckForRetreat relies on this, so bombardment and air attacks do not push a defender
// out.
signed char combat_c::IsDirectFireYN() const {
    if (IsAir(combatAttacker) || IsAir(combatDefender)) return 0;
    if (IsAmbush() || m_units[combatAttacker].GetUnitInfo(infoMounted)) return 1;
    return ClassOf(combatAttacker) == class6Artillery ? 0 : 1;
}

// ---- The four values.

short combat_c::GetAttackValue(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c*) const {
    const equipment_c* own = m_values[s].equipment;
    const equipment_c* theirs = m_values[t].equipment;
    const targetType_e targetType = theirs ? theirs->GetDefenseType() : targetSoft;
    const int base = own ? own->GetAttack(targetType) : 0;
    // A unit with no rating against this kind of target cannot hurt it, and no bonus changes that.
    if (base == 0) return 0;
    const bool real = !IsEstimate();
    // A defender falling back is hit with only 1, which is not 0, so its defence is still worked
    // out. An estimate skips this and shows the ordinary value.
    if (real && t == combatDefender && IsDirectFireYN() && Effect(t, cmd28Retrograde)) return 1;

    const bool targetAir = IsAir(t);
    auto shooterHas = [this, s](commandActionList_e cmd) { return Effect(s, cmd); };
    auto targetHas = [this, t](commandActionList_e cmd) { return Effect(t, cmd); };
    // The bonuses simply add up: a base of 6 against a defender on terrain 7, in an all-out attack
    // and with nothing else applying, gives 6 + 4 + 8 = 18.
    int v = base;
    if (CanFstHelpYN(s, shooter->GetUnitSide(), shooter->GetUnitLocation())) v += 6;
    if (m_values[t].terrain == 7 && !Power(t, power23RiverCrossing)) v += 4;
    if (IsAmbush() && s == combatDefender) v += 4;
    // Each power works in one role only, attacking or defending, so a third party gains from
    // neither.
    if ((Power(s, power1AttackBonus) && s == combatAttacker) || (Power(s, power2DefenceBonus) && s == combatDefender))
        v += 2;
    if (Power(s, power15TankHunter) && ClassOf(t) == class2Armour) v += 4;
    if (shooterHas(cmd40Strafe) && s == combatAttacker && !targetAir) v += targetType == targetSoft ? 6 : 2;
    // An all-out attack cuts both ways: the unit hits 8 harder but is itself hit 5 harder.
    if (targetHas(cmd15AllOutAttack)) v += 5;
    if (shooterHas(cmd15AllOutAttack)) v += 8;
    if (shooterHas(cmd18WedgeAttack)) v += 5;
    if (shooterHas(cmd19BlitzAttack)) v += 5;
    if (shooterHas(cmd22Prepare) && !IsAmbush()) v += 8;
    // The fire brigade helps the defender only, and only in a real combat; its help against the
    // attacker's shot is added in GetDefenseValue.
    if (s == combatDefender && real && IsFireBrigadeHelping(nullptr)) v += 5;
    if (s == combatThirdParty && real && shooterHas(cmd30AccuratePlot)) v += 5;
    if (!IsAmbush() && targetType == targetSoft && shooterHas(cmd32Bombard)) v += 10;
    if (shooterHas(cmd34ConcentrateAttack) && targetAir) v += 5;
    if (t == combatAttacker && real && targetAir && shooterHas(cmd35EarlyWarning)) v += 3;
    if (t == combatAttacker && targetAir && targetHas(cmd39BarnBust)) v += 4;
    if (targetAir && shooterHas(cmd41OutOfTheSun)) v += 6;
    if (!targetAir && shooterHas(cmd43GroundSupport)) v += 6;
    if (ClassOf(t) == class7AntiAir && shooterHas(cmd44DiveBomb)) v += 6;
    if (ClassOf(t) == class5Fortification && shooterHas(cmd45BunkerKill)) v += 4;
    if (shooterHas(cmd46PrecisionBomb)) v += 8;
    // Quick setup costs 1 point, so a base of 1 without bonuses ends at 0 and InitCombatValues
    // then skips the defence.
    if (s == combatAttacker && v > 0 && shooterHas(cmd20QuickSetup)) v -= 1;
    return static_cast<short>(v);
}

// Gives the defence of t against a shot by s, so the shooter's terrain and powers count here as
// well as the target's.
short combat_c::GetDefenseValue(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target) const {
    const equipment_c* theirs = m_values[t].equipment;
    const bool shooterAir = IsAir(s), targetAir = IsAir(t);
    attackFrom_e from = fromGround;
    // Artillery is tested before aircraft and has its own defence rating, but only against targets
    // on the ground.
    if (ClassOf(s) == class6Artillery && !targetAir)
        from = fromThird;
    else if (shooter->IsAirUnitYN())
        from = fromAir;
    int v = theirs ? theirs->GetDefense(from) : 0;
    // The counterpart of the crossing bonus in GetAttackValue: a shooter on terrain 7 gives its
    // target 4 more defence, unless it has the river crossing power.
    if (m_values[s].terrain == 7 && !Power(s, power23RiverCrossing)) v += 4;
    if (BadSky() && (shooterAir || targetAir)) v += 4;
    if (s == combatAttacker && ClassOf(s) == class6Artillery && IsAmbush()) v += 4;
    // An attacker that has been given a move command loses its cover; a defender keeps its terrain
    // whatever it did.
    if (!(t == combatAttacker && target->CommandGivenYN(cmd1Move))) v += TerrainDefenseOf(m_values[t].terrain);
    // Hull down helps only against direct ground fire, and not against a shooter with the
    // all-terrain power.
    if (!shooterAir && !targetAir && !Power(s, power9AllTerrain) && ClassOf(s) != class6Artillery &&
        Effect(t, cmd17GoHullDown))
        v += 4;
    if ((Power(t, power1AttackBonus) && t == combatAttacker) || (Power(t, power2DefenceBonus) && t == combatDefender))
        v += 2;
    if (s == combatAttacker && !IsEstimate() && IsFireBrigadeHelping(nullptr)) v += 5;
    if (Effect(t, cmd27ProbeAttack)) v += 2;
    if (!shooterAir && Effect(t, cmd44DiveBomb)) v += 4;
    return static_cast<short>(v);
}

short combat_c::GetCloseAttackValue(combatants_e s, combatants_e t, const unit_c*, const unit_c*) const {
    // A third party only fires, so it has no close combat value.
    if (s == combatThirdParty) return 0;
    const equipment_c* own = m_values[s].equipment;
    const equipment_c* theirs = m_values[t].equipment;
    const int base = own ? own->GetCloseCombat() : 0;
    if (base == 0) return 0;
    if (!IsEstimate() && t == combatDefender && IsDirectFireYN() && Effect(t, cmd28Retrograde)) return 1;
    int v = base;
    // Without infantry or aircraft on either side, the guns count as well: a close rating of 3 and
    // an attack of 9 start at 12. own cannot be null here, because base would have been 0.
    if (!IsAir(s) && !IsAir(t) && ClassOf(s) != class1Infantry && ClassOf(t) != class1Infantry)
        v += own->GetAttack(theirs ? theirs->GetDefenseType() : targetSoft);
    if (m_values[t].terrain == 7 && !Power(t, power23RiverCrossing)) v += 4;
    if (IsAmbush() && s == combatDefender) v += 4;
    if ((Power(s, power1AttackBonus) && s == combatAttacker) || (Power(s, power2DefenceBonus) && s == combatDefender))
        v += 2;
    // The close assault power looks at the defender's hex whichever side holds it.
    const int32_t defenderTerrain = m_values[combatDefender].terrain;
    if (Power(s, power16CloseAssault) && (defenderTerrain == 1 || defenderTerrain == 9)) v += 4;
    if (Effect(s, cmd14SupriseAttack)) v += 6;
    if (Effect(t, cmd15AllOutAttack)) v += 5;
    if (Effect(s, cmd15AllOutAttack)) v += 8;
    return static_cast<short>(v);
}

short combat_c::GetCloseDefenseValue(combatants_e s, combatants_e t, const unit_c*, const unit_c*) const {
    const equipment_c* theirs = m_values[t].equipment;
    int v = theirs ? theirs->GetCloseCombat() : 0;
    // The guns join the attack only when no infantry or aircraft is involved, so the armour joins
    // the defence under the same condition.
    if (theirs && !IsAir(s) && !IsAir(t) && ClassOf(s) != class1Infantry && ClassOf(t) != class1Infantry)
        v += theirs->GetDefense(fromGround);
    if (m_values[s].terrain == 7 && !Power(s, power23RiverCrossing)) v += 4;
    if (s == combatAttacker && ClassOf(s) == class6Artillery && IsAmbush()) v += 4;
    const int32_t defenderTerrain = m_values[combatDefender].terrain;
    // Close combat takes place in the defender's hex, so only the defender gets cover from it.
    if (t == combatDefender) v += TerrainDefenseOf(defenderTerrain);
    if ((Power(t, power1AttackBonus) && t == combatAttacker) || (Power(t, power2DefenceBonus) && t == combatDefender))
        v += 2;
    if (Power(t, power16CloseAssault) && (defenderTerrain == 1 || defenderTerrain == 9)) v += 4;
    if (Effect(t, cmd14SupriseAttack)) v += 6;
    if (Effect(t, cmd27ProbeAttack)) v += 2;
    return static_cast<short>(v);
}

// ---- Close combat or fire.

signed char combat_c::IsInfantrySupportingYN() const {
    const unit_c& a = m_units[combatAttacker];
    if (Power(combatAttacker, power11InfantrySupport)) return 1;
    const side_e side = a.GetUnitSide();
    for (int i = 0; i < m_onMapCount; ++i) {
        if (m_onMap[i].side != side || m_onMap[i].equipClass != class1Infantry) continue;
        // The distance must be exactly 1: an infantry attacker at distance 0 is not its own
        // support.
        if (GetHexDistance(m_onMap[i].unit->GetUnitLocation(), a.GetUnitLocation()) == 1) return 1;
    }
    return 0;
}

// The closing comparison reads attack and defence of both sides, so InitCombatValues must have run
// for attacker and defender first.
signed char combat_c::IsCloseCombatYN() const {
    const unit_c& a = m_units[combatAttacker];
    const unit_c& d = m_units[combatDefender];
    if (IsTransportFlight()) return 0;
    if (GetHexDistance(a.GetUnitLocation(), d.GetUnitLocation()) > 1) return 0;
    if (IsAir(combatAttacker) || IsAir(combatDefender)) return 0;
    if (!IsAmbush() && ClassOf(combatAttacker) == class6Artillery) return 0;

    const entireMap_c* map = quorGetPointer_c().Map();
    const short climb = map->GetElevDiff(a.GetUnitLocation(), d.GetUnitLocation());
    if (climb >= 3 || climb <= -3) {
        // Only a road leads up or down such a slope.
        const int dir = map->GetHexDir(a.GetUnitLocation(), d.GetUnitLocation());
        // The road bits start at 1: direction 0 is bit 1 and direction 5 is bit 6.
        if (!(map->m_artMap.GetRoad(a.GetUnitLocation()) & (1u << (dir + 1)))) return 0;
    }

    const int32_t terrain = m_values[combatDefender].terrain;
    // These four terrains allow close combat to any ground units. Elsewhere it takes infantry
    // against a fortification, infantry entrenched to level 3 or more, or the close combat power
    // on either side.
    if (terrain != 1 && terrain != 3 && terrain != 9 && terrain != 16) {
        const bool infantryOnFort =
            ClassOf(combatAttacker) == class1Infantry && ClassOf(combatDefender) == class5Fortification;
        const bool dugInInfantry = ClassOf(combatDefender) == class1Infantry && d.GetEntrenchLevel() >= 3;
        const bool assault = HasClassPower(combatAttacker, classPower1CloseCombat) ||
                             HasClassPower(combatDefender, classPower1CloseCombat);
        if (!infantryOnFort && !dugInInfantry && !assault) return 0;
    }
    // Without support the attacker has no choice and must fight close.
    if (!IsInfantrySupportingYN()) return 1;

    // With infantry beside it the attacker picks the better form for itself.
    const combatValues_t& av = m_values[combatAttacker];
    const combatValues_t& dv = m_values[combatDefender];
    const int attackerStrength = a.GetUnitStrength(), defenderStrength = d.GetUnitStrength();
    // An edge of 10 is compressed to 7. Half of that, 3, exceeds a strength of 2, so the attacker
    // would count as lost and the edge becomes 100; with strength 3 it stays 7.
    auto edgeAgainst = [attackerStrength](int x) {
        const int f = Compress(x);
        return f / 2 > attackerStrength ? 100 : f;
    };
    // Destroying the defender is worth 50, half the price of losing the attacker, so a form that
    // destroys both is rated badly.
    auto edgeFor = [defenderStrength](int x) {
        const int f = Compress(x);
        return f / 2 > defenderStrength ? 50 : f;
    };
    const int fd = edgeAgainst(dv.attack - av.defense);
    const int fa = edgeFor(av.attack - dv.defense);
    const int cd = edgeAgainst(dv.closeAttack - av.closeDefense);
    const int ca = edgeFor(av.closeAttack - dv.closeDefense);
    // With both units strong, fire edges of 5 for and 2 against give 4 - 2 = 2, and close edges of
    // 8 for and 3 against give 6 - 3 = 3, so close combat is chosen. It also wins a tie.
    return (ca - cd >= fa - fd) ? 1 : 0;
}

// An ambush settles the question at once. Otherwise each side collects points and the higher total
// fires first; equal totals, including none at all, mean both fire together.
combatants_e combat_c::WhoFiresFirst() const {
    if (IsAmbush()) return combatDefender;
    const unit_c& a = m_units[combatAttacker];
    int attackerPoints = 0, defenderPoints = 0;
    // Reserve fire and ambush together still earn a single point, and any one of the attacker's
    // six counters cancels it.
    if ((Effect(combatDefender, cmd8ReserveFire) || Effect(combatDefender, cmd21Ambush)) &&
        !(HasClassPower(combatAttacker, classPower7KeenEye) || Power(combatAttacker, power3AmbushProof) ||
          Effect(combatAttacker, cmd11Infiltrate) || Effect(combatAttacker, cmd14SupriseAttack) ||
          Effect(combatAttacker, cmd38CarefulAttack) || Effect(combatAttacker, cmd41OutOfTheSun)))
        ++defenderPoints;
    // An entrenched anti-tank unit gets this point only while its combat count is still 0.
    if (ClassOf(combatAttacker) == class4AntiTank && a.GetEntrenchLevel() >= 3 && a.GetNumberOfCombats() == 0)
        ++attackerPoints;
    if (Power(combatAttacker, power4FiresFirst)) ++attackerPoints;
    if (Power(combatDefender, power4FiresFirst)) ++defenderPoints;
    // Each command adds its own point. An attacker who only has the prepare command faces reserve
    // fire at 1 to 1, which is simultaneous, while cmd41OutOfTheSun also cancels the defender's
    // point and wins 1 to 0.
    for (commandActionList_e cmd : {cmd22Prepare, cmd41OutOfTheSun, cmd46PrecisionBomb})
        if (Effect(combatAttacker, cmd)) ++attackerPoints;
    if (Effect(combatAttacker, cmd40Strafe) && !IsAir(combatDefender)) ++attackerPoints;
    if (attackerPoints > defenderPoints) return combatAttacker;
    if (attackerPoints < defenderPoints) return combatDefender;
    return combatSimultaneous;
}
