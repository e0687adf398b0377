// The demonstration campaign of the sample data set played through the rules
// library as the program plays it: the campaign file loaded by its number,
// each next scenario found by its number alone and loaded with its art map,
// the players set up as a new campaign game sets them up, the army carried
// from scenario to scenario through the refuge. A simple scripted side
// deploys every waiting unit on its player's deploy hexes and, on a chosen
// turn, takes the enemy's objectives: the first battle is won by the target
// turn, the second after it, so both outcomes' links are followed, and the
// third ends the campaign. Every link's texts and zone are there, and each
// link's rewards reach the army.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "EquipmentTable.h"
#include "GameDataFiles.h"
#include "Manifest.h"
#include "OutputFiles.h"
#include "TFXStringTableClass.h"
#include "TextSources.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kitRun.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "refuge_c.h"
#include "scenInfo_c.h"
#include "scenarioPlay.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace {

using namespace datakit;

constexpr uint32_t kSeed = 19400512;
const objectID_c kDemoCampaign(0x09000020u);  // type Campaign, id 1

// A program folder holding the game data and texts the kit builds (no
// pictures, sounds or movies: the campaign needs none of them).
class DemoCampaign : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new tfxkit::tempFolder_c();
        const std::string data = kitrun::SourceData();
        const Manifest manifest = ReadManifest(data + "/manifest.txt", "manifest.txt");
        const EquipmentTable equipment =
            ReadEquipmentTable(data + "/" + manifest.FindData("equipment")->source, "equipment.txt");
        const GameDataSet set = BuildGameData(manifest, equipment, data);
        for (const auto& [path, bytes] : set.files) WriteFileBytes(folder_->File(path), bytes);
        for (const auto& [path, text] : BuildTexts(manifest, equipment, set, data).files)
            WriteFileText(folder_->File(path), text);
    }
    static void TearDownTestSuite() { delete folder_; }

    static std::string GameData(const std::string& leaf) { return folder_->File("GameData/" + leaf); }

    gamingInfo_c& Game() { return *access.GameInfo(); }
    campaignHistory_c& History() { return *access.CampaignHistory(); }
    campaign_c& Campaign() { return *access.Campaign(); }
    player_c& Player0() { return *access.PlayerInSlot(0); }

    // The campaign file of the number, as the program names and reads it.
    bool LoadCampaignFile(int number) {
        char leaf[32];
        std::snprintf(leaf, sizeof leaf, "TFXCmpn%d.cmp", number);
        HANDLE file = scenarioplay::OpenForReading(GameData(leaf));
        if (file == INVALID_HANDLE_VALUE) return false;
        const bool ok = Campaign().LoadCampaign(file) != 0;
        CloseHandle(file);
        return ok;
    }

    // The scenario file of a number: nine characters, '_', the number in
    // three digits; empty unless exactly one file matches.
    static std::string FindScenarioByNumber(unsigned number) {
        char pattern[32];
        std::snprintf(pattern, sizeof pattern, "?????????_%03uScen.scn", number);
        WIN32_FIND_DATAA found = {};
        HANDLE search = FindFirstFileA(GameData(pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE || search == nullptr) return "";
        std::string leaf = found.cFileName;
        const bool unique = !FindNextFileA(search, &found);
        FindClose(search);
        return unique ? leaf : "";
    }

    // Player 0's kits: the equipment of each rarity and class.
    using Kits = std::vector<objectID_c>;
    Kits KitsOf(const player_c& p) {
        Kits kits;
        for (int k = 0; k < kNumKits; ++k)
            for (int c = 0; c < 10; ++c) kits.push_back(p.GetKitID(static_cast<kit_e>(k), c));
        return kits;
    }

    // The map loader's start of the next campaign scenario and its set-up of
    // a new game's players (player 0 human, player 1 the computer). The
    // scenario's own kits of player 0 go to fileKits, before the army
    // carried in replaces them.
    void StartNextScenario(unsigned char choice, Kits* fileKits) {
        Game().SetGameType(gameCampaign);
        const unsigned char played = History().GetNumScensPlayed();
        const objectID_c last =
            played > 0 ? History().GetScenPlayed(static_cast<unsigned char>(played - 1)) : objectID_c();
        const objectID_c next = Campaign().GetNextScen(last, choice);
        if (played > 0) access.Refuge()->EnterRefuge();
        const std::string leaf = FindScenarioByNumber(next.GetID());
        ASSERT_FALSE(leaf.empty()) << "not exactly one scenario file for number " << next.GetID();
        ASSERT_EQ(scenarioplay::LoadScenarioFile(folder_->File("GameData"), leaf), "");
        const scenInfo_c* info = access.ScenInfo();
        ASSERT_EQ(info->GetObjectIDid(), next.GetID());
        ASSERT_TRUE(info->GetCampaignScenYN());
        access.Map()->m_playMap.FillAirfieldList();
        *fileKits = KitsOf(Player0());

        Game().InitPlayerColors();
        access.Random()->SetSeed(kSeed + played);
        Game().NeutralizeModifiers();
        for (int n = 0; n < kMaxPlayers; ++n)
            if (player_c* p = access.PlayerInSlot(n)) p->SetComputerYN(n == 0 ? 0 : 1);
        if (played > 0) {
            for (unsigned short slot = 0; slot < kPlayerUnitSlots; ++slot) {
                unit_c* unit = access.Unit(Player0().GetUnitID(slot));
                if (unit != nullptr && !unit->IsAuxUnitYN()) unit->SetUnitStatus(statusReady);
            }
        }
        access.Map()->m_playMap.FillUnitMap();
        Game().SetViewingSide(Player0().GetSide());
        for (int n = 0; n < kMaxPlayers; ++n)
            if (player_c* p = access.PlayerInSlot(n)) p->ModifyMyLeadersEtc();
        if (played > 0) access.Refuge()->LeaveRefuge();
        access.Random()->ResetSeed();
        ASSERT_TRUE(Game().GetCampaignYN());
    }

    // The turn hand-over until turn `turn` begins (or the scenario ends).
    void PlayUntilTurn(int turn) {
        for (int guard = 0; guard < 200 && !Game().GetScenOverYN() && Game().GetGameTurn() < turn; ++guard) {
            if (Game().GetGameTurn() >= 1 && Game().NextPlayer()) continue;
            if (Game().GetScenOverYN() || !Game().NextTurn()) return;
        }
    }

    // The scripted side takes every objective the enemy holds.
    void TakeTheEnemysObjectives() {
        scenMapDef_c& scen = access.Map()->m_scenMap;
        const side_e own = Player0().GetSide();
        int taken = 0;
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                const coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
                vicHex_e status;
                signed char flag;
                scen.GetHexStatus(h, &status, &flag);
                objectID_c owner;
                side_e side;
                scen.GetOwnership(h, &owner, &side);
                if (status == vicNone || side == own) continue;
                scen.SetOwnership(h, quorGetPointer_c::PlayerId(0), own);
                ++taken;
            }
        EXPECT_GT(taken, 0);
    }

    // What player 0 owns of each equipment (by id number): its units'
    // equipment and its pool.
    std::map<int, int> Owned() {
        std::map<int, int> owned;
        for (unsigned short slot = 0; slot < kPlayerUnitSlots; ++slot)
            if (const unit_c* unit = access.Unit(Player0().GetUnitID(slot))) ++owned[unit->GetUnitEquip().GetID()];
        for (unsigned short i = 0; i < player_c::kEquipPoolSlots; ++i)
            if (Player0().GetNumEquip(i) > 0) owned[Player0().GetEquipID(i).GetID()] += Player0().GetNumEquip(i);
        return owned;
    }
    int InUnits(int equipment) {
        int n = 0;
        for (unsigned short slot = 0; slot < kPlayerUnitSlots; ++slot)
            if (const unit_c* unit = access.Unit(Player0().GetUnitID(slot)))
                n += unit->GetUnitEquip().GetID() == equipment;
        return n;
    }
    int ArmySize() {
        int n = 0;
        for (unsigned short slot = 0; slot < kPlayerUnitSlots; ++slot)
            n += access.Unit(Player0().GetUnitID(slot)) != nullptr;
        return n;
    }

    // What the link taken from `from` granted the army that came in:
    // updated kits, refilled kit entries, bonus equipment.
    void CheckRewards(objectID_c from, unsigned char link, const Kits& fileKits, const Kits& kitsBefore,
                      const std::map<int, int>& ownedBefore) {
        const campaign_c& c = Campaign();
        const Kits kits = KitsOf(Player0());
        EXPECT_EQ(kits, c.GetUpdateKitYN(from, link) ? fileKits : kitsBefore) << "the kits the army holds";
        std::map<int, int> owned = Owned();
        auto before = [&](int equipment) {
            auto it = ownedBefore.find(equipment);
            return it == ownedBefore.end() ? 0 : it->second;
        };
        int granted = 0;
        if (c.GetRefillEquipYN(from, link)) {
            // Every kit entry of rarity 0..4 filled to its count.
            for (int k = 0; k < 5; ++k)
                for (int cls = 0; cls < 10; ++cls) {
                    const objectID_c equipment = Player0().GetKitID(static_cast<kit_e>(k), cls);
                    const int n = Player0().GetKitNum(static_cast<kit_e>(k), cls);
                    if (n == 0 || access.Equip(equipment) == nullptr) continue;
                    const int units = InUnits(equipment.GetID());
                    EXPECT_EQ(owned[equipment.GetID()], std::max(n, units)) << "kit equipment " << equipment.GetID();
                    granted += owned[equipment.GetID()] > before(equipment.GetID());
                }
        }
        if (c.GetBonusEquipYN(from, link)) {
            for (unsigned char e = 0; e < choiceInfo_t::kBonusEntries; ++e) {
                const int number = c.GetBonusEquipNum(from, link, e);
                if (number == 0) continue;
                const kit_e rarity = c.GetBonusEquipRarity(from, link, e);
                const int cls = c.GetBonusEquipType(from, link, e);
                const objectID_c equipment = Player0().GetKitID(rarity, cls);
                const int n = Player0().GetKitNum(rarity, cls), had = before(equipment.GetID());
                ASSERT_NE(access.Equip(equipment), nullptr) << "bonus entry " << int(e) << " names no kit equipment";
                EXPECT_EQ(owned[equipment.GetID()], had + std::max(0, std::min(n - had, number)))
                    << "bonus equipment " << equipment.GetID();
                granted += owned[equipment.GetID()] > had;
            }
        }
        if (c.GetRefillEquipYN(from, link) || c.GetBonusEquipYN(from, link)) {
            EXPECT_GT(granted, 0) << "the link promises equipment and the army gets none";
        }
    }

    quorGetPointer_c access;
    static tfxkit::tempFolder_c* folder_;
};

tfxkit::tempFolder_c* DemoCampaign::folder_ = nullptr;

TEST_F(DemoCampaign, PlaysThroughBothOutcomesToTheCampaignsEnd) {
    TFXStringTableClass texts;
    const std::string textDir = folder_->File("Language/Current/");
    texts.LoadFiles(textDir.c_str(), true);
    auto hasText = [&](objectID_c id) { return id.GetFullId() != 0 && texts.SoftGetText(id) != nullptr; };

    // The demonstration game's start: campaign 1, its history, the first
    // scenario prepared by start link 1.
    ASSERT_TRUE(LoadCampaignFile(1));
    EXPECT_EQ(std::filesystem::file_size(GameData("TFXCmpn1.cmp")), campaign_c::FileSize(Campaign().GetNumScens()));
    EXPECT_TRUE(hasText(Campaign().GetCampaignNameID()));
    EXPECT_TRUE(hasText(Campaign().GetDescriptionID()));
    ASSERT_EQ(History().InitHistory(kDemoCampaign), 1);
    History().SetGeneralName("Demo");
    EXPECT_EQ(History().GetNationality(), Campaign().GetNation());
    const objectID_c first = Campaign().GetNextScen(objectID_c(), 1);
    EXPECT_TRUE(hasText(Campaign().GetCampBriefScen(objectID_c(), 1)));
    History().SetScenPlayed(first);
    History().SetZone(Campaign().GetZone(first, 1));

    // Each battle: the turn on which the objectives fall (0: the turn after
    // the target turn) and the level of the win that gives.
    struct Battle {
        int captureTurn;
        victory_e level;
    };
    const Battle battles[] = {{2, victoryHigh}, {0, victoryLow}, {3, victoryHigh}};
    const size_t count = std::size(battles);
    unsigned char choice = 1;
    objectID_c previous;
    Kits kitsBefore;
    std::map<int, int> ownedBefore;
    int armyBefore = 0;
    for (size_t b = 0; b < count; ++b) {
        SCOPED_TRACE("battle " + std::to_string(b + 1));
        Kits fileKits;
        StartNextScenario(choice, &fileKits);
        if (HasFatalFailure()) return;
        const objectID_c scenario = History().GetScenPlayed(static_cast<unsigned char>(b));
        ASSERT_EQ(access.ScenInfo()->GetObjectIDid(), scenario.GetID());
        if (b == 0) {
            EXPECT_EQ(scenario.GetID(), first.GetID());
        } else {
            // The army carried in whole (each roster has room for it), with
            // what the link granted, and the briefing page's link text.
            EXPECT_EQ(ArmySize(), armyBefore);
            CheckRewards(previous, choice, fileKits, kitsBefore, ownedBefore);
            EXPECT_TRUE(hasText(Campaign().GetScenBrief1(previous, choice)));
        }
        EXPECT_EQ(scenarioplay::DeployEveryWaitingUnit(), std::vector<unsigned short>{})
            << "units without a free deploy hex";
        for (unsigned short slot = 0; slot < kPlayerUnitSlots; ++slot)
            if (const unit_c* unit = access.Unit(Player0().GetUnitID(slot))) {
                EXPECT_NE(unit->GetUnitStatus(), statusReady) << "unit in roster slot " << slot;
            }

        const int turn = battles[b].captureTurn ? battles[b].captureTurn : access.ScenInfo()->GetTargetTurn() + 1;
        PlayUntilTurn(turn);
        ASSERT_FALSE(Game().GetScenOverYN()) << "the scenario ended before its objectives fell";
        ASSERT_EQ(Game().GetGameTurn(), turn);
        TakeTheEnemysObjectives();
        // With the enemy's secondary objectives still open (the units the
        // scenario lets us exit for them count too) the player is asked
        // whether to go on; the scripted side ends the battle.
        reasonScenOver_e reason;
        if (!access.ScenInfo()->HasTheScenarioEndedYN(&reason)) {
            ASSERT_EQ(Game().GetEnquireContinueYN(), 1) << "neither over nor the continue question";
            access.Random()->SetSeed(access.Random()->GetSeed());
            ASSERT_EQ(Game().GameContinuingYN(0), 1);
            access.Random()->ResetSeed();
        }
        ASSERT_EQ(Game().GetScenOverYN(), 1);
        EXPECT_EQ(Game().GetWinningSide(), Player0().GetSide());
        EXPECT_EQ(Game().GetVictoryLevel(), battles[b].level);

        // The result recorded; the campaign goes on by the first link of the
        // outcome until the last battle, which ends it.
        ASSERT_EQ(History().GetNumScensPlayed(), b + 1);
        EXPECT_EQ(History().GetVictoryLevel(static_cast<unsigned char>(b)), battles[b].level);
        EXPECT_GT(History().GetScore(static_cast<unsigned char>(b)), 0);
        if (b + 1 == count) {
            EXPECT_EQ(History().IsCampaignOverYN(), 1);
            break;
        }
        ASSERT_EQ(History().IsCampaignOverYN(), 0);
        choice = History().GetFirstScenLink(static_cast<unsigned char>(b));
        EXPECT_EQ(choice, battles[b].level == victoryHigh ? 1 : 5);
        const int left = History().GetPromotions(static_cast<unsigned char>(b));
        const int promotions = Campaign().GetPromotions(scenario, choice);
        EXPECT_GT(promotions, 0);
        History().DoPostChoiceStuff(choice);
        EXPECT_EQ(History().HowManyPromotions(), std::min(10, left + promotions));
        // The campaign map's zone of the link has its place, and its text.
        const unsigned char zone = Campaign().GetZone(scenario, choice);
        History().SetZone(zone);
        char key[16], place[32];
        std::snprintf(key, sizeof key, "Zone%02d", zone - 1);
        GetPrivateProfileStringA("TFXZones", key, "none", place, 20, GameData("Zones.ini").c_str());
        EXPECT_STRNE(place, "none") << key;
        EXPECT_TRUE(hasText(Campaign().GetCampBriefScen(scenario, choice)));
        previous = scenario;
        kitsBefore = KitsOf(Player0());
        ownedBefore = Owned();
        armyBefore = ArmySize();
    }
    EXPECT_EQ(History().GetNumScensPlayed(), count);
}

}  // namespace
