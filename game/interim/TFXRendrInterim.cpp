// Linked into the program only while the render engine library has no
// sources of its own: the least engine the start-up and the 2D screens need.
// It hands out a software DirectDraw object with an 800 x 600 drawing and
// display surface, shows the display surface in the main window, queues
// nothing and picks nothing.
#include "TFXRenderEngine.h"
#include "ddraw/ddraw.h"
#include "win/display.h"

namespace {

constexpr DWORD kWidth = 800;
constexpr DWORD kHeight = 600;

IDirectDrawSurface4* NewSurface(IDirectDraw4* dd) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = kWidth;
    desc.dwHeight = kHeight;
    IDirectDrawSurface4* surface = nullptr;
    return dd->CreateSurface(&desc, &surface, nullptr) == DD_OK ? surface : nullptr;
}

class interimEngine_c final : public TFXRenderEngine {
public:
    bool Init(HWND, int32_t, const char*, const char*, int32_t, bool) override {
        if (DirectDrawCreate4(&dd_) != DD_OK) return false;
        draw_ = NewSurface(dd_);
        display_ = NewSurface(dd_);
        return draw_ != nullptr && display_ != nullptr;
    }
    void Shutdown() override {
        for (IDirectDrawSurface4** s : {&draw_, &display_}) {
            if (*s != nullptr) (*s)->Release();
            *s = nullptr;
        }
        if (dd_ != nullptr) dd_->Release();
        dd_ = nullptr;
    }
    void LoadTerrainMesh(const char*, const char*, int32_t) override {}
    bool StartRendering() override { return rendering_ = true; }
    bool StopRendering() override {
        rendering_ = false;
        return true;
    }
    bool IsRendering() override { return rendering_; }
    void AddCommand(HRESULT* result, const void*, DWORD, DWORD) override { *result = RENDER_OK; }
    bool IsAnimationDone() override { return true; }
    void HurryAnimation() override {}
    int32_t GetPendingEventSize() override { return 0; }
    void GetEvent(HRESULT* result, void*, DWORD*, DWORD) override { *result = RENDER_NO_EVENT; }
    void ExecuteCommand(const void*) override {}
    bool SaveState(HANDLE) override { return true; }
    bool LoadState(HANDLE) override { return true; }
    void RestoreSavedView() override {}
    void SetConsoleImage(HRESULT* result, DWORD, IDirectDrawSurface4*, DWORD) override { *result = RENDER_OK; }
    void SetChatImage(HRESULT* result, DWORD, IDirectDrawSurface4*, DWORD) override { *result = RENDER_OK; }
    void SetCursorImage(HRESULT* result, DWORD, IDirectDrawSurface4*, DWORD) override { *result = RENDER_OK; }
    LRESULT WndProc(UINT message, WPARAM, LPARAM) override {
        if (message == WM_USER + 1) Show();  // at least every idle tick
        return 0;
    }
    bool GetDirectDraw(IDirectDraw4** directDraw) override {
        *directDraw = dd_;
        return dd_ != nullptr;
    }
    bool GetDisplaySurface(IDirectDrawSurface4** surface) override {
        *surface = display_;
        return display_ != nullptr;
    }
    // Asked at the start of every 2D frame: the frame before it is shown.
    bool GetDrawSurface(IDirectDrawSurface4** surface) override {
        Show();
        *surface = draw_;
        return draw_ != nullptr;
    }

private:
    void Show() {
        if (display_ == nullptr) return;
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        if (display_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return;
        PresentDisplayBuffer(desc.lpSurface, desc.lPitch, static_cast<int>(desc.dwWidth),
                             static_cast<int>(desc.dwHeight));
        display_->Unlock(nullptr);
    }

    IDirectDraw4* dd_ = nullptr;
    IDirectDrawSurface4* draw_ = nullptr;
    IDirectDrawSurface4* display_ = nullptr;
    bool rendering_ = false;
};

}  // namespace

TFXRenderEngine* MakeTFXRenderEngine() { return new interimEngine_c; }

void DestroyTFXRenderEngine(TFXRenderEngine* engine) { delete static_cast<interimEngine_c*>(engine); }
