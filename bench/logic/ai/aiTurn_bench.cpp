// A whole computer turn, animations off (no display waits: the game events
// go to a callback that keeps nothing), on a battle of 60 units: the sample
// town battle with its armies doubled up to the unit table's 60. Each
// iteration plays the whole game, computer against computer, from the same
// start under 20 seeds, and reports the median and the largest time of a
// computer turn over all those turns, with the combat estimates, the
// line-of-sight questions and the traces the cache could not answer, and the
// move-map fills of the turns.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/memoryFile.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "selfPlay.h"
#include "tfai_c.h"
#include "unit_c.h"

namespace {

uint32_t gQuestions = 0;
uint32_t gTraces = 0;

// The library's own definition of a line-of-sight member.
using lineOfSight_t = signed char (*)(const entireMap_c*, coord_t, coord_t);
lineOfSight_t LibraryOwn(const char* symbol) { return reinterpret_cast<lineOfSight_t>(dlsym(RTLD_NEXT, symbol)); }

}  // namespace

// Every line-of-sight question the rules library asks passes here first (the
// executable's definitions stand in front of the library's), is counted and
// goes on to the library's own answer: the cache, and the trace behind it
// for a pair not traced before.
signed char entireMap_c::CheckLOSPath(coord_t a, coord_t b) const {
    static const lineOfSight_t own = LibraryOwn("_ZNK11entireMap_c12CheckLOSPathE7coord_tS0_");
    ++gQuestions;
    return own ? own(this, a, b) : 0;
}

signed char entireMap_c::TraceLOSPath(coord_t a, coord_t b) const {
    static const lineOfSight_t own = LibraryOwn("_ZNK11entireMap_c12TraceLOSPathE7coord_tS0_");
    ++gTraces;
    return own ? own(this, a, b) : 0;
}

namespace {

constexpr int kSeeds = 20;
constexpr int kUnits = 60;

int32_t Quiet(unsigned char* const, uint32_t) { return 0; }

// A free hex for a copy of the unit: the nearest on the map with no unit in
// its medium, owned by its side, and not next to an enemy.
bool FreeHexNear(const unit_c& unit, coord_t* out) {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    const playMap_c& play = map->m_playMap;
    const moveMedium_e medium = unit.IsAirUnitYN() ? mediumAir : mediumGround;
    const side_e side = unit.GetUnitSide();
    unsigned best = 99;
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
            if (!map->m_artMap.IsHexOnMapYN(h) || play.GetUnitID(h, medium).GetFullId() != 0) continue;
            objectID_c owner;
            side_e ownerSide;
            map->m_scenMap.GetOwnership(h, &owner, &ownerSide);
            if (ownerSide != side || play.CountAdjacentEnemy(h, mediumGround, side) > 0) continue;
            if (!play.IsLegalHexYN(unit.GetUnitUnit(), h)) continue;
            const unsigned d = GetHexDistance(h, unit.GetUnitLocation());
            if (d < best) {
                best = d;
                *out = h;
            }
        }
    return best < 99;
}

// Copies of the units on the map, each with a copy of its leader, beside
// the originals until the unit table is full.
void DoubleUp() {
    quorGetPointer_c access;
    std::vector<int> originals;
    for (int i = 0; i < kMaxUnits; ++i) {
        const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(i)), 0);
        if (unit && unit->GetUnitStatus() == statusOnMap) originals.push_back(i);
    }
    for (size_t k = 0; !originals.empty() && k < 4 * kMaxUnits; ++k) {
        const objectID_c slot = access.FindEmptyUnitSlot();
        if (slot.GetFullId() == 0 || slot.GetID() >= kUnits) break;
        const unit_c* from =
            access.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(originals[k % originals.size()])), 0);
        player_c* owner = from->Owner();
        const unsigned short rosterSlot = owner->FindEmptyUnitAvailSlot();
        coord_t hex{};
        if (rosterSlot >= kPlayerUnitSlots || !FreeHexNear(*from, &hex)) continue;
        const objectID_c leaderId = access.FindEmptyLeaderSlot();
        leader_c* leader = access.Leader(leaderId, 1);
        *leader = *access.Leader(from->GetUnitLeader(), 1);
        unit_c* unit = access.Unit(slot, 1);
        unit->CopyUnitObject(from);
        unit->m_ownId = slot;
        unit->m_leaderId = leaderId;
        unit->m_location = hex;
        owner->m_roster[rosterSlot] = slot;
        access.Map()->m_playMap.FillUnitMap();
    }
}

struct turn_t {
    double ms;
    uint32_t estimates, questions, traces, fills;
};

template <class T, class Key>
double Median(std::vector<T> v, Key key) {
    std::sort(v.begin(), v.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
    return v.empty() ? 0.0 : static_cast<double>(key(v[v.size() / 2]));
}

template <class T, class Key>
double Largest(const std::vector<T>& v, Key key) {
    double m = 0;
    for (const T& t : v) m = std::max(m, static_cast<double>(key(t)));
    return m;
}

void BM_ComputerTurnOf60Units(benchmark::State& state) {
    quorGetPointer_c access;
    if (!selfPlay::LoadSampleScenario("SPS_Town")) {
        state.SkipWithError("no sample town battle");
        return;
    }
    access.SetCallback(&Quiet);
    gamingInfo_c* game = access.GameInfo();
    // The start of the battle, doubled up, saved once: every seed plays the
    // whole game from there.
    selfPlay::SetUpGame(1);
    DoubleUp();
    int units = 0;
    for (int i = 0; i < kMaxUnits; ++i)
        if (access.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(i)), 0)) ++units;
    memoryFile_c start;
    game->SaveGame(&start);
    const int limit = (access.ScenInfo()->GetTotalTurns() + 1) * kMaxPlayers;

    std::vector<turn_t> turns;
    for (auto _ : state) {
        turns.clear();
        for (int s = 0; s < kSeeds; ++s) {
            start.Rewind();
            game->LoadGame(&start);
            random_c* dice = access.Random();
            dice->SetSeed(7919u * static_cast<uint32_t>(s + 1));
            bool going = game->NextTurn() != 0;
            dice->ResetSeed();
            for (int n = 0; going && n < limit; ++n) {
                gQuestions = 0;
                gTraces = 0;
                dice->SetSeed(dice->GetSeed());
                const auto t0 = std::chrono::steady_clock::now();
                access.TfAi()->DoAi();
                const auto t1 = std::chrono::steady_clock::now();
                dice->ResetSeed();
                const aiCounts_t& counts = tfai_c::GetCounts();
                turns.push_back(turn_t{std::chrono::duration<double, std::milli>(t1 - t0).count(), counts.estimates,
                                       gQuestions, gTraces, counts.moveMapFills});
                going = selfPlay::HandOver();
            }
        }
    }
    state.counters["units"] = units;
    state.counters["turns"] = static_cast<double>(turns.size());
    state.counters["turn_ms_median"] = Median(turns, [](const turn_t& t) { return t.ms; });
    state.counters["turn_ms_max"] = Largest(turns, [](const turn_t& t) { return t.ms; });
    state.counters["estimates_median"] = Median(turns, [](const turn_t& t) { return t.estimates; });
    state.counters["estimates_max"] = Largest(turns, [](const turn_t& t) { return t.estimates; });
    state.counters["los_asked_median"] = Median(turns, [](const turn_t& t) { return t.questions; });
    state.counters["los_asked_max"] = Largest(turns, [](const turn_t& t) { return t.questions; });
    state.counters["los_traced_median"] = Median(turns, [](const turn_t& t) { return t.traces; });
    state.counters["los_traced_max"] = Largest(turns, [](const turn_t& t) { return t.traces; });
    state.counters["fills_median"] = Median(turns, [](const turn_t& t) { return t.fills; });
    state.counters["fills_max"] = Largest(turns, [](const turn_t& t) { return t.fills; });
    access.SetCallback(nullptr);
}
BENCHMARK(BM_ComputerTurnOf60Units)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
