/*
 * Collects game events in the newest recorder. The callback is a static function, so gActive tells
 * it which object to fill. Each recorder saves the callback and gActive it finds and puts both
 * back, so recorders must be destroyed in reverse order.
 */
#include "kit/rules/eventRecorder.h"

#include "fileField.h"

namespace {

eventRecorder_c* gActive = nullptr;

}  // namespace

uint32_t recordedEvent_t::Word(uint32_t offset) const {
    if (offset + 4 > bytes.size()) return 0;
    return fileField::DecodeLE(bytes.data() + offset, 4);
}

eventRecorder_c::eventRecorder_c() : m_previous(quorGetPointer_c().GetCallback()), m_previousRecorder(gActive) {
    gActive = this;
    quorGetPointer_c().SetCallback(&Record);
}

eventRecorder_c::~eventRecorder_c() {
    gActive = m_previousRecorder;
    quorGetPointer_c().SetCallback(m_previous);
}

int32_t eventRecorder_c::Record(unsigned char* const record, uint32_t length) {
    if (!gActive) return 0;
    recordedEvent_t event;
    event.length = length;
    event.bytes.assign(record, record + length);
    // Needs bytes filled first; a record shorter than 4 bytes gets code 0.
    event.code = event.Word(0);
    gActive->m_events.push_back(std::move(event));
    return 0;
}
