/*
 * Checks what the scenario map keeps for each hex (owners, victory status, triggers, and the
 * deploy, reinforce and exit players) and the 22-byte record it becomes in a file. Setters answer
 * 1 when they store and 0 when they refuse, and reading back shows what a refusal left behind. The
 * fixture puts only players 0 and 1 in use, because the setters check a player against the game
 * state. The file tests save to a memory file, rewind it and load into a separate map, so a value
 * found there must have come from the file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "entireMap_c.h"
#include "fileField.h"
#include "kit/rules/hex.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"

namespace {

class ScenMapTest : public ::testing::Test {
protected:
    void SetUp() override { stateBuilder_c().ResetAll().FlatMap(0).Player(0, side0).Player(1, side1); }
    // The map inside the shared game state, so changes made through stateBuilder_c count for its
    // checks. The reference is bound before SetUp runs; ResetAll must therefore reset the map in
    // place.
    scenMapDef_c& scen = quorGetPointer_c().Map()->m_scenMap;
    const objectID_c p0 = quorGetPointer_c::PlayerId(0);
    const objectID_c p1 = quorGetPointer_c::PlayerId(1);
    const objectID_c p2 = quorGetPointer_c::PlayerId(2);  // not in use
};

TEST_F(ScenMapTest, ClearedHexesHaveNoOwnerAndReadSideOne) {
    scen.InitScenMap();
    // Start values that differ from the expected ones, so a getter that writes nothing is caught.
    objectID_c owner(0x12345678u);
    side_e side = side0;
    scen.GetOwnership(Hex(3, 3), &owner, &side);
    EXPECT_EQ(owner.GetFullId(), 0u);
    // A cleared hex reads side1, not sideNone. Only the empty owner id tells that nobody holds it;
    // sideNone comes back for a hex off the map.
    EXPECT_EQ(side, side1);
    scen.GetOriginalOwnership(Hex(3, 3), &owner, &side);
    EXPECT_EQ(owner.GetFullId(), 0u);
    EXPECT_EQ(side, side1);
    scen.GetOwnership(Hex(1, 33), &owner, &side);
    EXPECT_EQ(owner.GetFullId(), 0u);
    EXPECT_EQ(side, sideNone);
}

TEST_F(ScenMapTest, OwnershipNeedsAPlayerInUseOrNoPlayer) {
    EXPECT_EQ(scen.SetOwnership(Hex(2, 2), p2, side0), 0);
    // An empty id with sideNone is accepted, which is how a hex is given back to nobody.
    EXPECT_EQ(scen.SetOwnership(Hex(2, 2), objectID_c(), sideNone), 1);
    EXPECT_EQ(scen.SetOwnership(Hex(2, 2), p0, static_cast<side_e>(2)), 0);
    EXPECT_EQ(scen.SetOwnership(Hex(2, 2), quorGetPointer_c::UnitId(0), side0), 0);
    ASSERT_EQ(scen.SetOwnership(Hex(2, 2), p0, side0), 1);
    objectID_c owner;
    side_e side;
    scen.GetOwnership(Hex(2, 2), &owner, &side);
    EXPECT_EQ(owner, p0);
    EXPECT_EQ(side, side0);
    EXPECT_EQ(scen.SetOwnership(Hex(1, 33), p0, side0), 0);
}

TEST_F(ScenMapTest, OriginalOwnershipNeedsThePlayersOwnSide) {
    // Player 1 is in use but belongs to side 1, so the pair does not match and is refused.
    EXPECT_EQ(scen.SetOriginalOwnership(Hex(4, 4), p1, side0), 0);
    ASSERT_EQ(scen.SetOriginalOwnership(Hex(4, 4), p1, side1), 1);
    objectID_c owner;
    side_e side;
    scen.GetOriginalOwnership(Hex(4, 4), &owner, &side);
    EXPECT_EQ(owner, p1);
    EXPECT_EQ(side, side1);
    // Setting the original owner also sets the current one. Code that needs both must set the
    // original owner first, or the current owner is overwritten.
    scen.GetOwnership(Hex(4, 4), &owner, &side);
    EXPECT_EQ(owner, p1);
    // A capture changes the owner but not the original owner.
    ASSERT_EQ(scen.SetOwnership(Hex(4, 4), p0, side0), 1);
    scen.GetOriginalOwnership(Hex(4, 4), &owner, &side);
    EXPECT_EQ(owner, p1);
    EXPECT_EQ(side, side1);
}

TEST_F(ScenMapTest, HexStatusBitsAndChecks) {
    struct Case {
        int status;
        signed char flag;
        bool ok;
        int readStatus;
        signed char readFlag;
    };
    // The order of the rows matters. The last good row stores status 0 and flag 1, and the three
    // refused rows after it must read back just that, which shows that a refusal changes neither
    // value.
    const Case cases[] = {{2, 1, true, 2, 1},  {1, 0, true, 1, 0},   {0, 1, true, 0, 1},
                          {3, 0, false, 0, 1}, {-1, 0, false, 0, 1}, {1, 2, false, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(scen.SetHexStatus(Hex(6, 6), static_cast<vicHex_e>(c.status), c.flag), c.ok ? 1 : 0) << c.status;
        vicHex_e status;
        signed char flag;
        scen.GetHexStatus(Hex(6, 6), &status, &flag);
        EXPECT_EQ(status, c.readStatus) << c.status;
        EXPECT_EQ(flag, c.readFlag) << c.status;
    }
    // Both status bits set on disk read as status 2.
    scen.Cell(6, 6)->m_bits = scenarioHex_c::bitStatusPrimary | scenarioHex_c::bitStatusSecondary;
    vicHex_e status;
    // The flag pointer may be null when only the status is wanted.
    scen.GetHexStatus(Hex(6, 6), &status, nullptr);
    EXPECT_EQ(status, vicPrimary);
}

TEST_F(ScenMapTest, TriggersOnlyOnHexesThatCanBeConquered) {
    EXPECT_EQ(scen.SetGoodTrigger(Hex(3, 3), 1), 0);
    EXPECT_EQ(scen.IsGoodTriggerYN(Hex(3, 3)), 0);
    // A trigger already there (as a file may hold it) is cleared by the refusal.
    scen.Cell(3, 3)->m_bits |= scenarioHex_c::bitBadTrigger;
    EXPECT_EQ(scen.SetBadTrigger(Hex(3, 3), 1), 0);
    EXPECT_EQ(scen.IsBadTriggerYN(Hex(3, 3)), 0);

    stateBuilder_c().Terrain(3, 3, 9);
    EXPECT_EQ(scen.SetGoodTrigger(Hex(3, 3), 1), 1);
    EXPECT_EQ(scen.IsGoodTriggerYN(Hex(3, 3)), 1);
    // A bad flag value is refused without touching the trigger, unlike the refusal for an
    // unsuitable hex above, which clears it.
    EXPECT_EQ(scen.SetGoodTrigger(Hex(3, 3), 2), 0);
    EXPECT_EQ(scen.IsGoodTriggerYN(Hex(3, 3)), 1);
    EXPECT_EQ(scen.SetGoodTrigger(Hex(3, 3), 0), 1);
    EXPECT_EQ(scen.IsGoodTriggerYN(Hex(3, 3)), 0);

    // A victory status makes a hex fit for triggers too; its terrain is still the flat 0 that was
    // refused at (3, 3).
    scen.SetHexStatus(Hex(5, 5), vicSecondary, 0);
    EXPECT_EQ(scen.SetBadTrigger(Hex(5, 5), 1), 1);
    EXPECT_EQ(scen.IsBadTriggerYN(Hex(5, 5)), 1);
    EXPECT_EQ(scen.SetBadTrigger(Hex(1, 33), 0), 0);
}

// One hex keeps a separate player for each of the three uses. Refusing player 2 leaves the ids
// stored before, while an empty id is accepted and clears the entry.
TEST_F(ScenMapTest, DeployReinforceAndExitHexesRefuseAPlayerNotInUse) {
    EXPECT_EQ(scen.SetDeployHex(Hex(7, 7), p0), 1);
    EXPECT_EQ(scen.SetReinforceHex(Hex(7, 7), p1), 1);
    EXPECT_EQ(scen.SetExitHex(Hex(7, 7), p0), 1);
    EXPECT_EQ(scen.SetDeployHex(Hex(7, 7), p2), 0);
    EXPECT_EQ(scen.SetReinforceHex(Hex(7, 7), p2), 0);
    EXPECT_EQ(scen.SetExitHex(Hex(7, 7), p2), 0);
    EXPECT_EQ(scen.GetDeployHex(Hex(7, 7)), p0);
    EXPECT_EQ(scen.GetReinforceHex(Hex(7, 7)), p1);
    EXPECT_EQ(scen.GetExitHex(Hex(7, 7)), p0);
    EXPECT_EQ(scen.SetExitHex(Hex(7, 7), objectID_c()), 1);
    EXPECT_EQ(scen.GetExitHex(Hex(7, 7)).GetFullId(), 0u);
    EXPECT_EQ(scen.GetDeployHex(Hex(1, 33)).GetFullId(), 0u);
}

// Fills every cell with values made from its position.
void FillDistinct(scenMapDef_c& scen) {
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            scenarioHex_c* c = scen.Cell(x, y);
            // The cell's position in the file, from 0 to 1325.
            const uint32_t k = static_cast<uint32_t>(x * 34 + y);
            c->m_bits = static_cast<uint16_t>(k & 0x7F);
            // Steps of 8 leave room for the five ids of a cell, so no id occurs twice on the map
            // and a swapped field or cell shows up.
            c->m_owner = objectID_c(0x63000000u + k * 8 + 1);
            c->m_deployOwner = objectID_c(0x63000000u + k * 8 + 2);
            c->m_exitOwner = objectID_c(0x63000000u + k * 8 + 3);
            c->m_reinforceOwner = objectID_c(0x63000000u + k * 8 + 4);
            c->m_originalOwner = objectID_c(0x63000000u + k * 8 + 5);
        }
}

TEST_F(ScenMapTest, FileIsColumnByColumnWithExitBeforeReinforce) {
    FillDistinct(scen);
    memoryFile_c file;
    ASSERT_EQ(scen.SaveScenMap(&file), 1);
    const std::vector<uint8_t>& bytes = file.Bytes();
    // 39 columns of 34 rows at 22 bytes each; the missing hexes of odd columns are written as
    // well.
    ASSERT_EQ(bytes.size(), 29172u);
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            // A record is two bytes of flags and five ids of four bytes. Cell (2, 3) is number 71
            // and starts at byte 1562.
            const uint8_t* r = &bytes[22 * (x * 34 + y)];
            const uint32_t k = static_cast<uint32_t>(x * 34 + y);
            ASSERT_EQ(fileField::DecodeLE(r, 2), k & 0x7F);
            ASSERT_EQ(fileField::DecodeLE(r + 2, 4), 0x63000000u + k * 8 + 1);
            ASSERT_EQ(fileField::DecodeLE(r + 6, 4), 0x63000000u + k * 8 + 2);
            ASSERT_EQ(fileField::DecodeLE(r + 10, 4), 0x63000000u + k * 8 + 3);  // exit
            ASSERT_EQ(fileField::DecodeLE(r + 14, 4), 0x63000000u + k * 8 + 4);  // reinforce
            ASSERT_EQ(fileField::DecodeLE(r + 18, 4), 0x63000000u + k * 8 + 5);
        }
    // A saved game reads back byte for byte.
    auto copy = std::make_unique<scenMapDef_c>();
    file.Rewind();
    ASSERT_EQ(copy->LoadScenMap(&file, 1), 1);
    memoryFile_c again;
    ASSERT_EQ(copy->SaveScenMap(&again), 1);
    EXPECT_EQ(again.Bytes(), bytes);
}

TEST_F(ScenMapTest, AScenarioFileStartsEveryHexWithItsOwnerAsOriginalOwner) {
    scen.InitScenMap();
    // The original owner goes first, since this call sets the current owner too; player 0 then
    // captures the hex.
    scen.SetOriginalOwnership(Hex(2, 3), p1, side1);
    scen.SetOwnership(Hex(2, 3), p0, side0);
    memoryFile_c file;
    ASSERT_EQ(scen.SaveScenMap(&file), 1);

    auto scenario = std::make_unique<scenMapDef_c>();
    file.Rewind();
    // With 0 the file is read as a scenario: the stored original owner, player 1, is passed over
    // for the current one. With 1, as a saved game, it is kept.
    ASSERT_EQ(scenario->LoadScenMap(&file, 0), 1);
    objectID_c owner;
    side_e side;
    scenario->Cell(2, 3)->GetOriginalOwnership(&owner, &side);
    EXPECT_EQ(owner, p0);
    EXPECT_EQ(side, side0);

    auto saved = std::make_unique<scenMapDef_c>();
    file.Rewind();
    ASSERT_EQ(saved->LoadScenMap(&file, 1), 1);
    saved->Cell(2, 3)->GetOriginalOwnership(&owner, &side);
    EXPECT_EQ(owner, p1);
    EXPECT_EQ(side, side1);
}

TEST_F(ScenMapTest, ShortFileFails) {
    FillDistinct(scen);
    memoryFile_c file;
    ASSERT_EQ(scen.SaveScenMap(&file), 1);
    file.Rewind();
    // One byte short: the last id of cell (38, 33) fills bytes 29168 to 29171, and its final byte
    // cannot be read.
    file.CutReadsAt(29171);
    auto copy = std::make_unique<scenMapDef_c>();
    EXPECT_EQ(copy->LoadScenMap(&file, 1), 0);
    // Cells read before the failure stay filled, so a map whose load failed is only partly loaded.
    // The id that was cut off stays empty.
    EXPECT_EQ(copy->Cell(38, 32)->m_originalOwner, scen.Cell(38, 32)->m_originalOwner);
    EXPECT_EQ(copy->Cell(38, 33)->m_originalOwner.GetFullId(), 0u);
    memoryFile_c full;
    full.CutWritesAt(29171);
    EXPECT_EQ(scen.SaveScenMap(&full), 0);
}

}  // namespace
