// A leader: the named commander of a unit, with a level, experience, a class
// (the equipment class he is best with), a class power and a special power,
// kill counts and the scenarios in which he was promoted.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class player_c;

class leader_c {
public:
    static constexpr uint32_t kRecordSize = 136;              // in a scenario file
    static constexpr uint32_t kRecordSizeWithPortrait = 140;  // in a saved game
    static constexpr int kNameSize = 30;                      // at most 29 letters and the NUL
    static constexpr int kLevels = 10;

    enum : uint16_t {
        flagActive = 1u << 0,
        flagAux = 1u << 1,
        flagProto = 1u << 2,
        flagWounded = 1u << 3,
        flagTraded = 1u << 4
    };

    leader_c();

    signed char SetActive(signed char on) { return SetFlag(flagActive, on); }
    signed char SetAux(signed char on) { return SetFlag(flagAux, on); }
    signed char SetProto(signed char on) { return SetFlag(flagProto, on); }
    signed char SetWounded(signed char on) { return SetFlag(flagWounded, on); }
    signed char SetTraded(signed char on) { return SetFlag(flagTraded, on); }
    signed char GetActiveYN() const { return GetFlag(flagActive); }
    signed char GetAuxYN() const { return GetFlag(flagAux); }
    signed char GetProtoYN() const { return GetFlag(flagProto); }
    signed char GetWoundedYN() const { return GetFlag(flagWounded); }
    signed char GetTradedYN() const { return GetFlag(flagTraded); }

    // A name of 0..29 characters; longer fails.
    signed char SetName(const char* name);
    // Copies the name out with its NUL (out must hold kNameSize bytes).
    void GetName(char* out) const;

    signed char SetNameID(objectID_c id);
    signed char SetPortraitID(objectID_c id);
    signed char SetBackground(objectID_c id);
    signed char SetBirthYear(unsigned char year);
    signed char SetEquipClassType(equipClassType_e c);
    signed char SetSpecialPower(leaderPowers_e power);
    signed char SetClassPower(leaderClassPower_e power);
    // Level 1..10; the experience becomes 100 x level.
    signed char SetActionMax(unsigned char level);
    signed char SetExperience(unsigned short experience) {
        m_experience = experience;
        return 1;
    }
    // Adds, capping the total at 65,000.
    signed char AddExperience(unsigned short experience);
    // Level + delta held within 2..10, through SetActionMax.
    signed char AdjustAiLeaderActionMax(signed char delta);

    unsigned short GetKills(int equipClass) const;
    signed char SetKills(int equipClass, unsigned short kills);
    signed char IncKills(int equipClass);

    objectID_c GetScenWherePromoted(unsigned char level) const;
    // Stores the scenario in the entry of the current level; fails for a
    // level outside 0..9, since there are ten entries.
    signed char SetScenWherePromoted(objectID_c scenario);

    signed char SetNationality(countries_e nation);
    signed char SetPromotedYN(signed char on);

    objectID_c GetNameID() const { return m_nameId; }
    objectID_c GetPortraitID() const { return m_portraitId; }
    objectID_c GetBackground() const { return m_background; }
    unsigned char GetBirthYear() const { return m_birthYear; }
    equipClassType_e GetEquipClassType() const { return m_class; }
    leaderPowers_e GetSpecialPower() const { return m_specialPower; }
    leaderClassPower_e GetClassPower() const { return m_classPower; }
    unsigned char GetActionMax() const { return m_level; }
    countries_e GetNationatility() const { return m_nationality; }
    signed char GetPromotedYN() const { return m_promotedYN; }
    unsigned short GetExperience() const { return m_experience; }
    uint16_t GetFlags() const { return m_flags; }

    // Clears the record: inactive, level 2 with experience 200, class 2,
    // birth year 100, nationality 4, no powers, no kills, no texts, the nine
    // reserved bytes at the end 0; the six behind the flags are kept.
    void InitLeader();
    // Copies another leader through the setters: active and prototype flags
    // from it, auxiliary and wounded cleared, traded kept, experience from
    // the level; kills and promotion scenarios as they are.
    void CopyLeaderObject(const leader_c* from);

    // Gives an active leader a random class (unless keepClassYN), level and
    // powers for the player; 0 when the leader is not active.
    signed char RollRandomLeader(player_c* player, signed char kind, signed char keepClassYN, unsigned char maxLevel);
    // Gives the class power of the leader's class, or when it has one a
    // special power; 0 for a class without a class power.
    signed char RollLeaderSpecial(unsigned short player);
    // Whether a special power suits this leader's class and the player's
    // difficulty.
    signed char IsLeaderPowerValidYN(short power, unsigned short player) const;

    // One leader record from or to an open file handle, with the portrait id
    // only when withPortraitYN (saved games). Fields are stored as read, the
    // name is cut to its field. 0 at the first short transfer.
    signed char LoadLeaders(void* file, signed char withPortraitYN);
    signed char SaveLeaders(void* file, signed char withPortraitYN) const;

private:
    signed char SetFlag(uint16_t bit, signed char on);
    signed char GetFlag(uint16_t bit) const { return (m_flags & bit) ? 1 : 0; }

public:
    // The record, in memory order (the file order differs: see the field list
    // in leader_c.cpp).
    uint16_t m_flags;
    unsigned char m_reserved6[6];
    objectID_c m_nameId;
    objectID_c m_portraitId;
    char m_name[kNameSize];
    objectID_c m_background;
    unsigned char m_birthYear;
    equipClassType_e m_class;
    unsigned short m_experience;
    leaderPowers_e m_specialPower;
    leaderClassPower_e m_classPower;
    unsigned char m_level;
    unsigned short m_kills[kNumTableClasses];  // by equipment class 1..9; index 0 unused
    objectID_c m_promotedIn[kLevels];
    countries_e m_nationality;
    signed char m_promotedYN;
    unsigned char m_reserved9[9];
};
