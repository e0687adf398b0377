/*
 * Packs one event into a fixed, zeroed byte buffer whose length is clamped to between 8 and
 * kMaxLength, either word by word in little-endian order or from a finished record. Raise hands
 * the bytes to the registered callback, if there is one.
 */
#include "gameEvent.h"

#include <cstring>

#include "fileField.h"
#include "quorGetPointer_c.h"

gameEvent_c::gameEvent_c(RenderCommandCode code, uint32_t length)
    : m_length(length < 8 ? 8 : (length > kMaxLength ? kMaxLength : length)) {
    std::memset(m_bytes, 0, sizeof m_bytes);
    SetWord(0, code);
}

void gameEvent_c::SetWord(uint32_t offset, uint32_t value) {
    // Testing the offset first keeps the unsigned subtraction from wrapping; a word that does not
    // fit whole is dropped.
    if (offset > m_length || m_length - offset < 4) return;
    fileField::EncodeLE(m_bytes + offset, value, 4);
}

gameEvent_c::gameEvent_c(const RenderRecord& record)
    : m_length(record.Length() < 8 ? 8 : (record.Length() > kMaxLength ? kMaxLength : record.Length())) {
    std::memset(m_bytes, 0, sizeof m_bytes);
    const uint32_t n = record.Length() < m_length ? record.Length() : m_length;
    std::memcpy(m_bytes, record.Data(), n);
}

uint32_t gameEvent_c::GetWord(uint32_t offset) const {
    if (offset > m_length || m_length - offset < 4) return 0;
    return fileField::DecodeLE(m_bytes + offset, 4);
}

void gameEvent_c::Raise() {
    gameEventCallback_t callback = quorGetPointer_c().GetCallback();
    // The callback gets a pointer into this object, and RaiseGameEvent's temporary is gone once
    // the call ends.
    if (callback) callback(m_bytes, m_length);
}

void RaiseGameEvent(const RenderRecord& record) { gameEvent_c(record).Raise(); }
