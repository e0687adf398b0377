// The card painter: leader card, leader panel, equipment card and unit
// statistics card, each with its test mode.
#include "CardPainterClass.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "DataFiles.h"
#include "DrawDllMainClass.h"
#include "GaugeClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "Preferences.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXStringTableClass.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "spriteFrame.h"
#include "unit_c.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

// Paints leader, equipment and unit statistics cards onto a surface the caller passes in, and uses
// the same layout code to find which element lies under a point. Each card method resolves an
// object id to its records, then places shared widgets one after another; a widget holds only its
// latest position and text, so it must be drawn before it is reused. A non-null test result turns
// drawing into hit testing, which writes an interface text id instead of pixels. The widgets are
// made once by the constructor, while portraits and equipment pictures are made on first use and
// kept until the destructor.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = 0;
constexpr COLORREF kBarColour = 0x0000FF;
constexpr COLORREF kBarOutline = 0xFA0000;
constexpr DWORD kSlowFrames = 60000;
const char kSerif[] = "Times New Roman";
const char kSerifBold[] = "Times New Roman Bold";
// The widths of the name fields: the leader panel's name value, and the
// equipment name from x + 29 to the card's right edge (x + 134).
constexpr LONG kNameValueWidth = 90;
constexpr LONG kEquipNameWidth = 105;

// Portrait file codes of nationalities 1..5.
const char* const kNationCodes[kCardNations] = {"US", "UK", "RS", "GE", "IT"};

// The ability icons in field order, which is also the order they are shown in.
const char* const kAbilityArt[kCardAbilityIcons] = {
    "s03_ico_air_transport_Int.bmz", "s03_ico_bridging_Int.bmz",    "s03_ico_entrenchment_Int.bmz",
    "s03_ico_mountain_move_Int.bmz", "s03_ico_overrun_Int.bmz",     "s03_ico_paratroop_Int.bmz",
    "s03_ico_support_fire_Int.bmz",  "s03_ico_suppression_Int.bmz", "s03_ico_ignore_entrenchment_Int.bmz",
    "s03_ico_recon_move_Int.bmz",    "s03_ico_weather_Int.bmz",     "s03_ico_support_fire_Int.bmz"};

// Interface text ids of the card's elements.
enum : unsigned short {
    // This and the special powers' id are bases to which the power's number is added, so power 4
    // gives 304 or 314.
    kIdClassPowers = 300,
    kIdSpecialPowers = 310,
    kIdNameCaption = 350,
    kIdBirthPlaceCaption = 351,
    kIdBirthDateCaption = 352,
    kIdKillsCaption = 355,
    // The first of nine consecutive ids, 370 to 378, one for each column of the statistics row
    // from left to right.
    kIdStatsColumns = 370,
    kIdLevelPips = 392,
    kIdClassIcon = 393,
    kIdStrengthPips = 394,
    kIdEntrenchment = 395,
    kIdFireRow = 652,
    kIdMoveRow = 653
};

quorGetPointer_c Access() { return quorGetPointer_c(); }

objectID_c InterfaceText(unsigned short id) { return objectID_c(XA, Interface, 1, id, idStrName); }

// The text, or null (also without a text table).
const char* LookUp(objectID_c id) { return gpStringTable != nullptr ? gpStringTable->SoftGetText(id) : nullptr; }

// The text, or an empty one after the developer box naming the lookup.
std::string TextOrBox(objectID_c id, const char* where, const char* what) {
    if (const char* text = LookUp(id)) return text;
    MessageBoxA(ghMainWnd, where, what, MB_OK);
    return std::string();
}

void Place(GraphicClass* widget, LONG x, LONG y) {
    widget->m_lX = x;
    widget->m_lY = y;
}

// Writes the interface id into the test result, keeping its two low bits.
void Mark(objectID_c* test, unsigned short id) { test->SetIdByParts(XA, Interface, 1, id, idStrName); }

// Shows frame `frame` of the sprite at (x, y): in test mode marks `id` (when
// not 0) if the point is over it, otherwise draws it. A missing sprite or a
// frame outside its grid shows nothing.
void ShowFrame(SpriteClass* sprite, LONG frame, IDirectDrawSurface4* target, LONG x, LONG y, objectID_c* test, LONG mx,
               LONG my, unsigned short id, bool mirrored = false) {
    // Placing comes first because the hit test below works on the position the sprite has now, not
    // on the x and y passed in.
    if (!PlaceFrame(sprite, frame, x, y)) return;
    if (test != nullptr) {
        // Id 0 is for pictures that have no help text: they are drawn as usual but leave the test
        // result alone.
        if (id != 0 && sprite->InHotRect(mx, my)) Mark(test, id);
    } else if (mirrored) {
        sprite->HFlipDraw(target);
    } else {
        sprite->draw(target);
    }
}

// Places the label and, outside test mode, draws it.
void ShowLabel(LabelClass* label, IDirectDrawSurface4* target, LONG x, LONG y, bool testing) {
    // A label never marks an id; in test mode it is moved and nothing else happens.
    if (label == nullptr) return;
    Place(label, x, y);
    if (!testing) label->draw(target);
}

void SetTextWhenChanged(LabelClass* label, const std::string& text) {
    if (label != nullptr && text != label->GetText()) label->SetText(text.c_str());
}

// The text as it fits in `width` pixels of the label's font: whole when it
// fits; else its longest beginning that fits with "..." after it, ended at a
// word's end when that shows all but a few letters of it. So a long name
// never runs past its field, nor stops in the middle of a word unmarked.
std::string FitToWidth(LabelClass& label, const std::string& text, LONG width) {
    auto fits = [&](const std::string& t) {
        // A failed measurement counts as not fitting, so a label that cannot measure yields an
        // empty text rather than one that may overrun its field.
        SIZE size{0, 0};
        return label.MeasureText(t.c_str(), static_cast<int>(t.size()), 0, nullptr, &size) && size.cx <= width;
    };
    if (text.empty() || fits(text)) return text;
    static const std::string kCut = "...";
    // The first n letters without trailing spaces, so that the dots follow a letter directly. The
    // n - 1 needs n to be at least 1, which both loops below ensure.
    auto head = [&](size_t n) {
        const size_t end = text.find_last_not_of(' ', n - 1);
        return end == std::string::npos ? std::string() : text.substr(0, end + 1);
    };
    // The whole text is already known not to fit, so the search starts one letter shorter and
    // gives up one letter at a time.
    size_t letters = text.size() - 1;
    while (letters > 0 && !fits(head(letters) + kCut)) --letters;
    // Not even one letter fits together with the dots.
    if (letters == 0) return std::string();
    // Giving up at most three more letters to end at a word's end.
    constexpr size_t kWordSlack = 3;
    // For "King Tiger II" with letters = 7 ("King Ti"), n runs from 7 down to 4, finds the space
    // at 4 and returns "King...". With letters = 8 the loop ends at 5 without reaching the space,
    // and the result is "King Tig...".
    for (size_t n = letters; n > 0 && n + kWordSlack >= letters; --n) {
        if (text[n] == ' ' && text[n - 1] != ' ') return head(n) + kCut;
    }
    return head(letters) + kCut;
}

// A missing player counts as sideNone, so callers can compare sides without a null check.
side_e SideOf(const player_c* player) { return player != nullptr ? player->GetSide() : sideNone; }

player_c* LocalPlayer() { return Access().Player(gLocalPlayerID, 0); }

// The equipment and unit of an equipment id or a unit id.
bool FindEquipment(objectID_c id, const equipment_c*& equipment, const unit_c*& unit) {
    // Both results are cleared first, so they are null for an id of another type. A unit without
    // equipment leaves unit set but still returns false; callers must go by the return value.
    unit = nullptr;
    equipment = nullptr;
    if (id.GetType() == Equip) {
        equipment = Access().Equip(id, 0);
    } else if (id.GetType() == Unit) {
        unit = Access().Unit(id, 0);
        if (unit != nullptr) equipment = unit->Equipment();
    }
    return equipment != nullptr;
}

// Whether the card is drawn for the local player's side: the unit's owner,
// or the local player for a bare equipment.
bool IsOwnSide(const unit_c* unit) {
    // An owner that cannot be found has sideNone, and so counts as the other side unless the local
    // player has no side either.
    const player_c* owner = unit != nullptr ? Access().Player(unit->GetUnitPlayer(), 0) : LocalPlayer();
    return SideOf(owner) == SideOf(LocalPlayer());
}

std::string Number(const char* format, int value) {
    // Sixteen bytes hold any int in the formats used here; snprintf would cut a longer text
    // instead of overrunning the buffer.
    char text[16];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

}  // namespace

// ---- Sprite makers.

SpriteClass* MakeCardSprite(const char* artFile, LONG x, LONG y, COLORREF key) {
    // Without the draw library there is no sprite; callers have to accept null. The art file name
    // also serves as the sprite's name.
    if (gpDrawLibrary == nullptr) return nullptr;
    return static_cast<SpriteClass*>(gpDrawLibrary->MakeSprite(artFile, artFile, x, y, 0, 0, 1, 1, nullptr, 0, 0, 0, 0,
                                                               0, 0, true, key, true, true, nullptr));
}

// Unlike a card sprite, an ability icon gets a 24 by 24 hot area, which lets the test mode find it
// under the pointer.
SpriteClass* MakeAbilityIcon(const char* artFile) {
    if (gpDrawLibrary == nullptr) return nullptr;
    return static_cast<SpriteClass*>(gpDrawLibrary->MakeSprite(artFile, artFile, 0, 0, 0, 0, 1, 1, nullptr, 0, 0, 0, 0,
                                                               24, 24, true, kMagenta, true, true, nullptr));
}

// Makes a new sprite on every call and keeps no reference to it, so the caller owns the result.
// EquipPicture is the caller that caches it.
SpriteClass* MakeEquipPictureSprite(uint16_t n) {
    // The record of the table (none beyond its count), a name that stays in
    // the art folder.
    const char* name = gEquipPictureTable.Name(n, EquipPictureTableClass::kCardPicture);
    if (!IsPlainFileName(name)) return nullptr;
    return MakeCardSprite(name, 264, 4, kBlack);
}

// The result is a frame number in the three-frame fire type strip that the statistics card shows:
// class 1 gives frame 2, classes 2 to 5, 8 and 9 give frame 1, and the rest, including unknown
// classes, frame 0.
int GetClassIconGroup(int equipClass) {
    switch (equipClass) {
    case 1: return 2;
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 9: return 1;
    default: return 0;
    }
}

// ---- Construction.

struct CardPainterClass::leaderView_t {
    leader_c* leader = nullptr;
    // Null when the card was asked for by a leader id rather than by a unit.
    const unit_c* unit = nullptr;
    // How many level pips are shown in the first of their two frames; pips from this index on use
    // the second.
    unsigned pips = 0;
    // Chooses between the two medal pictures of a power; it stays true for a leader without a
    // unit.
    bool classMatch = true;
    // When set, only the unknown portrait and the kill counts may be shown, and nothing that
    // identifies the leader.
    bool hidden = false;
    int nation = -1;  // 0..4, or -1 for a nationality without pictures
};

// Building may stop early and leave later widgets unmade, which is why the drawing code checks for
// null throughout.
CardPainterClass::CardPainterClass() { MakeWidgets(); }

CardPainterClass::~CardPainterClass() {
    // The painter owns its widgets directly, with no screen to release them, so a widget added to
    // MakeWidgets must be added here too. Entries that were never made are null, which delete
    // ignores.
    GraphicClass* widgets[] = {m_pLevelPips,
                               m_pMedals,
                               m_pLeaderName,
                               m_pNameCaption,
                               m_pBirthPlaceCaption,
                               m_pBirthTownData,
                               m_pBirthDateCaption,
                               m_pKillsCaption,
                               m_pNameData,
                               m_pBirthPlaceData,
                               m_pBirthDateData,
                               m_pKillsData,
                               m_pClassIcon,
                               m_pMoveType,
                               m_pFireType,
                               m_pLeaderBadge,
                               m_pUnknownLeader,
                               m_pEquipName,
                               m_pLittleValue,
                               m_pLittleCurrentValue,
                               m_pGauge,
                               m_pRatings,
                               m_pStrengthPips,
                               m_pEntrench,
                               m_pGradation,
                               m_pIntermediateGauge,
                               m_pFinalGauge};
    for (GraphicClass* widget : widgets) delete widget;
    for (SpriteClass* icon : m_pAbilityIcons) delete icon;
    // The caches are filled on demand, so many of these entries may be null.
    for (SpriteClass* picture : m_pPictures) delete picture;
    for (SpriteClass* portrait : m_pPortraits) delete portrait;
}

void CardPainterClass::MakeWidgets() {
    if (gpDrawLibrary == nullptr) return;
    DrawDllMainClass& draw = *gpDrawLibrary;
    // Shortens the long sprite call to what differs between the strips: columns and rows form the
    // frame grid, and hotRight and hotBottom give the size of the area that answers in test mode.
    auto sprite = [&](const char* art, LONG x, LONG y, LONG columns, LONG rows, DWORD delay, LONG hotRight,
                      LONG hotBottom, bool keyed, COLORREF key) {
        return static_cast<SpriteClass*>(draw.MakeSprite(art, art, x, y, 0, 0, columns, rows, nullptr, 0, delay, 0, 0,
                                                         hotRight, hotBottom, keyed, key, true, true, nullptr));
    };
    auto label = [&](const char* name, LONG x, LONG y, LONG width, LONG height, const char* face, LONG size,
                     COLORREF colour, COLORREF outlineColour, bool outline, bool autoSize) {
        return static_cast<LabelClass*>(draw.MakeLabel(name, x, y, width, height, 0, 0, face, size, colour, kMagenta,
                                                       outlineColour, outline, true, autoSize, true, nullptr));
    };
    // A caption's text is set once here and never changes. A missing text raises the developer box
    // but still returns the label, so building goes on; only a label that could not be made ends
    // it.
    auto caption = [&](const char* name, LONG x, LONG y, unsigned short id, const char* what) {
        LabelClass* made = label(name, x, y, 105, 15, kSerifBold, 80, 0x55555D, 0, false, false);
        if (made != nullptr) {
            if (const char* text = LookUp(InterfaceText(id)))
                made->SetText(text);
            else
                MessageBoxA(ghMainWnd, "ScrArmyMgmtClass", what, MB_OK);
        }
        return made;
    };
    auto value = [&](const char* name, LONG x, LONG y) {
        return label(name, x, y, 90, 15, kSerif, 80, 0x55555D, 0, false, false);
    };

    // Each widget in field order; the first that cannot be made ends the
    // building.
    if (!(m_pLevelPips = sprite("s26_crd_Ldr_level_icons_Int_ssp.bmz", 0, 0, 2, 5, 0, 10, 10, false, 0))) return;
    // One row per nation; its four columns are class power and special power for a matching unit
    // class, then the same two for a class that does not match.
    if (!(m_pMedals = sprite("s26_crd_Ldr_medals_Int_ssp.bmz", 0, 0, 4, 5, 0, 22, 35, false, 0))) return;
    if (!(m_pLeaderName = label("LeaderNameLabel", 404, 5, 125, 16, kSerif, 80, 0x646974, 0xC8D2E8, true, true)))
        return;
    if (!(m_pNameCaption =
              caption("LeaderNameLabel", 18, 93, kIdNameCaption, "Error retrieving IHTI_S03_INFOBOX_NAME")))
        return;
    if (!(m_pBirthPlaceCaption = caption("BirthPlaceLabel", 18, 109, kIdBirthPlaceCaption,
                                         "Error retrieving IHTI_S03_INFOBOX_BIRTHPLACE")))
        return;
    if (!(m_pBirthTownData = value("BirthTownData", 103, 109))) return;
    if (!(m_pBirthDateCaption =
              caption("BirthDateLabel", 18, 141, kIdBirthDateCaption, "Error retrieving IHTI_S03_INFOBOX_BIRTHDATE")))
        return;
    if (!(m_pKillsCaption = caption("SpecialPowerLabel", 8, 164, kIdKillsCaption,
                                    "Error retrieving IHTI_S03_INFOBOX_KILLS_PER_CLASS")))
        return;
    if (!(m_pNameData = value("LeaderNameData", 103, 93))) return;
    if (!(m_pBirthPlaceData = value("BirthPlaceData", 103, 125))) return;
    if (!(m_pBirthDateData = value("BirthDateData", 103, 141))) return;
    if (!(m_pKillsData = label("LeaderKillsData", 0, 0, 20, 15, kSerif, 100, 0x696974, 0xC8C8DC, false, false))) return;
    if (!(m_pClassIcon = sprite("s26_Ico_unitclass_Int_ssp.bmz", 0, 0, 9, 1, 0, 21, 21, true, kBlack))) return;
    if (!(m_pMoveType = sprite("s03_infobox_movetypes_Int.bmz", 0, 0, 5, 1, kSlowFrames, 25, 17, false, 0))) return;
    // The support fire art appears twice in the list, and each entry gets a sprite of its own, so
    // every index can be placed and deleted independently.
    for (int i = 0; i < kCardAbilityIcons; ++i)
        if (!(m_pAbilityIcons[i] = MakeAbilityIcon(kAbilityArt[i]))) return;
    if (!(m_pFireType = sprite("s03_infobox_firetypes_Int.bmz", 0, 0, 3, 1, kSlowFrames, 25, 17, false, 0))) return;
    if (!(m_pLeaderBadge = sprite("S03_officers_Int.bmz", 0, 0, 9, 5, kSlowFrames, 39, 67, true, kMagenta))) return;
    if (!(m_pUnknownLeader = sprite("s26_unknown_leader_Int.bmz", 0, 0, 5, 1, kSlowFrames, 86, 87, true, kMagenta)))
        return;
    if (!(m_pEquipName = label("EquipNameLabel", 80, 2, 105, 15, kSerif, 80, 0x646974, 0xC8D2E8, true, true))) return;
    if (!(m_pLittleValue = label("LittleValueLabel", 80, 2, 15, 13, kSerif, 80, 0x649BBA, 0xC8D2E8, false, false)))
        return;
    if (!(m_pLittleCurrentValue =
              label("LittleCurrentValueLabel", 80, 2, 15, 13, kSerif, 80, 0x2DD5F2, 0xC8D2E8, false, false)))
        return;
    if (!(m_pGauge = static_cast<GaugeClass*>(draw.MakeGauge("s03_pBarGauge", 0, 0, 20, 60, 0, 0, kBarColour, kMagenta,
                                                             kBarOutline, false, false, true, nullptr))))
        return;
    if (!(m_pRatings = sprite("s03_ico_ratings_Int.bmz", 10, 86, 1, 1, kSlowFrames, 1, 1, true, kMagenta))) return;
    if (!(m_pStrengthPips = sprite("s26_crd_gauge_Int_ssp.bmz", 0, 0, 3, 1, 0, 5, 5, false, 0))) return;
    if (!(m_pEntrench = sprite("s26_ico_entrench_int_ssp.bmz", 401, 4, 1, 1, 0, 10, 21, true, kBlack))) return;
    if (!(m_pGradation = sprite("s03_infobox_gradation_Int.bmz", 0, 0, 1, 1, 0, 0, 0, true, kBlack))) return;
    // Its key colour has to be the gauge's bar colour, because DrawGauge relies on the bar being
    // the transparent part of this canvas.
    if (!(m_pIntermediateGauge =
              static_cast<GdiClass*>(draw.MakeGdi("IntermediateBarGuage", 0, 0, 20, 60, 0, 0, 0, 0, 0, 0, nullptr, 0,
                                                  kBarColour, true, true, true, nullptr))))
        return;
    // The last widget needs no check, as nothing is built after it; DrawGauge tests it for null.
    m_pFinalGauge = static_cast<GdiClass*>(
        draw.MakeGdi("FinalBarGuage", 0, 0, 20, 60, 0, 0, 0, 0, 0, 0, nullptr, 0, kMagenta, true, true, true, nullptr));
}

// ---- Leaders.

bool CardPainterClass::FindLeader(objectID_c id, leaderView_t& view) const {
    // Clearing the view first gives a plain leader id its defaults: no unit, a matching class and
    // not hidden.
    view = leaderView_t{};
    if (id.GetType() == Leader) {
        view.leader = Access().Leader(id, 0);
        // A leader outside a unit has spent no actions, so all of the level pips show as
        // available.
        view.pips = leader_c::kLevels;
    } else if (id.GetType() == Unit) {
        view.unit = Access().Unit(id, 0);
        if (view.unit == nullptr) return false;
        view.leader = Access().Leader(view.unit->GetUnitLeader(), 0);
        // The unit's remaining generic actions decide how many of its leader's level pips show as
        // available.
        view.pips = view.unit->HowManyActions(cmd2Generic);
        view.classMatch = view.unit->DoesUnitAndLeaderMatchClassYN(view.unit->GetUnitEquipClass()) != 0;
        // Another player's leader stays unknown under fog of war and in a
        // multiplayer game.
        view.hidden = (bFogOfWarON || Access().GameInfo()->GetMultiPlayerYN()) &&
                      view.unit->GetUnitPlayer().GetID() != gLocalPlayerID.GetID();
    }
    if (view.leader == nullptr) return false;
    // Nationalities count from 1 and picture rows from 0: nationality 3 becomes 2, while 0 or 6
    // becomes -1.
    const int nation = view.leader->GetNationatility() - 1;
    view.nation = nation >= 0 && nation < kCardNations ? nation : -1;
    return true;
}

// A leader with a name id takes the name from the string table; id 0 means that the name is stored
// in the leader record itself. A missing table text gives an empty name after the developer box,
// not the stored one.
std::string CardPainterClass::LeaderName(const leader_c& leader, const char* where) const {
    const unsigned short number = leader.GetNameID().GetID();
    if (number != 0)
        return TextOrBox(objectID_c(XD, Leader, 0, number, idStrName), where,
                         "Error retrieving pLeader->GetNameID().GetID(), TS_Name");
    char name[leader_c::kNameSize];
    leader.GetName(name);
    // The length is bounded by the buffer, so a name that fills it without a terminating zero is
    // still read correctly.
    return std::string(name, strnlen(name, sizeof(name)));
}

// Returns a portrait from the cache and makes it on first use; the painter keeps ownership.
// Portrait numbers start at 1 here, so slot 0 of each nation stays empty, and the upper limit
// keeps a number from running into the next nation's slots.
SpriteClass* CardPainterClass::LoadLeaderPortrait(int nationality, int portrait) {
    if (nationality < 1 || nationality > kCardNations || portrait < 1 || portrait >= kPortraitsPerNation)
        return nullptr;
    SpriteClass*& cached = m_pPortraits[(nationality - 1) * kPortraitsPerNation + portrait];
    // A portrait that could not be made stays null in the cache and is tried again at the next
    // call.
    if (cached == nullptr) {
        char art[64];
        // Nationality 2 with portrait 3 gives "s26_crd_ldr_UK_03_Int_ssp.bmz".
        std::snprintf(art, sizeof(art), "s26_crd_ldr_%s_%02d_Int_ssp.bmz", kNationCodes[nationality - 1], portrait);
        cached = MakeCardSprite(art, 401, 4, kBlack);
    }
    return cached;
}

void CardPainterClass::DrawLeaderPortrait(int nationality, int portrait, IDirectDrawSurface4* target, LONG x, LONG y) {
    // The portrait passed in counts from 0 and the art files from 1.
    SpriteClass* sprite = LoadLeaderPortrait(nationality, portrait + 1);
    if (sprite != nullptr && sprite->m_pSurface != nullptr) {
        ShowFrame(sprite, 0, target, x, y, nullptr, 0, 0, 0);
        return;
    }
    // No picture for that leader: the unknown leader of the nation, or of
    // the first nation when the nationality has none.
    const bool known = nationality >= 1 && nationality <= kCardNations;
    ShowFrame(m_pUnknownLeader, known ? nationality - 1 : 0, target, x, y, nullptr, 0, 0, 0);
}

// Draws the portrait, level pips, medals and, if asked, the name, or tests the point against the
// pips and medals. Returns true on every path, also when the id leads to no leader, so the result
// does not tell whether anything was drawn.
bool CardPainterClass::DrawLeaderCard(IDirectDrawSurface4* target, objectID_c id, LONG x, LONG y, bool drawName,
                                      objectID_c* test, LONG mx, LONG my) {
    leaderView_t view;
    if (!FindLeader(id, view)) return true;
    const leader_c& leader = *view.leader;
    // A hidden leader shows the unknown portrait of the nation and ends here. In test mode nothing
    // is marked, so the help text cannot give away the leader's level or powers.
    if (view.hidden || view.nation < 0) {
        if (test == nullptr)
            ShowFrame(m_pUnknownLeader, view.nation < 0 ? 0 : view.nation, target, x, y, nullptr, 0, 0, 0);
        return true;
    }
    const int n = view.nation;
    if (test == nullptr) DrawLeaderPortrait(n + 1, leader.GetPortraitID().GetID(), target, x, y);

    // The level is capped at kLevels, whatever the record's action maximum says.
    const unsigned level = leader.GetActionMax() < leader_c::kLevels ? leader.GetActionMax() : leader_c::kLevels;
    for (unsigned i = 0; i < level; ++i) {
        // Two rows of five: pip 6 lands at x + 91, y + 70.
        const LONG px = x + 81 + 10 * static_cast<LONG>(i % 5), py = y + (i < 5 ? 60 : 70);
        // For nation 1 an available pip is frame 2 and a spent one frame 3.
        ShowFrame(m_pLevelPips, 2 * n + (i >= view.pips ? 1 : 0), target, px, py, test, mx, my, kIdLevelPips);
    }
    // For nation 2 the class power is frame 8, or 10 when the unit's class does not match the
    // leader's; the special power below uses 9 or 11.
    if (leader.GetClassPower() != 0)
        ShowFrame(m_pMedals, 4 * n + (view.classMatch ? 0 : 2), target, x + 83, y + 25, test, mx, my,
                  static_cast<unsigned short>(kIdClassPowers + static_cast<int>(leader.GetClassPower())));
    if (leader.GetSpecialPower() != 0)
        ShowFrame(m_pMedals, 4 * n + (view.classMatch ? 1 : 3), target, x + 106, y + 25, test, mx, my,
                  static_cast<unsigned short>(kIdSpecialPowers + static_cast<int>(leader.GetSpecialPower())));
    if (!drawName) return true;

    const std::string name = LeaderName(leader, "ScreenClass::DrawLeaderCard()");
    if (m_pNameData != nullptr) m_pNameData->SetText(name.c_str());
    if (m_pLeaderName == nullptr) return true;
    SetTextWhenChanged(m_pLeaderName, name);
    // The label sizes itself to its text, so its rectangle gives the width of the name just set
    // and must be read after the text is changed.
    const LONG width = m_pLeaderName->m_rcDraw.right - m_pLeaderName->m_rcDraw.left;
    if (width > 125) return true;
    // Names up to 54 pixels wide start at x + 77; longer ones are moved left so that they end at x
    // + 131. A width of 100 starts at x + 31. The two cases meet at 54, and names over 125 were
    // already left out above.
    ShowLabel(m_pLeaderName, target, width > 54 ? x + 131 - width : x + 77, y + 1, test != nullptr);
    return true;
}

// Draws the leader card without its name and adds the class icon, the biography fields and the
// kill counts around it. The card looks up the leader again by itself, so both parts apply the
// same rule for hidden leaders.
bool CardPainterClass::DisplayLeaderOnInfobox(IDirectDrawSurface4* target, objectID_c id, LONG x, LONG y,
                                              objectID_c* test, LONG mx, LONG my) {
    leaderView_t view;
    if (!FindLeader(id, view)) return true;
    leader_c& leader = *view.leader;
    const bool testing = test != nullptr;
    DrawLeaderCard(target, id, x + 21, y + 9, false, test, mx, my);
    // For a hidden leader the name, birth data and class are left out, while the kill counts
    // further down are still shown.
    if (!view.hidden) {
        ShowFrame(m_pClassIcon, leader.GetEquipClassType() - 1, target, x + 104, y + 10, test, mx, my, kIdClassIcon);
        ShowLabel(m_pNameCaption, target, x + 18, y + 93, testing);
        ShowLabel(m_pBirthPlaceCaption, target, x + 18, y + 109, testing);
        ShowLabel(m_pBirthDateCaption, target, x + 18, y + 141, testing);
        ShowLabel(m_pKillsCaption, target, x + 8, y + 164, testing);

        const char* where = "ScrArmyMgmtClass::DisplayLeaderOnInfobox()";
        const std::string name = LeaderName(leader, where);
        // Only the panel's value field is cut to fit; the card's name label below receives the
        // full name.
        if (m_pNameData != nullptr) m_pNameData->SetText(FitToWidth(*m_pNameData, name, kNameValueWidth).c_str());
        SetTextWhenChanged(m_pLeaderName, name);
        // Stores the name in the leader record, which is why the leader is not const here. This
        // also happens in test mode.
        leader.SetName(name.c_str());

        // "Town, Region": the town before the first comma, the region from
        // the second character after it (none when the text ends sooner).
        const std::string background = TextOrBox(objectID_c(XD, Leader, 0, leader.GetBackground().GetID(), idStrSecond),
                                                 where, "Error retrieving pLeader->GetNameID().GetID(), TS_Name2");
        const size_t comma = background.find(',');
        // "Springfield, Ohio" has its comma at 11, so the town is the first 11 characters and the
        // region starts at 13. Without a comma, substr takes the whole text as the town.
        const std::string town = background.substr(0, comma);
        const std::string region =
            comma == std::string::npos || comma + 2 >= background.size() ? std::string() : background.substr(comma + 2);
        if (m_pBirthTownData != nullptr) m_pBirthTownData->SetText(town.c_str());
        if (m_pBirthPlaceData != nullptr) m_pBirthPlaceData->SetText(region.c_str());
        // Birth years are stored as an offset from 1800: 85 is shown as 1885.
        if (m_pBirthDateData != nullptr) m_pBirthDateData->SetText(Number("%d", leader.GetBirthYear() + 1800).c_str());
        ShowLabel(m_pNameData, target, x + 103, y + 93, testing);
        ShowLabel(m_pBirthTownData, target, x + 103, y + 109, testing);
        ShowLabel(m_pBirthPlaceData, target, x + 103, y + 125, testing);
        ShowLabel(m_pBirthDateData, target, x + 103, y + 141, testing);
    }
    // Kills by class, eight columns 25 pixels apart (class 5 has none).
    for (int c = 1; c <= 9; ++c) {
        if (c == 5) continue;
        // Classes after the missing 5 move one column left: class 4 is at 75, class 6 at 100 and
        // class 9 at 175.
        const LONG o = 25 * (c - 1) - (c >= 6 ? 25 : 0);
        ShowFrame(m_pClassIcon, c - 1, target, x + 7 + o, y + 181, test, mx, my, 0);
        if (m_pKillsData != nullptr) {
            const int kills = leader.GetKills(c);
            // A single digit gets a leading space, so 7 becomes " 7" and takes two characters like
            // 12. The one label is reused for every class and must be drawn before the next count
            // is set.
            m_pKillsData->SetText(Number(kills < 10 ? " %d" : "%d", kills).c_str());
        }
        ShowLabel(m_pKillsData, target, x + 10 + o, y + 204, testing);
    }
    return true;
}

// ---- Equipment.

SpriteClass* CardPainterClass::EquipPicture(objectID_c equipment) {
    const unsigned short number = equipment.GetID();
    // The equipment number is used directly as the cache index, so a number beyond the array gives
    // no picture instead of reading past its end.
    if (number >= kCardPictureCacheSize) return nullptr;
    // A picture that could not be made stays null and is tried again at the next call.
    if (m_pPictures[number] == nullptr) m_pPictures[number] = MakeEquipPictureSprite(number);
    return m_pPictures[number];
}

// Draws the picture, class icon, strength, entrenchment and name for a unit or a bare equipment,
// or tests the point against those elements that have an id. Like the leader card it returns true
// even when nothing is found.
bool CardPainterClass::DrawEquipCard(IDirectDrawSurface4* target, objectID_c id, LONG x, LONG y, objectID_c* test,
                                     LONG mx, LONG my) {
    const equipment_c* equipment;
    const unit_c* unit;
    if (!FindEquipment(id, equipment, unit)) return true;
    // For a unit, id names the unit itself, so the picture and name have to be looked up by the
    // unit's equipment id.
    const objectID_c equipId = unit != nullptr ? unit->GetUnitEquip() : id;
    const bool ownSide = IsOwnSide(unit);
    const bool testing = test != nullptr;

    // The other side's picture is mirrored. The picture passes id 0 and so never hides the
    // elements lying on it from the hit test.
    if (SpriteClass* picture = EquipPicture(equipId)) ShowFrame(picture, 0, target, x, y, test, mx, my, 0, !ownSide);
    // The class icon changes sides with the mirrored picture: left for the own side, right for the
    // other. Classes count from 1 and frames from 0.
    ShowFrame(m_pClassIcon, equipment->GetEquipClass() - 1, target, ownSide ? x + 6 : x + 105, y + 4, test, mx, my,
              kIdClassIcon);

    int total, effective, suppressed;
    if (unit != nullptr) {
        total = unit->GetMaxStrength();
        suppressed = unit->GetUnitSuppression();
        effective = unit->GetUnitStrength() - suppressed;
    } else {
        const player_c* owner = LocalPlayer();
        // A bare equipment has no losses or suppression, so every pip is full; without a local
        // player there are no pips at all.
        total = effective = owner != nullptr ? owner->WhatIsEquipStrength(equipId) : 0;
        suppressed = 0;
    }
    // A unit with maximum 10, strength 8 and suppression 3 has 5 effective: pips 0 to 4 use frame
    // 0, 5 to 7 frame 1 for the suppressed part, and 8 and 9 frame 2 for the losses.
    for (int i = 0; i < total; ++i)
        ShowFrame(m_pStrengthPips,
                  i < effective                ? 0
                  : i < effective + suppressed ? 1
                                               : 2,
                  target, x + 23 + 6 * i, y + 74, test, mx, my, kIdStrengthPips);

    const int entrench = unit != nullptr ? unit->GetEntrenchLevel() : 0;
    if (entrench > 0) {
        if (testing) {
            ShowFrame(m_pEntrench, 0, target, x + 8, y + 65, test, mx, my, kIdEntrenchment);
        } else {
            const LONG s = x >= 400 ? 110 : 0;
            static const LONG kOne[] = {7}, kTwo[] = {5, 9}, kThree[] = {4, 7, 10};
            // The marks are spaced anew for each level: level 1 has one at 7, level 2 has them at
            // 5 and 9, and level 3 or more at 4, 7 and 10. The count below is capped at 3 so that
            // it stays inside these arrays.
            const LONG* at = entrench == 1 ? kOne : entrench == 2 ? kTwo : kThree;
            const int count = entrench < 3 ? entrench : 3;
            for (int i = 0; i < count; ++i) ShowFrame(m_pEntrench, 0, target, x + s + at[i], y + 65, nullptr, 0, 0, 0);
        }
    }

    if (m_pEquipName != nullptr) {
        // The name's field runs to the card's right edge.
        const std::string name =
            TextOrBox(objectID_c(XA, Equip, 0, equipId.GetID(), idStrName), "ScreenClass::DrawEquipCard()",
                      "Error retrieving oidEquip.GetID(), TS_Name");
        SetTextWhenChanged(m_pEquipName, FitToWidth(*m_pEquipName, name, kEquipNameWidth));
        ShowLabel(m_pEquipName, target, x + 29, y + 1, testing);
    }
    return true;
}

// Composes one bar off screen and then draws it at (x, y). The shared canvases are overwritten by
// each call, so the result has to reach the target before the next gauge is drawn.
void CardPainterClass::DrawGauge(LONG x, LONG y, double value, IDirectDrawSurface4* target) {
    if (m_pGauge == nullptr || m_pIntermediateGauge == nullptr || m_pFinalGauge == nullptr) return;
    // Values outside 0 to 1 are clamped, so a rating above the scale shows a full bar.
    m_pGauge->SetValue(value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value);
    Place(m_pGauge, 0, 0);
    m_pGauge->draw(m_pIntermediateGauge->m_pSurface);
    // The final canvas starts clear, so a gradation with holes leaves no
    // earlier bar behind.
    m_pFinalGauge->BeginPreDraw();
    m_pFinalGauge->EndPreDraw();
    if (m_pGradation != nullptr) {
        Place(m_pGradation, 0, 0);
        m_pGradation->draw(m_pFinalGauge->m_pSurface);
    }
    // The bar is the intermediate canvas's key colour: the gradation shows
    // through exactly where the bar is.
    Place(m_pIntermediateGauge, 0, 0);
    m_pIntermediateGauge->draw(m_pFinalGauge->m_pSurface);
    Place(m_pFinalGauge, x, y);
    // The final canvas has magenta as its key colour, so whatever is still magenta in it leaves
    // the card underneath visible.
    m_pFinalGauge->draw(target);
}

void CardPainterClass::DrawStatsValues(IDirectDrawSurface4* target, const equipment_c& equipment, const unit_c* unit,
                                       bool ownSide, LONG x, LONG y, bool testing) {
    // The order is that of the columns on the card, and of the ids from 370 on that the test mode
    // marks; the ninth column, ammunition, is handled separately below.
    const int values[8] = {equipment.GetAttack(targetHard),  equipment.GetAttack(targetSoft),
                           equipment.GetDefense(fromGround), equipment.GetAttack(targetAir),
                           equipment.GetDefense(fromAir),    equipment.GetSpottingRange(),
                           equipment.GetMaxMove(),           equipment.GetFiringRange()};
    static const LONG kColumns[9] = {13, 35, 58, 80, 102, 124, 146, 168, 190};
    for (int i = 0; i < 8; ++i) {
        if (m_pLittleValue == nullptr) break;
        // Two digits at least, so 3 is shown as "03". One label serves all eight columns, so each
        // value is drawn before the next is set.
        m_pLittleValue->SetText(Number("%02d", values[i]).c_str());
        ShowLabel(m_pLittleValue, target, x + kColumns[i], y + 145, testing);
    }
    // Ammunition: what a unit of this side has left when it is below the
    // maximum, else the maximum.
    const bool low = unit != nullptr && ownSide && unit->GetCurAmmo() < equipment.GetMaxAmmo();
    LabelClass* label = low ? m_pLittleCurrentValue : m_pLittleValue;
    if (label == nullptr) return;
    label->SetText(Number("%02d", low ? unit->GetCurAmmo() : equipment.GetMaxAmmo()).c_str());
    ShowLabel(label, target, x + kColumns[8], y + 145, testing);
}

void CardPainterClass::DrawAttributeRows(IDirectDrawSurface4* target, const equipment_c& equipment, const unit_c* unit,
                                         bool ownSide, LONG x, LONG y, objectID_c* test, LONG mx, LONG my) {
    struct row_t {
        attributes_e attribute;
        commandActionList_e action;
        LONG y;
        unsigned short id;
    };
    // Each row ties the attribute that gives the number of pips to the action that uses them up
    // and to the id marked in test mode.
    const row_t rows[2] = {{attribFire, cmd0Fire, y + 45, kIdFireRow}, {attribMove, cmd1Move, y + 74, kIdMoveRow}};
    for (const row_t& row : rows) {
        int total, left, okay;
        if (unit != nullptr) {
            // Working and damaged together give the row's length. With 3 working, 1 damaged and 2
            // actions left, the pips are frames 0, 0, 1 and 2: available, used, damaged.
            okay = unit->GetNumOkayAttribute(row.attribute);
            total = okay + unit->GetNumDamagedAttribute(row.attribute);
            // The other side sees what works, not what is left this turn.
            left = ownSide ? unit->HowManyActions(row.action) : okay;
        } else {
            // A bare equipment has nothing damaged or used, so all pips take frame 0.
            total = left = okay = equipment.GetAttribute(row.attribute);
        }
        for (int i = 0; i < total; ++i)
            ShowFrame(m_pStrengthPips,
                      i < left   ? 0
                      : i < okay ? 1
                                 : 2,
                      target, x + 145 + 6 * i, row.y, test, mx, my, row.id);
    }
}

void CardPainterClass::DrawAbilityIcons(IDirectDrawSurface4* target, const equipment_c& equipment, LONG x, LONG y,
                                        objectID_c* test, LONG mx, LONG my) {
    const int c = equipment.GetEquipClass();
    // Indexed like kAbilityArt and kIds, so a new ability needs an entry at the same position in
    // all three. Some entries come from the equipment record, others only from the equipment
    // class.
    const bool shown[kCardAbilityIcons] = {equipment.IsAirTransportableYN() != 0,
                                           equipment.IsRiverAssaulterYN() != 0,
                                           c == 1 || c == 4,
                                           equipment.GetMoveMode() == 4,
                                           c == 2,
                                           equipment.IsParatroopYN() != 0,
                                           c == 6 || c == 7,
                                           c == 6 || c == 9,
                                           equipment.IgnoreEntrenchYN() != 0,
                                           c == 3,
                                           c == 8 || c == 9,
                                           c == 1};
    // The ids follow the icon order and are therefore not ascending; sorting them would give icons
    // the wrong help texts.
    static const unsigned short kIds[kCardAbilityIcons] = {385, 386, 383, 387, 382, 384, 380, 381, 389, 388, 390, 391};
    LONG n = 0;
    for (int i = 0; i < kCardAbilityIcons; ++i) {
        if (!shown[i]) continue;
        // The position counts only the icons shown, so they close up without gaps: the third one
        // shown is at x + 71 whatever its index.
        ShowFrame(m_pAbilityIcons[i], 0, target, x + 17 + 27 * n, y + 186, test, mx, my, kIds[i]);
        ++n;
    }
}

// Draws the equipment card and adds gauges, values, attribute rows and ability icons below and
// beside it. In test mode the same calls run in the same order, so where two areas overlap the
// later one decides the marked id.
bool CardPainterClass::DrawUnitStatsCard(IDirectDrawSurface4* target, objectID_c id, LONG x, LONG y, objectID_c* test,
                                         LONG mx, LONG my) {
    const equipment_c* equipment;
    const unit_c* unit;
    if (!FindEquipment(id, equipment, unit)) return true;
    DrawEquipCard(target, id, x, y, test, mx, my);
    const bool testing = test != nullptr;
    const bool ownSide = IsOwnSide(unit);

    if (testing) {
        for (LONG i = 0; i < 9; ++i) {
            // Columns are 22 pixels apart and cover 21, both ends included: the first is x + 10 to
            // x + 30 and the second x + 32 to x + 52, so x + 31 belongs to neither.
            if (x + 10 + 22 * i <= mx && mx <= x + 30 + 22 * i && y + 146 <= my && my <= y + 179) {
                Mark(test, static_cast<unsigned short>(kIdStatsColumns + i));
                break;
            }
        }
    } else {
        // The ratings picture goes first because the gauges start at the same point and are drawn
        // on top of it.
        ShowFrame(m_pRatings, 0, target, x + 10, y + 86, nullptr, 0, 0, 0);
        const unsigned char display[5] = {equipment->GetDisplayAttack(), equipment->GetDisplaySoftAttack(),
                                          equipment->GetDisplayDefense(), equipment->GetDisplayAirAttack(),
                                          equipment->GetDisplayAirDefense()};
        // The display ratings run on a scale of 20: 12 fills 0.6 of the bar, and 20 or more fills
        // it.
        for (int i = 0; i < 5; ++i) DrawGauge(x + 10 + 22 * i, y + 86, display[i] * 0.05, target);
    }
    DrawStatsValues(target, *equipment, unit, ownSide, x, y, testing);
    ShowFrame(m_pFireType, GetClassIconGroup(equipment->GetEquipClass()), target, x + 145, y + 27, test, mx, my,
              kIdFireRow);
    // The move mode is used directly as the frame number in a strip of five; ShowFrame shows
    // nothing for a mode outside it.
    ShowFrame(m_pMoveType, equipment->GetMoveMode(), target, x + 145, y + 56, test, mx, my, kIdMoveRow);
    DrawAttributeRows(target, *equipment, unit, ownSide, x, y, test, mx, my);
    DrawAbilityIcons(target, *equipment, x, y, test, mx, my);
    return true;
}
