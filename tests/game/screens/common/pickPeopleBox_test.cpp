// The chat recipients box with one to four players: who is listed, on which
// art, what it draws and where, and hiding it.
#include "PickPeopleBoxClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/draw/WidgetScreen.h"
#include "kit/fakes/FakeComms.h"

using namespace tfxkit;

namespace {

// Fills the recipients box with made-up player rows and checks both its labels and the pixels it
// draws. The fixture writes two plain-coloured pictures as the box's art, so one pixel tells which
// was used, and a fake session gives this machine an id whose row the box must leave out. Fill
// decides the names and the art, Show copies the box to the display and Hide makes it draw
// nothing. The last test runs without the fixture, with no drawing library at all.
constexpr uint32_t kTwoArt = 0xC8B48C;    // parchment
constexpr uint32_t kThreeArt = 0xB4C8A0;  // pale green
constexpr uint32_t kBorder = 0x5A4632;
constexpr DWORD kOwnID = 20;

// Splits an 0xRRGGBB colour and packs it as 5-6-5, so it can be compared directly with a pixel
// read from a surface.
uint16_t Pixel565(uint32_t rgb) { return Rgb565((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A 164 by 62 picture in one colour with a border one pixel wide, which lets a test find the box's
// exact edge on the display.
bmpPicture_t BoxArt(uint32_t fill) {
    bmpPicture_t p;
    p.width = 164;
    p.height = 62;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.pixels.push_back(x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1 ? kBorder : fill);
    return p;
}

class PickPeopleBox : public ::testing::Test {
protected:
    void SetUp() override {
        screen.WriteArt("PickPeopleBox2.bmz", BoxArt(kTwoArt));
        screen.WriteArt("PickPeopleBox3.bmz", BoxArt(kThreeArt));
        FakeComms::Get().Reset();
        // The id must be set before the join below, which hands it to comms.
        FakeComms::Get().SetOwnID(kOwnID);
        comms.JoinSession(0, "Anna");  // this machine's id is now kOwnID
        box = std::make_unique<PickPeopleBoxClass>();
        // Checks the last of the three labels; the tests would otherwise follow a null pointer.
        ASSERT_NE(box->m_pNameLabels[2], nullptr);
    }

    // Lists the visible labels in label order, so a box with nobody to pick, or a hidden one,
    // gives an empty list.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (LabelClass* label : box->m_pNameLabels)
            if (label->m_bVisible) names.push_back(label->GetText());
        return names;
    }
    // Whether some pixel of the box surface in the label's rows has the name colour.
    bool NameDrawnInLine(int line) const {
        IDirectDrawSurface4* s = box->m_pBoxSurface->m_pSurface;
        for (int y = 3 + 20 * line; y < 19 + 20 * line; ++y)
            for (int x = 20; x < 164; ++x)
                if (PixelAt(s, x, y) == Pixel565(0x1E1E1E)) return true;
        return false;
    }

    widgetScreen_c screen;
    TFXCommsClass comms{nullptr, nullptr};
    // Declared last so that it is destroyed first, while the session and the drawing object still
    // exist.
    std::unique_ptr<PickPeopleBoxClass> box;
};

PickPeopleRow Row(DWORD id, const char* name, bool active = true) { return {active, id, name}; }

}  // namespace

TEST_F(PickPeopleBox, ListsTheOtherPlayersOnTheArtForTheirNumber) {
    struct Case {
        const char* what;
        PickPeopleRow rows[kPickPeopleRows];
        std::vector<std::string> names;
        uint32_t art;  // 0: no art (the surface stays clear)
    } cases[] = {
        {"alone", {Row(kOwnID, "Anna"), Row(0, "", false), Row(0, "", false), Row(0, "", false)}, {}, 0},
        {"two players",
         {Row(kOwnID, "Anna"), Row(21, "Boris"), Row(0, "", false), Row(0, "", false)},
         {"Boris"},
         kTwoArt},
        {"three players",
         {Row(21, "Boris"), Row(kOwnID, "Anna"), Row(22, "Carl"), Row(0, "", false)},
         {"Boris", "Carl"},
         kTwoArt},
        {"four players",
         {Row(21, "Boris"), Row(22, "Carl"), Row(kOwnID, "Anna"), Row(23, "Dora")},
         {"Boris", "Carl", "Dora"},
         kThreeArt},
        {"a peer with this machine's name",
         {Row(kOwnID, "Anna"), Row(21, "Anna"), Row(0, "", false), Row(0, "", false)},
         {"Anna"},
         kTwoArt},
        {"no row of this machine: three at most",
         {Row(21, "B"), Row(22, "C"), Row(23, "D"), Row(24, "E")},
         {"B", "C", "D"},
         kThreeArt},
        {"inactive rows",
         {Row(21, "Gone", false), Row(kOwnID, "Anna"), Row(0, "", false), Row(22, "Carl")},
         {"Carl"},
         kTwoArt},
    };
    // The same box is filled again for each case, so names and art left from the case before would
    // show: after three names, the next case must be back to one.
    for (const Case& c : cases) {
        box->Fill(c.rows, &comms);
        EXPECT_EQ(Shown(), c.names) << c.what;
        EXPECT_TRUE(box->m_pBoxSurface->m_bVisible) << c.what;
        // Row 60 lies below the last name line and above the border in row 61, so this pixel shows
        // the plain art, or the clear colour when no art is used.
        uint16_t corner = PixelAt(box->m_pBoxSurface->m_pSurface, 5, 60);
        EXPECT_EQ(corner, c.art ? Pixel565(c.art) : Pixel565(0xFF00FF)) << c.what;
        for (int line = 0; line < kPickPeopleLabels; ++line)
            EXPECT_EQ(NameDrawnInLine(line), line < static_cast<int>(c.names.size())) << c.what << ", line " << line;
    }
}

TEST_F(PickPeopleBox, ANameWithoutItsEndIsReadWithinItsField) {
    char unterminated[kPickPeopleNameSize];
    // Leaves no terminating zero in the array, so reading must stop at kPickPeopleNameSize
    // characters. The row with a null name is still listed, with an empty label.
    std::memset(unterminated, 'W', sizeof unterminated);
    PickPeopleRow rows[kPickPeopleRows] = {Row(kOwnID, "Anna"), Row(21, unterminated), Row(22, nullptr),
                                           Row(0, "", false)};
    box->Fill(rows, &comms);
    EXPECT_EQ(Shown(), (std::vector<std::string>{std::string(kPickPeopleNameSize, 'W'), ""}));
}

TEST_F(PickPeopleBox, ShowDrawsTheBoxWhereAskedUntilHidden) {
    PickPeopleRow rows[kPickPeopleRows] = {Row(21, "Boris"), Row(22, "Carl"), Row(kOwnID, "Anna"), Row(23, "Dora")};
    box->Fill(rows, &comms);
    // A colour that neither picture uses, so untouched pixels can be told from the box.
    Fill(screen.Display(), Pixel565(0x203040));
    EXPECT_TRUE(box->Show(600, 10, screen.Display()));
    EXPECT_EQ(PixelAt(screen.Display(), 600 + 5, 10 + 60), Pixel565(kThreeArt));
    // The box's last pixel; the two checks after it look one pixel to the left of the box and one
    // below it, so the box may cover only columns 600 to 763 and rows 10 to 71.
    EXPECT_EQ(PixelAt(screen.Display(), 600 + 163, 10 + 61), Pixel565(kBorder));
    EXPECT_EQ(PixelAt(screen.Display(), 599, 10), Pixel565(0x203040));
    EXPECT_EQ(PixelAt(screen.Display(), 600, 10 + 62), Pixel565(0x203040));
    if (const char* path = std::getenv("TFX_PICTURE_OUT")) {  // for looking at it by eye
        std::vector<uint16_t> px = Pixels(screen.Display());
        bmpPicture_t picture;
        picture.width = 800;
        picture.height = 600;
        // Spreads 5-6-5 back to 0xRRGGBB, leaving the lowest bits zero: white, 0xFFFF, becomes
        // 0xF8FCF8.
        for (uint16_t p : px) picture.pixels.push_back(((p >> 11) << 19) | (((p >> 5) & 63) << 10) | ((p & 31) << 3));
        std::vector<uint8_t> bmp = BmpFile(picture);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), bmp.size());
    }

    box->Hide();
    EXPECT_FALSE(box->m_pBoxSurface->m_bVisible);
    EXPECT_TRUE(Shown().empty());
    // Paints over the box drawn earlier; otherwise its pixels would still be there and the check
    // after Show would say nothing.
    Fill(screen.Display(), Pixel565(0x203040));
    box->Show(600, 10, screen.Display());
    EXPECT_EQ(PixelAt(screen.Display(), 605, 70), Pixel565(0x203040));
}

TEST(PickPeopleBoxWithoutDrawing, NothingIsMadeWithoutTheDrawingLibrary) {
    DrawDllMainClass* saved = gpDrawLibrary;
    gpDrawLibrary = nullptr;
    {
        // The inner block destroys the box while the library pointer is still null, so the
        // destructor is covered too. The pointer is put back afterwards for the tests that follow.
        PickPeopleBoxClass box;
        EXPECT_EQ(box.m_pBoxSurface, nullptr);
        EXPECT_EQ(box.m_pNameLabels[0], nullptr);
        PickPeopleRow rows[kPickPeopleRows] = {Row(21, "B"), Row(0, "", false), Row(0, "", false), Row(0, "", false)};
        box.Fill(rows, nullptr);
        box.Hide();
        EXPECT_FALSE(box.Show(0, 0, nullptr));
    }
    gpDrawLibrary = saved;
}
