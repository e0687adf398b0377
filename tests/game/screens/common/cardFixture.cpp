// The small battle of the card painter and unit bar tests.
#include "cardFixture.h"

#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "kit/draw/Surfaces.h"
#include "win/winapi.h"

using namespace tfxkit;

namespace {

// Interface texts of the leader panel's captions.
constexpr struct {
    unsigned short id;
    const char* text;
} kCaptions[] = {{350, "Name:"}, {351, "Born in:"}, {352, "Born:"}, {355, "Kills by class"}};

}  // namespace

// The state tables are reset before the players go in, and gLocalPlayerID is set before it is
// copied as the active player. Art and the picture table come last.
void CardFixture::SetUp() {
    standIn::Reset();
    stateBuilder_c().ResetAll().FlatMap(0).Player(0, side0, false, 1).Player(1, side1, true, 4);
    gLocalPlayerID = quorGetPointer_c::PlayerId(0);
    gamingInfo_c& game = *quorGetPointer_c().GameInfo();
    game.m_activePlayer = gLocalPlayerID;
    game.m_gameTurn = 3;
    for (const auto& caption : kCaptions) Text(objectID_c(XA, Interface, 1, caption.id, idStrName), caption.text);
    // The global points into this fixture, so TearDown has to clear it before texts_ is destroyed.
    gpStringTable = &texts_;
    WriteCardArt(screen_.Art());
    pictures_.assign(30, std::vector<char>(EquipPictureTableClass::kRecordSize, 0));
    // Stores record 0 over itself; the call is made because PictureRecord also writes the 30
    // zeroed records to the art folder and loads them.
    PictureRecord(0, pictures_[0]);
}

// Drops the reference held on each surface that Plain handed out, so tests must not release those
// themselves.
void CardFixture::TearDown() {
    for (IDirectDrawSurface4* surface : surfaces_) surface->Release();
    gpStringTable = nullptr;
    standIn::Release();
}

// Rewrites the whole table, since records are found by position: with 160-byte records, record 3
// starts at byte 480. The index must be 0 to 29, as it is not checked, and a record of another
// length would shift those after it.
void CardFixture::PictureRecord(int index, const std::vector<char>& record) {
    pictures_[static_cast<size_t>(index)] = record;
    std::string bytes;
    for (const std::vector<char>& r : pictures_) bytes.append(r.begin(), r.end());
    screen_.Art().Write("TFXEquip.XA", bytes);
    gEquipPictureTable.Load(screen_.Art().File("TFXEquip.XA"));
}

void CardFixture::Text(objectID_c id, const char* text) { texts_.SetText(&id, text); }

// The leader must already be in its slot, because the text ids are built from its name and
// background numbers. A null argument leaves that text unset.
void CardFixture::LeaderTexts(int slot, const char* name, const char* background) {
    const leader_c& leader = stateBuilder_c::LeaderAt(slot);
    // The :: is needed because the method Leader hides the global name inside this class.
    if (name != nullptr) Text(objectID_c(XD, ::Leader, 0, leader.GetNameID().GetID(), idStrName), name);
    if (background != nullptr)
        Text(objectID_c(XD, ::Leader, 0, leader.GetBackground().GetID(), idStrSecond), background);
}

// The number also indexes the picture records, so it must stay below 30. Number 7 gets pictures
// named from "e7".
equipment_c& CardFixture::Equipment(int number, int equipClass, int moveMode, equipLook_e look, uint32_t colour,
                                    const char* name) {
    stateBuilder_c().Equipment(number, equipClass, moveMode);
    PictureRecord(number, WriteEquipPictures(screen_.Art(), "e" + std::to_string(number), look, colour));
    Text(objectID_c(XA, Equip, 0, static_cast<unsigned short>(number), idStrName), name);
    return stateBuilder_c::EquipmentAt(number);
}

leader_c& CardFixture::Leader(int slot, int nationality, int equipClass, int level, int portrait) {
    stateBuilder_c().Leader(slot, equipClass, static_cast<uint8_t>(level), nationality);
    leader_c& leader = stateBuilder_c::LeaderAt(slot);
    // Text numbers start at 1, so slot 0 uses number 1.
    const unsigned short number = static_cast<unsigned short>(slot + 1);
    leader.m_nameId = objectID_c(XD, ::Leader, 0, number, idStrName);
    leader.m_background = objectID_c(XD, ::Leader, 0, number, idStrSecond);
    leader.m_portraitId = objectID_c(XD, ::Leader, 0, static_cast<unsigned short>(portrait), idStrObject);
    // The picture is numbered one above the id: portrait 138 writes 139, while 139 writes none.
    // The leader is placed either way.
    if (portrait + 1 < 140 && nationality >= 1 && nationality <= 5)
        WritePortrait(screen_.Art(), nationality, portrait + 1);
    return leader;
}

// The equipment must be placed first, since the ammunition is worked out from its maximum. The
// slot is also the map column, which keeps units apart on row 4.
unit_c& CardFixture::Unit(int slot, int player, int equipNumber, int leaderSlot, int actions, int strength,
                          status_e status) {
    stateBuilder_c().Unit(slot, equipNumber, leaderSlot, player, coord_t{static_cast<int16_t>(slot), 4}, status);
    unit_c& unit = stateBuilder_c::UnitAt(slot);
    unit.m_maxStrength = static_cast<uint8_t>(strength);
    unit.m_strength = static_cast<uint8_t>(strength);
    // The action count sits in the upper 16 bits: 2 actions give 0x00020000.
    unit.m_command[1] = static_cast<uint32_t>(actions) << 16;
    unit.m_ammo = 2 * stateBuilder_c::EquipmentAt(equipNumber).GetMaxAmmo();
    // The roster position wraps at kPlayerUnitSlots, so two units of one player whose slots differ
    // by that number would overwrite each other.
    PlayerAt(player).m_roster[slot % kPlayerUnitSlots] = UnitId(slot);
    return unit;
}

IDirectDrawSurface4* CardFixture::Plain(int width, int height, uint16_t colour) {
    IDirectDrawSurface4* surface = NewSurface(screen_.DD(), width, height);
    Fill(surface, colour);
    surfaces_.push_back(surface);
    return surface;
}

IDirectDrawSurface4* CardFixture::Backdrop(int width, int height, const std::vector<RECT>& panels) {
    paint_c p(width, height, 0x262B30);
    p.Gradient(0, 0, width, height, 0x30363C, 0x1E2226);
    for (const RECT& r : panels) {
        const int w = r.right - r.left, h = r.bottom - r.top;
        // The dark border reaches 2 pixels past the panel on every side, so a 100 x 50 panel gets
        // a 104 x 54 rectangle.
        p.Rect(r.left - 2, r.top - 2, w + 4, h + 4, 0x14171A);
        p.Gradient(r.left, r.top, w, h, 0xE2D8BC, 0xC8BA94);
        p.Bevel(r.left, r.top, w, h, 0xF4ECD4, 0x8C7C58);
    }
    // Taken before Plain adds to surfaces_, whose growth gives the next backdrop a different file
    // name.
    const std::string name = "fx_backdrop_" + std::to_string(surfaces_.size()) + ".bmz";
    screen_.WriteArt(name, p.Picture());
    IDirectDrawSurface4* surface = Plain(width, height, 0);
    SpriteClass backdrop(name, name.c_str(), 0, 0, 0, 0, 1, 1, nullptr, 0, 0, 0, 0, 0, 0, false, 0, true, true,
                         nullptr);
    backdrop.draw(surface);
    return surface;
}

::testing::AssertionResult CardFixture::ShowsFrame(IDirectDrawSurface4* surface, LONG x, LONG y, SpriteClass* sprite,
                                                   LONG frame, uint16_t ground, bool mirrored) {
    if (sprite == nullptr) return ::testing::AssertionFailure() << "no sprite";
    // The sprite stays on this frame afterwards; only its position is put back.
    sprite->SetSequence(frame);
    const RECT r = sprite->GetFrameRect();
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    IDirectDrawSurface4* alone = Plain(w, h, ground);
    // Drawing at 0, 0 lines the frame up with the reference surface. The position is restored
    // before comparing, so the early return on a mismatch leaves it intact too.
    const LONG oldX = sprite->m_lX, oldY = sprite->m_lY;
    sprite->m_lX = 0;
    sprite->m_lY = 0;
    if (mirrored)
        sprite->HFlipDraw(alone);
    else
        sprite->draw(alone);
    sprite->m_lX = oldX;
    sprite->m_lY = oldY;
    // Every pixel counts, so where the frame leaves its ground showing, the tested surface must
    // have the same ground colour.
    for (LONG j = 0; j < h; ++j)
        for (LONG i = 0; i < w; ++i)
            if (PixelAt(surface, x + i, y + j) != PixelAt(alone, i, j))
                return ::testing::AssertionFailure() << sprite->m_strName << " frame " << frame << " not at " << x
                                                     << "," << y << " (pixel " << i << "," << j << " differs)";
    return ::testing::AssertionSuccess();
}
