// Presenting frames (uploaded only when changed, the last one kept and
// written as a BMP), and the SDL back-end's translation of host input,
// run on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/platform/Input.h"
#include "kit/platform/TempFolder.h"
#include "win/display.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

// Feeds frames and host events into the window layer and checks what comes out: upload counts, the
// kept frame, BMP bytes and window messages. Tests that need a window get it from MakeMainWindow,
// whose messages fall through to the default handling here. The SDL fixture pushes hand-made
// events into SDL's own queue, and Drain collects the messages that PeekMessageA makes of them.
// The back-end has to be chosen through TFX_BACKEND before the window is made, and the first
// activation is drained so that a test sees only the messages it caused.
LRESULT QuietProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The result of RegisterClassA is ignored, so callers check the returned handle instead. The mouse
// test depends on the 800 by 600 size, which puts the last column at 799.
HWND MakeMainWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = QuietProc;
    windowClass.lpszClassName = "TFX";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "TFX", "TFX", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
}

TEST(Display, UploadsOnlyChangedFramesAndKeepsTheLast) {
    tfxkit::cleanWindowSystem_c clean;
    ASSERT_NE(MakeMainWindow(), nullptr);
    const int width = 4;
    const int height = 3;
    const int pitch = 12;  // wider than the row: the gap is not part of the frame
    // 12 / 2 * 3 gives 18 pixels, six to a row, of which four are shown. The 0xDEAD filling would
    // stand out if padding got into the kept frame.
    std::vector<uint16_t> surface(static_cast<size_t>(pitch / 2 * height), 0xDEAD);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each value tells its place: row 2, column 3 is stored at index 2 * 6 + 3 = 15 and
            // holds 2 * 16 + 3 = 35.
            surface[static_cast<size_t>(y * pitch / 2 + x)] = static_cast<uint16_t>(y * 16 + x);
        }
    }
    EXPECT_TRUE(PresentDisplayBuffer(surface.data(), pitch, width, height));
    EXPECT_TRUE(PresentDisplayBuffer(surface.data(), pitch, width, height));
    // Index 5 is row 0, column 5, past the four visible columns.
    surface[5] = 0xFFFF;  // padding only: still the same frame
    EXPECT_TRUE(PresentDisplayBuffer(surface.data(), pitch, width, height));
    EXPECT_EQ(tfxhooks::PresentStats().presented, 3u);
    // All three calls count as presented, but only the first had new pixels to upload.
    EXPECT_EQ(tfxhooks::PresentStats().uploaded, 1u);
    // Index 1 lies in the visible part of row 0, so this single pixel is enough to force a second
    // upload.
    surface[1] = 0xF800;
    EXPECT_TRUE(PresentDisplayBuffer(surface.data(), pitch, width, height));
    EXPECT_EQ(tfxhooks::PresentStats().uploaded, 2u);

    std::vector<uint16_t> kept;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(tfxhooks::LastPresentedFrame(kept, w, h));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    // The kept copy is packed without padding: 4 * 3 = 12 values, with the changed pixel in second
    // place.
    EXPECT_EQ(kept, (std::vector<uint16_t>{0, 0xF800, 2, 3, 16, 17, 18, 19, 32, 33, 34, 35}));

    EXPECT_FALSE(PresentDisplayBuffer(nullptr, pitch, width, height));
    // Four pixels of two bytes need 8 bytes a row, so 6 is refused.
    EXPECT_FALSE(PresentDisplayBuffer(surface.data(), 6, width, height));  // pitch shorter than a row
    EXPECT_FALSE(PresentDisplayBuffer(surface.data(), pitch, 0, height));
}

// Reads four bytes lowest first, whatever the byte order of the host. Each char goes through
// uint8_t first, because a signed char of 0x80 or more would otherwise spread its sign over the
// upper bits. There is no bounds check: at + 3 must lie inside the string.
uint32_t Get32(const std::string& bytes, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

TEST(Display, LastFrameWrittenAsBmp) {
    tfxkit::cleanWindowSystem_c clean;
    tfxkit::tempFolder_c dir;
    EXPECT_FALSE(tfxhooks::SaveLastPresentedBmp(dir.File("none.bmp").c_str()));  // nothing presented yet
    // Two rows of three: red, green, blue / white, black, grey.
    const uint16_t frame[6] = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410};
    // The pitch of 6 is exactly three 16-bit pixels, so these rows have no padding.
    ASSERT_TRUE(PresentDisplayBuffer(frame, 6, 3, 2));
    ASSERT_TRUE(tfxhooks::SaveLastPresentedBmp(dir.File("shot.bmp").c_str()));
    std::string bmp = dir.Read("shot.bmp");
    // The 54 bytes are the 14-byte file header and the 40-byte info header. The size is asserted
    // first because the reads below index straight into the string.
    ASSERT_EQ(bmp.size(), 54u + 2u * 12u);  // rows of 9 bytes padded to 12
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Get32(bmp, 2), bmp.size());
    // Offset 10 holds where the pixels start, 18 the width, 22 the height and 28 the bits per
    // pixel. A positive height is what marks the rows as stored bottom-up.
    EXPECT_EQ(Get32(bmp, 10), 54u);
    EXPECT_EQ(Get32(bmp, 18), 3u);
    EXPECT_EQ(Get32(bmp, 22), 2u);
    EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 24);
    // Bottom-up, blue-green-red: the first stored row is white, black, grey.
    const uint8_t bottom[9] = {255, 255, 255, 0, 0, 0, 132, 130, 132};
    // The grey 0x8410 holds red 16, green 32 and blue 16. Widened to eight bits by repeating the
    // top bits, they become 16 * 8 + 4 = 132 and 32 * 4 + 2 = 130.
    const uint8_t top[9] = {0, 0, 255, 0, 255, 0, 255, 0, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(static_cast<uint8_t>(bmp[54 + static_cast<size_t>(i)]), bottom[i]) << i;
        // The second stored row starts at 54 + 12 = 66, after the three padding bytes of the
        // first.
        EXPECT_EQ(static_cast<uint8_t>(bmp[66 + static_cast<size_t>(i)]), top[i]) << i;
    }
}

// The SDL back-end on the dummy driver, fed SDL events as the host would.
class SdlBackend : public ::testing::Test {
protected:
    // The variable must be set before the window is made. If the assertion fails, GoogleTest skips
    // the test body but still runs TearDown.
    void SetUp() override {
        setenv("TFX_BACKEND", "sdl", 1);
        window_ = MakeMainWindow();
        ASSERT_NE(window_, nullptr);
        ShowWindow(window_, SW_SHOW);
        Drain();  // the first activation
    }
    // Resets the window system while the SDL back-end is still the chosen one, then clears the
    // variable so that later tests do not inherit it.
    void TearDown() override {
        tfxhooks::ResetWindowSystem();
        unsetenv("TFX_BACKEND");
    }
    // Takes messages off the queue until it is empty, in the order they arrive. The limit of 100
    // keeps a source that never runs dry from hanging the test.
    std::vector<MSG> Drain() {
        std::vector<MSG> out;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && out.size() < 100) {
            out.push_back(msg);
        }
        return out;
    }
    // Fills in only the key code and leaves the scancode at zero, so the translation under test
    // has to work from the key code. SDL_PushEvent copies the event, which is why a local is
    // enough.
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event event = {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    static void Window(Uint8 what) {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so it encloses the
    // whole life of the window.
    tfxkit::cleanWindowSystem_c clean_;
    HWND window_ = nullptr;
};

TEST_F(SdlBackend, KeysBecomeVirtualKeys) {
    struct keyCase_t {
        SDL_Keycode key;
        UINT vk;
    };
    // Letters are expected as capitals: SDLK_a is 97, while the virtual key 'A' is 65. Left Shift
    // and right Control map to the codes that do not tell the sides apart.
    const keyCase_t cases[] = {{SDLK_a, 'A'},
                               {SDLK_z, 'Z'},
                               {SDLK_0, '0'},
                               {SDLK_9, '9'},
                               {SDLK_F1, VK_F1},
                               {SDLK_F5, VK_F5},
                               {SDLK_F12, VK_F12},
                               {SDLK_LEFT, VK_LEFT},
                               {SDLK_RIGHT, VK_RIGHT},
                               {SDLK_UP, VK_UP},
                               {SDLK_DOWN, VK_DOWN},
                               {SDLK_ESCAPE, VK_ESCAPE},
                               {SDLK_RETURN, VK_RETURN},
                               {SDLK_BACKSPACE, VK_BACK},
                               {SDLK_DELETE, VK_DELETE},
                               {SDLK_LSHIFT, VK_SHIFT},
                               {SDLK_RCTRL, VK_CONTROL},
                               {SDLK_KP_5, VK_NUMPAD0 + 5}};
    for (const keyCase_t& c : cases) {
        Key(c.key, true);
        Key(c.key, false);
        std::vector<MSG> got = Drain();
        // Exactly two messages also means that a key press alone produces no WM_CHAR. The
        // assertion ends the test here, since got[1] would not exist in a shorter list.
        ASSERT_EQ(got.size(), 2u) << c.key;
        EXPECT_EQ(got[0].message, static_cast<UINT>(WM_KEYDOWN)) << c.key;
        EXPECT_EQ(got[0].wParam, c.vk) << c.key;
        EXPECT_EQ(got[1].message, static_cast<UINT>(WM_KEYUP)) << c.key;
    }
    Key(SDLK_LALT, true);
    Key(SDLK_x, true);
    std::vector<MSG> alt = Drain();
    ASSERT_EQ(alt.size(), 2u);
    // With Alt held, the key arrives as a system key message instead of WM_KEYDOWN.
    EXPECT_EQ(alt[1].message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(alt[1].wParam, static_cast<WPARAM>('X'));
    // Both keys are released and the messages drained, so that Alt does not stay held.
    Key(SDLK_x, false);
    Key(SDLK_LALT, false);
    Drain();
}

TEST_F(SdlBackend, TextInputBecomesWindows1252Characters) {
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "a\xc3\xa9\xe2\x82\xac\xe4\xb8\xad", sizeof(event.text.text));  // a é € and a CJK one
    SDL_PushEvent(&event);
    std::vector<WPARAM> chars;
    for (const MSG& msg : Drain()) {
        if (msg.message == WM_CHAR) {
            chars.push_back(msg.wParam);
        }
    }
    // The bytes c3 a9 are U+00E9, which has the same number in Windows-1252, but e2 82 ac are
    // U+20AC, whose code there is 0x80. Four characters go in and three come out.
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 0xE9, 0x80}));  // no Windows-1252 form: dropped
}

TEST_F(SdlBackend, MouseInLogicalPixelsClampedToTheWindow) {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 123;
    event.motion.y = 456;
    SDL_PushEvent(&event);
    // SDL_Event is a union, so it is cleared before reuse; leftovers of the motion event would
    // otherwise lie under the button fields.
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 900;  // in the letterbox beyond the right edge
    event.button.y = -5;
    SDL_PushEvent(&event);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(got[0].lParam, MAKELPARAM(123, 456));
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_RBUTTONDOWN));
    // x = 900 becomes 799 and y = -5 becomes 0. Unclamped, -5 would be packed into 16 bits and
    // read as 65531.
    EXPECT_EQ(got[1].lParam, MAKELPARAM(799, 0));
    // The button mask already includes the button that has just gone down.
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(MK_RBUTTON));
}

TEST_F(SdlBackend, FocusAndClose) {
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // already active since the show: nothing
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);  // comes with the close: one WM_CLOSE only
    std::vector<MSG> got = Drain();
    // Five events went in before this drain, and three messages come out: the first focus gain and
    // the extra quit leave nothing behind.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, static_cast<UINT>(WM_ACTIVATEAPP));
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(got[1].message, static_cast<UINT>(WM_ACTIVATEAPP));
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(got[2].message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(got[2].hwnd, window_);
}

TEST_F(SdlBackend, PresentsThroughTheTexture) {
    // A full frame has 800 * 600 pixels, and its pitch below is 800 * 2 = 1600 bytes.
    std::vector<uint16_t> frame(800 * 600, 0x001F);
    EXPECT_TRUE(PresentDisplayBuffer(frame.data(), 1600, 800, 600));
    EXPECT_TRUE(PresentDisplayBuffer(frame.data(), 1600, 800, 600));
    // The second, identical frame counts as presented without a new upload, as on the headless
    // path.
    EXPECT_EQ(tfxhooks::PresentStats().uploaded, 1u);
    EXPECT_EQ(tfxhooks::PresentStats().presented, 2u);
}

}  // namespace

// Without a display, a quit signal still closes the main window once: SDL
// (started for the sound, say) turns it into a request nobody else reads.
TEST(HeadlessBackend, QuitSignalClosesTheMainWindowOnce) {
    tfxkit::cleanWindowSystem_c clean;
    HWND window = MakeMainWindow();
    ASSERT_NE(window, nullptr);
    // Only SDL's event part is started, not its video, so the window stays on the headless
    // back-end. This start is also what installs SDL's signal handler.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    struct sigaction current = {};
    // A null new action makes sigaction only report the current handler. Under the default one,
    // SIGTERM would end the whole test program.
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
    ASSERT_NE(current.sa_handler, SIG_DFL) << "SDL installed no handler; raising would end the test";
    // raise returns only after the handler has run, so both signals have been noted before the
    // first message is read.
    raise(SIGTERM);
    raise(SIGTERM);
    int closes = 0;
    MSG msg;
    // Emptying the queue three times would catch a second WM_CLOSE that turned up only on a later
    // poll.
    for (int pass = 0; pass < 3; ++pass) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_CLOSE) {
                EXPECT_EQ(msg.hwnd, window);
                ++closes;
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_EQ(closes, 1);
}
