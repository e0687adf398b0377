// The last error code, kept per thread as the callers expect.
#include "win/winapi.h"

namespace {
thread_local DWORD gLastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return gLastError; }

void SetLastError(DWORD code) { gLastError = code; }
