// The equipment table source (data/equipment.txt): one line per equipment
// record, checked through the equipment record's own setters.
//
//   <number> <nation> <class> <mode> "<name>" [k=v ...]
//     nation  US UK RS GE IT (1..5)
//     class   infantry armour recon antitank fort artillery antiair fighter
//             bomber truck airlift (1..11), or the number
//     mode    leg wheeled air tracked mountain (move modes 0..4)
//     attack=soft,hard,air  defence=ground,air,third  close=n  target=soft|hard|air
//     points=move,fire (working points 0..15)  range=n spot=n profile=n move=n ammo=n
//     year=yy month=m  flags=<list of: ignoreentrench river target para airlift towed>
//     desc="<description>"
#pragma once

#include <string>
#include <vector>

#include "SourceText.h"
#include "equipment_c.h"

namespace datakit {

struct EquipmentRecord {
    SourcePlace where;
    int number = 0;
    int nation = 0;
    int equipClass = 0;
    int moveMode = 0;
    std::string name;
    std::string description;
    equipment_c record;
};

struct EquipmentTable {
    std::vector<EquipmentRecord> records;  // ascending numbers
    const EquipmentRecord* Find(int number) const;
    int MaxNumber() const { return records.empty() ? 0 : records.back().number; }
};

EquipmentTable ReadEquipmentTable(const std::string& path, const std::string& shownName);
// The equipment file: records 0..max, written by the record's own writer;
// numbers without a line get an inactive record.
std::vector<uint8_t> EquipmentFileBytes(const EquipmentTable& table);
// Puts the table into the game state's equipment slots (what the program's
// start-up does with the file), so scenarios can refer to it.
void InstallEquipment(const EquipmentTable& table);

inline constexpr const char* kClassNames[12] = {"",          "infantry", "armour",  "recon",  "antitank", "fort",
                                                "artillery", "antiair",  "fighter", "bomber", "truck",    "airlift"};
inline constexpr const char* kModeNames[5] = {"leg", "wheeled", "air", "tracked", "mountain"};

}  // namespace datakit
