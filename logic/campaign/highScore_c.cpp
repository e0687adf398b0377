/*
 * Keeps a table of campaign histories, best score first. Adding puts the current history at the
 * end, or over the last entry when the table is full, and then sorts. This relies on the last
 * entry being the lowest; loading keeps the order of the file and does not sort.
 */
#include "highScore_c.h"

#include "fileField.h"
#include "quorGetPointer_c.h"
#include "selectionSort.h"

highScore_c::highScore_c() : m_count(0) {}

void highScore_c::InitHighScores() {
    m_count = 0;
    for (campaignHistory_c& entry : m_entries) entry.InitHistory(objectID_c());
}

campaignHistory_c* highScore_c::GetHighScore(unsigned char i) { return i < m_count ? &m_entries[i] : nullptr; }

const campaignHistory_c* highScore_c::GetHighScore(unsigned char i) const {
    return i < m_count ? &m_entries[i] : nullptr;
}

// Ranks by the cumulative score at the last scenario played. At least one must have been played:
// with none, the index would wrap to 255.
int32_t highScore_c::RankingScore(const campaignHistory_c& history) {
    return history.GetCumulativeScore(static_cast<unsigned char>(history.GetNumScensPlayed() - 1));
}

signed char highScore_c::AddHighScore() {
    const campaignHistory_c* history = quorGetPointer_c().CampaignHistory();
    unsigned position = m_count;
    if (m_count >= kMaxEntries) {
        position = kMaxEntries - 1;
        // On a tie the older entry keeps its place.
        if (RankingScore(*history) <= RankingScore(m_entries[position])) return 0;
    }
    // The whole history, so the new entry keeps nothing of the one it
    // replaces.
    m_entries[position] = *history;
    m_count = static_cast<uint8_t>(position + 1);
    if (m_count >= 2) SortHighScores();
    return 1;
}

void highScore_c::SortHighScores() {
    // Scores at or below the lowest count as equal, so such entries stay
    // where they are.
    auto key = [](const campaignHistory_c& h) {
        const int32_t score = RankingScore(h);
        return score > kLowestScore ? score : kLowestScore;
    };
    // The sort is stable, so among equal scores the entry that was added first stays ahead.
    StableSelectionSort(m_entries, m_count < kMaxEntries ? m_count : kMaxEntries,
                        [&](const campaignHistory_c& a, const campaignHistory_c& b) { return key(a) > key(b); });
}

signed char highScore_c::LoadHighScores(void* file) {
    fileHandle_c* f = AsFileHandle(file);
    uint8_t count = 0;
    if (!fileField::Read(f, count) || count > kMaxEntries) return 0;
    // Filled apart from this table, so that a bad entry leaves the present scores untouched.
    highScore_c read;
    read.InitHighScores();
    for (unsigned i = 0; i < count; ++i)
        if (!read.m_entries[i].LoadCampaignHistory(f)) return 0;
    read.m_count = count;
    *this = read;
    return 1;
}

signed char highScore_c::SaveHighScores(void* file) const {
    if (m_count > kMaxEntries) return 0;
    fileHandle_c* f = AsFileHandle(file);
    if (!fileField::Write(f, m_count)) return 0;
    for (unsigned i = 0; i < m_count; ++i)
        if (!m_entries[i].SaveCampaignHistory(f)) return 0;
    return 1;
}
