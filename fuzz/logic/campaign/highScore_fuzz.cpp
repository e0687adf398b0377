// The high-score reader on any bytes. A file that is refused must leave the
// table as it was; one that is read is written back in as many bytes, which
// read again give the same table; then it is sorted and takes the game's
// campaign result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "campaignFuzzState.h"
#include "kit/rules/memoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    campaignFuzzState_c::Restore();
    quorGetPointer_c access;
    highScore_c& table = *access.HighScore();
    campaignHistory_c& history = *access.CampaignHistory();
    history.InitHistory(objectID_c(XC, Campaign, 0, 1, idStrObject));
    history.SetCumulativeScore(static_cast<int32_t>(size * 37) - 500);
    history.IncNumScenariosPlayed();
    table.AddHighScore();
    if (!ReadChecked(
            data, size, [&](void* f) { return table.LoadHighScores(f); },
            [&](void* f) { return table.SaveHighScores(f); }))
        return 0;

    unsigned sum = table.GetNumHighScores();
    table.SortHighScores();
    sum += static_cast<unsigned>(table.AddHighScore());
    int32_t last = INT32_MAX;
    for (unsigned char i = 0; i < table.GetNumHighScores(); ++i) {
        const int32_t score = highScore_c::RankingScore(*table.GetHighScore(i));
        // Best first, apart from scores at the floor, which stay put.
        if (score > last && score > highScore_c::kLowestScore) std::abort();
        last = score;
    }
    if (table.GetHighScore(table.GetNumHighScores()) != nullptr) std::abort();
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
