// The table of the ten best campaign results. Each entry is a whole campaign
// history, ranked by the cumulative score of its last finished scenario,
// best first. The main program reads it from the high-score file at
// start-up, adds the current campaign's history when a campaign scenario's
// results are shown and writes the file again.
#pragma once

#include <cstdint>

#include "campaignHistory_c.h"

class highScore_c {
public:
    static constexpr int kMaxEntries = 10;
    // Ranking scores at or below this stay where they are when sorting.
    static constexpr int32_t kLowestScore = -10000;

    // An empty table of cleared entries.
    highScore_c();

    // Count 0; every entry a history of no campaign.
    void InitHighScores();
    unsigned char GetNumHighScores() const { return m_count; }
    // Entry i; null when i is not below the count.
    campaignHistory_c* GetHighScore(unsigned char i);
    const campaignHistory_c* GetHighScore(unsigned char i) const;
    // The cumulative score of a history's last finished scenario.
    static int32_t RankingScore(const campaignHistory_c& history);

    // Adds the game state's campaign history: appended while the table has
    // room, else in place of entry 9 when its score is strictly greater
    // (false and nothing changed otherwise); then the table is sorted.
    signed char AddHighScore();
    // Best first. An entry moves ahead only of entries with a strictly lower
    // score, so equal scores keep their order (the earlier result first).
    void SortHighScores();

    // The high-score file, from or to a handle the caller opened: a count
    // byte, then that many histories in their file form. The reader takes
    // the whole table before storing anything: a short file, a count above
    // 10 or a history refused leaves the table as it was. The writer stops
    // at the first short write; the caller writes to a new file and puts it
    // in place only when the writer succeeded, so a failed write keeps the
    // old file.
    signed char LoadHighScores(void* file);
    signed char SaveHighScores(void* file) const;

public:
    uint8_t m_count;
    campaignHistory_c m_entries[kMaxEntries];
};
