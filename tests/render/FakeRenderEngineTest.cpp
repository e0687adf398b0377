// The recording render engine does what the program's tests rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "kit/fakes/FakeRenderEngine.h"
#include "renderRecords.h"

namespace {

// A file held in memory that can be cut short.
class MemoryFile : public fileHandle_c {
public:
    // Hands out at most what is left after position, so a read past the end comes back short
    // instead of failing. With 7 bytes and position 4, a request for 5 copies 3 and returns 3. The
    // difference is unsigned, so position must not go beyond the size of bytes. The copy is
    // skipped at zero because an empty vector may have a null data pointer.
    uint32_t ReadBytes(void* buffer, uint32_t count) override {
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(count, bytes.size() - position));
        if (n) std::memcpy(buffer, bytes.data() + position, n);
        position += n;
        return n;
    }
    // Appends at the end whatever position says, and leaves position where it was. A test that
    // wants to read back what was written has to set position itself.
    uint32_t WriteBytes(const void* buffer, uint32_t count) override {
        const uint8_t* p = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), p, p + count);
        return count;
    }
    // The origin argument is ignored: the offset always counts from the start of the file.
    int64_t SeekTo(int64_t offset, int) override { return position = static_cast<size_t>(offset); }
    int64_t SizeInBytes() override { return static_cast<int64_t>(bytes.size()); }
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// The answer starts at -1, so a call that leaves it unwritten hands -1 back to the test instead of
// a stray value.
void Add(TFXRenderEngine& engine, const RenderRecord& r, HRESULT* answer = nullptr) {
    HRESULT hr = -1;
    engine.AddCommand(&hr, r.Data(), r.Length(), kRenderEngineWait);
    if (answer) *answer = hr;
}

// The pick reply waits for a pick, and then only GetEvent hands it out, once.
TEST(FakeRenderEngine, ScriptedPickIsHandedOutOnlyByTheEventCall) {
    FakeRenderEngine engine;
    RenderPickRecord pick;
    pick.Kind = RDC_TERRAIN;
    pick.MouseAction = 1;
    // For a terrain pick the subject word carries the world x, which is why WorldX() gives back
    // 3809 at the end of the test.
    pick.Subject = 3809;
    pick.WorldY = 76291;
    engine.ScriptPickReply(pick);

    HRESULT hr = -1;
    uint8_t buffer[64];
    DWORD length = sizeof buffer;
    // The reply is scripted but no pick has been sent yet, so nothing is pending and GetEvent has
    // nothing to give.
    EXPECT_EQ(engine.GetPendingEventSize(), 0);
    engine.GetEvent(&hr, buffer, &length, kRenderEngineWait);
    EXPECT_EQ(hr, RENDER_NO_EVENT);

    // Other commands bring no event.
    Add(engine, BuildCenterCamera(1, 2));
    engine.ExecuteCommand(BuildSetVisibleState(objectID_c(0x06000020u), true, RDR_FLAG_IMMEDIATE).Data());
    EXPECT_EQ(engine.GetPendingEventSize(), 0);

    // The first pick releases the one scripted reply. The second finds none left, so the pending
    // size stays that of a single 24-byte record.
    Add(engine, BuildUserPick({100, 200, 1}, RDR_FLAG_IMMEDIATE));
    Add(engine, BuildUserPick({100, 200, 1}, RDR_FLAG_IMMEDIATE));  // no second reply scripted
    EXPECT_EQ(engine.GetPendingEventSize(), 24);
    // Polling and hurrying the animation must not use up the waiting event, so the delivered count
    // is still 0 after both.
    EXPECT_TRUE(engine.IsAnimationDone());
    engine.HurryAnimation();
    EXPECT_EQ(engine.EventsDelivered(), 0);

    // Ten bytes cannot hold the 24-byte record. The refusal writes the needed size into length and
    // keeps the event pending for another try.
    length = 10;
    engine.GetEvent(&hr, buffer, &length, kRenderEngineWait);
    EXPECT_EQ(hr, RENDER_BUFFER_TOO_SMALL);
    EXPECT_EQ(length, 24u);
    EXPECT_EQ(engine.GetPendingEventSize(), 24);

    // No reset of length is needed here: the refusal left it at 24, exactly the size of the event.
    engine.GetEvent(&hr, buffer, &length, kRenderEngineWait);
    ASSERT_EQ(hr, RENDER_OK);
    EXPECT_EQ(length, 24u);
    RenderPickRecord got;
    ASSERT_TRUE(ReadRenderPickRecord(buffer, length, got));
    EXPECT_EQ(got.Kind, uint32_t(RDC_TERRAIN));
    EXPECT_EQ(got.WorldX(), 3809);
    EXPECT_EQ(got.WorldY, 76291);
    EXPECT_EQ(got.MouseAction, 1u);

    // The length is both input and output, so the full buffer size is put back before asking
    // again.
    length = sizeof buffer;
    engine.GetEvent(&hr, buffer, &length, kRenderEngineWait);
    EXPECT_EQ(hr, RENDER_NO_EVENT);
    EXPECT_EQ(engine.EventsDelivered(), 1);
}

// The event is queued first, yet the two scripted ask-again answers are used up before it: calls
// one and two get RENDER_ASK_AGAIN, and call three gets the 3 bytes. The ask-again answers do not
// consume the event.
TEST(FakeRenderEngine, AskAgainComesBeforeTheEvent) {
    FakeRenderEngine engine;
    engine.QueueEvent({1, 2, 3});
    engine.QueueAskAgain(2);
    HRESULT hr;
    uint8_t buffer[8];
    DWORD length = sizeof buffer;
    engine.GetEvent(&hr, buffer, &length, kRenderEngineWait);
    EXPECT_EQ(hr, RENDER_ASK_AGAIN);
    engine.GetEvent(&hr, buffer, &length, kRenderEngineWait);
    EXPECT_EQ(hr, RENDER_ASK_AGAIN);
    engine.GetEvent(&hr, buffer, &length, kRenderEngineWait);
    EXPECT_EQ(hr, RENDER_OK);
    EXPECT_EQ(length, 3u);
    // Null buffer and length are refused through hr, with E_INVALIDARG and not RENDER_NO_EVENT,
    // although the queue is empty by now.
    engine.GetEvent(&hr, nullptr, nullptr, kRenderEngineWait);
    EXPECT_EQ(hr, E_INVALIDARG);
}

TEST(FakeRenderEngine, RecordsCommandsWithTheScriptedAnswers) {
    FakeRenderEngine engine;
    // Answers are used in order, one for each AddCommand. Three are queued for four commands, so
    // the fourth falls back to RENDER_OK.
    engine.QueueAddCommandAnswers({RENDER_BUSY, RENDER_BUSY, E_FAIL});
    HRESULT a1, a2, a3, a4;
    RenderRecord attack = BuildUnitAttack(objectID_c(1), objectID_c(2));
    Add(engine, attack, &a1);
    Add(engine, attack, &a2);
    Add(engine, attack, &a3);
    Add(engine, attack, &a4);
    EXPECT_EQ(a1, RENDER_BUSY);
    EXPECT_EQ(a2, RENDER_BUSY);
    EXPECT_EQ(a3, E_FAIL);
    EXPECT_EQ(a4, RENDER_OK);

    HRESULT bad = 0;
    // Four bytes are less than the 8-byte head of code and flags, so the command is refused. It is
    // still recorded and becomes commands[4].
    engine.AddCommand(&bad, attack.Data(), 4, kRenderEngineWait);
    EXPECT_EQ(bad, E_INVALIDARG);

    // ExecuteCommand takes its code's size; codes of variable length and
    // values that are not codes only their head.
    RenderRecord exitHex = BuildCreateExitHex(3809, 76291, 2);
    engine.ExecuteCommand(exitHex.Data());
    // With one hex marked this record is longer than its head, but ExecuteCommand is given no
    // length, so only 8 bytes are kept of it.
    HighlightRunRecord highlight;
    ASSERT_TRUE(highlight.AddHex(0, 0, HEX_MARK_MOVE));
    engine.ExecuteCommand(highlight.Data());

    std::vector<FakeRenderCommand> commands = engine.Commands();
    // Four attacks, the short command and two executed records make seven: refused commands are
    // recorded along with accepted ones.
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].bytes, std::vector<uint8_t>(attack.Data(), attack.Data() + 16));
    EXPECT_EQ(commands[0].wait, kRenderEngineWait);
    EXPECT_EQ(commands[3].answer, RENDER_OK);
    EXPECT_TRUE(commands[5].executed);
    EXPECT_EQ(commands[5].bytes.size(), 20u);
    // The flags are 1 because BuildCreateExitHex marks its record immediate without being asked.
    EXPECT_EQ(commands[5].Flags(), 1u);
    EXPECT_EQ(commands[6].bytes.size(), 8u);
    // The attack code appears once for four attempts, since two were answered busy and one failed.
    // The command of 4 bytes is missing too.
    EXPECT_EQ(engine.AcceptedCodes(),
              (std::vector<uint32_t>{RDR_UNIT_ATTACK_UNIT, RDR_CREATE_EXIT_HEX, RDR_HIGHLIGHT_TERRAIN}));
}

TEST(FakeRenderEngine, AnimationsEndAfterTheScriptedPollsOrWhenHurried) {
    FakeRenderEngine engine;
    // Two polls answer "not done" after an animated command, and the third answers "done". The
    // count starts afresh for the next animated command.
    engine.SetAnimationPolls(2);
    Add(engine, BuildCenterCamera(1, 1, RDR_FLAG_IMMEDIATE));
    EXPECT_TRUE(engine.IsAnimationDone());  // at once: no animation

    Add(engine, BuildUnitAttack(objectID_c(1), objectID_c(2)));
    EXPECT_FALSE(engine.IsAnimationDone());
    EXPECT_FALSE(engine.IsAnimationDone());
    EXPECT_TRUE(engine.IsAnimationDone());

    Add(engine, BuildUnitAttack(objectID_c(1), objectID_c(2)));
    EXPECT_FALSE(engine.IsAnimationDone());
    // Only one of the two scripted polls has been used here, so the animation ends because of the
    // hurry and not because the polls ran out.
    engine.HurryAnimation();
    EXPECT_TRUE(engine.IsAnimationDone());
    EXPECT_EQ(engine.Hurried(), 1);

    // A refused command starts nothing.
    engine.QueueAddCommandAnswers({RENDER_BUSY});
    Add(engine, BuildUnitAttack(objectID_c(1), objectID_c(2)));
    EXPECT_TRUE(engine.IsAnimationDone());
}

TEST(FakeRenderEngine, SavedStateRoundTripsThroughAFile) {
    FakeRenderEngine engine;
    engine.SetSavedState({9, 8, 7, 6, 5});
    MemoryFile file;
    // Two bytes stand ahead of the state to show that saving adds to the file without replacing
    // it, and that loading begins at the file position.
    file.bytes = {1, 2};
    file.position = 2;
    ASSERT_TRUE(engine.SaveState(&file));
    EXPECT_EQ(file.bytes, (std::vector<uint8_t>{1, 2, 9, 8, 7, 6, 5}));

    file.position = 2;
    ASSERT_TRUE(engine.LoadState(&file));
    EXPECT_EQ(engine.LoadedState(), (std::vector<uint8_t>{9, 8, 7, 6, 5}));

    file.position = 4;  // three bytes left of five
    EXPECT_FALSE(engine.LoadState(&file));
    // A failed load still keeps what it managed to read: 7 bytes in the file less position 4
    // leaves 3.
    EXPECT_EQ(engine.LoadedState().size(), 3u);
    EXPECT_FALSE(engine.SaveState(nullptr));
}

TEST(FakeRenderEngine, AnswersAndRecordsTheOtherOperations) {
    FakeRenderEngine engine;
    // These addresses point at nothing and are only compared, so no code reached from this test
    // may dereference them.
    IDirectDraw4* directDraw = reinterpret_cast<IDirectDraw4*>(0x1000);
    IDirectDrawSurface4* display = reinterpret_cast<IDirectDrawSurface4*>(0x2000);
    IDirectDraw4* gotDraw = nullptr;
    IDirectDrawSurface4* gotSurface = nullptr;
    // A getter answers false until its object has been set. GetDrawSurface stays false below
    // because only the display surface was given.
    EXPECT_FALSE(engine.GetDirectDraw(&gotDraw));
    engine.SetDirectDraw(directDraw);
    engine.SetDisplaySurface(display);
    EXPECT_TRUE(engine.GetDirectDraw(&gotDraw));
    EXPECT_EQ(gotDraw, directDraw);
    EXPECT_TRUE(engine.GetDisplaySurface(&gotSurface));
    EXPECT_EQ(gotSurface, display);
    EXPECT_FALSE(engine.GetDrawSurface(&gotSurface));

    engine.SetInitAnswer(false);
    EXPECT_FALSE(engine.Init(nullptr, 90, "RendrArt/", "GameData/", 1, false));
    EXPECT_FALSE(engine.IsRendering());
    // Rendering can be started even though Init was scripted to fail: the fake does not tie the
    // two together.
    EXPECT_TRUE(engine.StartRendering());
    EXPECT_TRUE(engine.IsRendering());
    // A refused stop leaves the engine rendering.
    engine.SetStopRenderingAnswer(false);
    EXPECT_FALSE(engine.StopRendering());
    EXPECT_TRUE(engine.IsRendering());

    HRESULT hr = -1;
    engine.SetImageAnswer(E_FAIL);
    engine.SetChatImage(&hr, kRenderEngineWait, display, 0);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(engine.WndProc(WM_MOUSEMOVE, 0, MAKELPARAM(5, 6)), 0);

    std::vector<FakeCall> calls = engine.Calls();
    ASSERT_FALSE(calls.empty());
    // Index 4 follows from the four getter calls above. The scripting setters, such as
    // SetDirectDraw, are not recorded, so adding a getter call before Init shifts this index.
    EXPECT_EQ(calls[4].name, "Init");
    // Numeric arguments are kept in call order with the strings left out: the null pointer as 0,
    // then 90, 1, and false as 0.
    EXPECT_EQ(calls[4].numbers, (std::vector<int64_t>{0, 90, 1, 0}));
    EXPECT_EQ(calls[4].texts, (std::vector<std::string>{"RendrArt/", "GameData/"}));
    EXPECT_EQ(engine.Images().at(0).which, "chat");
    EXPECT_EQ(engine.WindowMessages().at(0).message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(calls.back().name, "WndProc");
}

// The mesh is loaded on another thread while window messages arrive.
TEST(FakeRenderEngine, MeshLoadFromTheLoaderThread) {
    FakeRenderEngine engine;
    bool hookRan = false;
    // The hook calls back into the engine. Were a non-recursive lock held around the hook, this
    // call would never return and the test would hang.
    engine.SetLoadTerrainMeshHook([&] {
        hookRan = true;
        engine.IsRendering();  // the hook may call the engine
    });
    std::thread loader([&] { engine.LoadTerrainMesh("MapMesh.NIF", "RendrArt/", 1); });
    for (int i = 0; i < 100; ++i) engine.WndProc(WM_TIMER, 3, 0);
    // The join must come before hookRan is read, as it is a plain bool written during the load on
    // the other thread.
    loader.join();
    EXPECT_TRUE(hookRan);
    int meshCalls = 0;
    // The mesh call may land anywhere among the 100 timer messages, so it is looked up by name and
    // not by index.
    for (const FakeCall& c : engine.Calls())
        if (c.name == "LoadTerrainMesh") {
            ++meshCalls;
            EXPECT_EQ(c.texts.at(0), "MapMesh.NIF");
            EXPECT_EQ(c.numbers.at(0), 1);
        }
    EXPECT_EQ(meshCalls, 1);
    EXPECT_EQ(engine.WindowMessages().size(), 100u);
}

TEST(FakeRenderEngine, EntryPointsHandOutTheSharedEngine) {
    FakeRenderEngine& shared = FakeRenderEngine::Shared();
    // The shared engine outlives a single test, so calls and settings left by an earlier one are
    // cleared first.
    shared.Reset();
    shared.SetMakeFails(true);
    EXPECT_EQ(MakeTFXRenderEngine(), nullptr);
    EXPECT_FALSE(shared.IsMade());

    shared.SetMakeFails(false);
    TFXRenderEngine* engine = MakeTFXRenderEngine();
    ASSERT_EQ(engine, &shared);
    EXPECT_TRUE(shared.IsMade());
    engine->Shutdown();
    DestroyTFXRenderEngine(engine);
    EXPECT_FALSE(shared.IsMade());
    EXPECT_EQ(shared.CallsAfterDestroy(), 0);
    // The pointer can still be used because destroying only marks the shared engine as not made.
    // The fake counts such a call where a real engine would be gone.
    engine->IsRendering();  // a use after the engine was freed
    EXPECT_EQ(shared.CallsAfterDestroy(), 1);
    // The failed make and the call after the destroy are both in the list.
    EXPECT_EQ(shared.CallNames(), (std::vector<std::string>{"MakeTFXRenderEngine", "MakeTFXRenderEngine", "Shutdown",
                                                            "DestroyTFXRenderEngine", "IsRendering"}));
    shared.Reset();
    EXPECT_TRUE(shared.Calls().empty());
}

TEST(RenderPickRecord, TwentyFourBytesAtTheirOffsets) {
    RenderPickRecord pick;
    pick.Kind = RDC_UNIT;
    pick.MouseAction = UK_MOUSE_WAIT_OVER;
    pick.Subject = 0x06000020u;
    pick.WorldY = -2;
    uint8_t bytes[kRenderPickRecordSize];
    // The filler makes a byte that the writer skips differ from the golden bytes, even where the
    // expected value is 0.
    std::memset(bytes, 0xEE, sizeof bytes);
    WriteRenderPickRecord(pick, bytes);
    // The mouse action 0x100 sits at offset 12, the subject at 16 and the world y at 20, low byte
    // first. That turns 0x06000020 into 20 00 00 06 and -2 into FE FF FF FF.
    const uint8_t golden[kRenderPickRecordSize] = {3, 0, 0, 0, 0,    0, 0, 0, 0,    0,    0,    0,
                                                   0, 1, 0, 0, 0x20, 0, 0, 6, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(bytes, golden, sizeof bytes), 0);
    RenderPickRecord back;
    ASSERT_TRUE(ReadRenderPickRecord(bytes, 24, back));
    EXPECT_EQ(back.UnitID(), objectID_c(0x06000020u));
    EXPECT_EQ(back.WorldY, -2);
    // One byte short is refused, and so is a null pointer with a proper length.
    EXPECT_FALSE(ReadRenderPickRecord(bytes, 23, back));
    EXPECT_FALSE(ReadRenderPickRecord(nullptr, 24, back));
}

}  // namespace
