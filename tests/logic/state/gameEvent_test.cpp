// Records raised through the render-record builders reach the callback as
// built, zero-filled, each in its own copy; with no callback they are dropped.
#include <gtest/gtest.h>

#include "gameEvent.h"
#include "kit/rules/eventRecorder.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"

namespace {

uint8_t gSeenByte = 0;

int32_t Scribble(unsigned char* const record, uint32_t length) {
    gSeenByte = record[length - 1];
    record[8] = 0xAB;  // a handler may complete the record in place
    return 0;
}

TEST(GameEventTest, BuiltRecordsArriveWithTheirLength) {
    eventRecorder_c events;
    const objectID_c unit(XC, Unit, 0, 7, idStrObject);
    RaiseGameEvent(BuildDestroy(unit, 0));
    RaiseGameEvent(BuildRemoveUnit(unit));
    RaiseGameEvent(BuildRemoveUnitLong(unit));
    ASSERT_EQ(events.Count(), 3u);
    EXPECT_EQ(events.Events()[0].code, RDR_DESTROY);
    EXPECT_EQ(events.Events()[0].length, 16u);
    EXPECT_EQ(events.Events()[1].length, 12u);
    EXPECT_EQ(events.Events()[2].length, 16u);
    for (const recordedEvent_t& e : events.Events()) {
        EXPECT_EQ(e.Word(4), 0u);
        EXPECT_EQ(e.Word(8), unit.GetFullId());
    }
    EXPECT_EQ(events.Events()[2].Word(12), 0u);
}

TEST(GameEventTest, TheCallbackGetsItsOwnCopy) {
    quorGetPointer_c access;
    const gameEventCallback_t before = access.GetCallback();
    access.SetCallback(&Scribble);
    const RenderRecord record = BuildChangeAmmoState(objectID_c(0x11223344u), kAmmoLow);
    RaiseGameEvent(record);
    access.SetCallback(before);
    EXPECT_EQ(gSeenByte, 0u);  // the last payload byte: the state's high byte
    EXPECT_EQ(record.Word(8), 0x11223344u);
}

TEST(GameEventTest, WithoutACallbackTheRecordIsDropped) {
    quorGetPointer_c access;
    eventRecorder_c events;
    const gameEventCallback_t recorder = access.GetCallback();
    access.SetCallback(nullptr);
    RaiseGameEvent(BuildSetVisibleState(objectID_c(1u), true));
    access.SetCallback(recorder);
    // Nothing was kept back to be delivered once a callback is there again.
    EXPECT_EQ(events.Count(), 0u);
    RaiseGameEvent(BuildSetVisibleState(objectID_c(2u), true));
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].Word(8), 2u);
}

}  // namespace
