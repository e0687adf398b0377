// The small enumerations of the game rules and the limits of the game state.
// Enumerations stored in 32 bits in records and files have a 32-bit
// underlying type. Values read from files are kept as read; code that indexes
// a table with one first checks it with the Is...InRange tests below, and an
// out-of-range value takes the safe meaning noted beside each test.
#pragma once

#include <cstdint>

// Limits of the game state.
inline constexpr int kMaxUnits = 60;
inline constexpr int kMaxLeaders = 560;
inline constexpr int kMaxPlayers = 4;
inline constexpr int kMaxEquipment = 1000;
inline constexpr int kMapColumns = 39;
inline constexpr int kMapRows = 34;
inline constexpr int kMapCells = kMapColumns * kMapRows;  // 1326, odd columns' row 33 included
inline constexpr int kMaxBattleGroups = 40;
inline constexpr int kPlayerUnitSlots = 37;
inline constexpr int kPlayerLeaderSlots = 140;
inline constexpr int kSides = 2;

// Terrain of a hex, 0..21; 2 is an airfield. A terrain outside 0..21 is
// impassable, gives no cover and does not block sight.
enum terrainID_e : int32_t { terrainNone = -1, terrainAirfield = 2 };
inline constexpr int kNumTerrains = 22;
inline bool IsTerrainInRange(int32_t terrain) { return terrain >= 0 && terrain < kNumTerrains; }

// Class of an equipment type, 1..11 (8 and 9 are the air classes; 10 and 11
// have no orders, leaders or per-class tables). A class outside 1..11 has no
// orders.
enum equipClassType_e : int32_t {
    class0None = 0,
    class1Infantry = 1,
    class2Armour = 2,
    class3Recon = 3,
    class4AntiTank = 4,
    class5Fortification = 5,
    class6Artillery = 6,
    class7AntiAir = 7,
    class8Fighter = 8,
    class9Bomber = 9
};
inline constexpr int kMaxEquipClass = 11;
inline bool IsEquipClassInRange(int32_t c) { return c >= 1 && c <= kMaxEquipClass; }

// Column of the move-cost table, 0..4. A move mode outside 0..4 cannot move.
enum moveMode_e : int32_t {};
inline constexpr int kNumMoveModes = 5;
inline bool IsMoveModeInRange(int32_t mode) { return mode >= 0 && mode < kNumMoveModes; }

// Nations 0..5 (players and leaders use 1..5).
enum countries_e : int32_t {};
inline constexpr int kMaxNation = 5;
inline bool IsNationInRange(int32_t nation) { return nation >= 0 && nation <= kMaxNation; }

enum targetType_e : int32_t { targetSoft = 0, targetHard = 1, targetAir = 2 };
enum attackFrom_e : int32_t { fromGround = 0, fromAir = 1, fromThird = 2 };
enum attributes_e : int32_t { attribMove = 0, attribFire = 1 };

enum moveMedium_e : int32_t { mediumGround = 0, mediumAir = 1 };

// Victory status of a hex: 0 none, 1 and 2 the two kinds of victory hex.
enum vicHex_e : int32_t { vicNone = 0, vicSecondary = 1, vicPrimary = 2 };

// A leader's special power: 0 none, 1..33, or 127. Each is named after what
// it does for the leader's unit.
enum leaderPowers_e : int32_t {
    power0None = 0,
    power1AttackBonus = 1,
    power2DefenceBonus = 2,
    power3AmbushProof = 3,
    power4FiresFirst = 4,
    power5HardToKill = 5,
    power6ExtraStrength = 6,
    power7SavesAmmunition = 7,
    power8Shock = 8,
    power9AllTerrain = 9,
    power10Overrun = 10,
    power11InfantrySupport = 11,
    power12ExtraMove = 12,
    power13ExtraSpotting = 13,
    power14FreeFirstMove = 14,
    power15TankHunter = 15,
    power16CloseAssault = 16,
    power17Deadly = 17,
    power18IgnoresZonesOfControl = 18,
    power19LargerProfile = 19,
    power20QuickEntrench = 20,
    power21SupportingFire = 21,
    power22Tireless = 22,
    power23RiverCrossing = 23,
    power24Suppressor = 24,
    power25ThriftyRefit = 25,
    power26LongerRange = 26,
    power27Lucky = 27,
    power28Crushing = 28,
    power29NoSupportFire = 29,
    power30Conqueror = 30,
    power31ExtraAmmunition = 31,
    power32Survivor = 32,
    power33NightDrop = 33,
    power127Special = 127
};
inline constexpr int kMaxLeaderPower = 33;
// A leader's class power: 0 none or 1..8, the power of the leader's class
// (classes 1..4 and 6..9 in turn).
enum leaderClassPower_e : int32_t {
    classPower0None = 0,
    classPower1CloseCombat = 1,
    classPower2Pursuit = 2,
    classPower3Scouting = 3,
    classPower4DigIn = 4,
    classPower5SecondProtectiveFire = 5,
    classPower6LongerRange = 6,
    classPower7KeenEye = 7,
    classPower8AllWeather = 8
};
inline constexpr int kMaxClassPower = 8;

// Difficulty: 13 modifiers for each of the 4 players, each at level 0..2
// (1 neutral).
enum difficultyAdjustment_e : int32_t { adjustEasier = 0, adjustNeutral = 1, adjustHarder = 2 };
enum difficultyModifiers_e : int32_t {
    modifier0ClassMatch = 0,
    modifier1AiLeaders = 1,
    modifier2LeaderPool = 2,
    modifier3RosterSlots = 3,
    modifier4Ammunition = 4,
    modifier5Entrenchment = 5,
    modifier6Refit = 6,
    modifier7UnitStrength = 7,
    modifier8LeaderLevels = 8,
    modifier9LeaderPowers = 9,
    modifier10Prototypes = 10,
    modifier11Promotions = 11,
    modifier12LeaderFate = 12
};
inline constexpr int kNumDifficultyModifiers = 13;

// The scenario's result: -1 none, 0 the higher victory level, 1 the lower,
// 2 defeat.
enum victory_e : int32_t { victoryNone = -1, victoryHigh = 0, victoryLow = 1, victoryDefeat = 2 };

// 0 campaign, 1 multiplayer, any other value a stand-alone game.
enum gameType_e : int32_t { gameCampaign = 0, gameMultiplayer = 1, gameStandAlone = 2 };

// State of a unit slot: 0 empty, 1 waiting reinforcement, 2 exited,
// 3 ready off the map, 4 on the map.
enum status_e : int32_t { statusNone = 0, statusReinforcement = 1, statusExited = 2, statusReady = 3, statusOnMap = 4 };
inline constexpr int kMaxStatus = 4;

// The scenario's weather: latitude band 0..3, ground 0 dry or 1 frozen, sky
// and weather front 0..3 (a front in force is 2, or 3 on frozen ground).
enum latitude_e : int32_t {};
enum groundCondition_e : int32_t { groundDry = 0, groundFrozen = 1 };
enum skyCondition_e : int32_t { skyClear = 0, skyBroken = 1, skyFront = 2, skyFrozenFront = 3 };
inline constexpr int kNumLatitudes = 4;

// Why a scenario ended: 0 a side was wiped out, 1 a side holds no primary
// objective, 2 in a campaign a side holds neither primary nor secondary
// objectives.
enum reasonScenOver_e : int32_t { reasonWipedOut = 0, reasonPrimaryLost = 1, reasonAllObjectivesLost = 2 };

// ---- Units, players and the play map ----------------------------------------

// The unit information flags, 0..17; each uses one bit of the unit-info word
// (6 uses none). See unit_c::GetUnitInfo.
enum unitInfo_e : int32_t {
    infoDeployedThisTurn = 0,
    infoFreeShot = 1,
    infoSeen = 2,
    infoIntercepted = 3,
    infoFirstFpfUsed = 4,
    infoSecondFpfUsed = 5,
    infoUnused6 = 6,
    infoFromPrototypes = 7,
    infoMoved = 8,
    infoFiredSinceMove = 9,
    infoFreeMove = 10,
    infoCarried11 = 11,
    infoMounted = 12,
    infoCarried13 = 13,
    infoAirTransported = 14,
    infoCarried15 = 15,
    infoSightedThisTurn = 16,
    infoSentry = 17
};
inline constexpr int kNumUnitInfos = 18;

// Commands and actions of a unit, 0..47: fire, move, the generic count of
// command actions, the common orders, and from 11 the special orders of the
// equipment classes (each class knows five of them); 47 is an empty button.
enum commandActionList_e : int32_t {
    cmd0Fire = 0,
    cmd1Move = 1,
    cmd2Generic = 2,
    cmd3Dismount = 3,
    cmd4Rally = 4,
    cmd5Entrench = 5,
    cmd6Refit = 6,
    cmd7Resupply = 7,
    cmd8ReserveFire = 8,
    cmd9AirTransport = 9,
    cmd10Abort = 10,
    cmd11Infiltrate = 11,
    cmd12Patrol = 12,
    cmd13Camouflage = 13,
    cmd14SupriseAttack = 14,
    cmd15AllOutAttack = 15,
    cmd16AimedFire = 16,
    cmd17GoHullDown = 17,
    cmd18WedgeAttack = 18,
    cmd19BlitzAttack = 19,
    cmd20QuickSetup = 20,
    cmd21Ambush = 21,
    cmd22Prepare = 22,
    cmd23FireBrigade = 23,
    cmd24BeReallyHidden = 24,
    cmd25ReconPatrol = 25,
    cmd26ForwardObserver = 26,
    cmd27ProbeAttack = 27,
    cmd28Retrograde = 28,
    cmd29Plot = 29,
    cmd30AccuratePlot = 30,
    cmd31SaturationAttack = 31,
    cmd32Bombard = 32,
    cmd33CarefulPosition = 33,
    cmd34ConcentrateAttack = 34,
    cmd35EarlyWarning = 35,
    cmd36GroundAttack = 36,
    cmd37EagleEye = 37,
    cmd38CarefulAttack = 38,
    cmd39BarnBust = 39,
    cmd40Strafe = 40,
    cmd41OutOfTheSun = 41,
    cmd42FlyInClouds = 42,
    cmd43GroundSupport = 43,
    cmd44DiveBomb = 44,
    cmd45BunkerKill = 45,
    cmd46PrecisionBomb = 46,
    cmd47None = 47
};
inline constexpr int kNumCommands = 48;
// Each class has five special-order buttons.
inline constexpr int kSpecialOrderSlots = 5;

// How a unit is placed on the map: 0 a plain placement, 1 the set-up on its
// player's deploy hexes, 2 during play on its player's reinforcement hexes,
// 3 by the rules themselves (a reinforcement arriving).
enum deployWhen_e : int32_t { deploy0Plain = 0, deploy1SetUp = 1, deploy2DuringPlay = 2, deploy3ByRules = 3 };

// Which of a player's units a sorted unit list holds: 0 on the map, 1 ready
// off the map, 2 neither waiting to arrive nor exited, 3 ready air units,
// any other value all.
enum sortCode_e : int32_t { sort0OnMap = 0, sort1Ready = 1, sort2Present = 2, sort3ReadyAir = 3, sort4All = 4 };
// The keys of a sorted unit list, in turn: 0 (and any value above 3) class
// preference, then leader level; 1 level, then class preference; 2 damage,
// then class preference; 3 command actions left, then level, then class
// preference.
enum sortPriority_e : int32_t { priority0Class = 0, priority1Level = 1, priority2Damage = 2, priority3Actions = 3 };

// The computer opponent's fields of a unit: its mission, its activation and
// its standing (a garrison, free, in reserve or in a battle group).
enum aiMission_e : int32_t {
    mission0None = 0,
    mission1Garrison = 1,
    mission2GoToFocus = 2,
    mission3Refit = 3,
    mission4Resupply = 4,
    mission5Refitted = 5
};
inline constexpr int kMaxAiMission = 5;
enum activation_e : int32_t {};
inline constexpr int kMaxActivation = 3;
enum aiStatus_e : int32_t {
    aiStatus0Garrison = 0,
    aiStatus1Free = 1,
    aiStatus2Reserve = 2,
    aiStatus3InBattleGroup = 3
};
inline constexpr int kMaxAiStatus = 3;

// Rarity row of a player's kits, 0..8.
enum kit_e : int32_t {};
inline constexpr int kNumKits = 9;
// Equipment classes that index per-class tables (kits, kills), 0..9. A class
// of 10 or more has no entry in them.
inline constexpr int kNumTableClasses = 10;
inline bool IsTableClassInRange(int32_t c) { return c >= 0 && c < kNumTableClasses; }
// Classes whose kills and losses are counted, 1..9.
inline bool IsKillClassInRange(int32_t c) { return c >= class1Infantry && c <= class9Bomber; }
// Sides that index per-side tables: only 0 and 1.
inline bool IsSideInRange(int32_t side) { return side == 0 || side == 1; }

// Level 99: a hex seen outright; 91 and above always shows a unit.
inline constexpr unsigned char kSpotOutright = 99;
// Move data of a hex with no value, and the points meaning "cannot get there".
inline constexpr uint16_t kNoMoveData = 65535;
inline constexpr unsigned char kNoMovePoints = 127;

// ---- Unit orders ------------------------------------------------------------

// The state of a command-bar button: 0 not shown, 1 available, 2 given and
// can be taken back, 3 not available, 4 in effect, 5 given.
enum buttonState_e : int32_t {
    button0NotShown = 0,
    button1Available = 1,
    button2TakeBack = 2,
    button3NotAvailable = 3,
    button4InEffect = 4,
    button5Given = 5
};
// The command bar's ten buttons: five special orders, then rally, resupply,
// refit, entrench and dismount.
inline constexpr int kCommandButtons = 10;

// A unit's saved command state: the two command-state words of its record
// (the orders given, spent and in effect; the turn's counts and the command
// actions left), copied out and back by the computer opponent as it tries
// orders.
struct commandStuff_t {
    uint32_t words[2];
};
