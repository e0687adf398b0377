// The fake clock for the life of this object: timeGetTime answers a time the
// test sets and advances (Sleep advances it too); the real clock returns after.
#pragma once

#include "win/testhooks.h"

namespace tfxkit {

class fakeClock_c {
public:
    explicit fakeClock_c(DWORD start = 1000) { tfxhooks::SetFakeClock(true, start); }
    ~fakeClock_c() { tfxhooks::SetFakeClock(false); }
    fakeClock_c(const fakeClock_c&) = delete;
    fakeClock_c& operator=(const fakeClock_c&) = delete;

    void Set(DWORD now) { tfxhooks::SetFakeClock(true, now); }
    void Advance(DWORD ms) { tfxhooks::AdvanceFakeClock(ms); }
};

}  // namespace tfxkit
