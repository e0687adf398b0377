// The one scenario object: texts, art-map name, calendar, weather, length,
// trigger and exit rules, the computer opponent's battle groups and the first
// player. It reads and writes the whole scenario body (the scenario file and
// the start of a saved game), moves the calendar and the weather on each
// turn, counts the objectives and decides whether the scenario has ended.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

// One of the computer opponent's unit groups (36 bytes on disk).
struct battleGroup_t {
    int32_t activation;
    uint8_t countdown;
    uint8_t spare1[3];
    int32_t side;
    signed char moveTogetherYN;
    signed char existsYN;
    signed char movedAlreadyYN;
    uint8_t spare2[3];
    coord_t curFocus;
    coord_t focus[3];
    uint8_t spare3[2];
};

// The objective counters: 39 counts in groups of three columns (primary hexes,
// secondary hexes, other conquerable hexes). Counts are signed, since net
// captures and the exit corrections can go below zero.
struct vicHexCount_t {
    enum column_e { colPrimary = 0, colSecondary = 1, colOther = 2 };
    static constexpr int kColumns = 3;
    static constexpr int kTotal = 0;             // [0..2]
    static constexpr int kByCurrentSide = 3;     // [3..8], side 0 then side 1
    static constexpr int kByOriginalSide = 9;    // [9..14]
    static constexpr int kByCurrentPlayer = 15;  // [15..26], players 0..3
    static constexpr int kNetByPlayer = 27;      // [27..38]
    static constexpr int kCount = 39;

    int32_t count[kCount];

    int32_t& Total(int col) { return count[kTotal + col]; }
    int32_t& CurrentSide(int side, int col) { return count[kByCurrentSide + kColumns * side + col]; }
    int32_t& OriginalSide(int side, int col) { return count[kByOriginalSide + kColumns * side + col]; }
    int32_t& CurrentPlayer(int player, int col) { return count[kByCurrentPlayer + kColumns * player + col]; }
    int32_t& NetPlayer(int player, int col) { return count[kNetByPlayer + kColumns * player + col]; }
    int32_t Total(int col) const { return count[kTotal + col]; }
    int32_t CurrentSide(int side, int col) const { return count[kByCurrentSide + kColumns * side + col]; }
    int32_t OriginalSide(int side, int col) const { return count[kByOriginalSide + kColumns * side + col]; }
    int32_t CurrentPlayer(int player, int col) const { return count[kByCurrentPlayer + kColumns * player + col]; }
    int32_t NetPlayer(int player, int col) const { return count[kNetByPlayer + kColumns * player + col]; }
};

class scenInfo_c {
public:
    static constexpr int kArtNameSize = 21;  // at most 20 letters and the NUL
    static constexpr int kBattleGroupFocuses = 3;
    static constexpr int16_t kNoFocus = -1;  // 65535 in both halves

    // Sizes on disk.
    static constexpr uint32_t kBattleGroupSize = 36;
    static constexpr uint32_t kHeaderSize = 1605;
    static constexpr uint32_t kScenarioFileSize = 171401;  // the body with short leader records
    static constexpr uint32_t kSavedBodySize = 173641;     // the body with long leader records
    // The body's size for a scenario file (0) or a saved game (1).
    static uint32_t BodySize(signed char savedGameYN) { return savedGameYN ? kSavedBodySize : kScenarioFileSize; }

    scenInfo_c() { InitScenInfo(); }

    // No texts, art-map name "dummy", scenario 0, no game kinds, weather 0
    // with a front duration of 4, 5 May 40, 10 turns with target turn 8, no
    // bonus, trigger turns 20, no exits, no battle groups, first player 0,
    // not surprised.
    void InitScenInfo();

    // Texts: 0, or a scenario text (type Scenario, string 1) of group 1
    // (name), 2 (description), 3 (briefing) or 4 (objectives).
    signed char SetName(objectID_c id) { return SetText(m_name, id, 1); }
    signed char SetDesc(objectID_c id) { return SetText(m_description, id, 2); }
    signed char SetBrief(objectID_c id) { return SetText(m_briefing, id, 3); }
    signed char SetObjectives(objectID_c id) { return SetText(m_objectives, id, 4); }
    objectID_c GetName() const { return m_name; }
    objectID_c GetDesc() const { return m_description; }
    objectID_c GetBrief() const { return m_briefing; }
    objectID_c GetObjectives() const { return m_objectives; }

    // 0..20 characters that are safe in a file name (no path separator,
    // drive colon or "..").
    signed char SetMapArtName(const char* name);
    // Fails when size is below 21; else copies the name with its NUL.
    signed char GetMapArtName(char* out, short size) const;

    void SetObjectIDid(unsigned short number) { m_scenarioNumber = number; }
    unsigned short GetObjectIDid() const { return m_scenarioNumber; }

    signed char SetCampaignScenYN(signed char on) { return StoreFlag(m_campaignScenYN, on); }
    signed char SetStandAloneScenYN(signed char on) { return StoreFlag(m_standAloneScenYN, on); }
    signed char SetMultiPlayerScenYN(signed char on) { return StoreFlag(m_multiPlayerScenYN, on); }
    signed char GetCampaignScenYN() const { return m_campaignScenYN; }
    signed char GetStandAloneScenYN() const { return m_standAloneScenYN; }
    signed char GetMultiPlayerScenYN() const { return m_multiPlayerScenYN; }

    // Weather fields: latitude 0..3, ground 0..1, sky and front 0..3.
    signed char SetLatitude(latitude_e latitude);
    signed char SetGround(groundCondition_e ground);
    signed char SetSky(skyCondition_e sky);
    signed char SetWeatherFront(skyCondition_e front);
    // The value; 0 when the stored one is outside 0..3.
    latitude_e GetLatitude() const;
    skyCondition_e GetSky() const;
    skyCondition_e GetWeatherFront() const;
    // 1 when the art map is frozen; the stored ground field is not consulted.
    groundCondition_e GetGroundCondition() const;

    // Date: day 1..31, month 1..12, year 39..46 (of the twentieth century).
    signed char SetDay(short day);
    signed char SetMonth(short month);
    signed char SetYear(short year);
    // The value; 1, 1 and 40 when the stored one is outside its range.
    short GetDay() const;
    short GetMonth() const;
    short GetYear() const;

    // 1..29.
    signed char SetTotalTurns(unsigned char turns);
    signed char SetTargetTurn(unsigned char turn);
    unsigned char GetTotalTurns() const { return m_totalTurns; }
    unsigned char GetTargetTurn() const { return m_targetTurn; }
    // Turns left of the current weather spell.
    unsigned char GetDuration() const { return m_frontDuration; }
    void SetDuration(unsigned char turns) { m_frontDuration = turns; }
    uint32_t GetBonusPoints() const { return m_bonusPoints; }
    void SetBonusPoints(uint32_t points) { m_bonusPoints = points; }
    unsigned char GetTriggerSafeTurn() const { return m_triggerSafeTurn; }
    void SetTriggerSafeTurn(unsigned char turn) { m_triggerSafeTurn = turn; }
    unsigned char GetTriggerStopTurn() const { return m_triggerStopTurn; }
    void SetTriggerStopTurn(unsigned char turn) { m_triggerStopTurn = turn; }

    // Side 0 or 1; getters give 0 for another side.
    signed char SetTriggerDump(side_e side, short dump);
    short GetTriggerDump(side_e side) const;
    signed char SetUnitsMayExitForPrimary(side_e side, unsigned char units);
    signed char SetUnitsMayExitForSecondary(side_e side, unsigned char units);
    unsigned char GetUnitsMayExitForPrimary(side_e side) const;
    unsigned char GetUnitsMayExitForSecondary(side_e side) const;

    // Battle groups 0..39. A focus must be on the map or have x = 65535.
    signed char SetBattlegroupSide(unsigned short group, side_e side);
    signed char SetBattlegroupActivation(unsigned short group, activation_e activation);
    signed char SetBattlegroupCountdown(unsigned short group, unsigned char countdown);
    signed char SetBattlegroupFocus(unsigned short group, unsigned short k, coord_t hex);
    signed char SetBattlegroupCurFocus(unsigned short group, coord_t hex);
    signed char SetBattlegroupMoveTogetherYN(unsigned short group, signed char on);
    signed char SetBattlegroupMovedAlreadyYN(unsigned short group, signed char on);
    signed char SetBattlegroupExistsYN(unsigned short group, signed char on);
    // For a group of 40 or more: 0, side -1, 0, no focus, no focus, 0, 0, 0.
    activation_e GetBattlegroupActivation(unsigned short group) const;
    side_e GetBattlegroupSide(unsigned short group) const;
    unsigned char GetBattlegroupCountdown(unsigned short group) const;
    coord_t GetBattlegroupFocus(unsigned short group, unsigned short k) const;
    coord_t GetBattlegroupCurFocus(unsigned short group) const;
    signed char GetBattlegroupMoveTogetherYN(unsigned short group) const;
    signed char GetBattlegroupMovedAlreadyYN(unsigned short group) const;
    signed char GetBattlegroupExistsYN(unsigned short group) const;
    // The first group that does not exist; 40 when all do.
    unsigned short FindFreeBattleGroup() const;
    void ClearBattleGroupsMoved();

    // Slot 0..3 of the player who moves first.
    signed char SetFirstPlayer(unsigned char slot);
    // The id of that player; a stored slot above 3 counts as slot 0.
    objectID_c GetFirstPlayer() const;
    unsigned short GetFirstPlayerSlot() const { return m_firstPlayer < kMaxPlayers ? m_firstPlayer : 0; }

    signed char SetSuprisedYN(signed char on) { return StoreFlag(m_surprisedYN, on); }
    signed char GetSuprisedYN() const { return m_surprisedYN; }

    // Calendar: moves the date by a number of days, forward or back.
    void ChangeDate(short days);
    // Days in the current month (29 in February of a year divisible by 4).
    short GetDaysInMonth() const;
    static short DaysInMonth(short month, short year);

    // Weather. The table row of the current latitude and month, taken through
    // the checked getters.
    struct weatherRow_t {
        unsigned char clearBase;    // duration base of a clear spell
        unsigned char frontBase;    // duration base of a front
        unsigned char breakAbove;   // during a front, a 1d100 above this breaks the sky...
        unsigned char brokenAbove;  // ...and a second 1d100 above this leaves it broken (1), else clear (0)
    };
    static weatherRow_t WeatherRow(latitude_e latitude, short month);
    // A front in force takes the ground's kind; when the game has begun, a
    // new spell length is rolled from the stored one; the sky follows the
    // front unless it is broken (1).
    void InitWeather();
    // Each new turn: on turn 1 only InitWeather; otherwise the spell counts
    // down and changes at 0, and the sky is rolled while a front is in force.
    void AlterWeather();
    // A spell length from four dice of base sides, held within base / 2 and
    // 2 base - base / 2 (and within 0..255).
    void SetFrontDuration(short base);

    // Objective counts (see vicHexCount_t).
    void GetVicHexCount(vicHexCount_t* counts) const;
    void GetTotalVictoryCount(vicHexCount_t* counts) const;

    // The end test, run after captures, destructions and exits; never before
    // turn 1. True when the scenario is now over, with the reason (when
    // reason is not null). Once the scenario is over it answers true at once
    // and changes nothing (the reason is not written).
    signed char HasTheScenarioEndedYN(reasonScenOver_e* reason);
    // Marks players without units on the map as defeated and hands their
    // hexes on; true when a side has no live player left (the winning side
    // is then set).
    signed char IsOnePlayerWipedOutYN();
    signed char CanCampaignPlayerQuitYN() const;
    // 56 minus the largest per-turn slot allowance of each player in use.
    short GetNumScenSlotsLeft() const;

    // The 1605-byte header. A short or unsafe header changes nothing.
    signed char LoadScenInfo(void* file);
    signed char SaveScenInfo(void* file) const;
    // The whole scenario body: header, 560 leaders (with portraits in a saved
    // game), 4 players, play map, scenario map, 60 units. The body is read
    // whole before anything is stored: a short or unsafe body changes nothing
    // and fails. On success the game progress is set up for the scenario; a
    // saved game then keeps its weather as stored.
    signed char LoadScenario(void* file, signed char savedGameYN);
    signed char SaveScenario(void* file, signed char savedGameYN) const;
    // The header's fields from a handle, without staging; false at a short
    // read or when the art-map name is unsafe to use (fields read stay).
    bool DecodeHeader(void* file);

private:
    static signed char StoreFlag(signed char& field, signed char on);
    static signed char SetText(objectID_c& field, objectID_c id, unsigned char group);
    battleGroup_t* Group(unsigned short group);
    const battleGroup_t* Group(unsigned short group) const;
    static bool IsFocusValid(coord_t hex);

public:
    objectID_c m_name;
    objectID_c m_description;
    objectID_c m_briefing;
    objectID_c m_objectives;
    char m_artName[kArtNameSize];
    uint16_t m_scenarioNumber;
    signed char m_campaignScenYN;
    signed char m_standAloneScenYN;
    signed char m_multiPlayerScenYN;
    int32_t m_latitude;
    int32_t m_ground;
    int32_t m_sky;
    int32_t m_front;
    uint8_t m_frontDuration;
    uint8_t m_frontSpare[3];  // the three bytes after the front duration on disk
    int16_t m_day;
    int16_t m_month;
    int16_t m_year;
    uint8_t m_totalTurns;
    uint8_t m_targetTurn;
    uint32_t m_bonusPoints;
    uint8_t m_triggerSafeTurn;
    uint8_t m_triggerStopTurn;
    int16_t m_triggerDump[kSides];
    uint8_t m_exitsPrimary[kSides];
    uint8_t m_exitsSecondary[kSides];
    battleGroup_t m_battleGroups[kMaxBattleGroups];
    uint8_t m_firstPlayer;
    signed char m_surprisedYN;
    uint8_t m_reserved[79];
};
