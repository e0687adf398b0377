// Building the game-data files from their sources.
#include "GameDataFiles.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "CampaignFile.h"
#include "EquipmentTable.h"
#include "Manifest.h"
#include "OutputFiles.h"
#include "Style.h"
#include "entireMap_c.h"
#include "hexGeometry.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace datakit {

// Builds the game-data files in memory from the manifest and its text sources: equipment and
// picture tables, art maps, scenarios, zones and campaigns. BuildGameData runs the stages in
// order, because scenarios need the installed equipment and finished art maps, and campaigns need
// the set built so far. Scenarios are assembled in the game's own shared state through its
// setters, then saved from there, so two cannot be built at the same time. Texts met on the way
// are collected beside the object ids that refer to them. A source fault throws and ends the whole
// build.
bool IsPassable(int terrain, int moveMode) {
    // Tested before the air mode, so terrain 18 stops air units as well; the terrains in the last
    // line stop the other modes.
    if (terrain == 18) return false;
    if (moveMode == 2) return true;
    return !(terrain == 6 || terrain == 11 || terrain == 12 || terrain == 14 || terrain == 17);
}

namespace {

// Odd columns are one row shorter than even ones: 0,33 is on the map and 1,33 is not. Loops over
// the full 39 x 34 rectangle need this test before they touch a hex.
bool OnMap(coord_t h) {
    return h.x >= 0 && h.x < kMapColumns && h.y >= 0 && h.y < kMapRows && !((h.x & 1) && h.y == kMapRows - 1);
}

coord_t ParseCoord(const std::string& text, const SourcePlace& where) {
    int x = 0, y = 0;
    ParsePair(text, ',', &x, &y, where, "hex");
    coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    if (!OnMap(h)) throw SourceError(where, "hex " + text + " is not on the map (39 columns, 34 rows, odd columns 33)");
    return h;
}

// Takes the words from index first to the end of the line; a line with none gives an empty list,
// so callers that need hexes must check for that.
std::vector<coord_t> ParseCoords(const SourceLine& line, size_t first) {
    std::vector<coord_t> out;
    for (size_t i = first; i < line.words.size(); ++i) out.push_back(ParseCoord(line.words[i], line.where));
    return out;
}

// A single number stands for a range of one: "7" gives 7..7 and "2-9" gives 2..9, while "9-2" is
// refused. The ends are not compared with the map here; Area drops hexes that fall outside.
void ParseRange(const std::string& text, int* a, int* b, const SourcePlace& where, const char* what) {
    if (text.find('-') == std::string::npos) {
        *a = *b = ParseInt(text, where, what);
    } else {
        ParsePair(text, '-', a, b, where, what);
    }
    if (*b < *a) throw SourceError(where, std::string("empty range for ") + what);
}

// ---- art maps -------------------------------------------------------------------

ArtMapBuilt ReadArtMap(const DataFileEntry& entry, const std::string& path, std::vector<TextEntry>& texts) {
    // Applies the lines in source order to a fresh map, except for elevation, which is summed on
    // the side and stored at the end. The result keeps both the map object, which scenarios copy,
    // and its saved bytes, which become the file. Place names are added to texts under the ids
    // stored in the map.
    ArtMapBuilt built;
    built.where = entry.where;
    built.name = entry.name;
    if (entry.name.empty() || entry.name.size() > 20 || !artMapDef_c::IsArtNameSafeYN(entry.name.c_str()))
        throw SourceError(entry.where, "an art-map name of 1..20 letters, safe in a file name");
    std::vector<SourceLine> lines = ReadSourceLines(path, entry.source);
    artMapDef_c& map = built.map;
    map = artMapDef_c();
    // -1 marks that no index line has been read; place lines need the index for their ids, and a
    // map without one is refused at the end.
    int index = -1;
    bool haveTerrain = false;
    // Hills add to this table, so overlapping hills pile up and their order in the source makes no
    // difference.
    std::vector<int> elevation(kMapCells, 0);
    int placeNumber = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        const std::string& kind = line.words[0];
        if (kind == "index") {
            index = ParseIntIn(line.Word(1, "index"), 0, 255, line.where, "map index");
            map.SetMapIndex(static_cast<short>(index));
        } else if (kind == "frozen") {
            map.SetFrozenYN(static_cast<signed char>(ParseIntIn(line.Word(1, "frozen"), 0, 1, line.where, "frozen")));
        } else if (kind == "terrain") {
            // The last row sits 34 lines after this one and must exist: with the terrain line at
            // position 2, position 36 is read, so at least 37 lines are needed.
            if (i + kMapRows >= lines.size()) line.Fail("the terrain needs 34 rows");
            for (int y = 0; y < kMapRows; ++y) {
                const SourceLine& row = lines[i + 1 + static_cast<size_t>(y)];
                if (row.words.size() != 1 || row.words[0].size() != kMapColumns)
                    row.Fail("a terrain row is one word of 39 terrain letters");
                for (int x = 0; x < kMapColumns; ++x) {
                    // The position of a letter in kTerrainLetters is its terrain number. strchr
                    // also matches the closing zero of the string, hence the second test for a
                    // zero character.
                    const char* at = std::strchr(kTerrainLetters, row.words[0][static_cast<size_t>(x)]);
                    if (at == nullptr || *at == '\0')
                        row.Fail(std::string("unknown terrain letter '") + row.words[0][static_cast<size_t>(x)] +
                                 "' (letters of terrains 0..16: " + kTerrainLetters + ")");
                    coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
                    // The last row still needs 39 valid letters, but those in odd columns are
                    // dropped, as no such hexes exist.
                    if (OnMap(h)) map.SetTerrainId(h, static_cast<terrainID_e>(at - kTerrainLetters));
                }
            }
            // Steps over the rows just read; the loop's own increment then moves to the line after
            // them.
            i += kMapRows;
            haveTerrain = true;
        } else if (kind == "hill") {
            // hill x,y radius levels: the elevation rises by levels x 110 at the
            // centre and falls away to the rim.
            line.CheckAttrs({});
            coord_t c = ParseCoord(line.Word(1, "hex"), line.where);
            int radius = ParseIntIn(line.Word(2, "radius"), 0, 20, line.where, "radius");
            // A negative height digs a hollow with the same slope.
            int levels = ParseIntIn(line.Word(3, "height"), -9, 9, line.where, "height");
            for (int y = 0; y < kMapRows; ++y)
                for (int x = 0; x < kMapColumns; ++x) {
                    coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
                    int d = GetHexDistance(c, h);
                    if (d > radius) continue;
                    // Multiplying before dividing keeps the integer slope even. With radius 2 and
                    // 3 levels the centre gains 330 * 3 / 3 = 330, the first ring 330 * 2 / 3 =
                    // 220 and the second 110. The divisor is radius + 1, so radius 0 works and
                    // raises the centre alone.
                    elevation[static_cast<size_t>(39 * y + x)] += levels * 110 * (radius + 1 - d) / (radius + 1);
                }
        } else if (kind == "road") {
            std::vector<coord_t> points = ParseCoords(line, 1);
            if (points.size() < 2) line.Fail("a road joins at least two hexes");
            // Each pair of neighbouring points is traced on its own, and the end of one stretch is
            // the start of the next. Two equal points in a row add nothing.
            for (size_t p = 0; p + 1 < points.size(); ++p) {
                coord_t at = points[p];
                const coord_t to = points[p + 1];
                int guard = 0;
                while (!(at == to)) {
                    // One hex step toward the next point.
                    int best = -1;
                    // Starts above any distance on the map, so the first neighbour on the map is
                    // taken.
                    unsigned short bestDistance = 0xFFFF;
                    for (int d = 0; d < kNumDirections; ++d) {
                        coord_t n = NeighbourHex(at, d);
                        if (!OnMap(n)) continue;
                        unsigned short dist = GetHexDistance(n, to);
                        // The strict comparison settles ties in favour of the lowest direction
                        // number, so the same source gives the same road each time.
                        if (dist < bestDistance) {
                            bestDistance = dist;
                            best = d;
                        }
                    }
                    // Fails if no neighbour is on the map or the stretch takes more than 200
                    // steps, so a walk that never arrives cannot hang the build.
                    if (best < 0 || ++guard > 200) line.Fail("the road cannot be traced");
                    coord_t next = NeighbourHex(at, best);
                    // Direction d uses bit d + 1, and both hexes get their half of the link. For a
                    // step in direction 1 this hex gets bit 2 (value 4), and the next one gets the
                    // opposite direction 4 as bit 5 (value 32). Or-ing into the old value keeps
                    // roads that already cross here.
                    map.SetRoad(at, static_cast<unsigned char>(map.GetRoad(at) | (1 << (best + 1))));
                    map.SetRoad(next, static_cast<unsigned char>(map.GetRoad(next) | (1 << (((best + 3) % 6) + 1))));
                    at = next;
                }
            }
        } else if (kind == "place") {
            coord_t h = ParseCoord(line.Word(1, "hex"), line.where);
            const std::string& name = line.Word(2, "place name");
            if (index < 0) line.Fail("the index line comes before the places");
            // Places are numbered from 1 within the map, and the map index keeps the ids of
            // different maps apart. That is why BuildGameData refuses two maps with the same
            // index.
            objectID_c id(XC, ::Map, static_cast<unsigned char>(index), static_cast<unsigned short>(++placeNumber),
                          idStrName);
            if (!map.SetName(h, id)) line.Fail("the art map refuses the place name");
            // Stored under the same id as the hex, so the text can be found from the map.
            texts.push_back({id, name, line.where});
        } else if (kind == "occupy") {
            for (coord_t h : ParseCoords(line, 1))
                if (!map.SetOccupyYN(h, 1)) line.Fail("the art map refuses the occupy mark");
        } else {
            line.Fail("unknown map line \"" + kind + "\" (index frozen terrain hill road place occupy)");
        }
    }
    // These two faults belong to no single line, so the error names the source file instead.
    if (index < 0) throw SourceError(entry.source + ": no index line");
    if (!haveTerrain) throw SourceError(entry.source + ": no terrain");
    for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x) {
            coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
            // Waits until all lines are read, since any later hill may still change a sum. The
            // table also holds values for cells that are not on the map; they are skipped here.
            if (OnMap(h)) map.SetElevation(h, static_cast<short>(elevation[static_cast<size_t>(39 * y + x)]));
        }
    MemoryFile file;
    if (!map.SaveArtMap(&file)) throw SourceError(entry.where, "the art map could not be written");
    built.bytes = file.Bytes();
    return built;
}

// ---- scenarios ---------------------------------------------------------------------

struct PlayerPlan {
    // Tells a slot given in the source from an empty one. The other starting values matter just
    // for empty slots, because Player overwrites them: spareLeaders, for one, becomes 2 when
    // leaders= is left out.
    bool used = false;
    int side = 0;
    int nation = 0;
    bool computer = false;
    int quality = 100;
    int slots = 12;
    int spareLeaders = 0;
    SourcePlace where;
};

// Builds one scenario and is then done with: the counters, plans and seen header lines are not
// reset, so each scenario needs a new builder. The tables passed in are held by reference and must
// outlive it. The game objects behind access_ are shared with the other builders, which is why
// Build begins by resetting them.
class ScenarioBuilder {
public:
    ScenarioBuilder(const DataFileEntry& entry, const std::string& path, const EquipmentTable& equipment,
                    const std::vector<ArtMapBuilt>& maps, const std::vector<TextEntry>& leaderTexts)
        : entry_(entry), path_(path), equipment_(equipment), maps_(maps), leaderTexts_(leaderTexts) {}

    ScenarioBuilt Build(std::vector<TextEntry>& texts);

private:
    void Header(const SourceLine& line, std::vector<TextEntry>& texts);
    void Player(const SourceLine& line);
    void AreaLine(const SourceLine& line);
    void UnitLine(const SourceLine& line);
    int NewLeader(const SourcePlace& where, int player, int equipClass, int level, int nameIndex);
    // Pass mode -1 for no terrain test; a move mode keeps just the hexes that mode can enter.
    std::vector<coord_t> Area(const SourceLine& line, int passMode) const;
    // Game setters answer 0 for a refusal; both forms turn that into an error at the given place.
    void Check(const SourceLine& line, signed char ok, const std::string& what) const { Check(line.where, ok, what); }
    void Check(const SourcePlace& where, signed char ok, const std::string& what) const {
        if (!ok) throw SourceError(where, "the rules refuse " + what);
    }
    // Reads the art map that the map line copied into the game state, so it must not be used
    // before that line.
    int Terrain(coord_t h) const { return static_cast<int>(access_.Map()->m_artMap.GetTerrainId(h)); }
    // Never returns null to the caller: an unknown number fails at the line that names it.
    const EquipmentRecord& Equip(const SourceLine& line, const std::string& text) const {
        const EquipmentRecord* r = equipment_.Find(ParseIntIn(text, 1, 999, line.where, "equipment"));
        if (r == nullptr) line.Fail("no equipment " + text + " in the equipment table");
        return *r;
    }

    const DataFileEntry& entry_;
    const std::string path_;
    const EquipmentTable& equipment_;
    const std::vector<ArtMapBuilt>& maps_;
    const std::vector<TextEntry>& leaderTexts_;
    quorGetPointer_c access_;
    ScenarioBuilt built_;
    PlayerPlan players_[kMaxPlayers];
    // Next free leader name for each nation, indexed by the nation number 1..5, so slot 0 stays
    // unused. Two players of one nation draw from the same counter.
    int nextName_[6] = {0, 0, 0, 0, 0, 0};
    // Both the number of units made so far and the id of the next one.
    int units_ = 0;
    // Units per player so far, which is also the next free place in that player's roster.
    int rosterCount_[kMaxPlayers] = {0, 0, 0, 0};
    bool haveMap_ = false;
    std::set<std::string> headerSeen_;
};

// Receives the lines that Build does not recognise as player, area, unit, group, kit or pool
// lines, so a misspelt kind from any of those groups ends up in the last branch here.
void ScenarioBuilder::Header(const SourceLine& line, std::vector<TextEntry>& texts) {
    scenInfo_c* info = access_.ScenInfo();
    const std::string& kind = line.words[0];
    // Inserting and testing in one step lets each header kind appear once.
    if (!headerSeen_.insert(kind).second) line.Fail("\"" + kind + "\" is given twice");
    // Makes the id of a scenario text and files the text under it. The group tells the four texts
    // apart and the scenario number tells scenarios apart: the briefing of scenario 12 has group 3
    // and number 12. The number must therefore be known before any header line is read.
    auto text = [&](int group) {
        const std::string& t = line.Word(1, "text");
        objectID_c id(XC, Scenario, static_cast<unsigned char>(group), static_cast<unsigned short>(built_.number),
                      idStrName);
        texts.push_back({id, t, line.where});
        return id;
    };
    if (kind == "map") {
        const std::string& name = line.Word(1, "art-map name");
        const ArtMapBuilt* found = nullptr;
        for (const ArtMapBuilt& m : maps_)
            if (m.name == name) found = &m;
        if (found == nullptr) line.Fail("no art map \"" + name + "\" in the manifest");
        // A copy, so nothing done to the game state alters the art map that later scenarios use.
        access_.Map()->m_artMap = found->map;
        Check(line, info->SetMapArtName(name.c_str()), "the art-map name");
        built_.artName = name;
        haveMap_ = true;
    } else if (kind == "kinds") {
        for (size_t i = 1; i < line.words.size(); ++i) {
            const std::string& k = line.words[i];
            if (k == "campaign")
                built_.campaign = true;
            else if (k == "single")
                built_.single = true;
            else if (k == "multiplayer")
                built_.multiplayer = true;
            else
                line.Fail("a kind is campaign, single or multiplayer");
        }
        // All three flags are written, so a kind left out of the line is switched off explicitly.
        info->SetCampaignScenYN(built_.campaign ? 1 : 0);
        info->SetStandAloneScenYN(built_.single ? 1 : 0);
        info->SetMultiPlayerScenYN(built_.multiplayer ? 1 : 0);
    } else if (kind == "date") {
        Check(line, info->SetDay(static_cast<short>(ParseInt(line.Word(1, "day"), line.where, "day"))), "the day");
        Check(line, info->SetMonth(static_cast<short>(ParseInt(line.Word(2, "month"), line.where, "month"))),
              "the month");
        Check(line, info->SetYear(static_cast<short>(ParseInt(line.Word(3, "year"), line.where, "year"))),
              "the year (39..46, two digits)");
    } else if (kind == "turns") {
        line.CheckAttrs({"target"});
        int total = ParseInt(line.Word(1, "turns"), line.where, "turns");
        int target = ParseInt(line.Need("target"), line.where, "target");
        Check(line, info->SetTotalTurns(static_cast<unsigned char>(total)), "the turns (1..29)");
        Check(line, info->SetTargetTurn(static_cast<unsigned char>(target)), "the target turn (1..29)");
        // The last turn itself is allowed as the target.
        if (target > total) line.Fail("the target turn comes after the last turn");
    } else if (kind == "weather") {
        line.CheckAttrs({"latitude", "sky", "front", "duration"});
        // Settings left out of the weather line count as 0, apart from the duration, which is 4.
        Check(line, info->SetLatitude(static_cast<latitude_e>(line.AttrInt("latitude", 0))), "the latitude (0..3)");
        Check(line, info->SetSky(static_cast<skyCondition_e>(line.AttrInt("sky", 0))), "the sky (0..3)");
        Check(line, info->SetWeatherFront(static_cast<skyCondition_e>(line.AttrInt("front", 0))), "the front (0..3)");
        info->SetDuration(
            static_cast<unsigned char>(ParseIntIn(line.Attr("duration", "4"), 0, 30, line.where, "duration")));
    } else if (kind == "triggers") {
        line.CheckAttrs({"safe", "stop", "dump"});
        info->SetTriggerSafeTurn(
            static_cast<unsigned char>(ParseIntIn(line.Attr("safe", "20"), 0, 30, line.where, "safe")));
        info->SetTriggerStopTurn(
            static_cast<unsigned char>(ParseIntIn(line.Attr("stop", "20"), 0, 30, line.where, "stop")));
        int a = 0, b = 0;
        // The pair holds one value for each side: dump=3,0 gives side 0 the value 3 and side 1 the
        // value 0.
        ParsePair(line.Attr("dump", "0,0"), ',', &a, &b, line.where, "dump");
        info->SetTriggerDump(side0, static_cast<short>(a));
        info->SetTriggerDump(side1, static_cast<short>(b));
    } else if (kind == "exits") {
        line.CheckAttrs({"primary", "secondary"});
        int a = 0, b = 0;
        ParsePair(line.Attr("primary", "0,0"), ',', &a, &b, line.where, "primary exits");
        // ParsePair has already made numbers of the two values; they go back to text so that
        // ParseIntIn can apply the 0..60 limit. The setter's answer is not looked at, so this is
        // the check.
        info->SetUnitsMayExitForPrimary(
            side0, static_cast<unsigned char>(ParseIntIn(std::to_string(a), 0, 60, line.where, "exits")));
        info->SetUnitsMayExitForPrimary(
            side1, static_cast<unsigned char>(ParseIntIn(std::to_string(b), 0, 60, line.where, "exits")));
        // The same two variables are filled again here, so the primary values must have been
        // stored by now.
        ParsePair(line.Attr("secondary", "0,0"), ',', &a, &b, line.where, "secondary exits");
        info->SetUnitsMayExitForSecondary(
            side0, static_cast<unsigned char>(ParseIntIn(std::to_string(a), 0, 60, line.where, "exits")));
        info->SetUnitsMayExitForSecondary(
            side1, static_cast<unsigned char>(ParseIntIn(std::to_string(b), 0, 60, line.where, "exits")));
    } else if (kind == "first") {
        Check(line,
              info->SetFirstPlayer(static_cast<unsigned char>(ParseInt(line.Word(1, "player"), line.where, "player"))),
              "the first player (0..3)");
    } else if (kind == "surprised") {
        Check(line,
              info->SetSuprisedYN(static_cast<signed char>(ParseInt(line.Word(1, "0 or 1"), line.where, "surprised"))),
              "the surprise flag (0 or 1)");
    } else if (kind == "bonus") {
        info->SetBonusPoints(static_cast<uint32_t>(ParseIntIn(line.Word(1, "points"), 0, 100000, line.where, "bonus")));
    } else if (kind == "name") {
        Check(line, info->SetName(text(1)), "the name text");
    } else if (kind == "description") {
        Check(line, info->SetDesc(text(2)), "the description text");
    } else if (kind == "briefing") {
        Check(line, info->SetBrief(text(3)), "the briefing text");
    } else if (kind == "objectives") {
        Check(line, info->SetObjectives(text(4)), "the objectives text");
    } else {
        line.Fail("unknown scenario line \"" + kind + "\"");
    }
}

// Records the choices twice: in the plan, which later steps of the build consult, and in the
// game's player object, which is saved with the scenario.
void ScenarioBuilder::Player(const SourceLine& line) {
    line.CheckAttrs({"side", "nation", "quality", "slots", "leaders"});
    const int slot = ParseIntIn(line.Word(1, "player slot"), 0, 3, line.where, "player slot");
    PlayerPlan& plan = players_[slot];
    if (plan.used) line.Fail("player " + std::to_string(slot) + " is given twice");
    plan.used = true;
    plan.where = line.where;
    plan.side = ParseIntIn(line.Need("side"), 0, 1, line.where, "side");
    plan.nation = style::NationOfCode(line.Need("nation"));
    if (plan.nation == 0) line.Fail("nation= is US, UK, RS, GE or IT");
    const std::string& control = line.Word(2, "human or computer");
    if (control != "human" && control != "computer") line.Fail("a player is human or computer");
    plan.computer = control == "computer";
    plan.quality = ParseIntIn(line.Attr("quality", "100"), 1, 200, line.where, "quality");
    plan.slots = ParseIntIn(line.Attr("slots", "12"), 1, 37, line.where, "slots");
    plan.spareLeaders = ParseIntIn(line.Attr("leaders", "2"), 0, 20, line.where, "leaders");
    player_c* p = access_.Player(quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot)), 1);
    p->InitPlayer();
    Check(line, p->SetActive(1), "the player");
    Check(line, p->SetSide(static_cast<side_e>(plan.side)), "the side");
    Check(line, p->SetComputerYN(plan.computer ? 1 : 0), "the computer flag");
    Check(line, p->SetNationality(static_cast<countries_e>(plan.nation)), "the nationality");
    Check(line, p->SetLeaderQuality(static_cast<unsigned short>(plan.quality)), "the leader quality");
    // The roster size is stored per turn; the source gives one number, which is written to all of
    // turns 0..29.
    for (unsigned char turn = 0; turn < 30; ++turn)
        Check(line, p->SetMaxSlots(static_cast<unsigned char>(plan.slots), turn), "the roster slots");
}

// Joins the hexes of area=, edge= and hexes=, any of which may appear together, and then applies
// the terrain test. A hex named twice stays in the list twice, which callers must allow for. Hexes
// from area= and edge= that lie off the map are dropped quietly, but one listed in hexes= is an
// error.
std::vector<coord_t> ScenarioBuilder::Area(const SourceLine& line, int passMode) const {
    std::vector<coord_t> out;
    if (line.Has("area")) {
        std::vector<std::string> parts = SplitList(line.Attr("area"));
        if (parts.size() != 2) line.Fail("area= is columns,rows such as 2-9,8-26");
        int x0, x1, y0, y1;
        ParseRange(parts[0], &x0, &x1, line.where, "columns");
        ParseRange(parts[1], &y0, &y1, line.where, "rows");
        // For 2-9,8-26 this visits columns 2 to 9 and rows 8 to 26, both ends included.
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) {
                coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
                if (OnMap(h)) out.push_back(h);
            }
    }
    if (line.Has("edge")) {
        const std::string edge = line.Attr("edge");
        // Without span= the west and east edges are taken at full length, rows 0 to 33.
        int a = 0, b = 33;
        if (line.Has("span")) ParseRange(line.Attr("span"), &a, &b, line.where, "span");
        // The southern edge zigzags because odd columns are shorter: column 4 ends at row 33 and
        // column 5 at row 32.
        for (int k = a; k <= b; ++k) {
            coord_t h{};
            if (edge == "west")
                h = {0, static_cast<int16_t>(k)};
            else if (edge == "east")
                h = {38, static_cast<int16_t>(k)};
            else if (edge == "north")
                h = {static_cast<int16_t>(k), 0};
            else if (edge == "south")
                h = {static_cast<int16_t>(k), static_cast<int16_t>((k & 1) ? 32 : 33)};
            else
                line.Fail("edge= is west, east, north or south");
            if (OnMap(h)) out.push_back(h);
        }
    }
    // Items are split at semicolons because the comma already separates column and row, as in
    // 4,7;5,7.
    if (line.Has("hexes"))
        for (const std::string& item : SplitList(line.Attr("hexes"), ';')) out.push_back(ParseCoord(item, line.where));
    // Looks at the list before the terrain test, so the returned list can still be empty when no
    // hex is passable.
    if (out.empty()) line.Fail("no hexes: give area=, edge= (with span=) or hexes=");
    std::vector<coord_t> kept;
    for (coord_t h : out)
        if (passMode < 0 || IsPassable(Terrain(h), passMode)) kept.push_back(h);
    return kept;
}

// Victory hexes and triggers belong to no player and list their hexes as plain words, so they are
// dealt with first. The remaining kinds name a player, who must have been given, and take their
// hexes from Area.
void ScenarioBuilder::AreaLine(const SourceLine& line) {
    scenMapDef_c& scen = access_.Map()->m_scenMap;
    const std::string& kind = line.words[0];
    if (kind == "primary" || kind == "secondary") {
        for (coord_t h : ParseCoords(line, 1))
            Check(line, scen.SetHexStatus(h, kind == "primary" ? vicPrimary : vicSecondary, 1), "the victory hex");
        return;
    }
    if (kind == "trigger") {
        const std::string& which = line.Word(1, "good or bad");
        if (which != "good" && which != "bad") line.Fail("a trigger is good or bad");
        for (coord_t h : ParseCoords(line, 2))
            Check(line, which == "good" ? scen.SetGoodTrigger(h, 1) : scen.SetBadTrigger(h, 1),
                  "the trigger (only on a hex of terrain 1, 2 or 9 or a victory hex)");
        return;
    }
    line.CheckAttrs({"area", "edge", "span", "hexes"});
    const int slot = ParseIntIn(line.Word(1, "player"), 0, 3, line.where, "player");
    if (!players_[slot].used) line.Fail("player " + std::to_string(slot) + " is not given");
    const objectID_c player = quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot));
    const side_e side = static_cast<side_e>(players_[slot].side);
    if (kind == "own") {
        int owned = 0;
        // No pass mode is used here, because the terrain test in the loop is the one that decides.
        for (coord_t h : Area(line, -1)) {
            const int t = Terrain(h);
            if (t != 1 && t != 2 && t != 9) continue;  // only towns, airfields and villages are owned
            Check(line, scen.SetOriginalOwnership(h, player, side), "the ownership");
            ++owned;
        }
        // Counting the hexes that took an owner catches an area that misses its towns, which would
        // otherwise do nothing without a word.
        if (owned == 0) line.Fail("the area holds no town, airfield or village to own");
    } else if (kind == "deploy" || kind == "reinforce" || kind == "exit") {
        // Filtered for mode 0 (leg), so a wide area can be drawn across terrain that foot units
        // cannot enter and those hexes are left out.
        for (coord_t h : Area(line, 0)) {
            if (kind == "deploy")
                Check(line, scen.SetDeployHex(h, player), "the deploy hex");
            else if (kind == "reinforce")
                Check(line, scen.SetReinforceHex(h, player), "the reinforce hex");
            else
                Check(line, scen.SetExitHex(h, player), "the exit hex");
        }
    } else if (kind == "group") {
        // Build handles group lines itself and does not send them here.
        line.Fail("internal: group handled elsewhere");
    }
}

// Takes an empty leader slot, fills it and returns its number. A nameIndex of 0 or more picks a
// name of the nation; a negative one takes the next from the nation's counter. Units and spare
// leaders both come through here.
int ScenarioBuilder::NewLeader(const SourcePlace& line, int player, int equipClass, int level, int nameIndex) {
    const PlayerPlan& plan = players_[player];
    objectID_c id = access_.FindEmptyLeaderSlot();
    if (id.GetFullId() == 0) throw SourceError(line, "all 560 leader slots are used");
    leader_c* leader = access_.Leader(id, 1);
    // A name chosen by index leaves the counter where it is.
    const int index = nameIndex >= 0 ? nameIndex : nextName_[plan.nation]++;
    if (index > 99) throw SourceError(line, "the nation has 100 leader names (0..99)");
    // Each nation owns a block of 100 numbers: nation 3 with index 7 gives 207. An index above 99
    // would run into the next nation's block, hence the limit before this.
    const unsigned short number = static_cast<unsigned short>(100 * (plan.nation - 1) + index);
    Check(line, leader->SetActive(1), "the leader");
    Check(line, leader->SetNameID(objectID_c(XC, Leader, 0, number, idStrName)), "the leader's name id");
    Check(line, leader->SetBackground(objectID_c(XC, Leader, 0, number, idStrSecond)), "the leader's background");
    Check(line, leader->SetName(LeaderName(leaderTexts_, number).c_str()), "the leader's name");
    Check(line, leader->SetEquipClassType(static_cast<equipClassType_e>(std::clamp(equipClass, 1, 9))),
          "the leader's class");
    Check(line, leader->SetActionMax(static_cast<unsigned char>(level)), "the leader's level (1..10)");
    Check(line, leader->SetNationality(static_cast<countries_e>(plan.nation)), "the leader's nationality");
    // Higher levels give a smaller year, and the remainder by 7 spreads leaders of equal level.
    // Level 3 and number 207 give 108 - 6 - 4 = 98. Levels 1..10 land between 82 and 106, inside
    // the clamp.
    Check(line, leader->SetBirthYear(static_cast<unsigned char>(std::clamp(108 - 2 * level - (number % 7), 59, 119))),
          "the leader's birth year");
    return static_cast<int>(id.GetID());
}

// Creates the unit, its leader and its roster entry, then places it. The order matters: the
// legality test on the start hex asks the game's rules, so the unit's equipment, player and
// status, as well as the ownership of hexes, have to be set by then. Battle groups must also exist
// already, which Build sees to.
void ScenarioBuilder::UnitLine(const SourceLine& line) {
    line.CheckAttrs({"at", "status", "turn", "level", "ai", "name"});
    const int slot = ParseIntIn(line.Word(1, "player"), 0, 3, line.where, "player");
    if (!players_[slot].used) line.Fail("player " + std::to_string(slot) + " is not given");
    const EquipmentRecord& equip = Equip(line, line.Word(2, "equipment"));
    if (units_ >= kMaxUnits) line.Fail("a scenario holds at most 60 units");
    if (rosterCount_[slot] >= kPlayerUnitSlots) line.Fail("a player commands at most 37 units");
    if (equip.equipClass > 9) line.Fail("transports (classes 10 and 11) carry units; they are not units");
    const int level = ParseIntIn(line.Attr("level", "3"), 1, 10, line.where, "level");
    // The default follows from at=: a unit with a place starts on the map, one without waits as
    // ready.
    const std::string status = line.Attr("status", line.Has("at") ? "map" : "ready");
    unit_c* unit = access_.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(units_)), 1);
    *unit = unit_c();
    const objectID_c unitId = quorGetPointer_c::UnitId(static_cast<unsigned short>(units_));
    const objectID_c player = quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot));
    // The negative default for name= makes NewLeader take the nation's next name.
    const int leaderSlot = NewLeader(line.where, slot, equip.equipClass, level, line.AttrInt("name", -1));
    Check(line, unit->SetUnitEquip(quorGetPointer_c::EquipId(static_cast<unsigned short>(equip.number))),
          "the equipment");
    Check(line, unit->SetUnitPlayer(player), "the player");
    Check(line, unit->SetUnitLeader(quorGetPointer_c::LeaderId(static_cast<unsigned short>(leaderSlot)), 0),
          "the leader");
    Check(line, unit->SetUnitUnit(unitId, 0), "the unit's own id");
    int st = status == "map"         ? statusOnMap
             : status == "ready"     ? statusReady
             : status == "reinforce" ? statusReinforcement
                                     : -1;
    if (st < 0) line.Fail("status= is map, ready or reinforce");
    Check(line, unit->SetUnitStatus(static_cast<status_e>(st)), "the status");
    player_c* p = access_.Player(player, 1);
    // The roster place is the count before it goes up, so a player's units fill places 0, 1, 2 and
    // on without gaps; the later loops over the roster rely on that.
    Check(line, p->SetUnitID(static_cast<unsigned short>(rosterCount_[slot]), unitId, 0), "the roster entry");
    ++rosterCount_[slot];
    ++units_;
    if (line.Has("at")) {
        coord_t h = ParseCoord(line.Attr("at"), line.where);
        // Tested with the unit's own move mode, so an air unit may start over terrain that would
        // refuse a tracked one.
        if (!IsPassable(Terrain(h), equip.moveMode))
            line.Fail("the unit cannot stand on terrain " + std::to_string(Terrain(h)) + " at " + line.Attr("at"));
        Check(line, unit->SetUnitLocation(h), "the location");
        // A unit that starts on the map must stand where the rules let it
        // stand: the game would refuse it every move and every placement.
        if (st == statusOnMap && !access_.Map()->m_playMap.IsLegalHexYN(unitId, h)) {
            // From here the unit is refused in any case; the owner is looked up just to give a
            // clearer message when the hex belongs to the other side.
            objectID_c owner;
            side_e ownerSide = sideNone;
            access_.Map()->m_scenMap.GetOwnership(h, &owner, &ownerSide);
            if (access_.Player(owner, 0) != nullptr && ownerSide != players_[slot].side)
                line.Fail("the unit of side " + std::to_string(players_[slot].side) + " starts at " + line.Attr("at") +
                          ", a hex owned by player " + std::to_string(owner.GetID()) + " of side " +
                          std::to_string(ownerSide) + " (own the hex for the unit's side, or place it elsewhere)");
            line.Fail("the rules refuse the unit's start at " + line.Attr("at"));
        }
    } else if (st != statusReady) {
        // A ready unit needs no place; the other two states do.
        line.Fail("a unit on the map or arriving needs at=");
    }
    if (st == statusReinforcement) {
        const int turn = ParseIntIn(line.Need("turn"), 1, 29, line.where, "arrival turn");
        unit->SetReplacementTurn(static_cast<unsigned char>(turn));
    }
    Check(line, unit->SetAiMission(static_cast<aiMission_e>(0)), "the AI mission");
    // The words stand for AI status values: garrison is 0, free is 1 and reserve is 2, while
    // group:N also puts the unit into battle group N.
    const std::string ai = line.Attr("ai", "free");
    if (ai == "free")
        Check(line, unit->SetAiUnitStatus(static_cast<aiStatus_e>(1)), "the AI status");
    else if (ai == "garrison")
        Check(line, unit->SetAiUnitStatus(static_cast<aiStatus_e>(0)), "the AI status");
    else if (ai == "reserve")
        Check(line, unit->SetAiUnitStatus(static_cast<aiStatus_e>(2)), "the AI status");
    else if (ai.rfind("group:", 0) == 0) {
        Check(line, unit->SetAiUnitStatus(aiStatus3InBattleGroup), "the AI status");
        // Drops the six characters of "group:" and reads the rest, so group:12 gives battle group
        // 12.
        Check(line,
              unit->SetAiBattleGroup(static_cast<unsigned char>(ParseIntIn(ai.substr(6), 0, 39, line.where, "group"))),
              "the battle group (it must exist and be of the unit's side)");
    } else {
        line.Fail("ai= is free, garrison, reserve or group:N");
    }
}

// Resets the game state, reads the source in passes, and saves the finished scenario. The first
// pass takes the header and player lines; the rest are put aside and handled as ownership, other
// hexes, battle groups, units, then kits and pools. Later passes read what earlier ones stored, so
// their order must hold. The returned value also carries facts that campaigns need.
ScenarioBuilt ScenarioBuilder::Build(std::vector<TextEntry>& texts) {
    built_.where = entry_.where;
    built_.source = entry_.source;
    built_.base = entry_.name;
    // Every table starts from its constructed state, so a scenario's bytes
    // depend on its source alone, not on what was built before it.
    access_.InitEverything();
    for (unsigned short i = 0; i < kMaxUnits; ++i) *access_.Unit(quorGetPointer_c::UnitId(i), 1) = unit_c();
    for (unsigned short i = 0; i < kMaxLeaders; ++i) {
        leader_c* leader = access_.Leader(quorGetPointer_c::LeaderId(i), 1);
        *leader = leader_c();
        leader->InitLeader();
    }
    for (unsigned short i = 0; i < kMaxPlayers; ++i) *access_.Player(quorGetPointer_c::PlayerId(i), 1) = player_c();
    *access_.ScenInfo() = scenInfo_c();
    // The art map is not reset alongside these two, because the required map line replaces it with
    // the chosen one.
    access_.Map()->m_scenMap = scenMapDef_c();
    access_.Map()->m_scenMap.InitScenMap();
    access_.Map()->m_playMap = playMap_c();
    std::vector<SourceLine> lines = ReadSourceLines(path_, entry_.source);
    if (lines.empty() || lines[0].words[0] != "scenario")
        throw SourceError(entry_.source + ": the first line is scenario <number>");
    // Read ahead of everything else, as the ids of the header texts contain this number.
    built_.number = ParseIntIn(lines[0].Word(1, "number"), 1, 999, lines[0].where, "scenario number");
    access_.ScenInfo()->SetObjectIDid(static_cast<unsigned short>(built_.number));
    // Points into lines, which must not grow or shrink from here on.
    std::vector<const SourceLine*> later;
    for (size_t i = 1; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        const std::string& kind = line.words[0];
        if (kind == "player") {
            if (!haveMap_) line.Fail("the map line comes before the players");
            Player(line);
        } else if (kind == "own" || kind == "deploy" || kind == "reinforce" || kind == "exit" || kind == "primary" ||
                   kind == "secondary" || kind == "trigger" || kind == "unit" || kind == "group" || kind == "kit" ||
                   kind == "pool") {
            // Put aside until all players are known, so a unit or own line may stand above the
            // player line it refers to.
            later.push_back(&line);
        } else {
            Header(line, texts);
        }
    }
    if (!haveMap_) throw SourceError(entry_.source + ": no map line");
    // Ownership first, so victory hexes and triggers find their owners.
    for (const SourceLine* line : later)
        if (line->words[0] == "own") AreaLine(*line);
    // Runs in source order, so a trigger line sees the victory hexes of the lines above it but not
    // of those below.
    for (const SourceLine* line : later) {
        const std::string& kind = line->words[0];
        if (kind == "deploy" || kind == "reinforce" || kind == "exit" || kind == "primary" || kind == "secondary" ||
            kind == "trigger")
            AreaLine(*line);
    }
    scenInfo_c* info = access_.ScenInfo();
    // Groups come before units because a unit may join one only if it exists and is of the unit's
    // side.
    for (const SourceLine* line : later) {
        if (line->words[0] != "group") continue;
        line->CheckAttrs({"side", "activation", "foci", "together"});
        const unsigned short g =
            static_cast<unsigned short>(ParseIntIn(line->Word(1, "group"), 0, 39, line->where, "group"));
        Check(*line, info->SetBattlegroupExistsYN(g, 1), "the battle group");
        Check(
            *line,
            info->SetBattlegroupSide(g, static_cast<side_e>(ParseIntIn(line->Need("side"), 0, 1, line->where, "side"))),
            "the battle group's side");
        // Activation and together both count as 1 when left out.
        Check(*line, info->SetBattlegroupActivation(g, static_cast<activation_e>(line->AttrInt("activation", 1))),
              "the activation (0..3)");
        Check(*line, info->SetBattlegroupMoveTogetherYN(g, static_cast<signed char>(line->AttrInt("together", 1))),
              "the move-together flag");
        // Split at semicolons, as each focus is itself a column,row pair.
        std::vector<std::string> foci = SplitList(line->Need("foci"), ';');
        if (foci.size() > 3) line->Fail("a battle group has at most three foci");
        for (size_t k = 0; k < foci.size(); ++k)
            Check(*line, info->SetBattlegroupFocus(g, static_cast<unsigned short>(k), ParseCoord(foci[k], line->where)),
                  "the focus");
    }
    for (const SourceLine* line : later)
        if (line->words[0] == "unit") UnitLine(*line);
    // Kits: every unit's equipment at the next rarity of its class, then the
    // kit lines; pools from the pool lines.
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
        if (!players_[slot].used) continue;
        player_c* p = access_.Player(quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot)), 1);
        // Kit entries used so far in each class, which is also the next free rarity. The first
        // equipment of a class goes to rarity 0, the second to 1, and so on.
        int rarity[kNumTableClasses] = {};
        // Adds one equipment to the kit of its class. Without a source line, as for units already
        // fielded, a full class is passed over; with one it is an error. The number must be in the
        // equipment table, since the lookup is used without a test.
        auto addKit = [&](const SourceLine* where, int number, int count) {
            const EquipmentRecord* r = equipment_.Find(number);
            const int cls = r->equipClass;
            // An entry that is already there keeps its first count. Units are entered before the
            // kit lines, so equipment that a unit fields keeps the count 6.
            for (int k = 0; k < rarity[cls]; ++k)
                if (p->GetKitID(static_cast<kit_e>(k), cls).GetID() == number) return;
            if (rarity[cls] >= kNumKits) {
                if (where) where->Fail("a class holds at most nine kit entries");
                return;
            }
            const objectID_c id = quorGetPointer_c::EquipId(static_cast<unsigned short>(number));
            if (!p->SetKitID(static_cast<kit_e>(rarity[cls]), cls, id) ||
                !p->SetKitNum(static_cast<kit_e>(rarity[cls]), cls, static_cast<unsigned char>(count)))
                throw SourceError(players_[slot].where, "the kit refuses equipment " + std::to_string(number));
            ++rarity[cls];
        };
        // Goes through the roster in order, so the order of the unit lines decides the rarities.
        for (int u = 0; u < rosterCount_[slot]; ++u) {
            const unit_c* unit = access_.Unit(p->GetUnitID(static_cast<unsigned short>(u)));
            if (unit) addKit(nullptr, unit->GetUnitEquip().GetID(), 6);
        }
        for (const SourceLine* line : later) {
            if (line->words[0] == "kit" && ParseIntIn(line->Word(1, "player"), 0, 3, line->where, "player") == slot) {
                line->CheckAttrs({"count"});
                for (size_t w = 2; w < line->words.size(); ++w)
                    addKit(line, Equip(*line, line->words[w]).number, line->AttrInt("count", 6));
            }
            if (line->words[0] == "pool" && ParseIntIn(line->Word(1, "player"), 0, 3, line->where, "player") == slot) {
                for (size_t w = 2; w < line->words.size(); ++w) {
                    int number = 0, count = 0;
                    // An entry such as 101:4 means four of equipment 101.
                    ParsePair(line->words[w], ':', &number, &count, line->where, "pool entry (equipment:count)");
                    // Called for its check alone: it fails at this line when the table lacks the
                    // number.
                    Equip(*line, std::to_string(number));
                    Check(*line,
                          p->AddToAvailEquip(quorGetPointer_c::EquipId(static_cast<unsigned short>(number)),
                                             static_cast<unsigned char>(count)),
                          "the pool entry");
                }
            }
        }
        // Spare leaders in the pool, of the kit's classes in turn.
        std::vector<int> classes;
        // Stops at 9, because classes 10 and 11 are transports and get no leaders.
        for (int cls = 1; cls <= 9; ++cls)
            if (rarity[cls] > 0) classes.push_back(cls);
        // Goes round the classes while the level runs 2, 3, 4 and starts again. With classes 1 and
        // 2 and three leaders this makes class 1 level 2, class 2 level 3 and class 1 level 4.
        // With no classes none are made, which also keeps the remainder from dividing by zero.
        for (int k = 0; k < players_[slot].spareLeaders && !classes.empty(); ++k) {
            const SourcePlace& where = players_[slot].where;
            // All units have their leaders by now, so spare leaders take the names that follow
            // theirs.
            const int leaderSlot =
                NewLeader(where, slot, classes[static_cast<size_t>(k) % classes.size()], 2 + k % 3, -1);
            Check(where,
                  p->SetLeaderID(static_cast<unsigned short>(k),
                                 quorGetPointer_c::LeaderId(static_cast<unsigned short>(leaderSlot)), 0),
                  "the leader pool");
        }
        // Units at full strength with full ammunition, as a new game sets them.
        for (int u = 0; u < rosterCount_[slot]; ++u) {
            unit_c* unit = access_.Unit(p->GetUnitID(static_cast<unsigned short>(u)));
            unit->SetUnitStrength(unit->DetermineMaxStrength());
            unit->FillCurAmmo();
        }
    }
    // Player 0 as a campaign meets it: where an army carried in can deploy,
    // and the kit entries a campaign's bonus equipment draws on.
    if (players_[0].used) {
        // Gathered here because the next scenario resets the game state that these facts are read
        // from.
        CampaignPlayer& summary = built_.player0;
        const PlayerPlan& plan = players_[0];
        const objectID_c id = quorGetPointer_c::PlayerId(0);
        const player_c* p = access_.Player(id, 1);
        // The second value is true for a human, the reverse of the plan's computer flag. The
        // deploy hex count and kit list start empty and are filled below.
        summary = {true, !plan.computer, plan.side, plan.nation, plan.slots, 0, {}};
        for (int y = 0; y < kMapRows; ++y)
            for (int x = 0; x < kMapColumns; ++x) {
                const coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
                if (OnMap(h) && access_.Map()->m_scenMap.GetDeployHex(h) == id) ++summary.deployHexes;
            }
        // Read back from the player object rather than from the build's counters, and only entries
        // with both a count and an equipment are kept, as pairs of class and rarity.
        for (int cls = 1; cls <= 9; ++cls)
            for (int k = 0; k < kNumKits; ++k)
                if (p->GetKitNum(static_cast<kit_e>(k), cls) > 0 &&
                    p->GetKitID(static_cast<kit_e>(k), cls).GetFullId() != 0)
                    summary.kits.insert({cls, k});
    }
    // The play map: nothing moved yet, the units entered.
    playMap_c& play = access_.Map()->m_playMap;
    // Both media of each cell are set to the value for no move data before the units are entered.
    for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x)
            for (int m = 0; m < 2; ++m) play.Cell(x, y)->SetMoveData(static_cast<moveMedium_e>(m), kNoMoveData);
    play.FillUnitMap();
    // The play map has one place per hex and medium. If two ground units share a hex, just one of
    // them can be found there, and the other fails this comparison. An air unit above a ground
    // unit is allowed.
    for (int u = 0; u < units_; ++u) {
        const unit_c* unit = access_.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(u)));
        // Ready and arriving units are not on the map yet, so they cannot clash.
        if (unit->GetUnitStatus() != statusOnMap) continue;
        const moveMedium_e medium = unit->IsAirUnitYN() ? mediumAir : mediumGround;
        if (!(play.GetUnitID(unit->GetUnitLocation(), medium) == unit->GetUnitUnit()))
            throw SourceError(entry_.source + ": two units stand at " + std::to_string(unit->GetUnitLocation().x) +
                              "," + std::to_string(unit->GetUnitLocation().y) + " in one medium");
    }
    for (const PlayerPlan& plan : players_)
        if (plan.used) ++built_.players;
    MemoryFile file;
    // Saved last, since the saving code reads the game state that all the passes above have
    // filled.
    if (!access_.ScenInfo()->SaveScenario(&file, 0))
        throw SourceError(entry_.where, "the scenario could not be written");
    built_.bytes = file.Bytes();
    return built_;
}

}  // namespace

// Builds a table of picture names indexed by equipment number, three names to a record. The names
// come from the manifest's art lines for the three equipment painters, whose patterns must contain
// %03d for the number.
std::vector<uint8_t> PictureFileBytes(const Manifest& manifest, const EquipmentTable& equipment) {
    std::string patterns[3];
    static const char* const kPainters[3] = {"equipcard", "equipplate", "equiparmy"};
    // If several art lines share a painter, the last one supplies the pattern.
    for (const ArtEntry& art : manifest.art)
        for (int k = 0; k < 3; ++k)
            if (art.painter == kPainters[k]) patterns[k] = art.name;
    for (int k = 0; k < 3; ++k)
        if (patterns[k].empty())
            throw SourceError(std::string("manifest.txt: no art line with painter ") + kPainters[k]);
    // Sized for records 0 up to the highest number and filled with zeros, so numbers without
    // equipment keep empty names.
    std::vector<uint8_t> bytes(kPictureRecordSize * static_cast<size_t>(equipment.MaxNumber() + 1), 0);
    for (const EquipmentRecord& r : equipment.records)
        for (int k = 0; k < 3; ++k) {
            char name[kPictureNameSize] = {};
            std::string pattern = patterns[k];
            char number[8];
            std::snprintf(number, sizeof number, "%03d", r.number);
            // Puts the three-digit number in place of the marker: card%03d.bmz becomes card007.bmz
            // for equipment 7.
            pattern.replace(pattern.find("%03d"), 4, number);
            // At most 39 characters pass, which leaves a closing zero in the 40-byte field.
            if (pattern.size() >= kPictureNameSize)
                throw SourceError("manifest.txt: the picture name " + pattern +
                                  " does not fit the 40 bytes of TFXEquip.XA");
            std::memcpy(name, pattern.c_str(), pattern.size());
            // The offset is whole records up to the number, then whole names up to k: for
            // equipment 7 and the third picture, seven records plus 80 bytes.
            std::memcpy(bytes.data() + kPictureRecordSize * static_cast<size_t>(r.number) +
                            kPictureNameSize * static_cast<size_t>(k),
                        name, kPictureNameSize);
        }
    return bytes;
}

// Nothing is written to disk here; the files are returned as names and bytes. The manifest is
// walked once per kind, so its own line order does not matter between kinds.
GameDataSet BuildGameData(const Manifest& manifest, const EquipmentTable& equipment, const std::string& dataDir) {
    GameDataSet set;
    const std::string gameData = kGameDataFolder;
    const DataFileEntry* equipmentEntry = manifest.FindData("equipment");
    set.equipmentBytes = EquipmentFileBytes(equipment);
    set.pictureBytes = PictureFileBytes(manifest, equipment);
    set.files.push_back({gameData + "/" + equipmentEntry->name, set.equipmentBytes});
    set.files.push_back({gameData + "/" + equipmentEntry->params.at("pictures"), set.pictureBytes});
    // Has to happen before the first scenario, whose units refer to equipment in the game state.
    InstallEquipment(equipment);

    // Kept apart from set.texts, which goes on growing with place and scenario texts, so that
    // builders look up leader names in the leader list alone.
    std::vector<TextEntry> leaderTexts = LeaderTexts(dataDir + "/names.txt", "names.txt");
    set.texts = leaderTexts;

    for (const DataFileEntry& e : manifest.dataFiles)
        if (e.kind == "artmap") {
            ArtMapBuilt m = ReadArtMap(e, dataDir + "/" + e.source, set.texts);
            // The index is part of each place name's id, and both maps number their places from 1,
            // so a shared index would give two texts the same id.
            for (const ArtMapBuilt& other : set.artMaps)
                if (other.map.GetMapIndex() == m.map.GetMapIndex())
                    throw SourceError(e.source + ": index " + std::to_string(m.map.GetMapIndex()) +
                                      " is also the index of " + other.name);
            set.files.push_back({gameData + "/" + m.name + "ArtMap.amp", m.bytes});
            // Moved from only after its name and bytes have been used for the file entry.
            set.artMaps.push_back(std::move(m));
        }
    for (const DataFileEntry& e : manifest.dataFiles)
        if (e.kind == "scenario") {
            ScenarioBuilder builder(e, dataDir + "/" + e.source, equipment, set.artMaps, leaderTexts);
            ScenarioBuilt s = builder.Build(set.texts);
            // Scenario texts use the number in their ids, so a repeated number would mix up the
            // texts of two scenarios.
            for (const ScenarioBuilt& other : set.scenarios)
                if (other.number == s.number)
                    throw SourceError(e.source + ": scenario number " + std::to_string(s.number) + " is also " +
                                      other.base + "'s");
            set.files.push_back({gameData + "/" + s.base + "Scen.scn", s.bytes});
            set.scenarios.push_back(std::move(s));
        }
    for (const DataFileEntry& e : manifest.dataFiles)
        if (e.kind == "zones") {
            std::string ini = "[TFXZones]\r\n";
            for (const SourceLine& line : ReadSourceLines(dataDir + "/" + e.source, e.source)) {
                if (line.words[0] != "zone") line.Fail("a zones line is zone <n> <x>,<y>");
                int n = ParseIntIn(line.Word(1, "zone"), 0, 99, line.where, "zone");
                int x = 0, y = 0;
                ParsePair(line.Word(2, "place"), ',', &x, &y, line.where, "place");
                // The limits are for the button's upper left corner on a screen of 800 x 600: 800
                // - 28 = 772 and 600 - 28 = 572.
                if (x < 0 || y < 0 || x > 772 || y > 572) line.Fail("a zone button of 28 x 28 must fit the screen");
                // Checked before storing, because the assignment would otherwise replace the
                // earlier place silently.
                if (set.zones.count(n)) line.Fail("zone " + std::to_string(n) + " given twice");
                set.zones[n] = {x, y};
            }
            for (const auto& [n, place] : set.zones) {
                char buffer[64];
                // Zone 5 at 120,300 becomes the line Zone05=120,300.
                std::snprintf(buffer, sizeof buffer, "Zone%02d=%d,%d\r\n", n, place.first, place.second);
                ini += buffer;
            }
            set.files.push_back({gameData + "/" + e.name, std::vector<uint8_t>(ini.begin(), ini.end())});
        }
    // Campaigns come last because BuildCampaign is handed the whole set, with its scenarios and
    // zones in place.
    for (const DataFileEntry& e : manifest.dataFiles)
        if (e.kind == "campaign") {
            CampaignBuilt c = BuildCampaign(e, dataDir + "/" + e.source, set);
            for (const CampaignBuilt& other : set.campaigns)
                if (other.number == c.number)
                    throw SourceError(e.where, "campaign " + std::to_string(c.number) + " is also " + other.name);
            set.files.push_back({gameData + "/" + c.name, c.bytes});
            set.campaigns.push_back(std::move(c));
        }
    bool demo = false;
    // One match is enough; the loop has no early end, as the list is only scanned for the number.
    for (const CampaignBuilt& c : set.campaigns) demo |= c.number == kDemoCampaignNumber;
    if (!demo)
        throw SourceError("manifest.txt: no campaign line for TFXCmpn" + std::to_string(kDemoCampaignNumber) +
                          ".cmp, the campaign the program starts with");
    return set;
}

}  // namespace datakit
