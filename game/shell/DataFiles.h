// The game-data files the main program opens and hands to the rules library's
// readers, and the equipment picture names it keeps itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The fatal message shown when the equipment file is damaged (group 0 of the
// interface texts).
inline constexpr uint32_t kMsgEquipmentFileDamaged = 100;

// Reads "TFXEquip.XC" of the game-data folder into the equipment slots:
// 64-byte records, record 0 unused, at most the first 1000. A missing file
// copies nothing. A file that is not a whole number of records (or empty) is
// refused: nothing is copied, the fatal user-error popup is asked for and the
// result is false.
bool LoadEquipmentFile();

// The equipment picture names of "TFXEquip.XA": records of 160 bytes, each
// four art file names of 40 bytes, indexed by an equipment's picture index.
class EquipPictureTableClass {
public:
    static constexpr uint32_t kRecordSize = 160;
    static constexpr uint32_t kNameSize = 40;
    enum Slot : int { kCardPicture = 0, kUnitBarPicture = 1, kArmyPicture = 2, kSparePicture = 3 };

    // Reads every whole record of the file (a part record at the end is not
    // read); a missing or unreadable file gives an empty table.
    void Load(const std::string& path);
    void Free();
    uint32_t Count() const { return m_count; }
    // The name in a slot of a record, always terminated within its 40 bytes;
    // null for a record or slot outside the table.
    const char* Name(uint32_t record, int slot) const;
    const std::string& Path() const { return m_path; }

private:
    std::vector<char> m_records;
    uint32_t m_count = 0;
    std::string m_path;
};

// "<base>Scen.scn" of the game-data folder into the scenario information;
// false when the name is not a plain name, the file cannot be opened or the
// information cannot be read.
bool LoadScenarioInfo(const char* baseName);
// "<art>ArtMap.amp" of the game-data folder into the art map; false as above.
bool LoadArtMapFile(const char* artName);

// "Highscores.ini" of the game-data folder into the high-score table: a
// missing file gives an empty table; a damaged one is refused (false) and
// the table stays empty.
bool ReadHighScoreFile();
// The high-score table into "Highscores.ini" of the game-data folder: written
// to a new file that takes the old one's place only when the whole table is
// on disk, so a failed write (false) keeps the old file.
bool WriteHighScoreFile();
