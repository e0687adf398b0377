// The continue popup, screen 15: one popup for ten questions, chosen by the
// variant of its screen code (15, 115, ... 915): play on after a victory,
// end the turn, leave the game, time is up, load a game, a player left, a
// player conceded, the lobby launch failed, rename a leader, save before the
// next campaign step. The variant decides the title and message, which of
// the YES, NO and continue buttons show and where, their help texts and what
// each does. The popup stands over a frozen, tinted copy of the last frame.
#pragma once

#include <cstdint>
#include <string>

#include "ScreenClass.h"
#include "objectID.h"

class ButtonClass;
class EditClass;
class GdiClass;
class LabelClass;
class ListboxClass;
class SpriteClass;

// The variants by their full screen codes.
enum continueVariant_e : uint32_t {
    kContinuePlayOn = 15,
    kContinueEndTurn = 115,
    kContinueLeaveGame = 215,
    kContinueTimeUp = 315,
    kContinueLoadGame = 415,
    kContinuePlayerLeft = 515,
    kContinuePlayerConceded = 615,
    kContinueLobbyFailed = 715,
    kContinueRename = 815,
    kContinueSaveCampaign = 915,
};

// What a variant shows: interface texts of the names group (0 = none).
struct continueVariant_t {
    uint32_t code;
    unsigned short title;
    unsigned short message;  // 0: built by the popup (515, 615) or empty (815)
    unsigned short yesHelp;
    unsigned short noHelp;
    bool yesAlone;  // YES alone in the middle; else YES and NO side by side
};
// The row of a full code; null for a code that is no variant.
const continueVariant_t* ContinueVariantOf(uint32_t code);

// The screen code the rename (815) returns to; set with gPopupSubjectID (the
// leader) by the screen that asks for the rename.
extern uint32_t gRenameReturnCode;

class ScrContinueClass : public ScreenClass {
public:
    ScrContinueClass();
    ~ScrContinueClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    void ButtonPressed(ButtonClass* button) override;
    // The rename entry: every key keeps the name at most kGeneralNameMax
    // characters and YES usable exactly while the name is valid; Enter
    // renames when YES is usable.
    void EditKey(EditClass* entry, int key) override;

    GdiClass* m_pBackground = nullptr;       // "BACK"
    SpriteClass* m_pMessagePlate = nullptr;  // "sxx_popup2_Int.bmz"
    SpriteClass* m_pLeaderPlate = nullptr;   // "s15_background_leader_Int.bmz"
    LabelClass* m_pTitle = nullptr;          // "MessageTitleLbl"
    ListboxClass* m_pList = nullptr;         // "MessageListbox"
    ButtonClass* m_pYes = nullptr;
    ButtonClass* m_pNo = nullptr;
    ButtonClass* m_pContinue = nullptr;
    EditClass* m_pName = nullptr;  // "LeaderName"

private:
    void ShowMessage(const continueVariant_t& variant);
    void PlaceButtons(const continueVariant_t& variant, bool withContinue);
    void ShowLeaderName();
    // The rename: the leader takes the entry's name; its name text is let go
    // only when the new name was taken. Then back to gRenameReturnCode.
    void Rename();
    void SetYesUsable(bool usable);
};

// The message of the variants that name a player: who left (515) or who
// conceded (615).
std::string PlayerLeftMessage(objectID_c left);
std::string PlayerConcededMessage(objectID_c conceding);
