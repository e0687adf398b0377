// The battle console: its repaint in the normal and the combat form, the
// status lights and bullet holes, the help texts and explanations of its
// elements, the mouse idle notice and the camera on a unit.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BattleRules.h"
#include "BattleTexts.h"
#include "ButtonClass.h"
#include "CardPainterClass.h"
#include "DrawDllMainClass.h"
#include "GdiClass.h"
#include "HotKeys.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "RenderBridge.h"
#include "ScrBattleScreenClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "UnitBarClass.h"
#include "UserError.h"
#include "artMapDef_c.h"
#include "combat_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "spriteFrame.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace {

// Places on the console.
constexpr LONG kLeftCardX = 264, kRightCardX = 401, kCardY = 4;
// Used to centre the terrain label under the right card, which covers x from 401 up to 535.
constexpr LONG kCardWidth = 134;
constexpr LONG kSortIconX = 689, kSortIconY = 100;
constexpr LONG kFireBarY = 59, kMoveBarY = 75, kBarsX = 156;
constexpr LONG kTerrainLabelY = 77;
constexpr LONG kPipsY = 78, kPipStep = 6;
constexpr LONG kEntrenchY = 69;
constexpr LONG kLights = 10, kLightStep = 7;
constexpr int kTerrainCards = 17;
constexpr unsigned short kTerrainNames = 30;
constexpr unsigned short kEntrenchmentField = 395;

quorGetPointer_c Access() { return quorGetPointer_c(); }

// Draws one frame at a canvas position, but only when PlaceFrame accepts it. Callers pass sprites
// and frames unchecked: DrawCombatCard hands over a null stamp when none applies and frame -1 when
// the unit is not found. PlaceFrame's answer is the one test between those and the draw call.
void Show(SpriteClass* sprite, LONG frame, IDirectDrawSurface4* target, LONG x, LONG y, bool mirrored = false) {
    if (!PlaceFrame(sprite, frame, x, y)) return;
    if (mirrored)
        sprite->HFlipDraw(target);
    else
        sprite->draw(target);
}

// Leaves the label untouched when the text is the same, so repaints of an unchanged console do not
// set it again.
void SetTextWhenChanged(LabelClass* label, const std::string& text) {
    if (label != nullptr && text != label->GetText()) label->SetText(text.c_str());
}

LONG LabelWidth(const LabelClass& label) { return label.m_rcCanvas.right - label.m_rcCanvas.left; }
LONG LabelHeight(const LabelClass& label) { return label.m_rcCanvas.bottom - label.m_rcCanvas.top; }

// The picture row of a command's action button; -1 for a command without one.
LONG ActionIconRow(commandActionList_e command) {
    // Taking the commands at the numbers in their names, 11 gives row 5, 23 gives row 17 and 26
    // gives row 18, so the rows run on although 24 and 25 lie between the two ranges. Those two
    // reuse rows 7 and 6 and must be caught by the switch first. A new command needs an entry
    // here, or DrawNormalConsole leaves its button out.
    const int c = command;
    switch (c) {
    case cmd3Dismount: return 4;
    case cmd4Rally: return 0;
    case cmd5Entrench: return 1;
    case cmd6Refit: return 2;
    case cmd7Resupply: return 3;
    case cmd24BeReallyHidden: return 7;
    case cmd25ReconPatrol: return 6;
    default: break;
    }
    if (c >= cmd11Infiltrate && c <= cmd23FireBrigade) return c - 6;
    if (c >= cmd26ForwardObserver && c <= cmd46PrecisionBomb) return c - 8;
    return -1;
}

// The help text id of a command's action button; 0 for none.
unsigned short ActionHelpId(commandActionList_e command) {
    // With the same numbering, commands 3 to 7 give 600 to 604, 9 gives 605, and 11 to 46 give 606
    // to 641. Commands outside these ranges give 0, which GetHelpTextOidFromConsoleXY turns into
    // an empty id.
    const int c = command;
    if (c >= cmd3Dismount && c <= cmd7Resupply) return static_cast<unsigned short>(600 + c - cmd3Dismount);
    if (c == cmd9AirTransport) return 605;
    if (c >= cmd11Infiltrate && c <= cmd46PrecisionBomb) return static_cast<unsigned short>(606 + c - cmd11Infiltrate);
    return 0;
}

// The action button under a console point: 0..9, or -1.
int32_t ActionButtonAt(LONG x, LONG y) {
    // This test must come before the division: integer division rounds towards zero, so a point
    // just left of or above the cells would otherwise count as column or row 0. Two rows of five
    // cells follow, so row 1, column 2 is button 7.
    if (x < kActionCellsX || y < kActionCellsY) return -1;
    const LONG column = (x - kActionCellsX) / kActionCellW, row = (y - kActionCellsY) / kActionCellH;
    if (column >= 5 || row >= 2) return -1;
    return static_cast<int32_t>(row * 5 + column);
}

// The text shown with the entrenchment field, "%s (%d)".
char gHelpBuffer[256];

}  // namespace

// Gives the click code in BattlePicks the same cell arithmetic the help texts use, so a click and
// a help text agree on the button under a point.
int32_t ActionButtonAtConsolePoint(LONG x, LONG y) { return ActionButtonAt(x, y); }

// ---- The camera --------------------------------------------------------------------

bool CenterCameraOnUnit(objectID_c unitId) {
    const unit_c* unit = Access().Unit(unitId, 0);
    if (unit == nullptr) return false;
    const coord_t hex = unit->GetUnitLocation();
    RenderRecord record = BuildCenterCamera(hex.x, hex.y);
    ProcessGameEvent(record.Data(), record.Length());
    return true;
}

bool CenterCameraOnActiveUnit() { return CenterCameraOnUnit(Access().GameInfo()->GetActiveUnit()); }

// ---- Drawing routines ---------------------------------------------------------------

void ScrBattleScreenClass::DrawActionBar(LONG x, LONG y, LONG lit, LONG spent, LONG damaged) {
    if (m_pConsole == nullptr) return;
    for (LONG i = 0; i < kLights; ++i) {
        // The counts are laid end to end: frame 0 for lit, 1 for spent, 2 for damaged and 3 for
        // the rest. With 2 lit, 3 spent and 1 damaged, lights 0 and 1 get frame 0, lights 2 to 4
        // frame 1, light 5 frame 2 and lights 6 to 9 frame 3.
        const LONG frame = i < lit ? 0 : i < lit + spent ? 1 : i < lit + spent + damaged ? 2 : 3;
        Show(m_pLights, frame, m_pConsole->m_pSurface, x + kLightStep * i, y);
    }
}

void ScrBattleScreenClass::DrawBulletHoles(LONG x, LONG y, LONG count, bool big) {
    if (m_pConsole == nullptr || count <= 0) return;
    // The holes are centred in a row of six cells, 16 pixels each, and a big hole takes two cells.
    // Two big holes give start 1 and land at x + 37 and x + 69; three small ones also start at 1
    // and land at x + 37, x + 53 and x + 69.
    const LONG w = big ? 2 : 1;
    const LONG start = (6 - count * w) / 2;
    SpriteClass* hole = big ? m_pHoleBig : m_pHoleSmall;
    for (LONG k = 0; k < count; ++k) {
        // The C library's generator, not the game's: the jitter has no game
        // effect and need not match on every machine. Scaled by the
        // generator's own range, so a hole drops 0 to 9 steps of 4 pixels
        // whatever that range is.
        const LONG r =
            static_cast<LONG>(static_cast<double>(std::rand()) * 10.0 / (static_cast<double>(RAND_MAX) + 1.0));
        // The drop is drawn anew on each call, so the same damage can look different after a
        // repaint. The vertical offset runs from 17 to 53 pixels.
        Show(hole, 0, m_pConsole->m_pSurface, x + 21 + 16 * (start + k * w), y + 17 + 4 * r);
    }
}

// Makes a picture sprite the first time its index is asked for and keeps it in m_pPictures for
// later calls. An index beyond the table gives null. A slot that is still null after a try is
// tried again at the next request.
SpriteClass* ScrBattleScreenClass::EquipPicture(uint16_t index) {
    if (index >= sizeof(m_pPictures) / sizeof(m_pPictures[0])) return nullptr;
    if (m_pPictures[index] == nullptr) m_pPictures[index] = MakeEquipPictureSprite(index);
    return m_pPictures[index];
}

// Uses m_pConsole without a test, so it must be reached through UpdateConsole, which checks the
// canvas and its surface first.
void ScrBattleScreenClass::DrawUnitBars(const unit_c& unit) {
    IDirectDrawSurface4* target = m_pConsole->m_pSurface;
    if (const equipment_c* equipment = unit.Equipment()) {
        Show(m_pFireClass, GetClassIconGroup(equipment->GetEquipClass()), target, 230, 52);
        Show(m_pMoveType, equipment->GetMoveMode(), target, 228, 68);
    }
    // The actions still open are the lit lights, and the okay attribute less those is the spent
    // part. A unit with 3 okay, 1 damaged and 1 attack left shows 1 lit, 2 spent and 1 damaged
    // light.
    const LONG attacks = unit.HowManyActions(cmd0Fire), moves = unit.HowManyActions(cmd1Move);
    DrawActionBar(kBarsX, kFireBarY, attacks, static_cast<LONG>(unit.GetNumOkayAttribute(attribFire)) - attacks,
                  unit.GetNumDamagedAttribute(attribFire));
    DrawActionBar(kBarsX, kMoveBarY, moves, static_cast<LONG>(unit.GetNumOkayAttribute(attribMove)) - moves,
                  unit.GetNumDamagedAttribute(attribMove));
}

void ScrBattleScreenClass::DrawTerrainCard(coord_t hex) {
    const artMapDef_c& art = Access().Map()->m_artMap;
    const int32_t terrain = art.GetTerrainId(hex);
    // A terrain number outside 0 to 16 is drawn with frame 0, so the card place never stays
    // without a frame number in range.
    Show(m_pTerrainCard, terrain >= 0 && terrain < kTerrainCards ? terrain : 0, m_pConsole->m_pSurface, kRightCardX,
         kCardY);
    if (m_pTerrainLabel == nullptr) return;
    std::string text;
    const objectID_c name = art.GetName(hex);
    // A hex with a name of its own shows just that name. Any other hex shows its terrain name with
    // the elevation, such as "name (120m)". A text that cannot be had becomes an empty string in
    // both cases.
    if (name.GetType() != Invalid) {
        const char* own = BattleSoftText(name);
        text = own != nullptr ? own : "";
    } else {
        const char* terrainName =
            BattleTextOrBox(NameText(static_cast<unsigned short>(kTerrainNames + terrain)),
                            "ScrBattleScreenClass::UpdateConsole()", "Error retrieving: 30 + int(eTerrain)");
        char line[160];
        std::snprintf(line, sizeof(line), "%s (%dm)", terrainName != nullptr ? terrainName : "",
                      static_cast<int>(art.GetElevation(hex)));
        text = line;
    }
    SetTextWhenChanged(m_pTerrainLabel, text);
    // The position is worked out after the text is set because it depends on the label's width. A
    // label 100 pixels wide lands at 401 + (134 - 100) / 2 = 418.
    m_pTerrainLabel->m_lX = kRightCardX + (kCardWidth - LabelWidth(*m_pTerrainLabel)) / 2;
    m_pTerrainLabel->m_lY = kTerrainLabelY;
    m_pTerrainLabel->draw(m_pConsole->m_pSurface);
}

// ---- The console ---------------------------------------------------------------------

bool ScrBattleScreenClass::UpdateConsole(objectID_c hover, const cardDisplay_t* left, const cardDisplay_t* right,
                                         int32_t ambushSide) {
    // An inactive application counts as success: nothing is drawn and the caller sees no failure.
    // A missing canvas or surface does return false.
    if (!gbAppActive) return true;
    if (m_pConsole == nullptr || m_pConsole->m_pSurface == nullptr) return false;
    // The whole canvas starts clear (the key colour), so the view shows
    // around the panel's slanted edge.
    m_pConsole->BeginPreDraw();
    m_pConsole->EndPreDraw();
    // The combat form needs both cards; with one of them null the normal form is drawn from the
    // hover id. FinishConsole runs after either form, so widgets, help label and the hand-over to
    // the engine are the same for both.
    if (left != nullptr && right != nullptr)
        DrawCombatConsole(*left, *right, ambushSide);
    else
        DrawNormalConsole(hover);
    FinishConsole();
    return true;
}

// Draws back to front: plates, panel, then icon, buttons and cards on top. The left place belongs
// to the active unit. The right place shows the hovered unit or hex, or else the active unit's
// leader.
void ScrBattleScreenClass::DrawNormalConsole(objectID_c hover) {
    IDirectDrawSurface4* target = m_pConsole->m_pSurface;
    if (gpUnitBar != nullptr) gpUnitBar->Draw(kPlatesX, kPlatesY, target, 0, kConsolePlates, 0);
    Show(m_pPanel, 0, target, 0, 0);
    const gamingInfo_c& game = *Access().GameInfo();
    // Outside the local player's turn only the plates and the panel are drawn here, and Cancel is
    // switched off so that it does not keep the state of the last turn.
    if (!LocalPlayersTurn()) {
        EnableConsoleCancel(false);
        return;
    }
    const unit_c* active = Access().Unit(game.GetActiveUnit(), 0);
    // Cancel can be used only while the active unit has at least one abort action open.
    EnableConsoleCancel(active != nullptr && active->HowManyActions(cmd10Abort) > 0);
    if (gpUnitBar != nullptr) Show(gpUnitBar->m_pSortIcon, gpUnitBar->m_lKey3, target, kSortIconX, kSortIconY);
    if (active != nullptr) {
        for (int32_t i = 0; i < kActionButtons; ++i) {
            commandActionList_e command = cmd47None;
            const int32_t state = gBattleRules.CommandButtonState(*active, i, &command);
            const LONG row = ActionIconRow(command);
            if (state <= 0 || row < 0) continue;
            // The picture sheet has five frames for each command row, and states count from 1. Row
            // 3 with state 2 gives frame 5 * 3 + 2 - 1 = 16. State 0 or less, or a command without
            // a row, leaves the cell empty.
            Show(m_pActionButtons, 5 * row + state - 1, target, kActionCellsX + kActionCellW * (i % 5),
                 kActionCellsY + kActionCellH * (i / 5));
        }
        Show(m_pCardBase, 0, target, kLeftCardX, 78);
        if (gpCardPainter != nullptr)
            gpCardPainter->DrawEquipCard(target, active->GetUnitUnit(), kLeftCardX, kCardY, nullptr, 0, 0);
    }
    // A map id carries the column in its group and the row in its number, as ProcessRenderUI
    // builds it. The pair is computed for every hover id but means a hex only when the type is
    // Map, which is why the type is tested before the bounds.
    const coord_t hex{static_cast<int16_t>(hover.GetGroup()), static_cast<int16_t>(hover.GetID())};
    // Hovering the active unit is left out here because its card already stands on the left. That
    // case falls through to the leader card.
    if (hover.GetType() == ::Unit && Access().Unit(hover, 0) != nullptr &&
        (active == nullptr || hover.GetID() != active->GetUnitUnit().GetID())) {
        if (gpCardPainter != nullptr) gpCardPainter->DrawEquipCard(target, hover, kRightCardX, kCardY, nullptr, 0, 0);
    } else if (hover.GetType() == Map && hex.x >= 0 && hex.x < kMapColumns && hex.y >= 0 && hex.y < kMapRows) {
        DrawTerrainCard(hex);
    } else if (active != nullptr) {
        if (gpCardPainter != nullptr)
            gpCardPainter->DrawLeaderCard(target, active->GetUnitUnit(), kRightCardX, kCardY, true, nullptr, 0, 0);
    } else {
        return;
    }
    // The bars are always those of the active unit, even while the right card shows a different
    // one.
    if (active != nullptr) DrawUnitBars(*active);
}

// Draws one side of a fight entirely from the card record; the unit itself is looked up only for
// its class icon. The right picture is mirrored, so the same artwork serves both sides.
void ScrBattleScreenClass::DrawCombatCard(const cardDisplay_t& card, bool right, int32_t ambushSide) {
    IDirectDrawSurface4* target = m_pConsole->m_pSurface;
    const LONG x = right ? kRightCardX : kLeftCardX;
    if (SpriteClass* picture = EquipPicture(card.equipID.GetID())) Show(picture, 0, target, x, kCardY, right);
    // One stamp at most is shown, and the first match wins: a unit that is both eliminated without
    // retreat and suppressed gets the surrender stamp. An ambushSide of 1 marks the left card and
    // 2 the right; 0 marks neither.
    SpriteClass* stamp = card.eliminatedWithoutRetreat   ? m_pStampSurrendered
                         : card.overrunSucceeded         ? m_pStampOverrun
                         : ambushSide == (right ? 2 : 1) ? m_pStampAmbush
                         : card.suppressed               ? m_pStampSuppress
                                                         : nullptr;
    Show(stamp, 0, target, x, kCardY);
    if (gpCardPainter != nullptr) {
        const unit_c* unit = Access().Unit(card.unitID, 1);
        const int equipClass = unit != nullptr ? unit->GetUnitEquipClass() : 0;
        Show(gpCardPainter->m_pClassIcon, equipClass - 1, target, right ? 506 : 270, 8);
        for (LONG j = 0; j < card.maxStrength; ++j) {
            // Suppressed points are taken from the top of the remaining strength. With a maximum
            // of 10, strength 7 and suppression 2, pips 0 to 4 get frame 0, pips 5 and 6 frame 1,
            // and pips 7 to 9 frame 2.
            const LONG frame = j < card.strength - card.suppression ? 0 : j < card.strength ? 1 : 2;
            Show(gpCardPainter->m_pStrengthPips, frame, target, (right ? 424 : 287) + kPipStep * j, kPipsY);
        }
        const LONG base = right ? 519 : 271;
        // Level 1 draws one mark at the base position, level 2 two marks 4 pixels apart around it,
        // and level 3 or more three marks 3 pixels apart. Levels above 3 look like level 3.
        if (card.entrenchLevel == 1) {
            Show(gpCardPainter->m_pEntrench, 0, target, base, kEntrenchY);
        } else if (card.entrenchLevel == 2) {
            for (LONG dx : {-2, 2}) Show(gpCardPainter->m_pEntrench, 0, target, base + dx, kEntrenchY);
        } else if (card.entrenchLevel >= 3) {
            for (LONG dx : {-3, 0, 3}) Show(gpCardPainter->m_pEntrench, 0, target, base + dx, kEntrenchY);
        }
    }
    // Any target type other than 0 takes the big holes, which are also spaced twice as far apart.
    DrawBulletHoles(x, kCardY, card.damageLevel, card.targetType != 0);
    LabelClass* name = right ? m_pRightName : m_pLeftName;
    const char* text = BattleTextOrBox(EquipmentNameText(card.equipID), "ScrBattleScreenClass::UpdateConsole()",
                                       right ? "Error retrieving pRightCard->equipID.GetID(), TS_Name"
                                             : "Error retrieving pLeftCard->equipID.GetID(), TS_Name");
    if (name != nullptr) {
        SetTextWhenChanged(name, text != nullptr ? text : "");
        name->draw(target);
    }
}

void ScrBattleScreenClass::DrawCombatConsole(const cardDisplay_t& left, const cardDisplay_t& right,
                                             int32_t ambushSide) {
    IDirectDrawSurface4* target = m_pConsole->m_pSurface;
    // No order can be cancelled from the combat form; the next normal repaint decides about the
    // button again.
    EnableConsoleCancel(false);
    if (gpUnitBar != nullptr) gpUnitBar->Draw(kPlatesX, kPlatesY, target, 0, kConsolePlates, 0);
    Show(m_pPanel, 0, target, 0, 0);
    if (gpUnitBar != nullptr) Show(gpUnitBar->m_pSortIcon, gpUnitBar->m_lKey3, target, kSortIconX, kSortIconY);
    Show(m_pCardBase, 0, target, kLeftCardX, 78);
    DrawCombatCard(left, false, ambushSide);
    if (left.leaderKilled != 0 || left.leaderWounded != 0) {
        // The fight cost the left unit its leader: his card takes the
        // defender's place.
        if (gpCardPainter != nullptr)
            gpCardPainter->DrawLeaderCard(target, left.unitID, kRightCardX, kCardY, true, nullptr, 0, 0);
        // When both flags are set the killed stamp is drawn last and so lies on top.
        if (left.leaderWounded != 0) Show(m_pStampMIA, 0, target, kRightCardX, kCardY);
        if (left.leaderKilled != 0) Show(m_pStampKIA, 0, target, kRightCardX, kCardY);
    } else {
        DrawCombatCard(right, true, ambushSide);
    }
    // The bars follow the left unit, looked up again by its id. When the lookup finds nothing, the
    // bars are simply left out.
    if (const unit_c* unit = Access().Unit(left.unitID, 0)) DrawUnitBars(*unit);
}

void ScrBattleScreenClass::FinishConsole() {
    IDirectDrawSurface4* target = m_pConsole->m_pSurface;
    // The widgets are drawn over the cards and panel, and the help label over the widgets. The
    // engine gets the surface last, so anything drawn on the canvas after this call stays unseen
    // until the next hand-over.
    for (GraphicClass* w = m_ConsoleWidgets.m_pFirst; w != nullptr; w = w->m_pNext) w->draw(target);
    if (gpHelpLabel != nullptr && gpHelpLabel->m_bVisible) gpHelpLabel->draw(target);
    if (RenderEngine != nullptr) {
        HRESULT result = RENDER_OK;
        RenderEngine->SetConsoleImage(&result, kRenderEngineWait, target, 0);
    }
}

// ---- Help texts ---------------------------------------------------------------------

objectID_c ScrBattleScreenClass::GetHelpTextOidFromConsoleXY(LONG x, LONG y) {
    // Takes console coordinates, not screen ones. Outside the local player's turn the answer is an
    // empty id, which callers test through GetFullId() being 0.
    if (!LocalPlayersTurn()) return objectID_c();
    const unit_c* active = Access().Unit(Access().GameInfo()->GetActiveUnit(), 0);
    const int32_t button = ActionButtonAt(x, y);
    // A point inside an action cell is settled here, even when the cell holds no command. The
    // cards are then not asked.
    if (button >= 0) {
        if (active == nullptr) return objectID_c();
        commandActionList_e command = cmd47None;
        if (gBattleRules.CommandButtonState(*active, button, &command) == 0) return objectID_c();
        const unsigned short id = ActionHelpId(command);
        return id != 0 ? NameText(id) : objectID_c();
    }
    if (active == nullptr || gpCardPainter == nullptr) return objectID_c();
    objectID_c found;
    // With a null surface and a result pointer the card painter serves as a hit test: it reports
    // the id of the element under the point. The card positions must match those in
    // DrawNormalConsole, or the help would belong to a different spot than the one seen.
    gpCardPainter->DrawEquipCard(nullptr, active->GetUnitUnit(), kLeftCardX, kCardY, &found, x, y);
    if (found.GetFullId() == 0)
        gpCardPainter->DrawLeaderCard(nullptr, active->GetUnitUnit(), kRightCardX, kCardY, true, &found, x, y);
    return found;
}

// Asks the buttons and cards first and the widgets' own help texts only when those give no id.
// Returns null when nothing is found. The result may point into a shared buffer, so use or copy it
// before the next call.
const char* ScrBattleScreenClass::GetHelpTextFromConsoleXY(LONG x, LONG y) {
    const objectID_c id = GetHelpTextOidFromConsoleXY(x, y);
    if (id.GetFullId() != 0) {
        const char* text = BattleTextOrBox(id, "ScrBattleScreenClass::UpdateConsole()",
                                           "Error retrieving GetHelpTextOidFromConsoleXY()");
        const unit_c* active = Access().Unit(Access().GameInfo()->GetActiveUnit(), 0);
        // Only this one field gets a number added, and only while the unit is entrenched: at level
        // 2 the text ends in " (2)". At level 0 the plain text is returned.
        if (text != nullptr && id.GetID() == kEntrenchmentField && active != nullptr &&
            active->GetEntrenchLevel() > 0) {
            std::snprintf(gHelpBuffer, sizeof(gHelpBuffer), "%s (%d)", text, active->GetEntrenchLevel());
            return gHelpBuffer;
        }
        return text;
    }
    for (GraphicClass* w = m_ConsoleWidgets.m_pFirst; w != nullptr; w = w->m_pNext) {
        // Hidden widgets and widgets without a help text are passed over, so a visible one later
        // in the list can still answer for the same point.
        if (w->m_bVisible && w->m_pHelpText != nullptr && w->InHotRect(x, y)) return w->m_pHelpText;
    }
    return nullptr;
}

// Shows the explanation for the element under the point and returns true. Returns false without
// showing anything when the point has no text id. Widget help texts do not count here.
bool ScrBattleScreenClass::ExplainConsolePoint(LONG x, LONG y) {
    const objectID_c id = GetHelpTextOidFromConsoleXY(x, y);
    if (id.GetFullId() == 0) return false;
    ShowUserErrorTitled(id.GetID(), id);
    return true;
}

void ScrBattleScreenClass::OnActivity(WPARAM resting, LPARAM cause) {
    gbMouseResting = resting != 0 ? 1 : 0;
    // The label is hidden first and shown again only when a text is found, so an old text never
    // stays after the mouse has moved.
    if (gpHelpLabel != nullptr) gpHelpLabel->m_bVisible = false;
    const LONG mx = static_cast<LONG>(gMouseX), my = static_cast<LONG>(gMouseY);
    // Turns the screen row into a console row; the console is the bottom strip of the screen. The
    // last screen row becomes kConsoleHeight - 1, and a negative result means the mouse is above
    // the console.
    const LONG cy = my - kScreenHeight + kConsoleHeight;
    if (resting != 0 && cy >= 0 && gpHelpLabel != nullptr) {
        if (const char* text = GetHelpTextFromConsoleXY(mx, cy)) {
            gpHelpLabel->SetText(text);
            const LONG w = LabelWidth(*gpHelpLabel), h = LabelHeight(*gpHelpLabel);
            // The label opens towards the middle: to the right of the pointer in the left half, to
            // the left in the right half, below it in the upper half and above it in the lower
            // half. Width and height are read after SetText because they depend on the new text.
            LONG x = 2 * mx < kScreenWidth ? mx : mx - w;
            LONG y = 2 * cy < kConsoleHeight ? cy + h : cy - h;
            // The label is drawn on the console canvas: it stays inside it.
            if (x + w > kScreenWidth) x = kScreenWidth - w;
            // The test against 0 comes after the one against the right edge, so a label wider than
            // the canvas keeps its beginning in view and is cut at the end. The same order holds
            // for y.
            if (x < 0) x = 0;
            if (y + h > kConsoleHeight) y = kConsoleHeight - h;
            if (y < 0) y = 0;
            gpHelpLabel->m_lX = x;
            gpHelpLabel->m_lY = y;
            gpHelpLabel->m_bVisible = true;
        }
    }
    if (resting == 0) SetGameCursor(2, 0, 0);
    // While an animation is awaited the console is left as it is, so a combat display is not
    // replaced by the normal form just because the mouse moved.
    if (gbWaitingForAnimation) return;
    // A press on the view is a pick, which repaints the console itself.
    if (resting == 0 && cause == WM_LBUTTONDOWN && !IsInConsoleArea(mx, my)) return;
    // Even a change of the help label alone needs this repaint, because the label is part of the
    // console image. The empty hover id also brings the leader card back to the right place.
    UpdateConsole(objectID_c(), nullptr, nullptr, 0);
}
