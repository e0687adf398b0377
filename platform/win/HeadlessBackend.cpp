// The back-end without a display: input comes only from tests (injected into
// the queue), frames are only kept (Display.cpp), waits wait for a wake.
#include "win/Backend.h"

namespace tfxwin {
namespace {

class headlessBackend_c : public backend_c {
public:
    bool Open(int, int, const std::string&) override { return true; }
    void Show(bool) override {}
    void Pump() override {}
    void Wait(DWORD ms) override { WaitForWake(ms); }
    void Wake() override {}
    void Upload(const uint16_t*, int, int) override {}
    void Present(bool) override {}
    bool HasDisplay() const override { return false; }
};

}  // namespace

backend_c* MakeHeadlessBackend() { return new headlessBackend_c; }

}  // namespace tfxwin
