// The leader-record reader on any bytes, with and without the portrait, then
// the leader operations that use what was read as an index or a string.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kit/rules/memoryFile.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quorGetPointer_c access;
    unsigned sum = 0;
    // Each pass opens the bytes from the start and loads into a fresh leader, so nothing from the
    // first pass reaches the second.
    for (signed char portrait : {0, 1}) {
        memoryFile_c file(data, size);
        leader_c leader;
        // The result is only added to the sum, so the operations below also run on a leader whose
        // load failed.
        sum += static_cast<unsigned>(leader.LoadLeaders(&file, portrait));
        char name[leader_c::kNameSize];
        leader.GetName(name);
        sum += static_cast<unsigned>(std::strlen(name));
        for (int c = -1; c <= 11; ++c) sum += leader.GetKills(c);
        for (unsigned char i = 0; i < 12; ++i) sum += leader.GetScenWherePromoted(i).GetFullId();
        sum += static_cast<unsigned>(leader.SetScenWherePromoted(objectID_c(XC, Scenario, 0, 1, idStrName)));
        sum += static_cast<unsigned>(leader.GetNationatility());
        // Tries -1, 6, 13 and so on up to 125, which includes a negative power.
        for (short power = -1; power < 130; power += 7)
            sum += static_cast<unsigned>(leader.IsLeaderPowerValidYN(power, 0));
        // Seeding from the input's length makes a repeated input start its rolls from the same
        // seed in both passes.
        access.Random()->SetSeed(static_cast<uint32_t>(size));
        sum += static_cast<unsigned>(leader.RollLeaderSpecial(0));
        leader_c copy;
        copy.CopyLeaderObject(&leader);
        sum += copy.GetExperience();
        // Set by hand so the roll below gets an active leader whatever the bytes said; the copy
        // above was taken before this.
        leader.m_flags |= leader_c::flagActive;
        player_c* player = access.Player(quorGetPointer_c::PlayerId(0), 1);
        sum += static_cast<unsigned>(leader.RollRandomLeader(player, 1, 0, leader.GetActionMax()));
        memoryFile_c out;
        sum += static_cast<unsigned>(leader.SaveLeaders(&out, portrait));
    }
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
