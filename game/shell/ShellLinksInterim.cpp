// Interim answers for the session operations of ShellLinks.h, until the
// session code, the hot keys and the computer opponent are built. Each one
// that the shell relies on for its own work (render commands) does that work;
// the others do nothing.
#include <cstdio>
#include <vector>

#include "ShellLinks.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "renderFlagPolicy.h"
#include "renderRecords.h"
#include "win/winapi.h"

int32_t ProcessGameEvent(unsigned char* const, uint32_t) { return 1; }

bool AddRenderCommand(const void* record, uint32_t length) {
    RenderCommandHeader head;
    if (!ReadRenderHeader(record, length, head)) return false;
    RenderFlagRule rule = RenderFlagRuleOf(head.code);
    if (!RenderIsSent(rule)) return true;
    if (RenderEngine == nullptr) return false;
    std::vector<uint8_t> copy(static_cast<const uint8_t*>(record), static_cast<const uint8_t*>(record) + length);
    renderBytes::PutU32(copy.data() + kRenderFlagsOffset, RenderFlagsToSend(rule, head.flags, gbHurryAnimation));
    HRESULT answer = RENDER_OK;
    do {
        RenderEngine->AddCommand(&answer, copy.data(), length, kRenderEngineWait);
    } while (answer == RENDER_BUSY && RenderRetriesWhileBusy(rule));
    if (answer != RENDER_OK) {
        char line[96];
        std::snprintf(line, sizeof(line), "ERROR: RenderEngine->AddCommand(%lu) returned error (%lX)\n",
                      static_cast<unsigned long>(head.code), static_cast<unsigned long>(static_cast<uint32_t>(answer)));
        OutputDebugStringA(line);
        return false;
    }
    return true;
}

LONG OnGameMessage(DWORD, void*, DWORD) { return 0; }
LONG OnSystemMessage(DWORD, void*, DWORD) { return 0; }

bool OnComputerTurnDone(objectID_c, uint32_t) { return true; }

void SendAnimationSpeed(uint32_t steps) {
    RenderRecord record = BuildSetNumMovementSteps(steps);
    AddRenderCommand(record.Data(), record.Length());
}

void DispatchHotKey(UINT, bool) {}

void RunComputerOpponent() {}

void InitLobbyCampaignHistory() {}
