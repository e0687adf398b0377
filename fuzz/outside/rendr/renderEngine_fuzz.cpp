// Random streams of render commands, window messages, event fetches and
// saved states into one engine with the sample map: nothing may read past
// the bytes it is given, crash or hang, and the engine must keep drawing.
//
// Input: a run of operations, each one byte of kind, a 16-bit little-endian
// length and that many bytes:
//   0 AddCommand with the bytes as the record
//   1 ExecuteCommand with the bytes (copied into a zeroed 64-byte buffer,
//     as a program's record of fixed size always has its code's size)
//   2 a window message: 2 bytes of message index, then wParam and lParam
//   3 the clock moves on by the first byte times 4 ms
//   4 GetEvent into a buffer of the length the first byte gives
//   5 LoadState from the bytes, then RestoreSavedView
//   6 SaveState, then LoadState of what was saved
//   7 HurryAnimation; 8 a frame (at most a few per input)
// The first byte of a record of kind 0 or 1 picks its code when it is below
// 36: the code word is set to it, so most records reach a code's handler.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TFXRendrMesh.h"
#include "kit/rules/memoryFile.h"
#include "rendrEngine.h"
#include "rendrTestKit.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Rig {
    std::string folder;
    std::unique_ptr<rendr::RendrEngine> engine;
    unsigned inputs = 0;

    Rig() {
        tfxhooks::SetFakeClock(true, 1000);
        tfxhooks::SetDebugHook([](const char*) {});
        char pattern[] = "/tmp/tfx_rendr_fuzz_XXXXXX";
        char* made = mkdtemp(pattern);
        Check(made != nullptr);
        folder = made;
        std::filesystem::create_directories(folder + "/RendrArt");
        std::filesystem::create_directories(folder + "/GameData");
        Check(rendr::WriteTerrainMesh((folder + "/RendrArt/SampleMesh.NIF").c_str(), rendrkit::SampleMesh()));
        std::vector<uint8_t> equipment = rendrkit::SampleEquipmentBytes();
        FILE* f = std::fopen((folder + "/GameData/TFXEquip.XC").c_str(), "wb");
        Check(f != nullptr);
        std::fwrite(equipment.data(), 1, equipment.size(), f);
        std::fclose(f);
        Restart();
    }
    ~Rig() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Restart() {
        engine = std::make_unique<rendr::RendrEngine>();
        Check(engine->Init(nullptr, 90, (folder + "/RendrArt/").c_str(), (folder + "/GameData/").c_str(), 1, false));
        engine->LoadTerrainMesh("SampleMesh.NIF", (folder + "/RendrArt/").c_str(), 0);
        Check(engine->StartRendering());
    }
};

Rig& TheRig() {
    static Rig rig;
    return rig;
}

uint32_t Word(const uint8_t* p, size_t n, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && at + i < n; ++i) v |= static_cast<uint32_t>(p[at + i]) << (8 * i);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Rig& rig = TheRig();
    rendr::RendrEngine& engine = *rig.engine;
    // Each input starts from a known view: no queue, the normal zoom.
    engine.HurryAnimation();
    int frames = (rig.inputs++ % 16 == 0) ? 2 : 0;
    static const UINT kMessages[] = {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP,   WM_KEYDOWN,
                                     WM_KEYUP,     WM_ACTIVATEAPP, WM_LBUTTONDOWN, WM_TIMER};
    size_t at = 0;
    for (int ops = 0; data && at + 3 <= size && ops < 200; ++ops) {
        uint8_t kind = data[at];
        size_t length = data[at + 1] | (static_cast<size_t>(data[at + 2]) << 8);
        at += 3;
        if (length > size - at) length = size - at;
        std::vector<uint8_t> bytes(data + at, data + at + length);
        at += length;
        switch (kind % 9) {
        case 0:
        case 1: {
            if (bytes.size() >= 4 && bytes[0] < 36) bytes[1] = bytes[2] = bytes[3] = 0;
            if (kind % 9 == 0) {
                // The record in a buffer of exactly its length, so a read past it is caught.
                std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
                if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
                HRESULT result = 0;
                engine.AddCommand(&result, bytes.empty() ? nullptr : exact.get(), static_cast<DWORD>(bytes.size()),
                                  100);
            } else {
                uint8_t record[64] = {};
                if (!bytes.empty())
                    std::memcpy(record, bytes.data(), bytes.size() < sizeof record ? bytes.size() : sizeof record);
                engine.ExecuteCommand(record);
            }
            break;
        }
        case 2:
            if (bytes.size() >= 2) {
                UINT message = kMessages[bytes[0] % (sizeof kMessages / sizeof kMessages[0])];
                engine.WndProc(message, Word(bytes.data(), bytes.size(), 2),
                               static_cast<LPARAM>(Word(bytes.data(), bytes.size(), 6)));
            }
            break;
        case 3: tfxhooks::AdvanceFakeClock(bytes.empty() ? 16 : bytes[0] * 4u); break;
        case 4: {
            DWORD want = bytes.empty() ? 24 : bytes[0];
            std::vector<uint8_t> buffer(want ? want : 1);
            DWORD got = want;
            HRESULT result = 0;
            engine.GetEvent(&result, want ? buffer.data() : nullptr, &got, 100);
            Check(result != RENDER_OK || got <= want);
            Check(result != RENDER_OK || got == kRenderPickRecordSize);
            break;
        }
        case 5: {
            memoryFile_c file(bytes);
            if (engine.LoadState(&file)) engine.RestoreSavedView();
            break;
        }
        case 6: {
            memoryFile_c file;
            Check(engine.SaveState(&file));
            Check(file.Bytes().size() == rendr::kStateSize);
            file.Rewind();
            Check(engine.LoadState(&file));
            engine.RestoreSavedView();
            break;
        }
        case 7: engine.HurryAnimation(); break;
        default:
            if (frames > 0) {
                --frames;
                Check(engine.ComposeFrame(false));
            }
            break;
        }
    }
    // However the view was left, a later state read back is whole.
    memoryFile_c file;
    Check(engine.SaveState(&file) && file.Bytes().size() == rendr::kStateSize);
    return 0;
}
