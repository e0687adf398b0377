// The render bridge's dispatch of game events, the hand-over to the engine
// with its flag policy, and the wait for animations.
#include "RenderBridge.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "DrawDllMainClass.h"
#include "GameMessages.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "Preferences.h"
#include "RenderBridgeDetail.h"
#include "ScrBattleScrEventboxClass.h"
#include "ScreenClass.h"
#include "SessionScreens.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "TFXStringTableClass.h"
#include "entireMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderFlagPolicy.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace renderBridge {

// Both ids are resolved to player pointers and the pointers compared. The null test comes first,
// so two ids that resolve to nothing do not count as the same player.
bool IsLocalPlayer(objectID_c player) {
    quorGetPointer_c access;
    player_c* p = access.Player(player);
    return p != nullptr && p == access.Player(gLocalPlayerID);
}

bool IsLocalPlayersUnit(const unit_c& unit) { return IsLocalPlayer(unit.GetUnitPlayer()); }

// The record is taken by value because ProcessGameEvent writes into its bytes, for example a world
// point over a hex; a caller that passes a named record keeps its own unchanged.
int32_t Raise(RenderRecord record) { return ProcessGameEvent(record.Data(), record.Length()); }

// This path skips ProcessGameEvent and AddRenderCommand, so nothing converts hexes, applies the
// flag rule, retries, or drops records while units await placement. The record must already hold
// world points and its final flags, as those built in PlaceUnitInScene do.
void Execute(const RenderRecord& record) {
    if (RenderEngine != nullptr) RenderEngine->ExecuteCommand(record.Data());
}

bool OnBattleScreen() { return CurrentScreenCode() == SC_BattleScreen; }

}  // namespace renderBridge

using namespace renderBridge;

// Defined with the parts they belong to.
int32_t SendActiveUnitHighlight();
void ShowFight();

namespace {

// While true, ProcessGameEvent drops the codes that IsPlacedUnitState lists. RDR_DEPLOY is not
// among them and still goes through.
bool gUnitsAwaitPlacement = false;

// The records of one unit's state that its placement in the scene sends again.
bool IsPlacedUnitState(uint32_t code) {
    switch (code) {
    case RDR_CHANGE_EQUIP:
    case RDR_SET_VISIBLE_STATE:
    case RDR_SET_DAMAGE_STATE:
    case RDR_UNIT_OUT_OF_ACTIONS:
    case RDR_RESET_UNIT_ACTIONS:
    case RDR_CHANGE_AMMO_STATE: return true;
    default: return false;
    }
}

void TraceEvent(uint32_t code) {
    char line[96];
    // Both bounds are exclusive: RDR_NONE and RDR_CREATE_EXIT_HEX themselves are traced as
    // unhandled numbers. This only chooses the text; an event traced as unhandled is still
    // dispatched.
    if (code > RDR_NONE && code < RDR_CREATE_EXIT_HEX) {
        std::snprintf(line, sizeof line, "Game Event: %s\n", RenderCommandName(code));
    } else {
        std::snprintf(line, sizeof line, "Game Event (Unhandled): %u\n", static_cast<unsigned>(code));
    }
    OutputDebugStringA(line);
}

// Terrains where a destroyed unit may show the second effect.
bool HasDestroyVariant(int32_t terrain) {
    switch (terrain) {
    case 0:
    case 3:
    case 4:
    case 5:
    case 11:
    case 13:
    case 16: return true;
    default: return false;
    }
}

// With animations on no flag is set and the command plays; with them off it is marked to apply at
// once.
uint32_t AnimatedFlags() { return bAnimationsON ? 0u : RDR_FLAG_IMMEDIATE; }

// The record's hex, in place, as a world point; false when it is no hex.
bool HexToWorldInPlace(RenderRecordView& view) {
    int32_t column, row, x, y;
    // The position is overwritten only after both the read and the conversion succeed, so a
    // failure leaves the record as it came.
    if (!view.Position(column, row) || !HexToWorld(column, row, x, y)) return false;
    return view.SetPosition(x, y);
}

// The answer is 1 even when AddRenderCommand returns false, since 0 tells the caller that a hex or
// unit could not be turned into a world position.
int32_t Send(const RenderRecordView& view) {
    AddRenderCommand(view.Data(), view.Length());
    return 1;
}

void ShowDebugText(const void* record, uint32_t length) {
    std::string_view text;
    if (!ReadDebugMessage(record, length, text) || !OnBattleScreen()) return;
    BattleScreenSession* battle = BattleScreenOfSession();
    if (battle == nullptr) return;
    if (ListboxClass* list = battle->ConsoleMessageList()) {
        list->Clear();
        // The view need not end in a zero byte, so it is copied into a string before its text is
        // passed as a C string.
        list->MultiAddWordsLast(std::string(text).c_str());
    }
    battle->RenderChatCanvas();
}

void ShowBoxMessage(const void* record, uint32_t length) {
    BoxMessageCommand box;
    if (!ReadBoxMessage(record, length, box)) return;
    const char* text = gpStringTable != nullptr ? gpStringTable->SoftGetText(box.TextID) : nullptr;
    if (text == nullptr) MessageBoxA(nullptr, "ProcessGameEvent()", "Error retrieving BoxMsg from string table", MB_OK);
    uint32_t code = CurrentScreenCode();
    if (code != SC_BattleScreen && code != SC_DeploymentScreen) return;
    // Shown at once, or after the ones the event popup shows already.
    RequestBoxMessage(box.TextID, box.PictureID, box.Extra);
}

int32_t SendDestroy(RenderRecordView& view) {
    // The flags, and below them the effect byte, are written into the caller's record before it is
    // handed on, because AddRenderCommand copies the bytes as they stand at that moment.
    view.SetFlags(AnimatedFlags());
    uint32_t variant = 0;
    uint32_t unitWord = 0;
    view.Word(rdrUnitValue::UnitID, unitWord);
    quorGetPointer_c access;
    if (unit_c* unit = access.Unit(objectID_c(unitWord), 1)) {
        // The standard library's dice, not the game's: the machines of a
        // network game may show different effects.
        if (HasDestroyVariant(access.Map()->m_artMap.GetTerrainId(unit->GetUnitLocation()))) {
            // The remainder runs from 0 to 99: 0 to 49 give effect 1 and 50 to 99 give effect 0,
            // an even choice. On other terrains, or when the unit is not found, the byte stays 0.
            variant = std::rand() % 100 < 50 ? 1u : 0u;
        }
    }
    view.SetByte(rdrUnitValue::Value, variant);
    AddRenderCommand(view.Data(), view.Length());
    // The rules call is held here until the destruction has been shown. The hurry flag is cleared
    // only afterwards, so a click made during this wait does not also hurry the next animation.
    WaitForRenderAnimationToFinish(true);
    gbHurryAnimation = false;
    return 1;
}

// The record carries only the unit. Its present hex is turned into a world point, and the map edge
// found for that point is written into the value field. Without a unit or a convertible hex
// nothing is sent and the answer is 0.
int32_t SendExit(RenderRecordView& view) {
    uint32_t unitWord = 0;
    view.Word(rdrUnitValue::UnitID, unitWord);
    unit_c* unit = quorGetPointer_c().Unit(objectID_c(unitWord), 1);
    int32_t x, y;
    if (unit == nullptr || !HexToWorld(unit->GetUnitLocation().x, unit->GetUnitLocation().y, x, y)) return 0;
    view.SetWord(rdrUnitValue::Value, MapEdgeOfWorldPoint(x, y));
    return Send(view);
}

int32_t SendDeploy(RenderRecordView& view) {
    uint32_t unitWord = 0;
    view.Word(rdrDeploy::UnitID, unitWord);
    unit_c* unit = quorGetPointer_c().Unit(objectID_c(unitWord), 1);
    // The colour comes from the unit rather than from whoever built the record. A unit that is not
    // found gets colour 0 and the record is still sent, provided its hex converts.
    view.SetInt(rdrDeploy::Colour, unit != nullptr ? unit->GetMyColor() : 0);
    if (!HexToWorldInPlace(view)) return 0;
    return Send(view);
}

}  // namespace

// The record is changed in place for several codes, so the buffer must be writable and must not be
// raised a second time: its hex would by then be a world point and would be converted again.
int32_t ProcessGameEvent(unsigned char* const record, uint32_t length) {
    RenderRecordView view(record, length);
    // The length is checked against the code's size before anything else, so the branches below
    // can read their fields. A short record answers 1 rather than 0, because 0 is kept for failed
    // conversions.
    if (!view.IsValid() || !RenderRecordIsComplete(record, length)) {
        OutputDebugStringA("ERROR: ProcessGameEvent(): a record shorter than its code's size; nothing sent\n");
        return 1;
    }
    uint32_t code = view.Code();
    TraceEvent(code);
    // This test stands before the switch so that a dropped record has no effect at all. It answers
    // 1, so the caller sees the event as handled.
    if (gUnitsAwaitPlacement && IsPlacedUnitState(code)) return 1;
    switch (code) {
    case RDR_USER_PICK: return 1;
    case RDR_DEBUG_MESSAGE: ShowDebugText(record, length); return 1;
    case RDR_DEPLOY: return SendDeploy(view);
    case RDR_MOVE:
    case RDR_MOVE_BACK: {
        objectID_c unit;
        ReadMovedUnit(record, length, unit);
        // Only the unit is taken from the record. The path itself comes from the rules library's
        // move-path record, which must still hold this move when the event is raised.
        SendMovePathSections(code, unit);
        return 1;
    }
    case RDR_SHOW_FIGHT: ShowFight(); return 1;
    case RDR_DESTROY: return SendDestroy(view);
    case RDR_UNMOVE:
    case RDR_CAPTURED_HEX:
    case RDR_CENTER_CAMERA_ON_POINT:
    case RDR_CREATE_KEY_HEX:
        if (!HexToWorldInPlace(view)) return 0;
        return Send(view);
    // The incoming record is only a request. SendActiveUnitHighlight builds a new one with the
    // marked hexes and sends that instead.
    case RDR_HIGHLIGHT_TERRAIN: return SendActiveUnitHighlight();
    case RDR_UNHIGHLIGHT_TERRAIN: gShowHexGrid = false; return Send(view);
    case RDR_BOX_MESSAGE: ShowBoxMessage(record, length); return 1;
    case RDR_SHOW_ENTRENCHMENT: return 1;
    case RDR_PARADROP: view.SetFlags(AnimatedFlags()); return Send(view);
    case RDR_EXIT_UNIT: return SendExit(view);
    case RDR_PRELOAD:
    case RDR_UNIT_ATTACK_UNIT:
    case RDR_CHANGE_EQUIP:
    case RDR_SET_VISIBLE_STATE:
    case RDR_SET_DAMAGE_STATE:
    case RDR_UNIT_OUT_OF_ACTIONS:
    case RDR_RESET_UNIT_ACTIONS:
    case RDR_RESET_ALL_UNIT_ACTIONS:
    case RDR_TOGGLE_STRAT_MAP:
    case RDR_REMOVE_UNIT:
    case RDR_CHANGE_AMMO_STATE:
    case RDR_TOGGLE_VISIBILITY_SUPPRESSION:
    case RDR_SET_WEATHER_STATE:
    case RDR_TOGGLE_SHOW_LODS:
    case RDR_RESET_CAMERA_ROTATION:
    case RDR_SET_NUM_MOVEMENT_STEPS:
    case RDR_SET_SEASON: return Send(view);
    default: return Send(view);
    }
}

void SetUnitsAwaitPlacement(bool waiting) { gUnitsAwaitPlacement = waiting; }

// A false answer means that the header could not be read, that there is no engine, or that the
// engine gave an error. Callers that must know whether the command arrived have to test it, as
// SendDeployHighlight does by returning it.
bool AddRenderCommand(const void* record, DWORD length) {
    RenderCommandHeader head;
    if (!ReadRenderHeader(record, length, head)) return false;
    RenderFlagRule rule = RenderFlagRuleOf(head.code);
    // This comes before the engine test, so a code that is kept from the engine succeeds even when
    // no engine exists.
    if (!RenderIsSent(rule)) return true;
    if (RenderEngine == nullptr) return false;
    // The caller's record is const and may be used again, so the flags are written into a private
    // copy. The same copy serves each retry below.
    std::vector<uint8_t> copy(static_cast<const uint8_t*>(record), static_cast<const uint8_t*>(record) + length);
    // Hurrying and switched-off animations are passed to the flag policy as one condition, so a
    // command sent after a hurrying click is treated like one sent with animations off.
    renderBytes::PutU32(copy.data() + kRenderFlagsOffset,
                        RenderFlagsToSend(rule, head.flags, gbHurryAnimation || !bAnimationsON));
    HRESULT answer = RENDER_OK;
    // The command is offered at least once. It is offered again only while the engine answers busy
    // and the rule for its code allows retries; otherwise a busy answer is reported as an error
    // below.
    do {
        RenderEngine->AddCommand(&answer, copy.data(), length, kRenderEngineWait);
    } while (answer == RENDER_BUSY && RenderRetriesWhileBusy(rule));
    if (answer != RENDER_OK) {
        char line[96];
        std::snprintf(line, sizeof line, "ERROR: RenderEngine->AddCommand(%lu) returned error (%lX)\n",
                      static_cast<unsigned long>(head.code), static_cast<unsigned long>(static_cast<uint32_t>(answer)));
        OutputDebugStringA(line);
        return false;
    }
    // This is reached only when the engine took the command, so a refused one never starts a wait.
    // Passing false leaves out the console updates.
    if (RenderWaitsForAnimation(rule)) WaitForRenderAnimationToFinish(false);
    return true;
}

// This runs main-loop passes inside the caller's stack frame, so screens may change before it
// returns. Callers should look up the battle session again afterwards, as ShowFight does.
void WaitForRenderAnimationToFinish(bool updateButtons) {
    gbWaitingForAnimation = true;
    uint32_t mode = 0;
    if (BattleScreenSession* battle = BattleScreenOfSession()) {
        // The mode is read before it is set to 0, because it is needed again after the loop when
        // updateButtons is true.
        mode = battle->GetConsoleMode();
        battle->SetConsoleMode(0);
    }
    ValidateUnitBar();
    if (updateButtons && OnBattleScreen()) {
        if (BattleScreenSession* battle = BattleScreenOfSession())
            battle->UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    }
    // All three conditions are tested before each pass, so the wait ends when the flag is cleared
    // elsewhere, when the engine is gone or when its animations are done. If they are done
    // already, no pass runs.
    while (gbWaitingForAnimation && RenderEngine != nullptr && !RenderEngine->IsAnimationDone()) {
        int quitCode = 0;
        bool exclusive = gpDrawDllMain != nullptr && gpDrawDllMain->IsExclusive();
        if (!PumpOnce(&quitCode, exclusive)) {
            // The quit belongs to the main loop: it is posted again and the
            // wait ends, so the program closes once the rules call returns.
            PostQuitMessage(quitCode);
            break;
        }
    }
    gbWaitingForAnimation = false;
    if (!updateButtons) return;
    // The session is looked up again instead of reusing the earlier pointer, since the passes
    // above may have changed the screen.
    if (BattleScreenSession* battle = BattleScreenOfSession()) {
        battle->SetConsoleMode(mode);
        if (OnBattleScreen()) battle->UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    }
}

void WaitMilliseconds(DWORD ms) {
    // Nothing signals this event, as its handle never leaves the function, so the wait below
    // always runs its full time. Sleep does the same job when the event cannot be created.
    HANDLE never = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (never == nullptr) {
        Sleep(ms);
        return;
    }
    WaitForSingleObject(never, ms);
    CloseHandle(never);
}

bool SendDamageState(objectID_c unit, double strengthRatio, bool immediate) {
    DamageState level = DamageStateFromRatio(strengthRatio);
    // The immediate route goes straight to the engine and so also works while units await
    // placement. The other goes through Raise, where ProcessGameEvent would drop the record during
    // that time.
    if (immediate) {
        Execute(BuildSetDamageState(unit, level, RDR_FLAG_IMMEDIATE));
    } else {
        Raise(BuildSetDamageState(unit, level));
    }
    return true;
}

// In these senders true means only that ProcessGameEvent did not answer 0. It does not show that
// the engine accepted the command.
bool SendUnhighlightTerrain() { return Raise(BuildUnhighlightTerrain()) != 0; }
bool SendHighlightTerrain() { return Raise(BuildHighlightRequest()) != 0; }
bool SendShowLods(bool on) { return Raise(BuildToggleShowLods(on)) != 0; }
bool SendAnimationSpeed(uint32_t steps) { return Raise(BuildSetNumMovementSteps(steps)) != 0; }
bool SendResetCameraRotation() { return Raise(BuildResetCameraRotation()) != 0; }
bool SendWeatherState() {
    return Raise(BuildSetWeatherState(static_cast<uint32_t>(quorGetPointer_c().ScenInfo()->GetSky()))) != 0;
}
