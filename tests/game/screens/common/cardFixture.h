// A small battle for the card painter and unit bar tests: a headless drawing
// object with the fixture art, a text table with the names the cards show,
// the equipment picture table, and two players (the local one, side 0, US;
// a computer player, side 1, German) whose equipment, leaders and units are
// placed straight into the rules library's tables. The table of 30 picture
// records starts empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SpriteClass.h"
#include "TFXStringTableClass.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "hotKeyRecorder.h"
#include "kit/draw/WidgetScreen.h"
#include "kit/game/CardArt.h"
#include "kit/platform/Captures.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

class CardFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- Texts.
    void Text(objectID_c id, const char* text);
    // The leader's name (string 1) and "town, region" (string 2) under the
    // leader's own name and background numbers.
    void LeaderTexts(int slot, const char* name, const char* background);

    // ---- The equipment picture table: record `index` (160 bytes) replaced,
    // the table written as "TFXEquip.XA" and loaded again.
    void PictureRecord(int index, const std::vector<char>& record);

    // ---- The game state.
    // Equipment `number` with its pictures and name: class, move mode,
    // attributes (move points, fire points) and the five combat values.
    equipment_c& Equipment(int number, int equipClass, int moveMode, tfxkit::equipLook_e look, uint32_t colour,
                           const char* name);
    // An active leader of nationality (1..5), class and level with portrait
    // number `portrait` (0..138) and name and background texts numbered slot
    // + 1.
    leader_c& Leader(int slot, int nationality, int equipClass, int level, int portrait);
    // A unit in `slot` of the player (in roster slot `slot`) with its
    // equipment and leader, on the map unless given a status; command
    // actions left `actions`; full strength of `strength`.
    unit_c& Unit(int slot, int player, int equipNumber, int leaderSlot, int actions, int strength = 10,
                 status_e status = statusOnMap);
    static player_c& PlayerAt(int slot) { return stateBuilder_c::PlayerAt(slot); }
    static objectID_c UnitId(int slot) { return quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)); }
    static objectID_c LeaderId(int slot) { return quorGetPointer_c::LeaderId(static_cast<unsigned short>(slot)); }
    static objectID_c EquipId(int number) { return quorGetPointer_c::EquipId(static_cast<unsigned short>(number)); }

    // ---- Surfaces.
    // A surface filled with one 5-6-5 colour.
    IDirectDrawSurface4* Plain(int width, int height, uint16_t colour);
    // A surface with the fixture's card backdrop: parchment panels where the
    // cards stand on a dark slate ground.
    IDirectDrawSurface4* Backdrop(int width, int height, const std::vector<RECT>& panels);
    // Whether the w x h block at (x, y) of the surface shows frame `frame`
    // of the sprite as drawn on a plain ground of `ground` (mirrored when
    // asked).
    ::testing::AssertionResult ShowsFrame(IDirectDrawSurface4* surface, LONG x, LONG y, SpriteClass* sprite, LONG frame,
                                          uint16_t ground, bool mirrored = false);

    tfxkit::widgetScreen_c screen_;
    tfxkit::messageBoxCapture_c boxes_;
    TFXStringTableClass texts_;
    std::vector<IDirectDrawSurface4*> surfaces_;
    std::vector<std::vector<char>> pictures_;
};

// The ground of the plain surfaces.
inline constexpr uint16_t kGround = tfxkit::Rgb565(60, 68, 74);
