// What the view shows, apart from the terrain: the units with their state,
// the marks of each hex (highlight, key and exit hexes, who holds it) and the
// switches of the view. The commands change it; the frame draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "TFXRendrMesh.h"
#include "rendrLattice.h"

namespace rendr {

inline constexpr size_t kMaxUnits = 256;

struct UnitState {
    uint32_t id = 0;
    uint32_t equip = 0;       // its own equipment id
    uint32_t shownEquip = 0;  // the equipment drawn: its own or its transport's
    int32_t side = -1;
    int32_t colour = 0;  // player colour 0..3
    HexRef hex;
    bool visible = false;  // a new unit is hidden until it is made visible
    uint8_t damage = 0;    // 0..3
    uint8_t ammo = 0;      // 0 full, 1 low, 2 none
    bool spent = false;    // out of actions
    bool entrenched = false;
    bool exiting = false;  // left the map through an edge: no longer drawn
    uint32_t order = 0;    // deployment order, for stacking
};

inline constexpr int8_t kNoMark = -1;

struct HexMarks {
    uint8_t highlight = 0;  // marker bits >> 27
    int8_t keyType = kNoMark;
    int8_t exitEdge = kNoMark;
    int8_t ownerCountry = kNoMark;
    int8_t ownerColour = 0;
};

// Marker bits of a highlight word, shifted down by 27.
inline constexpr uint8_t kMarkMove = 0x10, kMarkAttack = 0x08, kMarkOwn = 0x04, kMarkDeploy = 0x02, kMarkGrid = 0x01;

inline int HexIndex(int column, int row) { return column * kMeshRows + row; }

struct Scene {
    std::vector<UnitState> units;
    HexMarks hexes[kMeshCells];
    bool highlightShown = false;  // a highlight record is in force
    uint32_t nextOrder = 1;
    uint32_t marksVersion = 1;  // changes whenever a hex mark does

    UnitState* Find(uint32_t id);
    const UnitState* Find(uint32_t id) const;
    void Remove(uint32_t id);
    void ClearMarks();
    // Whether any hex is marked for moving or deploying: the rest of the map
    // is then shaded.
    bool ShadesUnmarked() const;
    bool GridShown() const;
};

// The player colours: 0..3 as the program numbers them (side 1 gets 0 and 2,
// side 0 gets 1 and 3), other values by the unit's side.
int NormalColour(int32_t colour, int32_t side);

}  // namespace rendr
