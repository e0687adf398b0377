// The read-back of everything the kit wrote.
#include "Verify.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "EquipmentTable.h"
#include "GameDataFiles.h"
#include "Manifest.h"
#include "MovieFile.h"
#include "MusicWriter.h"
#include "OutputFiles.h"
#include "SoundWriter.h"
#include "TFXStringTableClass.h"
#include "TextSources.h"
#include "WaveFile.h"
#include "campaign_c.h"
#include "ddutil.h"
#include "entireMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace datakit {

namespace {

// A file opened the way the program opens its data files.
class GameFile {
public:
    // A failed open does not throw: the handle then holds INVALID_HANDLE_VALUE, so callers test
    // Open() before they pass Handle() to a reader. OPEN_EXISTING means a missing file is
    // reported, not created.
    explicit GameFile(const std::string& path) {
        handle_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~GameFile() {
        if (Open()) CloseHandle(handle_);
    }
    // The object owns its handle, and a copy would close the same handle a second time.
    GameFile(const GameFile&) = delete;
    GameFile& operator=(const GameFile&) = delete;
    // CreateFileA reports failure with INVALID_HANDLE_VALUE, not null; a null handle counts as
    // closed too.
    bool Open() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    void* Handle() const { return handle_; }
    // Goes back to the first byte, so that one open file can be read twice, as VerifyScenarios
    // does with header and body.
    void Rewind() { SetFilePointer(handle_, 0, nullptr, FILE_BEGIN); }

private:
    HANDLE handle_;
};

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::string s = ReadWholeFile(path);
    return std::vector<uint8_t>(s.begin(), s.end());
}

// An entry's name is either one file or a pattern holding "%03d", which stands for one file per
// equipment record. Each resulting name goes through the game's loader, and the size the loader
// reports is compared with the size the manifest entry gives.
void VerifyArt(const Manifest& manifest, const EquipmentTable& equipment, const std::string& root) {
    const std::string dir = root + "/" + kArtFolder + "/";
    for (const ArtEntry& entry : manifest.art) {
        std::vector<std::string> names;
        if (entry.name.find("%03d") == std::string::npos) {
            names.push_back(entry.name);
        } else {
            for (const EquipmentRecord& r : equipment.records) {
                char number[8];
                std::snprintf(number, sizeof number, "%03d", r.number);
                std::string n = entry.name;
                // The 4 is the length of the text "%03d". For record number 7 the pattern
                // "a%03d.bmp" becomes "a007.bmp".
                n.replace(n.find("%03d"), 4, number);
                names.push_back(n);
            }
        }
        for (const std::string& name : names) {
            DibImage image;
            LONG width = 0, height = 0;
            DWORD flag = 0;
            HRESULT hr = LoadImageByName(&image, name.c_str(), dir.c_str(), &width, &height, &flag);
            // Any result other than 0 counts as a refusal, success codes other than S_OK included.
            if (hr != 0) entry.Fail("the game's image loader refuses " + name);
            if (width != entry.Width() || height != entry.Height())
                entry.Fail(name + " loads as " + std::to_string(width) + " x " + std::to_string(height) + ", not " +
                           std::to_string(entry.Width()) + " x " + std::to_string(entry.Height()));
        }
    }
}

// A sound or a piece of music as the audio library reads it: mono, at the
// rate it was made at, at least `frames` long.
void VerifyWave(const std::string& path, const SourcePlace& where, const std::string& name, uint32_t rate,
                size_t frames) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    waveSound_t wave;
    std::string why;
    if (!ReadWave(bytes.data(), bytes.size(), wave, why))
        throw SourceError(where, "the audio library refuses " + name + ": " + why);
    // Channels and rate must match exactly, while the length is only a lower bound, so a longer
    // sound passes.
    if (wave.channels != 1 || wave.rate != rate || wave.Frames() < frames)
        throw SourceError(where, name + " does not read as the mono sound it was made as");
}

// Sounds need one frame, which refuses an empty one. Music needs 2 * kMusicRate frames, and as the
// rate is frames per second, that is two seconds.
void VerifySounds(const Manifest& manifest, const std::string& root) {
    for (const SoundEntry& sound : manifest.sounds)
        VerifyWave(root + "/" + kSoundFolder + "/" + sound.name, sound.where, sound.name, kSoundRate, 1);
    // Music loops: a piece shorter than two seconds would be heard as a stutter.
    for (const MusicEntry& piece : manifest.music)
        VerifyWave(root + "/" + kMusicFolder + "/" + piece.name, piece.where, piece.name, kMusicRate, 2 * kMusicRate);
}

// Opening a movie is not enough to accept it: every frame is decoded in order into the same pixel
// buffer, so a fault in the last frame is found as well as one in the first.
void VerifyMovies(const Manifest& manifest, const std::string& root) {
    for (const MovieEntry& movie : manifest.movies) {
        movieFile_c file;
        if (!file.Open(ReadBytes(root + "/" + kVideoFolder + "/" + movie.name)))
            throw SourceError(movie.where, "the movie reader refuses " + movie.name + ": " + file.Error());
        std::vector<uint16_t> pixels;
        for (uint32_t i = 0; i < file.FrameCount(); ++i)
            if (!file.DecodeFrame(i, pixels)) throw SourceError(movie.where, movie.name + ": " + file.Error());
        if (file.Width() != 800 || file.Height() != 600)
            throw SourceError(movie.where, movie.name + " is not 800 x 600");
    }
}

void VerifyTexts(const TextSet& texts, const std::string& root) {
    TFXStringTableClass table;
    const std::string dir = root + "/" + kTextFolder + "/";
    table.LoadFiles(dir.c_str(), true);
    // The count catches texts the table holds beyond the sources; the lookups below catch those
    // that are absent or changed. Neither check alone would show that both sets are the same.
    if (table.GetStringCount() != static_cast<int32_t>(texts.entries.size()))
        throw SourceError("the text sources read back as " + std::to_string(table.GetStringCount()) + " texts, not " +
                          std::to_string(texts.entries.size()));
    for (const TextEntry& e : texts.entries) {
        const char* got = table.SoftGetText(e.id);
        // The null test has to come first, because comparing a std::string with a null pointer is
        // undefined. The message makes the same distinction and prints "(none)".
        if (got == nullptr || e.text != got)
            throw SourceError(e.where, "the text reads back as \"" + std::string(got ? got : "(none)") + "\"");
    }
    // Required texts are checked for presence only; their wording was compared above if they came
    // from an entry.
    for (const RequiredText& r : texts.required)
        if (table.SoftGetText(r.id) == nullptr)
            throw SourceError(r.where, std::string("no text for ") + IdOwnerName(r.id.GetOwner()) + " " +
                                           IdTypeName(r.id.GetType()) + ":" + std::to_string(r.id.GetGroup()) + " ID" +
                                           std::to_string(r.id.GetID()) + ":" + std::to_string(r.id.GetString()));
}

void VerifyEquipment(const Manifest& manifest, const EquipmentTable& equipment, const GameDataSet& data,
                     const std::string& root) {
    const DataFileEntry* entry = manifest.FindData("equipment");
    GameFile file(root + "/" + kGameDataFolder + "/" + entry->name);
    if (!file.Open()) throw SourceError(entry->where, entry->name + " cannot be opened");
    const uint32_t count = equipment_c::LoadEquipmentTable(file.Handle());
    // The table is counted by number, not by how many records the sources hold: with a MaxNumber()
    // of 5 the file must read back as 6 records, even if some numbers between are unused.
    if (count != static_cast<uint32_t>(equipment.MaxNumber() + 1))
        throw SourceError(entry->where, entry->name + " reads back " + std::to_string(count) + " records");
    quorGetPointer_c access;
    for (const EquipmentRecord& r : equipment.records) {
        // The lookup goes to the table that LoadEquipmentTable has just filled, so the load above
        // has to come first.
        const equipment_c* slot = access.Equip(quorGetPointer_c::EquipId(static_cast<unsigned short>(r.number)));
        if (slot == nullptr) throw SourceError(r.where, "the equipment is not active after loading");
        MemoryFile a, b;
        // Both records are written by the same SaveEquipRecord into memory and compared as bytes.
        // This covers whatever that method writes, without a list of fields to keep up to date
        // here.
        slot->SaveEquipRecord(&a);
        r.record.SaveEquipRecord(&b);
        if (a.Bytes() != b.Bytes()) throw SourceError(r.where, "the equipment reads back differently");
    }
    // Picture names: every record names pictures the kit wrote.
    const std::vector<uint8_t> pictures = ReadBytes(root + "/" + kGameDataFolder + "/" + entry->params.at("pictures"));
    // The size must be a whole number of picture records, because VerifyMedia finds a record's
    // names by multiplying its number by kPictureRecordSize.
    if (pictures != data.pictureBytes || pictures.size() % kPictureRecordSize != 0)
        throw SourceError(entry->where, "the picture names read back differently");
}

// Tells whether a base name is nine characters, '_' and the number in three digits. For number 7
// the digits are "007", so "ABCDEFGHI_007" matches and "ABCDEFGHI_7" does not. A number above 999
// prints four digits and can match no name. The nine leading characters are not looked at.
bool MatchesCampaignPattern(const std::string& base, int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number);
    // The size test comes first, so that index 9 and substr(10) stay inside the string.
    return base.size() == 13 && base[9] == '_' && base.substr(10) == digits;
}

// Checks the art maps first, then loads each scenario into the shared game state reached through
// quorGetPointer_c. Each pass of the scenario loop replaces what the one before loaded, so
// everything that reads this state must happen within the same pass.
void VerifyScenarios(const GameDataSet& data, const std::string& root) {
    quorGetPointer_c access;
    for (const ArtMapBuilt& m : data.artMaps) {
        GameFile file(root + "/" + kGameDataFolder + "/" + m.name + "ArtMap.amp");
        artMapDef_c map;
        if (!file.Open() || !map.LoadArtMap(file.Handle())) throw SourceError(m.where, "the art map does not load");
        MemoryFile again;
        map.SaveArtMap(&again);
        // Loading and saving again must give the very bytes the kit built. The size is tested as
        // well, since two equal byte strings could still both have the wrong length.
        if (again.Bytes() != m.bytes || m.bytes.size() != artMapDef_c::kFileSize)
            throw SourceError(m.where, "the art map reads back differently");
    }
    for (const ScenarioBuilt& s : data.scenarios) {
        const SourcePlace where{s.source, 1};
        if (s.bytes.size() != scenInfo_c::kScenarioFileSize)
            throw SourceError(where, "the scenario file is " + std::to_string(s.bytes.size()) + " bytes");
        GameFile file(root + "/" + kGameDataFolder + "/" + s.base + "Scen.scn");
        if (!file.Open()) throw SourceError(where, "the scenario file cannot be opened");
        // As the program loads it: the header for the art name, then the whole body.
        scenInfo_c* info = access.ScenInfo();
        if (!info->LoadScenInfo(file.Handle())) throw SourceError(where, "the scenario header does not load");
        char art[scenInfo_c::kArtNameSize];
        info->GetMapArtName(art, sizeof art);
        // The pointer refers into data.artMaps, which is const here, so it stays valid for the
        // rest of the pass.
        const ArtMapBuilt* map = nullptr;
        for (const ArtMapBuilt& m : data.artMaps)
            if (m.name == art) map = &m;
        if (map == nullptr)
            throw SourceError(where, std::string("the scenario names art map \"") + art + "\", which is not written");
        // CheckLoadedScenario reads terrain and map outline from this member. Without the
        // assignment the scenario would be judged against whatever map was there before.
        access.Map()->m_artMap = map->map;
        // Reading the header has moved the file position, and LoadScenario is to start from the
        // first byte.
        file.Rewind();
        if (!info->LoadScenario(file.Handle(), 0)) throw SourceError(where, "the scenario body does not load");
        // This has to follow LoadScenario at once, since it looks at the game state and not at the
        // file. It returns all the faults it finds, but only the first is reported.
        std::vector<std::string> faults = CheckLoadedScenario(s.base, s.players);
        if (!faults.empty()) throw SourceError(where, faults.front());
        // Naming: the program finds each kind of scenario by its file name.
        const bool campaign = info->GetCampaignScenYN() != 0, single = info->GetStandAloneScenYN() != 0,
                   multi = info->GetMultiPlayerScenYN() != 0;
        // The search for "Base" is case-sensitive and finds it anywhere in the name.
        if (s.base.size() > 14 || s.base.find("Base") != std::string::npos)
            throw SourceError(s.where, "a scenario base name has at most 14 letters and no \"Base\"");
        if (campaign) {
            if (!MatchesCampaignPattern(s.base, info->GetObjectIDid()))
                throw SourceError(s.where,
                                  "a campaign scenario is named with nine letters, '_' and its number in three digits");
            // The nine leading characters do not tell files apart: "AAAAAAAAA_012" and
            // "BBBBBBBBB_012" both match number 12. Comparing addresses skips the scenario itself,
            // yet still catches a second entry with the same base name.
            for (const ScenarioBuilt& other : data.scenarios)
                if (&other != &s && MatchesCampaignPattern(other.base, info->GetObjectIDid()))
                    throw SourceError(s.where, "another scenario file matches the same number: " + other.base);
        }
        // rfind with position 0 looks only at the start of the string, so it is a test for a
        // prefix. The kinds are not exclusive: a scenario with several flags set has to meet the
        // naming rule of each.
        if (single && s.base.rfind("SPS", 0) != 0)
            throw SourceError(s.where, "a single scenario's name starts with SPS");
        // The player count is the fifth character, so a game for 4 players can be named "MPab4".
        // The size test protects base[4], and further characters after the digit are allowed.
        if (multi &&
            (s.base.size() < 5 || s.base.rfind("MP", 0) != 0 || s.base[4] != static_cast<char>('0' + s.players)))
            throw SourceError(s.where, "a multiplayer scenario's name is MP, two letters and its number of players");
        if (!campaign && !single && !multi) throw SourceError(where, "the scenario is of no kind");
    }
}

void VerifyZones(const GameDataSet& data, const Manifest& manifest, const std::string& root) {
    const DataFileEntry* entry = manifest.FindData("zones");
    // Zones are optional: a manifest without this entry has nothing to compare.
    if (entry == nullptr) return;
    const std::string path = root + "/" + kGameDataFolder + "/" + entry->name;
    for (const auto& [n, place] : data.zones) {
        char key[16], value[32];
        std::snprintf(key, sizeof key, "Zone%02d", n);
        // A missing section or key yields the default "0,0", which is then compared like a written
        // value. Zone number 3 is looked up as "Zone03".
        GetPrivateProfileStringA("TFXZones", key, "0,0", value, 20, path.c_str());
        int x = -1, y = -1;
        // sscanf must fill both numbers; a value such as "12" fills one and is refused.
        if (std::sscanf(value, "%d,%d", &x, &y) != 2 || x != place.first || y != place.second)
            throw SourceError(entry->where, std::string("zone ") + key + " reads back as " + value);
    }
}

// Each campaign file as the program loads it by its number, read back the
// same; its texts written; each of its scenarios found by its number alone,
// as the map loader finds the next scenario.
void VerifyCampaigns(const GameDataSet& data, const std::map<uint32_t, bool>& written, const std::string& root) {
    for (const CampaignBuilt& c : data.campaigns) {
        char leaf[32];
        // The number is not padded: campaign 3 is read from TFXCmpn3.cmp.
        std::snprintf(leaf, sizeof leaf, "TFXCmpn%d.cmp", c.number);
        GameFile file(root + "/" + kGameDataFolder + "/" + leaf);
        campaign_c read;
        if (!file.Open() || !read.LoadCampaign(file.Handle()))
            throw SourceError(c.where, std::string("the campaign file ") + leaf + " does not load");
        MemoryFile again;
        read.SaveCampaign(&again);
        // The expected size depends on how many scenarios the campaign holds, so it is worked out
        // from the campaign as read back.
        if (again.Bytes() != c.bytes || c.bytes.size() != campaign_c::FileSize(read.GetNumScens()))
            throw SourceError(c.where, "the campaign reads back differently");
        // Text ids are gathered here and during the link walks below, then looked up together at
        // the end.
        std::vector<objectID_c> texts = {read.GetCampaignNameID(), read.GetDescriptionID()};
        // An empty objectID_c in place of a scenario asks for the campaign's start links, which
        // are numbered from 1. A link whose target id is 0 leads nowhere and needs no briefing.
        for (unsigned char k = 1; k <= campaign_c::kStartLinks; ++k)
            if (read.GetNextScen(objectID_c(), k).GetFullId() != 0)
                texts.push_back(read.GetCampBriefScen(objectID_c(), k));
        if (read.GetNextScen(objectID_c(), 1).GetFullId() == 0)
            throw SourceError(c.where, "the campaign's start link 1 leads nowhere");
        for (unsigned char i = 0; i < read.GetNumScens(); ++i) {
            const objectID_c scenario = read.GetThisScen(i);
            // The links of both outcomes are numbered in one run, from 1 to twice
            // kLinksPerOutcome.
            for (unsigned char k = 1; k <= 2 * campaign_c::kLinksPerOutcome; ++k)
                if (read.GetNextScen(scenario, k).GetFullId() != 0) {
                    // A link in use needs two texts, one from the campaign and one for the
                    // scenario briefing; unused links add none.
                    texts.push_back(read.GetCampBriefScen(scenario, k));
                    texts.push_back(read.GetScenBrief1(scenario, k));
                }
            int files = 0;
            for (const ScenarioBuilt& s : data.scenarios) files += MatchesCampaignPattern(s.base, scenario.GetID());
            // Exactly one file must match: with 0 the scenario could not be found, and with 2 the
            // number would not say which one is meant.
            if (files != 1)
                throw SourceError(c.where, "scenario " + std::to_string(scenario.GetID()) + " of the campaign has " +
                                               std::to_string(files) + " scenario files named by its number");
        }
        // An id of 0 means no text was set, and is refused before the lookup. The map serves as a
        // set, so only the presence of a key counts.
        for (objectID_c id : texts)
            if (id.GetFullId() == 0 || !written.count(id.GetFullId()))
                throw SourceError(SourcePlace{c.source, 1}, "the campaign lacks a name, description or briefing text");
    }
}

}  // namespace

// Judges the scenario now in the game state, so the body must be loaded and m_artMap set
// beforehand. Faults are collected, not thrown. The first part counts players, the second walks
// the map for ownership and victory hexes, and the last weighs each player's units against the
// deploy and reinforce hexes.
std::vector<std::string> CheckLoadedScenario(const std::string& base, int players) {
    std::vector<std::string> faults;
    (void)base;
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    const scenInfo_c* info = access.ScenInfo();
    auto hexText = [](int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
    int inUse = 0;
    for (unsigned short p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = access.Player(quorGetPointer_c::PlayerId(p));
        // A slot with no player or an inactive one is skipped, here and in the unit checks below,
        // so only players in use are counted.
        if (player == nullptr || !player->GetActive()) continue;
        ++inUse;
        if (p >= 2 && (info->GetCampaignScenYN() || info->GetStandAloneScenYN()))
            faults.push_back("campaign and single scenarios use players 0 and 1 only");
    }
    if (inUse != players) faults.push_back("the players in use read back differently");
    // Primary victory hexes held, indexed by side and not by player, so players on the same side
    // add to one count.
    int primary[2] = {0, 0};
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
            // The loops cover the largest possible rectangle; positions outside this map's outline
            // are left out.
            if (!map->m_artMap.IsHexOnMapYN(h)) continue;
            objectID_c owner;
            side_e side;
            map->m_scenMap.GetOwnership(h, &owner, &side);
            vicHex_e status;
            signed char flag;
            map->m_scenMap.GetHexStatus(h, &status, &flag);
            const int terrain = map->m_artMap.GetTerrainId(h);
            if (owner.GetType() == Player) {
                // Terrain 2 is the airfield: it must have an owner but may not be a victory hex.
                // Terrains 1 and 9 are the other two kinds that can be owned.
                if (terrain == 2 && status != vicNone)
                    faults.push_back("an airfield cannot be a victory hex " + hexText(x, y));
                if (terrain != 1 && terrain != 2 && terrain != 9)
                    faults.push_back("only towns, airfields and villages can be owned " + hexText(x, y));
                // The range test guards the index, since primary has room for two sides only.
                if (status == vicPrimary && IsSideInRange(side)) ++primary[side];
            } else {
                // Without an owning player a hex may be neither a victory hex nor an airfield.
                if (status != vicNone) faults.push_back("a victory hex must be owned " + hexText(x, y));
                if (terrain == 2) faults.push_back("an airfield must be owned " + hexText(x, y));
            }
        }
    if (info->GetYear() >= 100) faults.push_back("the year has two digits");
    for (int s = 0; s < 2; ++s)
        if (primary[s] == 0)
            faults.push_back("side " + std::to_string(s) +
                             " holds no primary victory hex: the scenario would end at once");
    // Every player has units, and a human's units to deploy have room.
    for (unsigned short p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = access.Player(quorGetPointer_c::PlayerId(p));
        if (player == nullptr || !player->GetActive()) continue;
        // Units are split by status into those already placed, those waiting to be deployed and
        // those still to come. Units with another status count in none of the three, and empty
        // unit slots are skipped.
        int onMap = 0, toDeploy = 0, arriving = 0;
        for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
            const unit_c* unit = access.Unit(player->GetUnitID(i));
            if (unit == nullptr) continue;
            switch (unit->GetUnitStatus()) {
            case statusOnMap: ++onMap; break;
            case statusReady: ++toDeploy; break;
            case statusReinforcement:
                ++arriving;
                // Arrival on the last turn itself is still accepted; only a later turn is a fault.
                if (unit->GetReplacementTurn() > info->GetTotalTurns())
                    faults.push_back("player " + std::to_string(p) + " has a reinforcement after the last turn");
                // A reinforcement's location is its arrival hex, which must be marked as a
                // reinforce hex of this same player.
                if (!(map->m_scenMap.GetReinforceHex(unit->GetUnitLocation()) == quorGetPointer_c::PlayerId(p)))
                    faults.push_back("player " + std::to_string(p) +
                                     "'s reinforcement arrives off its reinforce hexes");
                break;
            default: break;
            }
        }
        int deployHexes = 0;
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
                if (map->m_artMap.IsHexOnMapYN(h) && map->m_scenMap.GetDeployHex(h) == quorGetPointer_c::PlayerId(p))
                    ++deployHexes;
            }
        if (onMap + toDeploy + arriving == 0) faults.push_back("player " + std::to_string(p) + " has no units");
        // A single or multiplayer game puts every human unit up for deployment.
        const int mustDeploy = player->GetComputerYN() ? toDeploy : onMap + toDeploy;
        // With 3 units on the map and 2 ready, a human player needs 5 deploy hexes and a computer
        // player only 2. A player with nothing to deploy needs none.
        if (mustDeploy > 0 && deployHexes < mustDeploy)
            faults.push_back("player " + std::to_string(p) + " has " + std::to_string(mustDeploy) +
                             " units to deploy but " + std::to_string(deployHexes) + " deploy hexes");
        // Units that only wait for deployment do not count here: a computer player needs at least
        // one already placed or arriving.
        if (player->GetComputerYN() && onMap == 0 && arriving == 0)
            faults.push_back("the computer player " + std::to_string(p) + " has no unit on the map or arriving");
    }
    return faults;
}

void VerifyMedia(const Manifest& manifest, const EquipmentTable& equipment, const GameDataSet& gameData,
                 const std::string& stageRoot) {
    VerifyArt(manifest, equipment, stageRoot);
    VerifySounds(manifest, stageRoot);
    VerifyMovies(manifest, stageRoot);
    // Every picture the picture-name file names was written.
    for (const EquipmentRecord& r : equipment.records)
        for (size_t k = 0; k < 3; ++k) {
            // The name is found by position: record number times the record size, plus k names.
            // For record 2 and k = 1 that is 2 * kPictureRecordSize + kPictureNameSize bytes from
            // the start.
            const char* name = reinterpret_cast<const char*>(gameData.pictureBytes.data() +
                                                             kPictureRecordSize * static_cast<size_t>(r.number) +
                                                             kPictureNameSize * k);
            // A name that fills its whole field has no closing zero, so the length is capped at
            // kPictureNameSize.
            std::string n(name, strnlen(name, kPictureNameSize));
            if (!std::filesystem::exists(stageRoot + "/" + kArtFolder + "/" + n))
                throw SourceError(r.where, "its picture " + n + " was not written");
        }
}

// Runs the checks in turn, and the first fault ends them by an exception. The set of written text
// ids is built once and serves both the scenario headers and the campaigns.
void VerifyData(const Manifest& manifest, const EquipmentTable& equipment, const GameDataSet& gameData,
                const TextSet& texts, const std::string& stageRoot) {
    VerifyTexts(texts, stageRoot);
    VerifyEquipment(manifest, equipment, gameData, stageRoot);
    VerifyScenarios(gameData, stageRoot);
    VerifyZones(gameData, manifest, stageRoot);
    // Every scenario's texts resolve in the written sources.
    std::map<uint32_t, bool> written;
    for (const TextEntry& e : texts.entries) written[e.id.GetFullId()] = true;
    for (const ScenarioBuilt& s : gameData.scenarios) {
        // The header is read from the bytes in memory into a local object, so the game state is
        // not needed for this check.
        MemoryFile file(s.bytes);
        scenInfo_c header;
        header.LoadScenInfo(&file);
        // All four texts are required, so an id of 0 is a fault here and does not pass as "no
        // text".
        for (objectID_c id : {header.GetName(), header.GetDesc(), header.GetBrief(), header.GetObjectives()})
            if (id.GetFullId() == 0 || !written.count(id.GetFullId()))
                throw SourceError(SourcePlace{s.source, 1},
                                  "the scenario lacks its name, description, briefing or objectives text");
    }
    VerifyCampaigns(gameData, written, stageRoot);
}

}  // namespace datakit
