// Reading, checking and writing the equipment table.
#include "EquipmentTable.h"

#include <algorithm>

#include "OutputFiles.h"
#include "Style.h"
#include "quorGetPointer_c.h"

namespace datakit {

// Turns the equipment source into checked records, then into the bytes of the equipment file and
// into the game state. ReadRecord parses one line and passes its values through the setters of
// equipment_c, so a value the record refuses stops the build at that line. ReadEquipmentTable
// gathers the records, refuses repeated numbers, sorts them and checks the transports.
// EquipmentFileBytes and InstallEquipment work on that finished table, whose last record must hold
// the highest number. A lookup of a number without a line gives null.
const EquipmentRecord* EquipmentTable::Find(int number) const {
    for (const EquipmentRecord& r : records)
        if (r.number == number) return &r;
    return nullptr;
}

namespace {

// The range 0..255 is checked value by value, so callers can narrow the numbers to unsigned char
// without loss. The count is checked last, which makes fixed indexes into the result valid.
std::vector<int> Numbers(const SourceLine& line, const std::string& key, size_t count, const char* what) {
    std::vector<int> out;
    for (const std::string& v : SplitList(line.Need(key))) out.push_back(ParseIntIn(v, 0, 255, line.where, what));
    if (out.size() != count) line.Fail(key + "= needs " + std::to_string(count) + " numbers");
    return out;
}

// Setters of the record answer 0 for a refusal; this turns that answer into an error that names
// the source line.
void Require(const SourceLine& line, signed char ok, const std::string& what) {
    if (!ok) line.Fail("the equipment record refuses " + what);
}

// Fills two things side by side: the plain fields, which the rest of the kit reads, and the
// equipment_c record, which is what gets written. The texts stay in the plain fields; the record
// receives object ids built from the number.
EquipmentRecord ReadRecord(const SourceLine& line) {
    line.CheckAttrs({"attack", "defence", "close", "target", "points", "range", "spot", "profile", "move", "ammo",
                     "year", "month", "flags", "desc"});
    if (line.words.size() != 5) line.Fail("expected: <number> <nation> <class> <mode> \"<name>\" [k=v ...]");
    EquipmentRecord r;
    r.where = line.where;
    r.number = ParseIntIn(line.words[0], 1, 999, line.where, "equipment number");
    r.nation = style::NationOfCode(line.words[1]);
    if (r.nation == 0) line.Fail("unknown nation \"" + line.words[1] + "\" (US UK RS GE IT)");
    r.equipClass = 0;
    // Counting starts at 1 because slot 0 of kClassNames is empty and 0 means not found. A word
    // that matches no name is read as a number next, so "recon" and "3" both give class 3.
    for (int i = 1; i <= 11; ++i)
        if (line.words[2] == kClassNames[i]) r.equipClass = i;
    if (r.equipClass == 0) r.equipClass = ParseIntIn(line.words[2], 1, 11, line.where, "class");
    // Not found has to be -1 here, since 0 is a real mode (leg).
    r.moveMode = -1;
    for (int i = 0; i < 5; ++i)
        if (line.words[3] == kModeNames[i]) r.moveMode = i;
    if (r.moveMode < 0) line.Fail("unknown move mode \"" + line.words[3] + "\" (leg wheeled air tracked mountain)");
    r.name = line.words[4];
    r.description = line.Attr("desc");
    if (r.name.empty() || r.name.size() > 40) line.Fail("a name of 1..40 characters");

    equipment_c& e = r.record;
    Require(line, e.SetActive(1), "the active flag");
    Require(line, e.SetName(objectID_c(XA, Equip, 0, static_cast<unsigned short>(r.number), idStrName)), "the name");
    Require(line, e.SetDescription(objectID_c(XA, Equip, 0, static_cast<unsigned short>(r.number), idStrSecond)),
            "the description");
    Require(line, e.SetEquipClass(static_cast<equipClassType_e>(r.equipClass)), "the class");
    Require(line, e.SetMoveMode(static_cast<moveMode_e>(r.moveMode)), "the move mode");
    Require(line, e.SetNation(static_cast<countries_e>(r.nation)), "the nation");
    std::vector<int> attack = Numbers(line, "attack", 3, "attack");
    std::vector<int> defence = Numbers(line, "defence", 3, "defence");
    // The position in the list is the enum value, so the order in the source matters: attack=4,9,0
    // sets target type 0 to 4, type 1 to 9 and type 2 to 0.
    for (int i = 0; i < 3; ++i) {
        Require(line,
                e.SetAttack(static_cast<targetType_e>(i), static_cast<unsigned char>(attack[static_cast<size_t>(i)])),
                "an attack value");
        Require(line,
                e.SetDefense(static_cast<attackFrom_e>(i), static_cast<unsigned char>(defence[static_cast<size_t>(i)])),
                "a defence value");
    }
    std::vector<int> points = Numbers(line, "points", 2, "working points");
    // Numbers lets 0..255 through; the narrower limit for working points is left to SetAttribute.
    Require(line, e.SetAttribute(attribMove, static_cast<unsigned char>(points[0])), "the move points (0..15)");
    Require(line, e.SetAttribute(attribFire, static_cast<unsigned char>(points[1])), "the fire points (0..15)");
    e.SetCloseCombat(static_cast<unsigned char>(ParseIntIn(line.Need("close"), 0, 255, line.where, "close")));
    const std::string target = line.Need("target");
    int type = target == "soft" ? 0 : target == "hard" ? 1 : target == "air" ? 2 : -1;
    if (type < 0) line.Fail("target= is soft, hard or air");
    Require(line, e.SetDefenseType(static_cast<targetType_e>(type)), "the target type");
    // The answers of these setters are not looked at, so the limits passed to ParseIntIn are the
    // check that stops a bad value.
    e.SetFiringRange(static_cast<unsigned char>(ParseIntIn(line.Need("range"), 0, 20, line.where, "range")));
    e.SetSpottingRange(static_cast<unsigned char>(ParseIntIn(line.Need("spot"), 0, 20, line.where, "spot")));
    e.SetProfile(static_cast<unsigned char>(ParseIntIn(line.Need("profile"), 0, 20, line.where, "profile")));
    e.SetMaxMove(static_cast<unsigned char>(ParseIntIn(line.Need("move"), 0, 126, line.where, "move")));
    e.SetMaxAmmo(static_cast<unsigned char>(ParseIntIn(line.Need("ammo"), 0, 100, line.where, "ammo")));
    Require(line, e.SetYearAvail(static_cast<unsigned char>(ParseInt(line.Need("year"), line.where, "year"))),
            "the year (20..48)");
    Require(line, e.SetMonthAvail(static_cast<unsigned char>(line.AttrInt("month", 1))), "the month (1..12)");
    // Without flags= the list is empty and no flag setter is called.
    for (const std::string& flag : line.Has("flags") ? SplitList(line.Attr("flags")) : std::vector<std::string>{}) {
        signed char ok = 0;
        if (flag == "ignoreentrench")
            ok = e.SetIgnoreEntrench(1);
        else if (flag == "river")
            ok = e.SetRiverAssault(1);
        else if (flag == "target")
            ok = e.SetTargetUnit(1);
        else if (flag == "para")
            ok = e.SetParatroop(1);
        else if (flag == "airlift")
            ok = e.SetAirTransportable(1);
        else if (flag == "towed")
            ok = e.SetTowed(1);
        else
            line.Fail("unknown flag \"" + flag + "\" (ignoreentrench river target para airlift towed)");
        Require(line, ok, "the flag " + flag);
    }
    // What the rules need of the classes: air classes move in the air mode,
    // and ground units do not.
    const bool air = r.equipClass == 8 || r.equipClass == 9 || r.equipClass == 11;
    if (air != (r.moveMode == 2)) line.Fail("air classes (fighter, bomber, airlift) and only they move in mode air");
    if (r.equipClass == 8 && type != 2) line.Fail("a fighter is an air target (target=air)");
    return r;
}

}  // namespace

EquipmentTable ReadEquipmentTable(const std::string& path, const std::string& shownName) {
    EquipmentTable table;
    for (const SourceLine& line : ReadSourceLines(path, shownName)) {
        EquipmentRecord r = ReadRecord(line);
        // Must run before the push, or the record would find itself.
        if (table.Find(r.number) != nullptr) line.Fail("equipment number " + std::to_string(r.number) + " given twice");
        table.records.push_back(std::move(r));
    }
    // MaxNumber takes the last record as the highest, so the file size depends on this sort.
    std::sort(table.records.begin(), table.records.end(),
              [](const EquipmentRecord& a, const EquipmentRecord& b) { return a.number < b.number; });
    // The transports that the rules carry units with, by nation, side and
    // move mode: they must exist, as ground or air transports.
    static const int kAir[5] = {17, 12, 4, 6, 4};
    static const int kGround[3][5] = {{18, 11, 2, 5, 1}, {20, 16, 2, 13, 1}, {19, 15, 3, 7, 1}};
    // A missing number has no line to point at, so that error names the source file; a wrong class
    // is reported at the record's own line.
    auto need = [&](int number, bool air) {
        const EquipmentRecord* r = table.Find(number);
        if (r == nullptr)
            throw SourceError(shownName + ": transport equipment " + std::to_string(number) +
                              " is missing (the rules carry units in it)");
        if ((r->equipClass == 11) != air)
            throw SourceError(r->where, std::string("equipment ") + std::to_string(number) + " must be " +
                                            (air ? "an airlift" : "a truck") + " transport");
    };
    for (int n : kAir) need(n, true);
    for (const auto& row : kGround)
        for (int n : row) need(n, false);
    return table;
}

std::vector<uint8_t> EquipmentFileBytes(const EquipmentTable& table) {
    MemoryFile file;
    const equipment_c empty;
    // The loader finds a record by its position, so gaps have to be filled: a table with numbers 1
    // and 3 gives four records, with 0 and 2 empty. An empty table still gives record 0.
    for (int n = 0; n <= table.MaxNumber(); ++n) {
        const EquipmentRecord* r = table.Find(n);
        if (!(r ? r->record : empty).SaveEquipRecord(&file)) throw SourceError("the equipment file could not be built");
    }
    return file.Bytes();
}

void InstallEquipment(const EquipmentTable& table) {
    // Loads from the same bytes that go into the file instead of copying the records, so scenarios
    // are built against what the loader makes of that file.
    MemoryFile file(EquipmentFileBytes(table));
    equipment_c::LoadEquipmentTable(&file);
}

}  // namespace datakit
