// A recording render engine for the program's tests. It keeps every call and
// every record handed to it, answers as the test scripts, and hands out pick
// events only through GetEvent: a scripted pick reply becomes pending when an
// RDR_USER_PICK is queued (at most one per pick), a queued event at once.
// Animations end after a scripted number of IsAnimationDone polls (0: at
// once) or when hurried. The images handed over are kept as pointers only.
//
// Calls may come from the map loader's thread (LoadTerrainMesh) while the
// user-interface thread sends window messages, so the state is guarded.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "TFXRenderEngine.h"
#include "kit/fakes/FakeCall.h"

// A record as the engine received it.
struct FakeRenderCommand {
    bool executed = false;       // through ExecuteCommand, not AddCommand
    HRESULT answer = RENDER_OK;  // AddCommand's answer
    DWORD length = 0;            // the length handed over (ExecuteCommand: the code's size taken)
    DWORD wait = 0;
    std::vector<uint8_t> bytes;  // the record within that length

    uint32_t Code() const;
    uint32_t Flags() const;
};

struct FakeRenderImage {
    std::string which;  // "console", "chat" or "cursor"
    DWORD wait = 0;
    IDirectDrawSurface4* surface = nullptr;
    DWORD flag = 0;
};

struct FakeWindowMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class FakeRenderEngine final : public TFXRenderEngine {
public:
    FakeRenderEngine() = default;
    ~FakeRenderEngine() override = default;

    // The engine MakeTFXRenderEngine hands out when a test links the fakes.
    static FakeRenderEngine& Shared();

    // Back to a fresh engine: no calls, no script, not made.
    void Reset();

    // ---- Script ----
    void SetInitAnswer(bool answer);
    void SetStartRenderingAnswer(bool answer);
    void SetStopRenderingAnswer(bool answer);
    // Answers of the next AddCommand calls, one each; RENDER_OK after them.
    void QueueAddCommandAnswers(const std::vector<HRESULT>& answers);
    // Every queued record without the immediate flag keeps the animation
    // running for this many IsAnimationDone polls.
    void SetAnimationPolls(int polls);
    // The event handed out after the next queued RDR_USER_PICK.
    void ScriptPickReply(const RenderPickRecord& pick);
    // An event pending at once, whatever its bytes.
    void QueueEvent(const std::vector<uint8_t>& event);
    // GetEvent answers RENDER_ASK_AGAIN this many times before anything else.
    void QueueAskAgain(int times);
    // Handed out by the three Get operations, which answer true when not null.
    void SetDirectDraw(IDirectDraw4* directDraw);
    void SetDisplaySurface(IDirectDrawSurface4* surface);
    void SetDrawSurface(IDirectDrawSurface4* surface);
    void SetImageAnswer(HRESULT answer);
    // What SaveState writes and LoadState reads back (as many bytes).
    void SetSavedState(const std::vector<uint8_t>& state);
    // Run inside LoadTerrainMesh, outside the engine's lock.
    void SetLoadTerrainMeshHook(std::function<void()> hook);
    // MakeTFXRenderEngine answers null.
    void SetMakeFails(bool fails);

    // ---- Record ----
    std::vector<FakeCall> Calls() const;
    std::vector<std::string> CallNames() const;
    std::vector<FakeRenderCommand> Commands() const;
    // The codes of the records queued with answer RENDER_OK and of those executed, in order.
    std::vector<uint32_t> AcceptedCodes() const;
    std::vector<FakeRenderImage> Images() const;
    std::vector<FakeWindowMessage> WindowMessages() const;
    std::vector<uint8_t> LoadedState() const;
    int PendingEvents() const;
    int EventsDelivered() const;
    int Hurried() const;
    // Made by MakeTFXRenderEngine and not yet destroyed.
    bool IsMade() const;
    // Calls to the engine after DestroyTFXRenderEngine freed it.
    int CallsAfterDestroy() const;

    // Used by the entry points of the fake library.
    TFXRenderEngine* Make();
    void Destroy(TFXRenderEngine* engine);

    // ---- TFXRenderEngine ----
    bool Init(HWND window, int32_t detailPercent, const char* renderArtFolder, const char* gameDataFolder,
              int32_t option, bool flag) override;
    void Shutdown() override;
    void LoadTerrainMesh(const char* meshFileName, const char* renderArtFolder, int32_t groundCondition) override;
    bool StartRendering() override;
    bool StopRendering() override;
    bool IsRendering() override;
    void AddCommand(HRESULT* result, const void* record, DWORD length, DWORD wait) override;
    bool IsAnimationDone() override;
    void HurryAnimation() override;
    int32_t GetPendingEventSize() override;
    void GetEvent(HRESULT* result, void* buffer, DWORD* length, DWORD wait) override;
    void ExecuteCommand(const void* record) override;
    bool SaveState(HANDLE file) override;
    bool LoadState(HANDLE file) override;
    void RestoreSavedView() override;
    void SetConsoleImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) override;
    void SetChatImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) override;
    void SetCursorImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool GetDirectDraw(IDirectDraw4** directDraw) override;
    bool GetDisplaySurface(IDirectDrawSurface4** surface) override;
    bool GetDrawSurface(IDirectDrawSurface4** surface) override;

private:
    void Note(FakeCall call);  // with the lock held
    void Image(const char* which, HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag);

    mutable std::mutex m_mutex;
    struct State {
        // script
        bool initAnswer = true;
        bool startAnswer = true;
        bool stopAnswer = true;
        std::deque<HRESULT> addAnswers;
        int animationPolls = 0;
        std::deque<std::vector<uint8_t>> pickReplies;
        std::deque<std::vector<uint8_t>> pending;
        int askAgain = 0;
        IDirectDraw4* directDraw = nullptr;
        IDirectDrawSurface4* displaySurface = nullptr;
        IDirectDrawSurface4* drawSurface = nullptr;
        HRESULT imageAnswer = RENDER_OK;
        std::vector<uint8_t> savedState;
        std::function<void()> meshHook;
        bool makeFails = false;
        // state and record
        bool rendering = false;
        int animationLeft = 0;
        bool made = false;
        bool destroyed = false;
        int callsAfterDestroy = 0;
        int delivered = 0;
        int hurried = 0;
        std::vector<FakeCall> calls;
        std::vector<FakeRenderCommand> commands;
        std::vector<FakeRenderImage> images;
        std::vector<FakeWindowMessage> messages;
        std::vector<uint8_t> loadedState;
    };
    State m_s;
};
