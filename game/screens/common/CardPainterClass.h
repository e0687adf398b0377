// The information cards many screens show, drawn onto a surface the caller
// gives: the leader card (portrait, level pips, medals, name), the leader
// panel of an information box (the leader card with name, birthplace, birth
// date and kills per class), the equipment card (picture, class icon,
// strength pips, entrenchment, name; mirrored for the other side) and the
// unit statistics card (the equipment card with rating gauges, nine values,
// fire and move types, attribute pips and ability icons).
//
// One object exists, made with the shared screen objects. It owns its
// widgets, which belong to no screen: each routine moves a widget to its
// place and draws it onto the target. Every routine also has a test mode
// (a non-null `test`): it draws nothing and writes into *test the interface
// id (group 1) of the last element under the point (mx, my), for the
// screens' right-click explanations and hover texts.
#pragma once

#include <cstdint>
#include <string>

#include "objectID.h"
#include "win/wintypes.h"

class GaugeClass;
class GdiClass;
class IDirectDrawSurface4;
class LabelClass;
class SpriteClass;
class equipment_c;
class leader_c;
class unit_c;

inline constexpr int kCardPictureCacheSize = 1000;
inline constexpr int kPortraitsPerNation = 140;
inline constexpr int kCardNations = 5;
inline constexpr int kCardAbilityIcons = 12;

class CardPainterClass {
public:
    // Makes the widgets; a widget that cannot be made stops the building, and
    // the routines then leave out what is missing.
    CardPainterClass();
    // Deletes every widget and every cached picture and portrait.
    ~CardPainterClass();
    CardPainterClass(const CardPainterClass&) = delete;
    CardPainterClass& operator=(const CardPainterClass&) = delete;

    // id: a leader or a unit. The leader card at (x, y), with the big name
    // label when drawName. Always true.
    bool DrawLeaderCard(IDirectDrawSurface4* target, objectID_c id, LONG x, LONG y, bool drawName, objectID_c* test,
                        LONG mx, LONG my);
    // id: a leader or a unit. The leader panel at (x, y). Always true.
    bool DisplayLeaderOnInfobox(IDirectDrawSurface4* target, objectID_c id, LONG x, LONG y, objectID_c* test, LONG mx,
                                LONG my);
    // id: an equipment or a unit. Always true.
    bool DrawEquipCard(IDirectDrawSurface4* target, objectID_c id, LONG x, LONG y, objectID_c* test, LONG mx, LONG my);
    bool DrawUnitStatsCard(IDirectDrawSurface4* target, objectID_c id, LONG x, LONG y, objectID_c* test, LONG mx,
                           LONG my);
    // One gradient bar of 20 x 60 pixels filled to value (0..1) from the
    // bottom, at (x, y).
    void DrawGauge(LONG x, LONG y, double value, IDirectDrawSurface4* target);
    // The portrait (number 0..138) of a leader of the nationality (1..5) at
    // (x, y); outside those ranges the unknown-leader picture instead.
    void DrawLeaderPortrait(int nationality, int portrait, IDirectDrawSurface4* target, LONG x, LONG y);
    // The cached portrait sprite, made on first use from
    // "s26_crd_ldr_<code>_<nn>_Int_ssp.bmz" (nn = 01..139); null outside the
    // cache's ranges.
    SpriteClass* LoadLeaderPortrait(int nationality, int portrait);
    // The leader's name from the text table, or the stored name; a missing
    // text shows the developer box naming `where`.
    std::string LeaderName(const leader_c& leader, const char* where) const;

    // The fields in order (screens read some widgets directly, for instance
    // the leader badge sprite).
    uint32_t m_dwSpare = 0;
    SpriteClass* m_pLevelPips = nullptr;
    SpriteClass* m_pMedals = nullptr;
    LabelClass* m_pLeaderName = nullptr;
    LabelClass* m_pNameCaption = nullptr;
    LabelClass* m_pBirthPlaceCaption = nullptr;
    LabelClass* m_pBirthTownData = nullptr;
    LabelClass* m_pBirthDateCaption = nullptr;
    LabelClass* m_pKillsCaption = nullptr;
    LabelClass* m_pNameData = nullptr;
    LabelClass* m_pBirthPlaceData = nullptr;
    LabelClass* m_pBirthDateData = nullptr;
    LabelClass* m_pKillsData = nullptr;
    SpriteClass* m_pPictures[kCardPictureCacheSize] = {};
    SpriteClass* m_pPortraits[kCardNations * kPortraitsPerNation] = {};
    SpriteClass* m_pClassIcon = nullptr;
    SpriteClass* m_pMoveType = nullptr;
    SpriteClass* m_pAbilityIcons[kCardAbilityIcons] = {};
    SpriteClass* m_pFireType = nullptr;
    SpriteClass* m_pLeaderBadge = nullptr;
    SpriteClass* m_pUnknownLeader = nullptr;
    LabelClass* m_pEquipName = nullptr;
    LabelClass* m_pLittleValue = nullptr;
    LabelClass* m_pLittleCurrentValue = nullptr;
    GaugeClass* m_pGauge = nullptr;
    SpriteClass* m_pRatings = nullptr;
    SpriteClass* m_pStrengthPips = nullptr;
    SpriteClass* m_pEntrench = nullptr;
    SpriteClass* m_pGradation = nullptr;
    GdiClass* m_pIntermediateGauge = nullptr;
    GdiClass* m_pFinalGauge = nullptr;

private:
    void MakeWidgets();
    // The leader of a leader id or of a unit id, with the pips left, the
    // class match and the hidden-leader rule.
    struct leaderView_t;
    bool FindLeader(objectID_c id, leaderView_t& view) const;
    // The equipment picture of the cache, made on first use; null without one.
    SpriteClass* EquipPicture(objectID_c equipment);
    void DrawStatsValues(IDirectDrawSurface4* target, const equipment_c& equipment, const unit_c* unit, bool ownSide,
                         LONG x, LONG y, bool testing);
    void DrawAttributeRows(IDirectDrawSurface4* target, const equipment_c& equipment, const unit_c* unit, bool ownSide,
                           LONG x, LONG y, objectID_c* test, LONG mx, LONG my);
    void DrawAbilityIcons(IDirectDrawSurface4* target, const equipment_c& equipment, LONG x, LONG y, objectID_c* test,
                          LONG mx, LONG my);
};

// A one-frame sprite named after its art file, colour-keyed with key, visible
// and enabled, at (x, y).
SpriteClass* MakeCardSprite(const char* artFile, LONG x, LONG y, COLORREF key);
// A one-frame ability icon at (0, 0), hot rectangle 24 x 24, key 0xFF00FF.
SpriteClass* MakeAbilityIcon(const char* artFile);
// The card picture of record n of the equipment picture table at (264, 4),
// black as the key; null when the table has no such record or it names no
// picture.
SpriteClass* MakeEquipPictureSprite(uint16_t n);
// The frame of the fire-type and fire-class icons: 2 for class 1; 1 for
// classes 2, 3, 4, 5, 8 and 9; 0 for any other class.
int GetClassIconGroup(int equipClass);
