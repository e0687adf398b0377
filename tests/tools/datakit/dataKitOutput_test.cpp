// The sample data set as the game meets it: the kit is run once on the
// project's sources, and every file it wrote is loaded through the game's own
// readers; every name of the manifest is there with the size and frame grid
// it lists; every text the program asks for resolves; every scenario loads,
// passes the game's scenario check and runs from its first turn to its end;
// the render engine finds every map's mesh and its own art; the music state
// finds a piece for every state and nation.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "EquipmentTable.h"
#include "GameDataFiles.h"
#include "Manifest.h"
#include "MovieFile.h"
#include "Music.h"
#include "TFXRenderEngine.h"
#include "TFXRendrMesh.h"
#include "TFXStringTableClass.h"
#include "Verify.h"
#include "WaveFile.h"
#include "campaign_c.h"
#include "ddutil.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/platform/Captures.h"
#include "kitRun.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "scenarioPlay.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace {

using namespace datakit;
namespace fs = std::filesystem;

class DataKitOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new tfxkit::tempFolder_c();
        result_ = new KitResult(RunDataKit({kitrun::SourceData(), folder_->Path()}));
        manifest_ = new Manifest(ReadManifest(kitrun::SourceData() + "/manifest.txt", "manifest.txt"));
        equipment_ = new EquipmentTable(ReadEquipmentTable(kitrun::SourceData() + "/equipment.txt", "equipment.txt"));
    }
    static void TearDownTestSuite() {
        delete equipment_;
        delete manifest_;
        delete result_;
        delete folder_;
    }
    static std::string Program(const std::string& relative) { return folder_->Path() + "/" + relative; }
    // The art names of the manifest, the per-equipment ones expanded.
    static std::vector<std::pair<std::string, const ArtEntry*>> ArtNames() {
        std::vector<std::pair<std::string, const ArtEntry*>> out;
        for (const ArtEntry& e : manifest_->art) {
            if (e.name.find("%03d") == std::string::npos) {
                out.push_back({e.name, &e});
                continue;
            }
            for (const EquipmentRecord& r : equipment_->records) {
                char number[8];
                std::snprintf(number, sizeof number, "%03d", r.number);
                std::string n = e.name;
                n.replace(n.find("%03d"), 4, number);
                out.push_back({n, &e});
            }
        }
        return out;
    }
    static std::vector<std::string> ScenarioBases() {
        std::vector<std::string> out;
        for (const DataFileEntry& e : manifest_->dataFiles)
            if (e.kind == "scenario") out.push_back(e.name);
        return out;
    }

    static tfxkit::tempFolder_c* folder_;
    static KitResult* result_;
    static Manifest* manifest_;
    static EquipmentTable* equipment_;
};

tfxkit::tempFolder_c* DataKitOutput::folder_ = nullptr;
KitResult* DataKitOutput::result_ = nullptr;
Manifest* DataKitOutput::manifest_ = nullptr;
EquipmentTable* DataKitOutput::equipment_ = nullptr;

TEST_F(DataKitOutput, EveryPictureLoadsWithItsListedSizeAndGrid) {
    const std::string dir = Program("2DArt/");
    size_t count = 0;
    for (const auto& [name, entry] : ArtNames()) {
        DibImage image;
        LONG width = 0, height = 0;
        DWORD flag = 0;
        ASSERT_EQ(LoadImageByName(&image, name.c_str(), dir.c_str(), &width, &height, &flag), 0) << name;
        EXPECT_EQ(width, entry->frameWidth * entry->columns) << name;
        EXPECT_EQ(height, entry->frameHeight * entry->rows) << name;
        ++count;
    }
    EXPECT_GT(count, 600u);
    // Nothing in the art folder that the manifest does not list.
    std::set<std::string> listed;
    for (const auto& [name, entry] : ArtNames()) listed.insert(name);
    for (const auto& file : fs::directory_iterator(dir))
        EXPECT_TRUE(listed.count(file.path().filename().string())) << file.path();
}

TEST_F(DataKitOutput, ButtonPicturesHaveTheColumnsOfTheirKind) {
    // A button image has 3 + toggle + 2 x hover columns: the program names
    // its buttons btn3 (plain), btn4 (toggle) and btn6 (toggle with hover).
    for (const ArtEntry& e : manifest_->art) {
        if (e.painter != "button" && e.painter != "zone") continue;
        const int expected = e.name.find("_btn4_") != std::string::npos   ? 4
                             : e.name.find("_btn6_") != std::string::npos ? 6
                                                                          : 3;
        EXPECT_EQ(e.columns, expected) << e.name;
    }
}

TEST_F(DataKitOutput, KeyedPicturesKeepDrawnPixelsClearOfTheirKey) {
    // In a picture with a colour key, only transparent pixels take the key's
    // 5-6-5 value; a 28 x 28 button keyed with magenta shows its rounded
    // corners as key and its face as colour.
    DibImage image;
    LONG width = 0, height = 0;
    DWORD flag = 0;
    ASSERT_EQ(LoadImageByName(&image, "sXX_btn3_YES_Int.bmz", Program("2DArt/").c_str(), &width, &height, &flag), 0);
    ASSERT_EQ(image.info.bmiHeader.biBitCount, 24);
    auto pixel = [&](int x, int y) {
        const int stride = (width * 3 + 3) & ~3;
        const uint8_t* p = image.Bits() + static_cast<size_t>(height - 1 - y) * stride + 3 * x;
        return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
    };
    EXPECT_EQ(pixel(0, 0), 0xFF00FFu);
    EXPECT_NE(pixel(14, 14) & 0xF8FCF8u, 0xF800F8u);
}

TEST_F(DataKitOutput, EquipmentAndPictureNamesLoadThroughTheGameReaders) {
    HANDLE file = CreateFileA(Program("GameData/TFXEquip.XC").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(equipment_c::LoadEquipmentTable(file), static_cast<uint32_t>(equipment_->MaxNumber() + 1));
    CloseHandle(file);
    quorGetPointer_c access;
    std::set<int> classes, modes;
    for (const EquipmentRecord& r : equipment_->records) {
        const equipment_c* e = access.Equip(quorGetPointer_c::EquipId(static_cast<unsigned short>(r.number)));
        ASSERT_NE(e, nullptr) << r.number;
        classes.insert(e->GetEquipClass());
        modes.insert(e->GetMoveMode());
    }
    // Every class and move mode the rules use, for every nation.
    for (int c = 1; c <= 11; ++c) EXPECT_TRUE(classes.count(c)) << "class " << c;
    for (int m = 0; m <= 4; ++m) EXPECT_TRUE(modes.count(m)) << "mode " << m;
    for (int nation = 1; nation <= 5; ++nation)
        for (int c = 1; c <= 9; ++c) {
            bool found = false;
            for (const EquipmentRecord& r : equipment_->records) found |= r.nation == nation && r.equipClass == c;
            EXPECT_TRUE(found) << "nation " << nation << " class " << c;
        }
    // The transports that the rules carry units in are active.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 15, 16, 17, 18, 19, 20})
        EXPECT_NE(access.Equip(quorGetPointer_c::EquipId(static_cast<unsigned short>(n))), nullptr) << n;
    // TFXEquip.XA: one 160-byte record per equipment number, naming pictures
    // that exist.
    const std::string pictures = kitrun::ReadFile(Program("GameData/TFXEquip.XA"));
    ASSERT_EQ(pictures.size(), kPictureRecordSize * static_cast<size_t>(equipment_->MaxNumber() + 1));
    for (const EquipmentRecord& r : equipment_->records)
        for (size_t k = 0; k < 3; ++k) {
            std::string name(pictures.c_str() + kPictureRecordSize * r.number + kPictureNameSize * k);
            EXPECT_TRUE(fs::exists(Program("2DArt/" + name))) << name;
        }
}

struct ProgramTextId {
    objectID_c id;
    std::string where;  // file:line
};

// Every interface text id written out in the program's sources (game/ and
// logic/): as a number of owner XA and type Interface, or built from
// (XA, Interface, group, id, string) with a written group and id.
std::vector<ProgramTextId> InterfaceTextsInProgramSources() {
    static const std::regex number("0x(21[0-9A-Fa-f]{6})\\b");
    static const std::regex built("\\(XA, *Interface, *([0-9]+), *([0-9]+), *idStr(Name|Second)\\)");
    std::vector<ProgramTextId> out;
    for (const char* folder : {"game", "logic"})
        for (const auto& file : fs::recursive_directory_iterator(std::string(TFX_PROGRAM_SOURCE_DIR) + "/" + folder)) {
            const std::string ext = file.path().extension().string();
            if (!file.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::istringstream lines(kitrun::ReadFile(file.path().string()));
            std::string line;
            for (int n = 1; std::getline(lines, line); ++n) {
                const std::string where =
                    file.path().lexically_relative(TFX_PROGRAM_SOURCE_DIR).string() + ":" + std::to_string(n);
                for (std::sregex_iterator m(line.begin(), line.end(), number), end; m != end; ++m) {
                    const objectID_c id(static_cast<uint32_t>(std::stoul((*m)[1].str(), nullptr, 16)));
                    if (id.GetOwner() == XA && id.GetType() == Interface && id.GetString() != idStrObject)
                        out.push_back({id, where});
                }
                for (std::sregex_iterator m(line.begin(), line.end(), built), end; m != end; ++m)
                    out.push_back({objectID_c(XA, Interface, static_cast<unsigned char>(std::stoi((*m)[1].str())),
                                              static_cast<unsigned short>(std::stoi((*m)[2].str())),
                                              (*m)[3].str() == "Name" ? idStrName : idStrSecond),
                                   where});
            }
        }
    return out;
}

TEST_F(DataKitOutput, EveryTextTheProgramAsksForResolves) {
    tfxkit::messageBoxCapture_c boxes;
    TFXStringTableClass table;
    const std::string dir = Program("Language/Current/");
    table.LoadFiles(dir.c_str(), true);
    EXPECT_TRUE(boxes.Boxes().empty()) << "a text source is missing";
    // The ids listed as asked for, read independently of the kit.
    size_t required = 0;
    for (const SourceLine& line : ReadSourceLines(kitrun::SourceData() + "/texts/required.txt", "required.txt")) {
        const int group = std::stoi(line.words[2]);
        for (size_t w = 3; w < line.words.size(); ++w)
            for (const std::string& item : SplitList(line.words[w])) {
                size_t dash = item.find('-');
                int a = std::stoi(item.substr(0, dash)),
                    b = dash == std::string::npos ? a : std::stoi(item.substr(dash + 1));
                for (int id = a; id <= b; ++id, ++required)
                    EXPECT_NE(table.SoftGetText(objectID_c(XA, Interface, static_cast<unsigned char>(group),
                                                           static_cast<unsigned short>(id), idStrName)),
                              nullptr)
                        << "group " << group << " id " << id;
            }
    }
    EXPECT_GT(required, 500u);
    // The interface texts the program names in its code: written as a
    // number (0x21......, owner XA and type Interface) or built from their
    // group and id. Box messages are named this way by the rules library
    // and the battle screen.
    size_t named = 0, boxMessages = 0;
    for (const ProgramTextId& found : InterfaceTextsInProgramSources()) {
        ++named;
        boxMessages += found.id.GetGroup() == 2;
        EXPECT_NE(table.SoftGetText(found.id), nullptr)
            << found.where << ": group " << int(found.id.GetGroup()) << " id " << found.id.GetID();
    }
    EXPECT_GT(named, 0u);
    EXPECT_GT(boxMessages, 0u) << "no box message found in the program's code";
    // Leader names and birthplaces, as the cards (owner XD) and the generated
    // leaders (owner XC) ask for them.
    for (unsigned short n = 0; n < 500; ++n)
        for (idOwner_e owner : {XC, XD}) {
            EXPECT_NE(table.SoftGetText(objectID_c(owner, Leader, 0, n, idStrName)), nullptr) << n;
            const char* place = table.SoftGetText(objectID_c(owner, Leader, 0, n, idStrSecond));
            ASSERT_NE(place, nullptr) << n;
            EXPECT_NE(std::string(place).find(", "), std::string::npos) << place;
        }
    // Equipment names, as the card asks for them.
    for (const EquipmentRecord& r : equipment_->records)
        EXPECT_NE(table.SoftGetText(objectID_c(XA, Equip, 0, static_cast<unsigned short>(r.number), idStrName)),
                  nullptr);
    // Nation names and terrain names the screens build from numbers.
    for (unsigned short n = 1; n <= 5; ++n)
        EXPECT_NE(table.SoftGetText(objectID_c(XA, Interface, 1, 20 + n, idStrName)), nullptr);
    for (unsigned short t = 0; t <= 16; ++t)
        EXPECT_NE(table.SoftGetText(objectID_c(XA, Interface, 1, 30 + t, idStrName)), nullptr);
}

TEST_F(DataKitOutput, EveryScenarioLoadsAndPassesTheScenarioCheck) {
    quorGetPointer_c access;
    TFXStringTableClass table;
    const std::string dir = Program("Language/Current/");
    table.LoadFiles(dir.c_str(), true);
    for (const std::string& base : ScenarioBases()) {
        const std::string path = Program("GameData/" + base + "Scen.scn");
        ASSERT_EQ(fs::file_size(path), scenInfo_c::kScenarioFileSize) << base;
        ASSERT_EQ(scenarioplay::LoadScenarioFile(Program("GameData"), base + "Scen.scn"), "");
        scenInfo_c* info = access.ScenInfo();
        int players = 0;
        for (unsigned short p = 0; p < kMaxPlayers; ++p)
            players += access.Player(quorGetPointer_c::PlayerId(p)) != nullptr;
        EXPECT_EQ(CheckLoadedScenario(base, players), std::vector<std::string>{}) << base;
        for (objectID_c id : {info->GetName(), info->GetDesc(), info->GetBrief(), info->GetObjectives()})
            EXPECT_NE(table.SoftGetText(id), nullptr) << base;
        const int year = info->GetYear();
        EXPECT_TRUE(year >= 39 && year <= 46) << base;
        // Each scenario has deploy, reinforcement, exit and victory hexes and
        // triggers; every player has its deploy and reinforcement hexes.
        int exits = 0, triggers = 0, victory = 0;
        std::set<uint32_t> deployers, reinforcers;
        const entireMap_c* map = access.Map();
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
                if (!map->m_artMap.IsHexOnMapYN(h)) continue;
                exits += map->m_scenMap.GetExitHex(h).GetFullId() != 0;
                triggers += map->m_scenMap.IsGoodTriggerYN(h) + map->m_scenMap.IsBadTriggerYN(h);
                vicHex_e status;
                signed char flag;
                map->m_scenMap.GetHexStatus(h, &status, &flag);
                victory += status != vicNone;
                if (map->m_scenMap.GetDeployHex(h).GetFullId())
                    deployers.insert(map->m_scenMap.GetDeployHex(h).GetFullId());
                if (map->m_scenMap.GetReinforceHex(h).GetFullId())
                    reinforcers.insert(map->m_scenMap.GetReinforceHex(h).GetFullId());
            }
        EXPECT_GT(exits, 0) << base;
        EXPECT_GT(triggers, 0) << base;
        EXPECT_GE(victory, 2) << base;
        EXPECT_EQ(static_cast<int>(deployers.size()), players) << base;
        EXPECT_EQ(static_cast<int>(reinforcers.size()), players) << base;
        EXPECT_TRUE(info->GetUnitsMayExitForSecondary(side0) + info->GetUnitsMayExitForSecondary(side1) > 0) << base;
        // Every leader of a unit is active, of the unit's nation, and named.
        for (unsigned short u = 0; u < kMaxUnits; ++u) {
            const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(u));
            if (unit == nullptr) continue;
            const leader_c* leader = access.Leader(unit->GetUnitLeader());
            ASSERT_NE(leader, nullptr) << base << " unit " << u;
            EXPECT_NE(table.SoftGetText(objectID_c(XD, Leader, 0, leader->GetNameID().GetID(), idStrName)), nullptr);
        }
    }
}

TEST_F(DataKitOutput, TheStartUpScenarioIsFoundByItsNumberAlone) {
    // The start-up path loads campaign 1, then the scenario of its start
    // link 1, searching for nine characters, an underscore and its number.
    HANDLE file = CreateFileA(Program("GameData/TFXCmpn1.cmp").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    campaign_c campaign;
    EXPECT_EQ(campaign.LoadCampaign(file), 1);
    CloseHandle(file);
    EXPECT_EQ(fs::file_size(Program("GameData/TFXCmpn1.cmp")), campaign_c::FileSize(campaign.GetNumScens()));
    EXPECT_EQ(campaign.GetNumScens(), 3);
    char pattern[40];
    std::snprintf(pattern, sizeof pattern, "GameData/?????????_%03uScen.scn",
                  static_cast<unsigned>(campaign.GetNextScen(objectID_c(), 1).GetID()));
    int found = 0;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(Program(pattern).c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do ++found;
        while (FindNextFileA(search, &data));
        FindClose(search);
    }
    EXPECT_EQ(found, 1);
    // The single scenarios and the multiplayer ones are found by their lists'
    // patterns.
    int single = 0, multi = 0;
    for (const auto& file : fs::directory_iterator(Program("GameData"))) {
        const std::string name = file.path().filename().string();
        single += name.rfind("SPS", 0) == 0 && name.find("Scen.scn") != std::string::npos;
        multi += name.rfind("MP", 0) == 0 && name.find("Scen.scn") != std::string::npos;
    }
    EXPECT_GE(single, 3);
    EXPECT_GE(multi, 4);
    // The zone places read back through the profile reader.
    char value[32];
    GetPrivateProfileStringA("TFXZones", "Zone00", "none", value, 20, Program("GameData/Zones.ini").c_str());
    EXPECT_STRNE(value, "none");
}

TEST_F(DataKitOutput, SoundsAndMoviesLoadThroughTheirLibraries) {
    for (const SoundEntry& s : manifest_->sounds) {
        const std::string bytes = kitrun::ReadFile(Program("Sound/" + s.name));
        waveSound_t wave;
        std::string why;
        ASSERT_TRUE(ReadWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wave, why))
            << s.name << ": " << why;
        EXPECT_EQ(wave.channels, 1);
        EXPECT_GT(wave.Frames(), 100u);
    }
    // The five movies the video screens play.
    for (const char* name :
         {"Intro.bik", "Credits.bik", "BigMap.bik", "Axis_Campaign_Victory.bik", "Allied_Campaign_Victory.bik"}) {
        const std::string bytes = kitrun::ReadFile(Program(std::string("Video/") + name));
        movieFile_c movie;
        ASSERT_TRUE(movie.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            << name << ": " << movie.Error();
        EXPECT_EQ(movie.Width(), 800u);
        EXPECT_EQ(movie.Height(), 600u);
        EXPECT_GE(movie.FrameCount(), 10u);
        std::vector<uint16_t> pixels;
        for (uint32_t i = 0; i < movie.FrameCount(); ++i)
            ASSERT_TRUE(movie.DecodeFrame(i, pixels)) << name << " frame " << i;
    }
}

TEST_F(DataKitOutput, TheRenderEngineFindsEveryMapsMeshAndItsArt) {
    // Started on the program folder as the program starts it, the engine
    // takes its ground tiles and counter symbols from RendrArt.
    tfxkit::debugCapture_c debug;
    TFXRenderEngine* engine = MakeTFXRenderEngine();
    const std::string art = Program("RendrArt/"), data = Program("GameData/");
    ASSERT_TRUE(engine->Init(nullptr, 90, art.c_str(), data.c_str(), 1, false));
    EXPECT_FALSE(debug.Saw("no RendrArt")) << "the engine draws without the kit's art";
    EXPECT_FALSE(debug.Saw("no equipment file"));
    // Each scenario's map, loaded by the name the program makes from its art
    // name, comes from its mesh file, not from the art-map fallback.
    quorGetPointer_c access;
    std::set<std::string> arts;
    for (const std::string& base : ScenarioBases()) {
        HANDLE file = CreateFileA(Program("GameData/" + base + "Scen.scn").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(access.ScenInfo()->LoadScenInfo(file));
        CloseHandle(file);
        char name[scenInfo_c::kArtNameSize];
        ASSERT_TRUE(access.ScenInfo()->GetMapArtName(name, sizeof name));
        arts.insert(name);
        char mesh[64];
        std::snprintf(mesh, sizeof mesh, "%sMesh.NIF", name);
        engine->LoadTerrainMesh(mesh, art.c_str(), 1);
        EXPECT_FALSE(debug.Saw(std::string("no mesh file \"") + mesh)) << base;
    }
    engine->Shutdown();
    DestroyTFXRenderEngine(engine);
    EXPECT_GE(arts.size(), 5u);
    // Every mesh draws what its art map holds, and the folder holds nothing
    // the manifest does not list.
    std::set<std::string> listed;
    for (const MeshEntry& m : manifest_->meshes) {
        listed.insert(m.name);
        rendr::TerrainMesh mesh, fromArtMap;
        ASSERT_TRUE(rendr::ReadTerrainMesh(Program("RendrArt/" + m.name).c_str(), mesh)) << m.name;
        const std::string bytes = kitrun::ReadFile(Program("GameData/" + m.artName + "ArtMap.amp"));
        ASSERT_TRUE(
            rendr::TerrainMeshFromArtMap(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), fromArtMap));
        EXPECT_EQ(rendr::EncodeTerrainMesh(mesh), rendr::EncodeTerrainMesh(fromArtMap)) << m.name;
    }
    for (const RendrArtEntry& e : manifest_->rendrArt) listed.insert(e.name);
    EXPECT_TRUE(listed.count("Terrain.bmp") && listed.count("Counters.bmp"));
    for (const auto& file : fs::directory_iterator(Program("RendrArt")))
        EXPECT_TRUE(listed.count(file.path().filename().string())) << file.path();
}

TEST_F(DataKitOutput, TheMusicStateFindsAPieceForEveryStateAndNation) {
    // For every mode and nationality (0 for none, 1..5), the first piece the
    // music state tries is there, so no nation falls back to silence or to
    // another nation's music; each loops for some seconds.
    for (int32_t mode : {MusicHQ, MusicBattle, MusicMenu})
        for (int32_t nation = 0; nation <= 5; ++nation) {
            const std::vector<std::string> names = MusicFileNames(mode, nation);
            ASSERT_FALSE(names.empty());
            const std::string bytes = kitrun::ReadFile(Program("Music/" + names.front()));
            waveSound_t wave;
            std::string why;
            ASSERT_TRUE(ReadWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wave, why))
                << names.front() << ": " << why;
            EXPECT_EQ(wave.channels, 1);
            EXPECT_GE(wave.Frames(), wave.rate * 4) << names.front();
            EXPECT_LE(wave.Frames(), wave.rate * 15) << names.front();
        }
    std::set<std::string> listed;
    for (const MusicEntry& m : manifest_->music) listed.insert(m.name);
    for (const auto& file : fs::directory_iterator(Program("Music")))
        EXPECT_TRUE(listed.count(file.path().filename().string())) << file.path();
    EXPECT_EQ(listed.size(), 13u);
}

TEST_F(DataKitOutput, EveryScenarioRunsFromItsFirstTurnToItsEnd) {
    // A scripted side: every unit waiting to deploy is placed by the rules
    // library on a free deploy hex of its player, and every player ends each
    // turn at once. The scenario must not end before its last turn (each
    // side holds its objectives), and must end after it with its result: a
    // winning side and a victory level.
    quorGetPointer_c access;
    for (const std::string& base : ScenarioBases()) {
        ASSERT_EQ(scenarioplay::LoadScenarioFile(Program("GameData"), base + "Scen.scn"), "");
        scenInfo_c* info = access.ScenInfo();
        ASSERT_EQ(scenarioplay::DeployEveryWaitingUnit(), std::vector<unsigned short>{})
            << base << ": units without a free deploy hex";
        // Each placed unit stands on the play map where it was put.
        const entireMap_c* map = access.Map();
        for (unsigned short u = 0; u < kMaxUnits; ++u) {
            const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(u));
            if (unit == nullptr || unit->GetUnitStatus() != statusOnMap) continue;
            const moveMedium_e medium = unit->IsAirUnitYN() ? mediumAir : mediumGround;
            EXPECT_EQ(map->m_playMap.GetUnitID(unit->GetUnitLocation(), medium), unit->GetUnitUnit())
                << base << " unit " << u;
        }
        gamingInfo_c* game = access.GameInfo();
        ASSERT_TRUE(game->FindActivePlayer(1)) << base;
        game->StartPlayerTurn();
        const int lastTurn = info->GetTotalTurns();
        int turns = 0;
        while (!game->GetScenOverYN() && turns <= lastTurn + 1) {
            while (game->NextPlayer()) {
            }
            reasonScenOver_e reason;
            if (game->GetGameTurn() >= 1) {
                EXPECT_FALSE(info->HasTheScenarioEndedYN(&reason)) << base << " turn " << turns;
            }
            game->NextTurn();
            ++turns;
        }
        EXPECT_TRUE(game->GetScenOverYN()) << base;
        EXPECT_GE(turns, lastTurn) << base;
        EXPECT_TRUE(game->GetWinningSide() == side0 || game->GetWinningSide() == side1) << base;
        EXPECT_NE(game->GetVictoryLevel(), victoryNone) << base;
        // Every reinforcement due has come onto the map.
        for (unsigned short u = 0; u < kMaxUnits; ++u) {
            const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(u));
            if (unit != nullptr) {
                EXPECT_NE(unit->GetUnitStatus(), statusReinforcement) << base << " unit " << u;
            }
        }
    }
}

}  // namespace
