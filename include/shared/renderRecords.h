// The payload of every render record, its offsets, and the builders and
// readers that the rules library's senders, the main program and the render
// engine stand-in share, so that no sender writes a record by hand.
//
// Builders return a RenderRecord (renderCommand.h) of the code's size,
// zero-filled, with flags 0 unless given: the rules library raises every
// record with flags 0, a record built for ExecuteCommand carries
// RDR_FLAG_IMMEDIATE. A position is a hex (column, row) as raised, or a world
// point (hexWorld.h) once converted; the field names below say "X"/"Y" for
// both. A field the format marks u8 takes the low byte of its word.
//
// Readers check the code and refuse (false, output untouched) a record that
// is missing or shorter than its code's size; they read nothing beyond the
// length they are given.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "hexWorld.h"
#include "objectID.h"
#include "renderCommand.h"

// ---- Values carried in payloads -------------------------------------------

// Mouse action of a resting pointer; the button actions are the key bits of
// the button message (MK_LBUTTON 1, MK_RBUTTON 2).
inline constexpr uint32_t UK_MOUSE_WAIT_OVER = 0x100;

// Damage level of RDR_SET_DAMAGE_STATE.
enum DamageState : uint32_t { NO_SMOKE = 0, LIGHT_SMOKE = 1, MODERATE_SMOKE = 2, HEAVY_SMOKE = 3 };

// The damage level of a strength ratio (current / full): above 0.75 none,
// above 0.5 light, above 0.25 moderate, else heavy (a ratio that is not a
// number counts as heavy).
inline DamageState DamageStateFromRatio(double ratio) {
    if (ratio > 0.75) return NO_SMOKE;
    if (ratio > 0.5) return LIGHT_SMOKE;
    if (ratio > 0.25) return MODERATE_SMOKE;
    return HEAVY_SMOKE;
}

// Ammunition state of RDR_CHANGE_AMMO_STATE.
inline constexpr uint32_t kAmmoFull = 0;
inline constexpr uint32_t kAmmoLow = 1;
inline constexpr uint32_t kAmmoNone = 2;

// Bend class of a move section end: 3 straight; 1 and 2 a bend to one side,
// 4 and 5 to the other; 2 and 4 the sharp bends.
inline constexpr int32_t kBendStraight = 3;

// The map edge (0..3) a world point lies toward, for RDR_EXIT_UNIT and
// RDR_CREATE_EXIT_HEX: x + y < 80000 ? (x < y ? 2 : 1) : (x < y ? 0 : 3).
inline uint32_t MapEdgeOfWorldPoint(int32_t x, int32_t y) {
    if (static_cast<int64_t>(x) + y < 80000) return x < y ? 2u : 1u;
    return x < y ? 0u : 3u;
}

// ---- Offsets ---------------------------------------------------------------

namespace rdrUserPick {
inline constexpr uint32_t MouseX = 8, MouseY = 12, MouseAction = 16;
}
namespace rdrDebugMessage {
inline constexpr uint32_t Text = 8;
}
namespace rdrDeploy {
inline constexpr uint32_t UnitID = 8, EquipID = 12, X = 16, Y = 20, Side = 24, Colour = 28;
}
namespace rdrMove {  // MoveSection, and the request the rules library raises (unit id only)
inline constexpr uint32_t UnitID = 8, Section = 12, LastSection = 16, StartX = 20, StartY = 24, EndX = 28, EndY = 32,
                          StartBend = 36, EndBend = 40, SrcObUnitID = 44, DstObUnitID = 48;
}
namespace rdrUnitAttack {
inline constexpr uint32_t AttackerID = 8, TargetID = 12;
}
namespace rdrUnitValue {  // codes 7, 8, 9, 12, 24, 26, 33: a unit id and one word
inline constexpr uint32_t UnitID = 8, Value = 12;
}
namespace rdrUnit {  // codes 17, 18, 23, 31: a unit id
inline constexpr uint32_t UnitID = 8;
}
namespace rdrUnmove {
inline constexpr uint32_t UnitID = 8, X = 12, Y = 16;
}
namespace rdrCapturedHex {
inline constexpr uint32_t Country = 8, Colour = 12, X = 16, Y = 20;
}
namespace rdrPoint {  // RDR_CENTER_CAMERA_ON_POINT
inline constexpr uint32_t X = 8, Y = 12;
}
namespace rdrSetting {  // codes 21, 27, 28, 29, 32: one word (a u8 for 21, 27, 29)
inline constexpr uint32_t Value = 8;
}
namespace rdrBoxMessage {
inline constexpr uint32_t TextID = 8, PictureID = 12, Extra = 16;
}
namespace rdrHexMarker {  // RDR_CREATE_KEY_HEX (marker type 0..3), RDR_CREATE_EXIT_HEX (map edge 0..3)
inline constexpr uint32_t X = 8, Y = 12, Value = 16;
}
namespace rdrHighlight {
inline constexpr uint32_t RunCount = 8, FirstRun = 12;
}

// ---- Payloads --------------------------------------------------------------

struct UserPickCommand {
    int32_t MouseX = 0;  // client pixels
    int32_t MouseY = 0;
    uint32_t MouseAction = 0;  // MK_LBUTTON, MK_RBUTTON or UK_MOUSE_WAIT_OVER
};

struct DeployCommand {
    objectID_c UnitID;
    objectID_c EquipID;
    int32_t X = 0;       // column as raised, world x as sent
    int32_t Y = 0;       // row as raised, world y as sent
    int32_t Side = 0;    // side_e widened
    int32_t Colour = 0;  // the unit's colour widened from 16 bits; 0 as raised
};

// The 52-byte RDR_MOVE command sent once per section of a path.
struct MoveSection {
    objectID_c UnitID;
    int32_t Section = 0;                                 // 0 = first
    int32_t LastSection = 0;                             // number of path points - 2
    int32_t StartX = 0, StartY = 0, EndX = 0, EndY = 0;  // world points
    int32_t StartBend = kBendStraight;                   // the previous section's end class; 3 for the first
    int32_t EndBend = kBendStraight;                     // 3 for the last section
    objectID_c SrcObUnitID;                              // another visible unit on the start hex, else 0
    objectID_c DstObUnitID;                              // another visible unit on the end hex, else 0
};

struct UnitAttackCommand {
    objectID_c AttackerID;
    objectID_c TargetID;
};

// A unit and one word: the equipment shown (7), visible 1/0 (8), damage level
// (9), effect variant (12, u8), entrenched 1/0 (24, u8), ammunition state
// (26), map edge (33).
struct UnitValueCommand {
    uint32_t Code = 0;
    objectID_c UnitID;
    uint32_t Value = 0;
};

struct UnmoveCommand {
    objectID_c UnitID;
    int32_t X = 0;
    int32_t Y = 0;
};

struct CapturedHexCommand {
    uint32_t Country = 0;  // of the player who now owns the hex
    int32_t Colour = 0;    // that player's colour widened from 16 bits
    int32_t X = 0;
    int32_t Y = 0;
};

struct BoxMessageCommand {
    objectID_c TextID;
    objectID_c PictureID;  // the object whose picture the message popup shows
    uint32_t Extra = 0;    // carried, not used
};

// RDR_CREATE_KEY_HEX (Value: marker type) and RDR_CREATE_EXIT_HEX (Value: map edge).
struct HexMarkerCommand {
    uint32_t Code = 0;
    int32_t X = 0;
    int32_t Y = 0;
    uint32_t Value = 0;
};

// ---- Builders --------------------------------------------------------------

namespace renderRecordDetail {

inline RenderRecord UnitRecord(uint32_t code, uint32_t length, objectID_c unit, uint32_t flags) {
    RenderRecord r(code, length, flags);
    r.SetId(rdrUnit::UnitID, unit);
    return r;
}

inline RenderRecord UnitValueRecord(uint32_t code, objectID_c unit, uint32_t value, uint32_t flags) {
    RenderRecord r = UnitRecord(code, 16, unit, flags);
    r.SetWord(rdrUnitValue::Value, value);
    return r;
}

inline RenderRecord PointRecord(uint32_t code, uint32_t length, int32_t x, int32_t y, uint32_t flags) {
    RenderRecord r(code, length, flags);
    r.SetInt(8, x);
    r.SetInt(12, y);
    return r;
}

inline RenderRecord SettingRecord(uint32_t code, uint32_t value, uint32_t flags) {
    RenderRecord r(code, 12, flags);
    r.SetWord(rdrSetting::Value, value);
    return r;
}

}  // namespace renderRecordDetail

inline RenderRecord BuildUserPick(const UserPickCommand& c, uint32_t flags = 0) {
    RenderRecord r(RDR_USER_PICK, 20, flags);
    r.SetInt(rdrUserPick::MouseX, c.MouseX);
    r.SetInt(rdrUserPick::MouseY, c.MouseY);
    r.SetWord(rdrUserPick::MouseAction, c.MouseAction);
    return r;
}

// Head, the text and its NUL.
inline std::vector<uint8_t> BuildDebugMessage(std::string_view text, uint32_t flags = 0) {
    std::vector<uint8_t> bytes(kRenderHeaderSize + text.size() + 1, 0);
    renderBytes::PutU32(bytes.data() + kRenderCodeOffset, RDR_DEBUG_MESSAGE);
    renderBytes::PutU32(bytes.data() + kRenderFlagsOffset, flags);
    for (size_t i = 0; i < text.size(); ++i) bytes[rdrDebugMessage::Text + i] = static_cast<uint8_t>(text[i]);
    return bytes;
}

inline RenderRecord BuildDeploy(const DeployCommand& c, uint32_t flags = 0) {
    RenderRecord r(RDR_DEPLOY, 32, flags);
    r.SetId(rdrDeploy::UnitID, c.UnitID);
    r.SetId(rdrDeploy::EquipID, c.EquipID);
    r.SetInt(rdrDeploy::X, c.X);
    r.SetInt(rdrDeploy::Y, c.Y);
    r.SetInt(rdrDeploy::Side, c.Side);
    r.SetInt(rdrDeploy::Colour, c.Colour);
    return r;
}

inline RenderRecord BuildPreload(uint32_t flags = 0) { return RenderRecord(RDR_PRELOAD, 8, flags); }

// The move and the retreat as the rules library raises them: 52 bytes, only
// the code and the unit id filled.
inline RenderRecord BuildMoveRequest(objectID_c unit) { return renderRecordDetail::UnitRecord(RDR_MOVE, 52, unit, 0); }
inline RenderRecord BuildMoveBackRequest(objectID_c unit) {
    return renderRecordDetail::UnitRecord(RDR_MOVE_BACK, 52, unit, 0);
}

// flags: RDR_FLAG_IMMEDIATE when the section is not to be seen or animations are off.
inline RenderRecord BuildMoveSection(const MoveSection& s, uint32_t flags = 0) {
    RenderRecord r(RDR_MOVE, 52, flags);
    r.SetId(rdrMove::UnitID, s.UnitID);
    r.SetInt(rdrMove::Section, s.Section);
    r.SetInt(rdrMove::LastSection, s.LastSection);
    r.SetInt(rdrMove::StartX, s.StartX);
    r.SetInt(rdrMove::StartY, s.StartY);
    r.SetInt(rdrMove::EndX, s.EndX);
    r.SetInt(rdrMove::EndY, s.EndY);
    r.SetInt(rdrMove::StartBend, s.StartBend);
    r.SetInt(rdrMove::EndBend, s.EndBend);
    r.SetId(rdrMove::SrcObUnitID, s.SrcObUnitID);
    r.SetId(rdrMove::DstObUnitID, s.DstObUnitID);
    return r;
}

inline RenderRecord BuildUnitAttack(objectID_c attacker, objectID_c target, uint32_t flags = 0) {
    RenderRecord r(RDR_UNIT_ATTACK_UNIT, 16, flags);
    r.SetId(rdrUnitAttack::AttackerID, attacker);
    r.SetId(rdrUnitAttack::TargetID, target);
    return r;
}

inline RenderRecord BuildChangeEquip(objectID_c unit, objectID_c equip, uint32_t flags = 0) {
    return renderRecordDetail::UnitValueRecord(RDR_CHANGE_EQUIP, unit, equip.GetFullId(), flags);
}

inline RenderRecord BuildSetVisibleState(objectID_c unit, bool visible, uint32_t flags = 0) {
    return renderRecordDetail::UnitValueRecord(RDR_SET_VISIBLE_STATE, unit, visible ? 1u : 0u, flags);
}

inline RenderRecord BuildSetDamageState(objectID_c unit, DamageState level, uint32_t flags = 0) {
    return renderRecordDetail::UnitValueRecord(RDR_SET_DAMAGE_STATE, unit, level, flags);
}

inline RenderRecord BuildShowFight() { return RenderRecord(RDR_SHOW_FIGHT, 8, 0); }

// 16 bytes; the effect variant is 0 as raised and set by the game-event handler.
inline RenderRecord BuildDestroy(objectID_c unit, uint32_t variant = 0, uint32_t flags = 0) {
    return renderRecordDetail::UnitValueRecord(RDR_DESTROY, unit, variant & 0xFFu, flags);
}

inline RenderRecord BuildUnmove(const UnmoveCommand& c, uint32_t flags = 0) {
    RenderRecord r(RDR_UNMOVE, 20, flags);
    r.SetId(rdrUnmove::UnitID, c.UnitID);
    r.SetInt(rdrUnmove::X, c.X);
    r.SetInt(rdrUnmove::Y, c.Y);
    return r;
}

inline RenderRecord BuildCapturedHex(const CapturedHexCommand& c, uint32_t flags = 0) {
    RenderRecord r(RDR_CAPTURED_HEX, 24, flags);
    r.SetWord(rdrCapturedHex::Country, c.Country);
    r.SetInt(rdrCapturedHex::Colour, c.Colour);
    r.SetInt(rdrCapturedHex::X, c.X);
    r.SetInt(rdrCapturedHex::Y, c.Y);
    return r;
}

// The 24-byte request the rules library raises; its payload is not read.
inline constexpr uint32_t kHighlightRequestSize = 24;
inline RenderRecord BuildHighlightRequest() { return RenderRecord(RDR_HIGHLIGHT_TERRAIN, kHighlightRequestSize, 0); }

inline RenderRecord BuildUnhighlightTerrain(uint32_t flags = 0) {
    return RenderRecord(RDR_UNHIGHLIGHT_TERRAIN, 8, flags);
}

inline RenderRecord BuildUnitOutOfActions(objectID_c unit, uint32_t flags = 0) {
    return renderRecordDetail::UnitRecord(RDR_UNIT_OUT_OF_ACTIONS, 12, unit, flags);
}

inline RenderRecord BuildResetUnitActions(objectID_c unit, uint32_t flags = 0) {
    return renderRecordDetail::UnitRecord(RDR_RESET_UNIT_ACTIONS, 12, unit, flags);
}

inline RenderRecord BuildResetAllUnitActions(uint32_t flags = 0) {
    return RenderRecord(RDR_RESET_ALL_UNIT_ACTIONS, 8, flags);
}

inline RenderRecord BuildCenterCamera(int32_t x, int32_t y, uint32_t flags = 0) {
    return renderRecordDetail::PointRecord(RDR_CENTER_CAMERA_ON_POINT, 16, x, y, flags);
}

inline RenderRecord BuildToggleStratMap(bool on, uint32_t flags = 0) {
    return renderRecordDetail::SettingRecord(RDR_TOGGLE_STRAT_MAP, on ? 1u : 0u, flags);
}

inline RenderRecord BuildBoxMessage(const BoxMessageCommand& c, uint32_t flags = 0) {
    RenderRecord r(RDR_BOX_MESSAGE, 20, flags);
    r.SetId(rdrBoxMessage::TextID, c.TextID);
    r.SetId(rdrBoxMessage::PictureID, c.PictureID);
    r.SetWord(rdrBoxMessage::Extra, c.Extra);
    return r;
}

// 12 bytes, as taking a unit off the map and an exit raise it.
inline RenderRecord BuildRemoveUnit(objectID_c unit, uint32_t flags = 0) {
    return renderRecordDetail::UnitRecord(RDR_REMOVE_UNIT, 12, unit, flags);
}
// 16 bytes, as destroying a unit raises it; the last word is 0 and not read.
inline RenderRecord BuildRemoveUnitLong(objectID_c unit, uint32_t flags = 0) {
    return renderRecordDetail::UnitRecord(RDR_REMOVE_UNIT, 16, unit, flags);
}

inline RenderRecord BuildShowEntrenchment(objectID_c unit, bool entrenched) {
    return renderRecordDetail::UnitValueRecord(RDR_SHOW_ENTRENCHMENT, unit, entrenched ? 1u : 0u, 0);
}

inline RenderRecord BuildCreateKeyHex(int32_t x, int32_t y, uint32_t markerType, uint32_t flags = 0) {
    RenderRecord r = renderRecordDetail::PointRecord(RDR_CREATE_KEY_HEX, 20, x, y, flags);
    r.SetWord(rdrHexMarker::Value, markerType);
    return r;
}

inline RenderRecord BuildChangeAmmoState(objectID_c unit, uint32_t state, uint32_t flags = 0) {
    return renderRecordDetail::UnitValueRecord(RDR_CHANGE_AMMO_STATE, unit, state, flags);
}

inline RenderRecord BuildToggleVisibilitySuppression(bool suppressed, uint32_t flags = 0) {
    return renderRecordDetail::SettingRecord(RDR_TOGGLE_VISIBILITY_SUPPRESSION, suppressed ? 1u : 0u, flags);
}

inline RenderRecord BuildSetWeatherState(uint32_t sky, uint32_t flags = 0) {
    return renderRecordDetail::SettingRecord(RDR_SET_WEATHER_STATE, sky, flags);
}

inline RenderRecord BuildToggleShowLods(bool on, uint32_t flags = 0) {
    return renderRecordDetail::SettingRecord(RDR_TOGGLE_SHOW_LODS, on ? 1u : 0u, flags);
}

inline RenderRecord BuildResetCameraRotation(uint32_t flags = 0) {
    return RenderRecord(RDR_RESET_CAMERA_ROTATION, 8, flags);
}

inline RenderRecord BuildParadrop(objectID_c unit, uint32_t flags = 0) {
    return renderRecordDetail::UnitRecord(RDR_PARADROP, 12, unit, flags);
}

inline RenderRecord BuildSetNumMovementSteps(uint32_t steps, uint32_t flags = 0) {
    return renderRecordDetail::SettingRecord(RDR_SET_NUM_MOVEMENT_STEPS, steps, flags);
}

// The map edge is 0 as raised and set by the game-event handler.
inline RenderRecord BuildExitUnit(objectID_c unit, uint32_t edge = 0, uint32_t flags = 0) {
    return renderRecordDetail::UnitValueRecord(RDR_EXIT_UNIT, unit, edge, flags);
}

inline RenderRecord BuildSetSeason(uint32_t flags = 0) { return RenderRecord(RDR_SET_SEASON, 8, flags); }

// Built only for ExecuteCommand, with a world point and flags 1.
inline RenderRecord BuildCreateExitHex(int32_t x, int32_t y, uint32_t edge, uint32_t flags = RDR_FLAG_IMMEDIATE) {
    RenderRecord r = renderRecordDetail::PointRecord(RDR_CREATE_EXIT_HEX, 20, x, y, flags);
    r.SetWord(rdrHexMarker::Value, edge);
    return r;
}

// ---- Readers ---------------------------------------------------------------

namespace renderRecordDetail {

// The record's bytes when it has one of the codes and at least that code's size.
template <size_t N>
inline const uint8_t* Accept(const void* record, uint32_t length, const uint32_t (&codes)[N],
                             uint32_t* code = nullptr) {
    RenderCommandHeader head;
    if (!ReadRenderHeader(record, length, head)) return nullptr;
    for (uint32_t c : codes) {
        if (head.code == c && length >= RenderCommandSize(c)) {
            if (code) *code = c;
            return static_cast<const uint8_t*>(record);
        }
    }
    return nullptr;
}

inline int32_t Int(const uint8_t* p, uint32_t offset) { return static_cast<int32_t>(renderBytes::GetU32(p + offset)); }
inline uint32_t Word(const uint8_t* p, uint32_t offset) { return renderBytes::GetU32(p + offset); }
inline objectID_c Id(const uint8_t* p, uint32_t offset) { return objectID_c(renderBytes::GetU32(p + offset)); }

}  // namespace renderRecordDetail

inline bool ReadUserPick(const void* record, uint32_t length, UserPickCommand& out) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_USER_PICK});
    if (!p) return false;
    out.MouseX = Int(p, rdrUserPick::MouseX);
    out.MouseY = Int(p, rdrUserPick::MouseY);
    out.MouseAction = Word(p, rdrUserPick::MouseAction);
    return true;
}

// The text up to its NUL; refused when no NUL lies within the record.
inline bool ReadDebugMessage(const void* record, uint32_t length, std::string_view& text) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_DEBUG_MESSAGE});
    if (!p) return false;
    const char* start = reinterpret_cast<const char*>(p + rdrDebugMessage::Text);
    std::string_view room(start, length - rdrDebugMessage::Text);
    size_t nul = room.find('\0');
    if (nul == std::string_view::npos) return false;
    text = room.substr(0, nul);
    return true;
}

inline bool ReadDeploy(const void* record, uint32_t length, DeployCommand& out) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_DEPLOY});
    if (!p) return false;
    out.UnitID = Id(p, rdrDeploy::UnitID);
    out.EquipID = Id(p, rdrDeploy::EquipID);
    out.X = Int(p, rdrDeploy::X);
    out.Y = Int(p, rdrDeploy::Y);
    out.Side = Int(p, rdrDeploy::Side);
    out.Colour = Int(p, rdrDeploy::Colour);
    return true;
}

// The moving unit of a move or retreat (RDR_MOVE or RDR_MOVE_BACK).
inline bool ReadMovedUnit(const void* record, uint32_t length, objectID_c& unit) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_MOVE, RDR_MOVE_BACK});
    if (!p) return false;
    unit = Id(p, rdrMove::UnitID);
    return true;
}

inline bool ReadMoveSection(const void* record, uint32_t length, MoveSection& out) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_MOVE});
    if (!p) return false;
    out.UnitID = Id(p, rdrMove::UnitID);
    out.Section = Int(p, rdrMove::Section);
    out.LastSection = Int(p, rdrMove::LastSection);
    out.StartX = Int(p, rdrMove::StartX);
    out.StartY = Int(p, rdrMove::StartY);
    out.EndX = Int(p, rdrMove::EndX);
    out.EndY = Int(p, rdrMove::EndY);
    out.StartBend = Int(p, rdrMove::StartBend);
    out.EndBend = Int(p, rdrMove::EndBend);
    out.SrcObUnitID = Id(p, rdrMove::SrcObUnitID);
    out.DstObUnitID = Id(p, rdrMove::DstObUnitID);
    return true;
}

inline bool ReadUnitAttack(const void* record, uint32_t length, UnitAttackCommand& out) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_UNIT_ATTACK_UNIT});
    if (!p) return false;
    out.AttackerID = Id(p, rdrUnitAttack::AttackerID);
    out.TargetID = Id(p, rdrUnitAttack::TargetID);
    return true;
}

// Codes 7, 8, 9, 12, 24, 26 and 33; the u8 fields of 12 and 24 read their low byte.
inline bool ReadUnitValue(const void* record, uint32_t length, UnitValueCommand& out) {
    using namespace renderRecordDetail;
    uint32_t code = 0;
    const uint8_t* p = Accept(record, length,
                              {RDR_CHANGE_EQUIP, RDR_SET_VISIBLE_STATE, RDR_SET_DAMAGE_STATE, RDR_DESTROY,
                               RDR_SHOW_ENTRENCHMENT, RDR_CHANGE_AMMO_STATE, RDR_EXIT_UNIT},
                              &code);
    if (!p) return false;
    uint32_t value = Word(p, rdrUnitValue::Value);
    if (code == RDR_DESTROY || code == RDR_SHOW_ENTRENCHMENT) value &= 0xFFu;
    out.Code = code;
    out.UnitID = Id(p, rdrUnitValue::UnitID);
    out.Value = value;
    return true;
}

// Codes 17, 18, 23 (12 or 16 bytes) and 31.
inline bool ReadUnitOnly(const void* record, uint32_t length, objectID_c& unit) {
    using namespace renderRecordDetail;
    const uint8_t* p =
        Accept(record, length, {RDR_UNIT_OUT_OF_ACTIONS, RDR_RESET_UNIT_ACTIONS, RDR_REMOVE_UNIT, RDR_PARADROP});
    if (!p) return false;
    unit = Id(p, rdrUnit::UnitID);
    return true;
}

inline bool ReadUnmove(const void* record, uint32_t length, UnmoveCommand& out) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_UNMOVE});
    if (!p) return false;
    out.UnitID = Id(p, rdrUnmove::UnitID);
    out.X = Int(p, rdrUnmove::X);
    out.Y = Int(p, rdrUnmove::Y);
    return true;
}

inline bool ReadCapturedHex(const void* record, uint32_t length, CapturedHexCommand& out) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_CAPTURED_HEX});
    if (!p) return false;
    out.Country = Word(p, rdrCapturedHex::Country);
    out.Colour = Int(p, rdrCapturedHex::Colour);
    out.X = Int(p, rdrCapturedHex::X);
    out.Y = Int(p, rdrCapturedHex::Y);
    return true;
}

inline bool ReadCenterCamera(const void* record, uint32_t length, int32_t& x, int32_t& y) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_CENTER_CAMERA_ON_POINT});
    if (!p) return false;
    x = Int(p, rdrPoint::X);
    y = Int(p, rdrPoint::Y);
    return true;
}

// Codes 21, 27, 28, 29 and 32; the u8 switches of 21, 27 and 29 read their low byte.
inline bool ReadSetting(const void* record, uint32_t length, uint32_t& value) {
    using namespace renderRecordDetail;
    uint32_t code = 0;
    const uint8_t* p = Accept(record, length,
                              {RDR_TOGGLE_STRAT_MAP, RDR_TOGGLE_VISIBILITY_SUPPRESSION, RDR_SET_WEATHER_STATE,
                               RDR_TOGGLE_SHOW_LODS, RDR_SET_NUM_MOVEMENT_STEPS},
                              &code);
    if (!p) return false;
    uint32_t v = Word(p, rdrSetting::Value);
    if (code == RDR_TOGGLE_STRAT_MAP || code == RDR_TOGGLE_VISIBILITY_SUPPRESSION || code == RDR_TOGGLE_SHOW_LODS)
        v &= 0xFFu;
    value = v;
    return true;
}

inline bool ReadBoxMessage(const void* record, uint32_t length, BoxMessageCommand& out) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_BOX_MESSAGE});
    if (!p) return false;
    out.TextID = Id(p, rdrBoxMessage::TextID);
    out.PictureID = Id(p, rdrBoxMessage::PictureID);
    out.Extra = Word(p, rdrBoxMessage::Extra);
    return true;
}

inline bool ReadHexMarker(const void* record, uint32_t length, HexMarkerCommand& out) {
    using namespace renderRecordDetail;
    uint32_t code = 0;
    const uint8_t* p = Accept(record, length, {RDR_CREATE_KEY_HEX, RDR_CREATE_EXIT_HEX}, &code);
    if (!p) return false;
    out.Code = code;
    out.X = Int(p, rdrHexMarker::X);
    out.Y = Int(p, rdrHexMarker::Y);
    out.Value = Word(p, rdrHexMarker::Value);
    return true;
}

// ---- Highlight runs --------------------------------------------------------

// Marker bits of a hex word, OR-ed onto the hex's world y.
inline constexpr uint32_t HEX_MARK_MOVE = 0x80000000u;    // the active unit can move there
inline constexpr uint32_t HEX_MARK_ATTACK = 0x40000000u;  // it can attack a unit there
inline constexpr uint32_t HEX_MARK_OWN = 0x20000000u;     // the active unit's own hex
inline constexpr uint32_t HEX_MARK_DEPLOY = 0x10000000u;  // the unit can deploy there
inline constexpr uint32_t HEX_MARK_GRID = 0x08000000u;    // an unmarked hex of the hex-grid overlay
inline constexpr uint32_t kHexMarkBits = 0xF8000000u;

// The heap buffer a highlight is built in: the whole map (1,307 hexes in 39
// runs, 5,552 bytes) fits.
inline constexpr uint32_t kHighlightBufferSize = 5624;

// Builds the HighlightRun form of RDR_HIGHLIGHT_TERRAIN: code 15, flags 0,
// the run count, then one run per column that has a hex in it, in ascending
// column order: world x of the column, the number n of hexes, then n words in
// ascending row order, each the hex's world y OR-ed with its marker bits.
class HighlightRunRecord {
public:
    HighlightRunRecord() : m_bytes(kHighlightBufferSize, 0) {
        renderBytes::PutU32(m_bytes.data() + kRenderCodeOffset, RDR_HIGHLIGHT_TERRAIN);
    }

    // Adds a hex; a new run starts at the first hex of a column. False, and
    // nothing added, for a hex off the map, a hex that does not come after
    // the last one added (column, then row, ascending), or marks outside the
    // marker bits.
    bool AddHex(int32_t column, int32_t row, uint32_t marks) {
        if ((marks & ~kHexMarkBits) != 0) return false;
        int32_t x, y;
        if (!HexToWorld(column, row, x, y)) return false;
        bool newRun = m_runs == 0 || column > m_lastColumn;
        if (!newRun && (column < m_lastColumn || row <= m_lastRow)) return false;
        uint32_t need = (newRun ? 12u : 4u);
        if (kHighlightBufferSize - Length() < need) return false;
        uint32_t at = Length();
        if (newRun) {
            renderBytes::PutU32(m_bytes.data() + at, static_cast<uint32_t>(x));
            renderBytes::PutU32(m_bytes.data() + at + 4, 0);
            m_countAt = at + 4;
            at += 8;
            m_words += 2;
            ++m_runs;
            renderBytes::PutU32(m_bytes.data() + rdrHighlight::RunCount, m_runs);
        }
        renderBytes::PutU32(m_bytes.data() + at, static_cast<uint32_t>(y) | marks);
        ++m_words;
        renderBytes::PutU32(m_bytes.data() + m_countAt, renderBytes::GetU32(m_bytes.data() + m_countAt) + 1);
        ++m_hexes;
        m_lastColumn = column;
        m_lastRow = row;
        return true;
    }

    uint8_t* Data() { return m_bytes.data(); }
    const uint8_t* Data() const { return m_bytes.data(); }
    // 4 times the words written: 12 bytes when nothing is marked.
    uint32_t Length() const { return 4 * m_words; }
    uint32_t RunCount() const { return m_runs; }
    uint32_t HexCount() const { return m_hexes; }
    // The whole zero-filled buffer, for a sender that hands on all of it.
    static constexpr uint32_t BufferSize() { return kHighlightBufferSize; }

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_words = 3;  // code, flags, run count
    uint32_t m_runs = 0;
    uint32_t m_hexes = 0;
    uint32_t m_countAt = 0;
    int32_t m_lastColumn = -1;
    int32_t m_lastRow = -1;
};

// One hex of a highlight as read back.
struct HighlightHex {
    int32_t WorldX = 0;
    int32_t WorldY = 0;
    uint32_t Marks = 0;
};

// Reads the runs by their counts, whatever the record's length beyond them (a
// sender may hand on the whole buffer). Refused (hexes untouched) when the
// runs the counts promise do not lie within the record.
inline bool ReadHighlightRuns(const void* record, uint32_t length, std::vector<HighlightHex>& hexes) {
    using namespace renderRecordDetail;
    const uint8_t* p = Accept(record, length, {RDR_HIGHLIGHT_TERRAIN});
    if (!p) return false;
    uint32_t runs = Word(p, rdrHighlight::RunCount);
    uint32_t at = rdrHighlight::FirstRun;
    std::vector<HighlightHex> found;
    for (uint32_t i = 0; i < runs; ++i) {
        if (length - at < 8) return false;
        int32_t x = Int(p, at);
        uint32_t n = Word(p, at + 4);
        at += 8;
        if (n > (length - at) / 4) return false;
        for (uint32_t k = 0; k < n; ++k, at += 4) {
            uint32_t w = Word(p, at);
            found.push_back({x, static_cast<int32_t>(w & ~kHexMarkBits), w & kHexMarkBits});
        }
    }
    hexes = std::move(found);
    return true;
}
