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
    const std::vector<uint8_t> before = SavedBytes([&](void* f) { return table.SaveHighScores(f); });
    memoryFile_c file(data, size);
    if (!table.LoadHighScores(&file)) {
        if (SavedBytes([&](void* f) { return table.SaveHighScores(f); }) != before) std::abort();
        return 0;
    }
    // What was read is written back in as many bytes; the general's name
    // ends in its NUL and the zone's two bytes agree, so reading that back
    // gives the same bytes again.
    const std::vector<uint8_t> again = SavedBytes([&](void* f) { return table.SaveHighScores(f); });
    if (again.size() != file.Position()) std::abort();
    memoryFile_c back(again);
    if (!table.LoadHighScores(&back) || SavedBytes([&](void* f) { return table.SaveHighScores(f); }) != again)
        std::abort();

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
