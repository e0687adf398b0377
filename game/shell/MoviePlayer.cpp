// The movie player over the movie decoder calls, with its own message loop.
#include "MoviePlayer.h"

#include "MovieDecoder.h"
#include "ddraw/ddraw.h"
#include "win/display.h"
#include "win/winapi.h"

namespace {

HBINK gMovie = nullptr;     // the one open movie
bool gbMovieSound = false;  // a sound driver was given
std::string gVideoFolder = "Video\\";

// A green mask of five bits means a 5-5-5 surface.
constexpr DWORD kGreenMask555 = 0x3E0;

bool IsAbsolutePath(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof(path));
    char folder[MAX_PATH] = {};
    _splitpath(path, nullptr, folder, nullptr, nullptr);
    return folder;
}

// The messages that stop a movie once a frame has been shown.
bool StopsMovie(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_KEYDOWN || message == WM_CHAR;
}

}  // namespace

bool SetMovieSoundDriver(audioDriver_i* driver) {
    gbMovieSound = driver != nullptr;
    if (driver == nullptr) BinkSetSoundTrack(-1);
    BinkSetSoundSystem(BinkOpenMiles, reinterpret_cast<uintptr_t>(driver));
    return true;
}

bool OpenMovie(const char* path) {
    CloseMovie();
    // Without movie sound the chosen track is none (SetMovieSoundDriver).
    gMovie = BinkOpen(path, gbMovieSound ? 0 : kBinkOpenChosenTrack);
    if (gMovie == nullptr) {
        OutputDebugStringA((std::string(BinkGetError()) + "\n").c_str());
        return false;
    }
    return true;
}

bool DecodeMovieFrame(IDirectDrawSurface4* surface, int32_t x, int32_t y) {
    if (gMovie == nullptr) return false;
    BinkDoFrame(gMovie);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    if (surface != nullptr && surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) == DD_OK) {
        const uint32_t format = desc.ddpfPixelFormat.dwGBitMask == kGreenMask555 ? kBinkCopy555 : kBinkCopy565;
        BinkCopyToBuffer(gMovie, desc.lpSurface, desc.lPitch, desc.dwHeight, x, y, format);
        // The surface is the display's: the frame is shown as soon as it is
        // there, since the main loop does not run while a movie plays.
        PresentDisplayBuffer(desc.lpSurface, desc.lPitch, static_cast<int>(desc.dwWidth),
                             static_cast<int>(desc.dwHeight));
        surface->Unlock(nullptr);
    }
    if (gMovie->FrameNum == gMovie->Frames) return false;
    BinkNextFrame(gMovie);
    return true;
}

bool CloseMovie() {
    if (gMovie != nullptr) BinkClose(gMovie);
    gMovie = nullptr;
    return true;
}

void SetVideoFolder(const char* folder) { gVideoFolder = folder ? folder : ""; }

std::string MoviePath(const char* fileName) {
    const std::string name = fileName ? fileName : "";
    return IsAbsolutePath(gVideoFolder) ? gVideoFolder + name : ProgramFolder() + gVideoFolder + name;
}

bool PlayMovie(IDirectDrawSurface4* surface, const char* fileName, int32_t x, int32_t y) {
    if (!OpenMovie(MoviePath(fileName).c_str())) return false;
    bool shown = false;
    // A message handler that closes the movie ends the loop too.
    while (gMovie != nullptr) {
        MSG msg;
        if (shown && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit belongs to the main loop: post it again for it.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (msg.message == WM_SYSKEYDOWN) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
                break;
            }
            if (StopsMovie(msg.message)) break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (BinkWait(gMovie)) {
            Sleep(1);
            continue;
        }
        if (!DecodeMovieFrame(surface, x, y)) break;
        shown = true;
    }
    CloseMovie();
    return true;
}
