// A game-event record as the rules library raises it: built on the sender's
// stack, zero-filled, opened by the render-command code and a flags word of 0,
// then the payload as 32-bit little-endian words at the offsets of its code.
// Raise hands it to the registered game-event callback, synchronously; with no
// callback registered the event is dropped, so the rules run headless too.
//
// Senders build every record with the builders of renderRecords.h and raise
// it with RaiseGameEvent, so no sender lays out a record by hand.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "renderCommand.h"
#include "renderCommandCode.h"

class gameEvent_c {
public:
    static constexpr uint32_t kMaxLength = 64;

    // length is the record's size in bytes, header included (at most kMaxLength).
    gameEvent_c(RenderCommandCode code, uint32_t length);
    // A copy of a record made by a builder, with its length.
    explicit gameEvent_c(const RenderRecord& record);

    // Stores a word at a byte offset of the record; offsets past the record's
    // length are ignored.
    void SetWord(uint32_t offset, uint32_t value);
    void SetInt(uint32_t offset, int32_t value) { SetWord(offset, static_cast<uint32_t>(value)); }
    void SetId(uint32_t offset, objectID_c id) { SetWord(offset, id.GetFullId()); }
    uint32_t GetWord(uint32_t offset) const;

    uint32_t Code() const { return GetWord(0); }
    uint32_t Length() const { return m_length; }
    unsigned char* Bytes() { return m_bytes; }

    // Calls the game-event callback with the record; its result is not used.
    void Raise();

private:
    unsigned char m_bytes[kMaxLength];
    uint32_t m_length;
};

// Raises a record built by a renderRecords.h builder. The callback gets its
// own zero-filled copy, which it may complete in place.
void RaiseGameEvent(const RenderRecord& record);
