// The battle screen's chat: the chat canvas handed to the render engine, the
// lines other players (and this one) send, the keys that type a line in a
// network game, and the ageing that lets old lines go.
#include <cctype>
#include <string>

#include "BattleRules.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "GameMessages.h"
#include "GdiClass.h"
#include "ListboxClass.h"
#include "PickPeopleBoxClass.h"
#include "PopupCommon.h"
#include "RenderBridge.h"
#include "ScrBattleScreenClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

namespace {

constexpr LONG kRecipientsX = 80, kRecipientsY = 180;
// AgeChat adds one and then compares with <=, so the first five calls only count and the sixth
// drops a line.
constexpr uint32_t kChatAgeLimit = 5;

}  // namespace

// Builds a new canvas on every call, draws the list, the entry field and the recipient box onto it
// in that order, hands the surface to the engine and deletes the canvas. Returns true only when an
// engine exists and its result stayed RENDER_OK.
bool ScrBattleScreenClass::RenderChatCanvas() {
    if (gpDrawDllMain == nullptr) return false;
    GdiClass* canvas = static_cast<GdiClass*>(gpDrawDllMain->MakeGdi(
        "ChatCanvas", 0, 0, kChatSize, kChatSize, 0, 0, 0, 0, 0, 0, nullptr, 0, 0xFF00FF, true, true, true, nullptr));
    if (canvas == nullptr || canvas->m_pSurface == nullptr) {
        delete canvas;
        return false;
    }
    if (m_pChatList != nullptr) m_pChatList->draw(canvas->m_pSurface);
    if (m_pChatEntry != nullptr) m_pChatEntry->draw(canvas->m_pSurface);
    if (gpPickPeopleBox != nullptr) gpPickPeopleBox->Show(kRecipientsX, kRecipientsY, canvas->m_pSurface);
    HRESULT result = RENDER_OK;
    if (RenderEngine != nullptr) RenderEngine->SetChatImage(&result, kRenderEngineWait, canvas->m_pSurface, 0);
    delete canvas;
    return RenderEngine != nullptr && result == RENDER_OK;
}

void ScrBattleScreenClass::OnChatLine(WPARAM sender, const char* text) {
    if (m_pChatList == nullptr) return;
    AddChatLine(m_pChatList, sender, text);
    RenderChatCanvas();
}

// Printable characters, Backspace and Enter change the field and end in a repaint; any other key
// leaves before RenderChatCanvas. The focus is set again for each accepted key because EditKey
// clears it after a line.
void ScrBattleScreenClass::OnChatKey(UINT message, WPARAM key, LPARAM lParam) {
    if (m_pChatEntry == nullptr) return;
    if (message == WM_CHAR) {
        if (std::isprint(static_cast<int>(key & 0xFF)) == 0) return;
        if (gpPickPeopleBox != nullptr) {
            PickPeopleRow rows[kPickPeopleRows];
            ChatRecipientRows(rows);
            gpPickPeopleBox->Fill(rows, gpComms);
        }
        m_pChatEntry->m_bFocus = true;
        m_pChatEntry->MsgProc(WM_CHAR, key, lParam);
    } else if (key == VK_BACK) {
        m_pChatEntry->m_bFocus = true;
        m_pChatEntry->MsgProc(WM_KEYDOWN, key, lParam);
        // Tested after the field has handled the key, so the box goes away with the last character
        // deleted.
        if (m_pChatEntry->m_strText.empty() && gpPickPeopleBox != nullptr) gpPickPeopleBox->Hide();
    } else if (key == 10 || key == 13) {
        if (gpPickPeopleBox != nullptr) gpPickPeopleBox->Hide();
        m_pChatEntry->m_bFocus = true;
        m_pChatEntry->MsgProc(WM_CHAR, key, lParam);
    } else {
        return;
    }
    RenderChatCanvas();
}

// Reacts only to Enter (10 or 13) in the chat entry field. An empty line is not sent, but the
// field is still cleared and loses its focus.
void ScrBattleScreenClass::EditKey(EditClass* field, int key) {
    if (field == nullptr || field != m_pChatEntry || (key != 10 && key != 13)) return;
    // The sender's name is not added here: each receiver adds it.
    if (!field->m_strText.empty()) SendChatText(field->m_strText.c_str());
    field->SetText("");
    field->m_bFocus = false;
    field->Predraw();
}

void ScrBattleScreenClass::AgeChat() {
    // An empty list does not advance the counter, which keeps its value. A line added when it
    // stands at 5 can therefore go on the very next call.
    if (m_pChatList == nullptr || m_pChatList->m_lCount == 0) return;
    if (++gChatAgeTicks <= kChatAgeLimit) return;
    gChatAgeTicks = 0;
    m_pChatList->DeleteItem(m_pChatList->m_pFirst);
    m_pChatList->Update();
    RenderChatCanvas();
}
