// The table of live kernel handles.
#include "win/Handles.h"

#include <mutex>
#include <unordered_map>

#include "win/winapi.h"

namespace tfxwin {
namespace {

struct handleTable_t {
    std::mutex lock;
    std::unordered_map<HANDLE, std::shared_ptr<kernelObject_c>> objects;
};

handleTable_t& Table() {
    static handleTable_t* table = new handleTable_t;  // outlives every static destructor
    return *table;
}

}  // namespace

void RegisterHandle(HANDLE value, std::shared_ptr<kernelObject_c> object) {
    handleTable_t& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.objects[value] = std::move(object);
}

std::shared_ptr<kernelObject_c> LookupHandle(HANDLE value) {
    handleTable_t& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(value);
    return found == table.objects.end() ? nullptr : found->second;
}

std::shared_ptr<kernelObject_c> UnregisterHandle(HANDLE value) {
    handleTable_t& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(value);
    if (found == table.objects.end()) {
        return nullptr;
    }
    std::shared_ptr<kernelObject_c> object = std::move(found->second);
    table.objects.erase(found);
    return object;
}

}  // namespace tfxwin

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<tfxwin::kernelObject_c> object = tfxwin::UnregisterHandle(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The object goes when its last user lets go: a thread still running
    // keeps its own reference, as a thread outlives its handle.
    object.reset();
    return TRUE;
}
