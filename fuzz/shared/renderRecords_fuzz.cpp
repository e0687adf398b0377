// Every reader of render records, pick events and system messages over
// arbitrary bytes, each record also read under every code: nothing may be
// read beyond the given length, and what a reader accepts must fit in it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "TFXComms.h"
#include "TFXRenderEngine.h"
#include "renderFlagPolicy.h"
#include "renderRecords.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void ReadAll(const uint8_t* data, uint32_t size) {
    UserPickCommand pick;
    DeployCommand deploy;
    MoveSection section;
    objectID_c unit;
    UnitAttackCommand attack;
    UnitValueCommand value;
    UnmoveCommand unmove;
    CapturedHexCommand captured;
    BoxMessageCommand box;
    HexMarkerCommand marker;
    int32_t x, y;
    uint32_t setting;
    ReadUserPick(data, size, pick);
    ReadDeploy(data, size, deploy);
    ReadMovedUnit(data, size, unit);
    ReadMoveSection(data, size, section);
    ReadUnitAttack(data, size, attack);
    ReadUnitValue(data, size, value);
    ReadUnitOnly(data, size, unit);
    ReadUnmove(data, size, unmove);
    ReadCapturedHex(data, size, captured);
    ReadCenterCamera(data, size, x, y);
    ReadSetting(data, size, setting);
    ReadBoxMessage(data, size, box);
    ReadHexMarker(data, size, marker);
    RenderRecordIsComplete(data, size);

    std::string_view text;
    if (ReadDebugMessage(data, size, text)) Check(text.size() + 9 <= size);

    std::vector<HighlightHex> hexes;
    if (ReadHighlightRuns(data, size, hexes)) Check(12 + 4 * hexes.size() <= size);

    RenderPickRecord event;
    ReadRenderPickRecord(data, size, event);
    DWORD type, player;
    ReadSystemMessageType(data, size, type);
    ReadLeavingPlayerID(data, size, player);

    // In-place completion as the game-event handler does it, on a copy of
    // exactly size bytes so that any write past it is caught.
    std::vector<uint8_t> copy(data, data + size);
    RenderRecordView view(copy.empty() ? nullptr : copy.data(), size);
    int32_t a, b;
    if (view.Position(a, b)) {
        int32_t wx, wy;
        if (HexToWorld(a, b, wx, wy)) {
            Check(view.SetPosition(wx, wy));
            int32_t col = -1, row = -1;
            Check(WorldToHex(wx, wy, col, row) && col == a && row == b);
        }
    }
    view.SetFlags(RenderFlagsToSend(RenderFlagRuleOf(view.Code()), view.Flags(), false));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    uint32_t n = static_cast<uint32_t>(size);
    std::vector<uint8_t> bytes(data, data + size);
    ReadAll(bytes.empty() ? nullptr : bytes.data(), n);
    // The same bytes under every code and one value beyond them.
    if (n >= kRenderHeaderSize) {
        for (uint32_t code = 0; code <= kNumRenderCommandCodes; ++code) {
            renderBytes::PutU32(bytes.data(), code);
            std::vector<uint8_t> exact(bytes);
            ReadAll(exact.data(), n);
        }
    }
    return 0;
}
