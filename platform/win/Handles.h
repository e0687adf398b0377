// The table of live kernel handles. Every handle the layer hands out (files,
// searches, mutexes, events, threads) is registered here, so CloseHandle can
// tell what it closes, and a closed or unknown handle is refused instead of
// being used after it was freed.
#pragma once

#include <memory>

#include "win/wintypes.h"

namespace tfxwin {

enum class handleKind_e { File, Find, Mutex, Event, Thread };

class kernelObject_c {
public:
    explicit kernelObject_c(handleKind_e kind) : kind_(kind) {}
    virtual ~kernelObject_c() = default;
    handleKind_e Kind() const { return kind_; }

private:
    handleKind_e kind_;
};

// Registers object under the value callers will hold.
void RegisterHandle(HANDLE value, std::shared_ptr<kernelObject_c> object);
// The object behind a handle, or null when the handle is not live.
std::shared_ptr<kernelObject_c> LookupHandle(HANDLE value);
// Removes a handle from the table and returns its object (null when not live).
std::shared_ptr<kernelObject_c> UnregisterHandle(HANDLE value);

// The object behind a handle when it is of the given kind and type.
template <class T>
std::shared_ptr<T> LookupAs(HANDLE value, handleKind_e kind) {
    std::shared_ptr<kernelObject_c> object = LookupHandle(value);
    if (!object || object->Kind() != kind) {
        return nullptr;
    }
    return std::static_pointer_cast<T>(object);
}

}  // namespace tfxwin
