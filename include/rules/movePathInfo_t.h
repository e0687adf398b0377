// The one move-path record: the sections of the last move and of its move
// back, the units it revealed and its result. The main program reads its
// counts, its move-back sections and its revealed units directly, so the
// field order and widths are shared. Movement fills it.
#pragma once

#include <cstdint>

#include "objectID.h"

struct movePathSection_t {
    coord_t hex;
    int16_t firstRevealed;  // -1 for none
    int16_t lastRevealed;
    signed char seenYN;
    uint8_t spare;
};

struct movePathInfo_t {
    static constexpr int kSections = 60;
    static constexpr int kRevealed = 60;

    movePathSection_t forward[kSections];
    movePathSection_t moveBack[kSections];
    objectID_c revealed[kRevealed];
    int16_t revealedCount;
    int16_t forwardCount;
    int16_t moveBackCount;
    uint8_t spare1[2];
    int32_t result;
    objectID_c blockingUnit;
    objectID_c secondUnit;
    signed char retreatYN;
    signed char airTransportYN;
    signed char paradropYN;
    uint8_t spare2;
    coord_t start;
    coord_t destination;
    int32_t medium;
    objectID_c movingUnit;
    signed char forwardYN;
    uint8_t spare3;
    uint16_t currentSection;
    uint8_t spare4[4];
};
