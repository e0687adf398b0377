// A game-event callback that keeps every record it is given, in order, with
// its code, length and bytes. While one recorder exists it is the registered
// callback; on destruction the one before it is registered again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "quorGetPointer_c.h"

struct recordedEvent_t {
    uint32_t code;
    uint32_t length;
    std::vector<uint8_t> bytes;

    // The little-endian word at a byte offset; 0 past the record.
    uint32_t Word(uint32_t offset) const;
};

class eventRecorder_c {
public:
    eventRecorder_c();
    ~eventRecorder_c();
    eventRecorder_c(const eventRecorder_c&) = delete;
    eventRecorder_c& operator=(const eventRecorder_c&) = delete;

    const std::vector<recordedEvent_t>& Events() const { return m_events; }
    size_t Count() const { return m_events.size(); }
    void Clear() { m_events.clear(); }

private:
    static int32_t Record(unsigned char* const record, uint32_t length);

    std::vector<recordedEvent_t> m_events;
    gameEventCallback_t m_previous;
    eventRecorder_c* m_previousRecorder;
};
