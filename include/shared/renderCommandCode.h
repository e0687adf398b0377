// The codes that open every game-event and render-command record, and their
// names as traces print them.
#pragma once

#include <cstdint>

// Numbers the kinds of render record and gives each number a printable name. The number is the
// first word of a record, so sender and receiver must be built with the same values. It is also a
// plain index: kRenderCommandNames here and kRenderCommandInfo in renderCommand.h are both looked
// up by it, which is why the values run from 0 without gaps and both tables keep this order.
// Lookups compare the code with kNumRenderCommandCodes first, since a word read from a record can
// hold any 32-bit value.
enum RenderCommandCode : uint32_t {
    // Zero also stands for "no code": RenderRecordView::Code() returns it for a view without a
    // head, and a default-constructed RenderRecord reports it too, so no real command can use this
    // value.
    RDR_NONE = 0,
    RDR_USER_PICK = 1,
    RDR_DEBUG_MESSAGE = 2,
    RDR_DEPLOY = 3,
    RDR_PRELOAD = 4,
    RDR_MOVE = 5,
    RDR_UNIT_ATTACK_UNIT = 6,
    RDR_CHANGE_EQUIP = 7,
    RDR_SET_VISIBLE_STATE = 8,
    RDR_SET_DAMAGE_STATE = 9,
    RDR_SHOW_FIGHT = 10,
    RDR_MOVE_BACK = 11,
    RDR_DESTROY = 12,
    RDR_UNMOVE = 13,
    RDR_CAPTURED_HEX = 14,
    // Both the 24-byte request and the run form carry this code, so the code alone does not tell
    // them apart. The zero-filled request has a run count of 0, which ReadHighlightRuns accepts as
    // an empty list.
    RDR_HIGHLIGHT_TERRAIN = 15,
    RDR_UNHIGHLIGHT_TERRAIN = 16,
    RDR_UNIT_OUT_OF_ACTIONS = 17,
    RDR_RESET_UNIT_ACTIONS = 18,
    RDR_RESET_ALL_UNIT_ACTIONS = 19,
    RDR_CENTER_CAMERA_ON_POINT = 20,
    RDR_TOGGLE_STRAT_MAP = 21,
    RDR_BOX_MESSAGE = 22,
    RDR_REMOVE_UNIT = 23,
    RDR_SHOW_ENTRENCHMENT = 24,
    RDR_CREATE_KEY_HEX = 25,
    RDR_CHANGE_AMMO_STATE = 26,
    RDR_TOGGLE_VISIBILITY_SUPPRESSION = 27,
    RDR_SET_WEATHER_STATE = 28,
    RDR_TOGGLE_SHOW_LODS = 29,
    RDR_RESET_CAMERA_ROTATION = 30,
    RDR_PARADROP = 31,
    RDR_SET_NUM_MOVEMENT_STEPS = 32,
    RDR_EXIT_UNIT = 33,
    // RenderFlagRuleOf uses this value as its upper bound: a code above it without a case of its
    // own there, such as a new 36, is not sent.
    RDR_SET_SEASON = 34,
    RDR_CREATE_EXIT_HEX = 35
};

// Must stay the highest code plus one, here 35 + 1, because it sizes both tables and bounds their
// lookups.
inline constexpr unsigned kNumRenderCommandCodes = 36;

// Entries match codes by position alone. An extra name does not compile, but a missing one does:
// the later names move down a code and the last slot becomes a null pointer.
inline constexpr const char* const kRenderCommandNames[kNumRenderCommandCodes] = {"RDR_NONE",
                                                                                  "RDR_USER_PICK",
                                                                                  "RDR_DEBUG_MESSAGE",
                                                                                  "RDR_DEPLOY",
                                                                                  "RDR_PRELOAD",
                                                                                  "RDR_MOVE",
                                                                                  "RDR_UNIT_ATTACK_UNIT",
                                                                                  "RDR_CHANGE_EQUIP",
                                                                                  "RDR_SET_VISIBLE_STATE",
                                                                                  "RDR_SET_DAMAGE_STATE",
                                                                                  "RDR_SHOW_FIGHT",
                                                                                  "RDR_MOVE_BACK",
                                                                                  "RDR_DESTROY",
                                                                                  "RDR_UNMOVE",
                                                                                  "RDR_CAPTURED_HEX",
                                                                                  "RDR_HIGHLIGHT_TERRAIN",
                                                                                  "RDR_UNHIGHLIGHT_TERRAIN",
                                                                                  "RDR_UNIT_OUT_OF_ACTIONS",
                                                                                  "RDR_RESET_UNIT_ACTIONS",
                                                                                  "RDR_RESET_ALL_UNIT_ACTIONS",
                                                                                  "RDR_CENTER_CAMERA_ON_POINT",
                                                                                  "RDR_TOGGLE_STRAT_MAP",
                                                                                  "RDR_BOX_MESSAGE",
                                                                                  "RDR_REMOVE_UNIT",
                                                                                  "RDR_SHOW_ENTRENCHMENT",
                                                                                  "RDR_CREATE_KEY_HEX",
                                                                                  "RDR_CHANGE_AMMO_STATE",
                                                                                  "RDR_TOGGLE_VISIBILITY_SUPPRESSION",
                                                                                  "RDR_SET_WEATHER_STATE",
                                                                                  "RDR_TOGGLE_SHOW_LODS",
                                                                                  "RDR_RESET_CAMERA_ROTATION",
                                                                                  "RDR_PARADROP",
                                                                                  "RDR_SET_NUM_MOVEMENT_STEPS",
                                                                                  "RDR_EXIT_UNIT",
                                                                                  "RDR_SET_SEASON",
                                                                                  "RDR_CREATE_EXIT_HEX"};

// The name of a code; "?" for a value outside the table.
inline const char* RenderCommandName(uint32_t code) {
    // The code is unsigned, so one comparison covers both ends: 35 gives the last name, 36 and
    // 0xFFFFFFFF give "?". The result points to a string literal, which the caller must not free.
    return code < kNumRenderCommandCodes ? kRenderCommandNames[code] : "?";
}
