/*
 * Plays a render engine from a script: the scripting calls store answers, events and surfaces, and
 * the engine calls answer from them and are logged. An accepted pick command moves a scripted
 * reply to the pending events, which GetPendingEventSize measures and GetEvent hands out oldest
 * first. Script, record and engine state sit in one State under one mutex, so calls may come from
 * more than one thread. Make hands out the object itself and Destroy marks it, freeing nothing, so
 * the record can be read afterwards.
 */
#include "kit/fakes/FakeRenderEngine.h"

#include <cstring>
#include <utility>

#include "fileHandle.h"
#include "renderCommand.h"

namespace {

std::string TextOf(const char* s) { return s ? std::string(s) : std::string(); }

// Gives 0 when the word does not lie wholly inside the bytes, so a command recorded from a null
// record has code 0 and flags 0.
uint32_t WordAt(const std::vector<uint8_t>& bytes, uint32_t offset) {
    return renderBytes::WordFits(offset, static_cast<uint32_t>(bytes.size()))
               ? renderBytes::GetU32(bytes.data() + offset)
               : 0;
}

}  // namespace

uint32_t FakeRenderCommand::Code() const { return WordAt(bytes, kRenderCodeOffset); }
uint32_t FakeRenderCommand::Flags() const { return WordAt(bytes, kRenderFlagsOffset); }

FakeRenderEngine& FakeRenderEngine::Shared() {
    static FakeRenderEngine engine;
    return engine;
}

void FakeRenderEngine::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces script, record and engine state in one go, so surfaces, hook and queued answers set
    // earlier are gone too.
    m_s = State{};
}

// Call with m_mutex held: it takes no lock itself, and one thread must not lock a std::mutex
// twice. Calls after Destroy are still logged, and counted as well.
void FakeRenderEngine::Note(FakeCall call) {
    if (m_s.destroyed) ++m_s.callsAfterDestroy;
    m_s.calls.push_back(std::move(call));
}

// ---- Script ----

void FakeRenderEngine::SetInitAnswer(bool answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.initAnswer = answer;
}

void FakeRenderEngine::SetStartRenderingAnswer(bool answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.startAnswer = answer;
}

void FakeRenderEngine::SetStopRenderingAnswer(bool answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.stopAnswer = answer;
}

// Adds behind the answers still waiting; AddCommand uses them up from the front, one for each
// well-formed command.
void FakeRenderEngine::QueueAddCommandAnswers(const std::vector<HRESULT>& answers) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.addAnswers.insert(m_s.addAnswers.end(), answers.begin(), answers.end());
}

void FakeRenderEngine::SetAnimationPolls(int polls) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.animationPolls = polls < 0 ? 0 : polls;
}

// Held back until AddCommand accepts an RDR_USER_PICK, unlike QueueEvent, whose event is pending
// at once.
void FakeRenderEngine::ScriptPickReply(const RenderPickRecord& pick) {
    uint8_t bytes[kRenderPickRecordSize];
    WriteRenderPickRecord(pick, bytes);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.pickReplies.emplace_back(bytes, bytes + sizeof bytes);
}

void FakeRenderEngine::QueueEvent(const std::vector<uint8_t>& event) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.pending.push_back(event);
}

void FakeRenderEngine::QueueAskAgain(int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Adds to what is left: 2 and then 3 makes five GetEvent calls answer RENDER_ASK_AGAIN. A
    // negative number adds nothing.
    m_s.askAgain += times < 0 ? 0 : times;
}

void FakeRenderEngine::SetDirectDraw(IDirectDraw4* directDraw) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.directDraw = directDraw;
}

void FakeRenderEngine::SetDisplaySurface(IDirectDrawSurface4* surface) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.displaySurface = surface;
}

void FakeRenderEngine::SetDrawSurface(IDirectDrawSurface4* surface) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.drawSurface = surface;
}

void FakeRenderEngine::SetImageAnswer(HRESULT answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.imageAnswer = answer;
}

// Serves both ways: SaveState writes these bytes, and LoadState takes their number as the number
// to read.
void FakeRenderEngine::SetSavedState(const std::vector<uint8_t>& state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.savedState = state;
}

void FakeRenderEngine::SetLoadTerrainMeshHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.meshHook = std::move(hook);
}

void FakeRenderEngine::SetMakeFails(bool fails) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.makeFails = fails;
}

// ---- Record ----

std::vector<FakeCall> FakeRenderEngine::Calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_s.calls;
}

// Takes no lock here, because Calls locks the same mutex while it makes its copy.
std::vector<std::string> FakeRenderEngine::CallNames() const { return FakeCallNames(Calls()); }

std::vector<FakeRenderCommand> FakeRenderEngine::Commands() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_s.commands;
}

std::vector<uint32_t> FakeRenderEngine::AcceptedCodes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<uint32_t> codes;
    // An executed command counts whatever its answer field holds, since ExecuteCommand gives no
    // answer.
    for (const FakeRenderCommand& c : m_s.commands)
        if (c.executed || c.answer == RENDER_OK) codes.push_back(c.Code());
    return codes;
}

std::vector<FakeRenderImage> FakeRenderEngine::Images() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_s.images;
}

std::vector<FakeWindowMessage> FakeRenderEngine::WindowMessages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_s.messages;
}

std::vector<uint8_t> FakeRenderEngine::LoadedState() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_s.loadedState;
}

int FakeRenderEngine::PendingEvents() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_s.pending.size());
}

int FakeRenderEngine::EventsDelivered() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_s.delivered;
}

int FakeRenderEngine::Hurried() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_s.hurried;
}

bool FakeRenderEngine::IsMade() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_s.made && !m_s.destroyed;
}

int FakeRenderEngine::CallsAfterDestroy() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_s.callsAfterDestroy;
}

// ---- Entry points ----

TFXRenderEngine* FakeRenderEngine::Make() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Pushed directly and not through Note, so making the engine again after a Destroy does not
    // count as a call on a destroyed engine.
    m_s.calls.push_back({"MakeTFXRenderEngine", {}, {}});
    if (m_s.makeFails) return nullptr;
    m_s.made = true;
    m_s.destroyed = false;
    return this;
}

void FakeRenderEngine::Destroy(TFXRenderEngine* engine) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s.calls.push_back({"DestroyTFXRenderEngine", {engine == this ? 1 : 0}, {}});
    // A null or foreign pointer is logged as 0 and leaves the engine as it is; a Destroy before a
    // successful Make marks nothing either.
    if (engine == this && m_s.made) m_s.destroyed = true;
}

// ---- TFXRenderEngine ----

bool FakeRenderEngine::Init(HWND window, int32_t detailPercent, const char* renderArtFolder, const char* gameDataFolder,
                            int32_t option, bool flag) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"Init",
          {static_cast<int64_t>(reinterpret_cast<intptr_t>(window)), detailPercent, option, flag ? 1 : 0},
          {TextOf(renderArtFolder), TextOf(gameDataFolder)}});
    return m_s.initAnswer;
}

void FakeRenderEngine::Shutdown() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"Shutdown", {}, {}});
    // Ends rendering without consulting the stop answer; pending events and the animation count
    // stay.
    m_s.rendering = false;
}

void FakeRenderEngine::LoadTerrainMesh(const char* meshFileName, const char* renderArtFolder, int32_t groundCondition) {
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Note({"LoadTerrainMesh", {groundCondition}, {TextOf(meshFileName), TextOf(renderArtFolder)}});
        // Copied under the lock and run after it is released, so that the hook may call the
        // engine, QueueEvent for one; with the mutex still held that could deadlock.
        hook = m_s.meshHook;
    }
    if (hook) hook();
}

bool FakeRenderEngine::StartRendering() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"StartRendering", {}, {}});
    // A scripted refusal leaves the state alone: a start refused while rendering is on leaves it
    // on.
    if (m_s.startAnswer) m_s.rendering = true;
    return m_s.startAnswer;
}

bool FakeRenderEngine::StopRendering() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"StopRendering", {}, {}});
    if (m_s.stopAnswer) m_s.rendering = false;
    return m_s.stopAnswer;
}

bool FakeRenderEngine::IsRendering() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"IsRendering", {}, {}});
    return m_s.rendering;
}

void FakeRenderEngine::AddCommand(HRESULT* result, const void* record, DWORD length, DWORD wait) {
    std::lock_guard<std::mutex> lock(m_mutex);
    FakeRenderCommand command;
    command.length = length;
    command.wait = wait;
    if (record) {
        const uint8_t* p = static_cast<const uint8_t*>(record);
        command.bytes.assign(p, p + length);
    }
    Note({"AddCommand", {command.Code(), length, wait}, {}});
    // A null or too short record is refused before the script is looked at, so it uses up no
    // scripted answer.
    if (!record || length < kRenderHeaderSize) {
        command.answer = E_INVALIDARG;
    } else if (!m_s.addAnswers.empty()) {
        command.answer = m_s.addAnswers.front();
        m_s.addAnswers.pop_front();
    }
    // Refused commands have no effect beyond the record. With the scripted answers used up, the
    // answer is the one a new FakeRenderCommand starts with.
    if (command.answer == RENDER_OK) {
        // A pick yields at most one event.
        if (command.Code() == RDR_USER_PICK && !m_s.pickReplies.empty()) {
            m_s.pending.push_back(std::move(m_s.pickReplies.front()));
            m_s.pickReplies.pop_front();
        }
        // Raises the count to the scripted polls and does not add to it: with 3 polls scripted and
        // 1 left, a command makes it 3, and another straight after leaves it at 3. Commands
        // flagged immediate start no animation.
        if ((command.Flags() & RDR_FLAG_IMMEDIATE) == 0 && m_s.animationPolls > m_s.animationLeft)
            m_s.animationLeft = m_s.animationPolls;
    }
    if (result) *result = command.answer;
    // Comes last, as the command is moved away and must not be read afterwards. Refused ones are
    // kept too; AcceptedCodes filters them out.
    m_s.commands.push_back(std::move(command));
}

bool FakeRenderEngine::IsAnimationDone() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"IsAnimationDone", {}, {}});
    // Time is counted in polls, not by a clock: with 2 left the answers are false, false, true.
    if (m_s.animationLeft > 0) {
        --m_s.animationLeft;
        return false;
    }
    return true;
}

void FakeRenderEngine::HurryAnimation() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"HurryAnimation", {}, {}});
    ++m_s.hurried;
    m_s.animationLeft = 0;
}

int32_t FakeRenderEngine::GetPendingEventSize() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"GetPendingEventSize", {}, {}});
    // Looks at the oldest event alone and uses up no ask-again, so it can report a size while
    // GetEvent still answers RENDER_ASK_AGAIN.
    return m_s.pending.empty() ? 0 : static_cast<int32_t>(m_s.pending.front().size());
}

void FakeRenderEngine::GetEvent(HRESULT* result, void* buffer, DWORD* length, DWORD wait) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"GetEvent", {length ? static_cast<int64_t>(*length) : -1, wait}, {}});
    HRESULT answer;
    if (!length) {
        answer = E_INVALIDARG;
    } else if (m_s.askAgain > 0) {
        --m_s.askAgain;
        answer = RENDER_ASK_AGAIN;
    } else if (m_s.pending.empty()) {
        answer = RENDER_NO_EVENT;
    } else {
        const std::vector<uint8_t>& event = m_s.pending.front();
        DWORD size = static_cast<DWORD>(event.size());
        // The size goes back and the event stays at the front, so the caller can try again: a
        // 12-byte event with *length 8 sets *length to 12, and a second call with 12 bytes gets
        // it. A null buffer asks for the size in the same way.
        if (!buffer || *length < size) {
            *length = size;
            answer = RENDER_BUFFER_TOO_SMALL;
        } else {
            // Skipped for an empty event, whose data() may be null, which memcpy does not allow
            // even for 0 bytes.
            if (size) std::memcpy(buffer, event.data(), size);
            *length = size;
            // Has to follow the copy: event refers to the front entry and is gone once that is
            // popped.
            m_s.pending.pop_front();
            ++m_s.delivered;
            answer = RENDER_OK;
        }
    }
    if (result) *result = answer;
}

// Records the command and does no more: no scripted answer is used, no pick reply released and no
// animation started. A record that is not null must hold at least kRenderHeaderSize bytes, and the
// full size of its code where that is fixed.
void FakeRenderEngine::ExecuteCommand(const void* record) {
    std::lock_guard<std::mutex> lock(m_mutex);
    FakeRenderCommand command;
    command.executed = true;
    if (record) {
        // No length comes with the record: take its code's size, and only the
        // head for the codes of variable length and for values that are not codes.
        const uint8_t* p = static_cast<const uint8_t*>(record);
        uint32_t code = renderBytes::GetU32(p);
        uint32_t size = IsRenderCommandCode(code) && !RenderCommandHasVariableLength(code) ? RenderCommandSize(code)
                                                                                           : kRenderHeaderSize;
        command.bytes.assign(p, p + size);
        command.length = size;
    }
    Note({"ExecuteCommand", {command.Code()}, {}});
    m_s.commands.push_back(std::move(command));
}

bool FakeRenderEngine::SaveState(HANDLE file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"SaveState", {static_cast<int64_t>(m_s.savedState.size())}, {}});
    fileHandle_c* f = AsFileHandle(file);
    if (!f) return false;
    uint32_t size = static_cast<uint32_t>(m_s.savedState.size());
    // An empty state succeeds with no write; otherwise a short write is a failure.
    return size == 0 || f->WriteBytes(m_s.savedState.data(), size) == size;
}

bool FakeRenderEngine::LoadState(HANDLE file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"LoadState", {static_cast<int64_t>(m_s.savedState.size())}, {}});
    fileHandle_c* f = AsFileHandle(file);
    if (!f) return false;
    // The number to read comes from the script, not the file: with 10 bytes scripted and 6 left in
    // the file, 6 are kept as the loaded state and the answer is false.
    std::vector<uint8_t> bytes(m_s.savedState.size());
    uint32_t size = static_cast<uint32_t>(bytes.size());
    uint32_t got = size ? f->ReadBytes(bytes.data(), size) : 0;
    bytes.resize(got);
    m_s.loadedState = std::move(bytes);
    return got == size;
}

void FakeRenderEngine::RestoreSavedView() {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"RestoreSavedView", {}, {}});
}

void FakeRenderEngine::Image(const char* which, HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string name = std::string("Set") + which + "Image";
    // Capitalises the letter after "Set", so "console" is logged as "SetConsoleImage". This needs
    // which to begin with a lower-case ASCII letter.
    name[3] = static_cast<char>(name[3] - 'a' + 'A');
    Note({name, {wait, static_cast<int64_t>(reinterpret_cast<intptr_t>(surface)), flag}, {}});
    m_s.images.push_back({which, wait, surface, flag});
    if (result) *result = m_s.imageAnswer;
}

void FakeRenderEngine::SetConsoleImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) {
    Image("console", result, wait, surface, flag);
}

void FakeRenderEngine::SetChatImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) {
    Image("chat", result, wait, surface, flag);
}

void FakeRenderEngine::SetCursorImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) {
    Image("cursor", result, wait, surface, flag);
}

LRESULT FakeRenderEngine::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"WndProc", {message, static_cast<int64_t>(wParam), static_cast<int64_t>(lParam)}, {}});
    m_s.messages.push_back({message, wParam, lParam});
    return 0;
}

bool FakeRenderEngine::GetDirectDraw(IDirectDraw4** directDraw) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"GetDirectDraw", {}, {}});
    if (!directDraw) return false;
    *directDraw = m_s.directDraw;
    // The output is written even when no object was set, so the caller gets null together with
    // false. The pointer goes out as stored, with no AddRef; the two surface getters below work
    // the same way.
    return m_s.directDraw != nullptr;
}

bool FakeRenderEngine::GetDisplaySurface(IDirectDrawSurface4** surface) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"GetDisplaySurface", {}, {}});
    if (!surface) return false;
    *surface = m_s.displaySurface;
    return m_s.displaySurface != nullptr;
}

bool FakeRenderEngine::GetDrawSurface(IDirectDrawSurface4** surface) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Note({"GetDrawSurface", {}, {}});
    if (!surface) return false;
    *surface = m_s.drawSurface;
    return m_s.drawSurface != nullptr;
}
