// Compressed image files: loading into surfaces, the dispatch by name, bad
// and hostile files, and the writer.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "CompressedImageWriter.h"
#include "ddutil.h"
#include "kit/draw/BmpBytes.h"
#include "kit/draw/Surfaces.h"
#include "kit/platform/Captures.h"
#include "kit/platform/TempFolder.h"

using namespace tfxkit;

namespace {

// Packs small BMP pictures into compressed files in a temporary folder, loads them through
// DDLoadBitmap and compares the 5-6-5 pixels with the source colours. A packed file is a 40-byte
// head, with the BMP's size and a flag in front, followed by a zlib stream. Good files vary depth,
// row order, masks and colour table; bad ones break the head, the stream or a BMP header field and
// must give E_FAIL and no surface. Load returns null both for a pointer never written and for one
// set to null. The writer's output is inflated directly and also loaded back.
class ImageLoadTest : public ::testing::Test {
protected:
    std::string Dir() const { return folder.Path() + "/"; }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) { folder.Write(name, AsString(bytes)); }
    // Loads name; null when nothing was loaded (the result in *hr).
    IDirectDrawSurface4* Load(const std::string& name, HRESULT* hr, LONG* w = nullptr, LONG* h = nullptr,
                              DWORD* flag = nullptr) {
        // A non-null address marks "not written". It is turned into null before returning, or the
        // holders in the tests would take charge of something that is no surface.
        IDirectDrawSurface4* sentinel = reinterpret_cast<IDirectDrawSurface4*>(&untouched);
        IDirectDrawSurface4* s = sentinel;
        *hr = DDLoadBitmap(&s, dd.get(), name.c_str(), Dir().c_str(), w, h, flag);
        if (s == sentinel) return nullptr;
        return s;
    }
    tempFolder_c folder;
    ddHolder_c dd{NewDirectDraw()};
    // Built anew with the fixture for each test, so the boxes counted are those of that test
    // alone.
    messageBoxCapture_c boxes;
    int untouched = 0;
};

// A 4 x 3 picture with a different colour in every pixel.
bmpPicture_t Picture(int bpp, bool topDown) {
    bmpPicture_t s;
    s.width = 4;
    s.height = 3;
    s.bpp = bpp;
    s.topDown = topDown;
    // Red rises by 20 per pixel and alone keeps the twelve colours apart, so a swapped row or
    // column shows. Pixel 4, for example, is (80, 203, 52), its blue being 308 cut to eight bits.
    // Up to 8 bits per pixel, colour i becomes table entry i and the pixel holds just that index.
    for (int i = 0; i < 12; ++i) {
        uint8_t r = static_cast<uint8_t>(20 * i), g = static_cast<uint8_t>(255 - 13 * i),
                b = static_cast<uint8_t>((i * 77) & 0xFF);
        if (bpp <= 8) {
            s.palette.push_back(rgb_t{r, g, b});
            s.pixels.push_back(static_cast<uint32_t>(i));
        } else {
            // Packed as 0xRRGGBB, which Expected takes apart again.
            s.pixels.push_back((static_cast<uint32_t>(r) << 16) | (g << 8) | b);
        }
    }
    return s;
}

// Pixel i counts from the top row down whichever way the file stores its rows, so the same index
// serves both row orders.
uint16_t Expected(const bmpPicture_t& s, int i) {
    if (s.bpp <= 8) {
        const rgb_t& c = s.palette[s.pixels[static_cast<size_t>(i)]];
        return Rgb565(c.r, c.g, c.b);
    }
    uint32_t p = s.pixels[static_cast<size_t>(i)];
    return Rgb565(p >> 16, (p >> 8) & 0xFF, p & 0xFF);
}

struct Depth {
    int bpp;
    bool topDown;
};

class ImageDepthTest : public ImageLoadTest, public ::testing::WithParamInterface<Depth> {};

TEST_P(ImageDepthTest, LoadsToTheExpected565Pixels) {
    bmpPicture_t pic = Picture(GetParam().bpp, GetParam().topDown);
    // The flag 0x55AA travels in the file's head, not in the BMP, and must come back through the
    // loader's last argument.
    Put("pic_Int.bmz", BmzFile(BmpFile(pic), 0x55AA));
    HRESULT hr;
    LONG w = 0, h = 0;
    DWORD flag = 0;
    surfaceHolder_c s(Load("pic_Int.bmz", &hr, &w, &h, &flag));
    ASSERT_EQ(hr, S_OK);
    ASSERT_NE(s.get(), nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(flag, 0x55AAu);
    EXPECT_EQ(s->Width(), 4);
    EXPECT_EQ(s->Height(), 3);
    std::vector<uint16_t> got = Pixels(s.get());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], Expected(pic, i)) << "pixel " << i;
    DDSURFACEDESC2 d{};
    s->GetSurfaceDesc(&d);
    EXPECT_TRUE(d.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
}

// Only the 4-bit rows need padding: four pixels are 2 bytes, filled up to 4. At 8, 24 and 32 bits
// a row takes 4, 12 and 16 bytes, already multiples of four.
INSTANTIATE_TEST_SUITE_P(RowOrders, ImageDepthTest,
                         ::testing::Values(Depth{8, false}, Depth{8, true}, Depth{24, false}, Depth{24, true},
                                           Depth{32, false}, Depth{4, true}));

// The masks say where each colour sits in a 16-bit pixel. Read in the 5-5-5 layout that 16-bit
// BMPs have without masks, these pixels would come out in other colours.
TEST_F(ImageLoadTest, SixteenBitBitfieldsKeepTheirMasks) {
    bmpPicture_t pic = Picture(16, false);
    pic.bitfields565 = true;
    Put("b.bmz", BmzFile(BmpFile(pic)));
    HRESULT hr;
    surfaceHolder_c s(Load("b.bmz", &hr));
    ASSERT_EQ(hr, S_OK);
    std::vector<uint16_t> got = Pixels(s.get());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], Expected(pic, i));
}

TEST_F(ImageLoadTest, NamesAreDispatchedByWhatFollowsTheFirstDot) {
    const std::vector<uint8_t> good = BmzFile(BmpFile(Picture(24, false)), 0);
    // The flag starts at 77 so that three outcomes can be told apart: refused with the flag
    // untouched, refused with it set to 1, and loaded with the 0 packed in the file. "a.b.bmz" is
    // judged by "b.bmz", and "x.BMZ" shows that capitals load too.
    struct Case {
        const char* name;
        bool loads;
        DWORD flagAfter;
    } cases[] = {
        {"nodot", false, 77}, {"x.res", false, 77}, {"x.Rbz", false, 77}, {"x.bmP", false, 1}, {"x.pmz", false, 1},
        {"x.bmz", true, 0},   {"x.BMZ", true, 0},   {"a.b.bmz", true, 0}, {"x.bm", true, 0},
    };
    for (const Case& c : cases) {
        // Every name exists as a good file: a refusal never opened it.
        Put(c.name, good);
        HRESULT hr;
        DWORD flag = 77;
        surfaceHolder_c s(Load(c.name, &hr, nullptr, nullptr, &flag));
        EXPECT_EQ(hr == S_OK, c.loads) << c.name;
        EXPECT_EQ(s.get() != nullptr, c.loads) << c.name;
        if (!c.loads) {
            EXPECT_EQ(hr, E_FAIL) << c.name;
        }
        EXPECT_EQ(flag, c.flagAfter) << c.name;
    }
}

TEST_F(ImageLoadTest, BadFilesLoadNothingAndSayNothing) {
    const std::vector<uint8_t> bmp = BmpFile(Picture(8, false));
    // Overwrites one little-endian field of the BMP and packs it again, so the head and the stream
    // still agree and the refusal must come from checking the BMP. Offset 14 is the info header's
    // size, 18 the width, 22 the height, 28 the bits per pixel, 30 the compression and 46 the
    // number of table entries.
    auto withHeader = [&](size_t at, uint32_t value, int bytes) {
        std::vector<uint8_t> b = bmp;
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
        return BmzFile(b);
    };
    std::vector<uint8_t> truncatedStream = BmzFile(bmp);
    // A zlib stream closes with a four-byte checksum, so cutting five bytes takes compressed data
    // as well.
    truncatedStream.resize(truncatedStream.size() - 5);
    std::vector<uint8_t> garbage(200, 0x5A);
    // States a believable size of 100, which leaves the refusal to the inflating: a stream
    // starting with 0x5A names method 10, while zlib uses 8.
    garbage[0] = 100;
    garbage[1] = garbage[2] = garbage[3] = 0;
    std::vector<uint8_t> shortBits = bmp;
    shortBits.resize(bmp.size() - 1);
    // 16-bit bit fields under a 44-byte header, which is too short to hold
    // the masks, and the file ends with the one row.
    std::vector<uint8_t> shortMaskHeader(62, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) shortMaskHeader[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    shortMaskHeader[0] = 'B';
    shortMaskHeader[1] = 'M';
    // The 62 bytes are 14 of file header, 44 of info header and 4 for the row. Masks would take
    // bytes 54 to 65, past the header's end at 58 and past the end of the file too.
    put32(14, 44);
    put32(18, 1);
    put32(22, 1);
    shortMaskHeader[26] = 1;
    shortMaskHeader[28] = 16;
    put32(30, BI_BITFIELDS);
    // Where BmzFile gets a third argument, it is the size stated in the head. One byte more and
    // one byte less than the stream yields must both fail, so the sizes have to match exactly.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"39 bytes", std::vector<uint8_t>(39, 0)},
        {"head only", std::vector<uint8_t>(40, 0)},
        {"stated size larger than the stream gives", BmzFile(bmp, 0, static_cast<int64_t>(bmp.size()) + 1)},
        {"stated size smaller than the stream gives", BmzFile(bmp, 0, static_cast<int64_t>(bmp.size()) - 1)},
        {"stated size 0", BmzFile(bmp, 0, 0)},
        {"no zlib stream", garbage},
        {"cut stream", truncatedStream},
        {"a BMP shorter than its rows", BmzFile(shortBits)},
        {"a BMP of 20 bytes", BmzFile(std::vector<uint8_t>(bmp.begin(), bmp.begin() + 20))},
        {"info header size 39", withHeader(14, 39, 4)},
        {"info header past the bytes", withHeader(14, 100000, 4)},
        {"width 0", withHeader(18, 0, 4)},
        {"width -4", withHeader(18, static_cast<uint32_t>(-4), 4)},
        {"width 9000", withHeader(18, 9000, 4)},
        {"height 0", withHeader(22, 0, 4)},
        {"height of the most negative", withHeader(22, 0x80000000u, 4)},
        {"7 bits per pixel", withHeader(28, 7, 2)},
        {"run-length rows", withHeader(30, BI_RLE8, 4)},
        {"bit fields at 8 bits", withHeader(30, BI_BITFIELDS, 4)},
        {"300 table entries at 8 bits", withHeader(46, 300, 4)},
        {"a table past the bytes", withHeader(46, 0, 4)},  // 256 entries, 12 present
        {"rows past the bytes", withHeader(22, 4000, 4)},
        {"bit fields in a header too short for the masks", BmzFile(shortMaskHeader)},
    };
    debugCapture_c debug;
    for (const Case& c : cases) {
        Put("bad.bmz", c.file);
        HRESULT hr;
        IDirectDrawSurface4* s = Load("bad.bmz", &hr);
        EXPECT_EQ(s, nullptr) << c.what;
        EXPECT_EQ(hr, E_FAIL) << c.what;
        // If a surface does come back it is released here, so that one failing row does not also
        // upset the count of live surfaces at the end.
        if (s != nullptr) s->Release();
    }
    HRESULT hr;
    EXPECT_EQ(Load("missing.bmz", &hr), nullptr);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_TRUE(boxes.Boxes().empty());
    // Files refused late, after inflating, must not leave a surface behind either.
    EXPECT_EQ(dd->LiveSurfaceCount(), 0u);
}

TEST_F(ImageLoadTest, MasksInALongerHeaderAndTablesLongerThanTheDepth) {
    // 16-bit 5-6-5 bit fields with the masks inside a 56-byte header: the
    // pixel rows follow the header directly.
    bmpPicture_t pic = Picture(16, false);
    pic.bitfields565 = true;
    std::vector<uint8_t> bmp = BmpFile(pic);
    bmp.insert(bmp.begin() + 54 + 12, 4, 0);  // the alpha mask closes the longer header
    // The three masks fill bytes 54 to 65, so the four bytes inserted at 66 make the header 56
    // long and move the rows to 70. Both numbers fit in the low byte of their field, so writing
    // one byte each is enough.
    bmp[14] = 56;
    bmp[10] = 14 + 56;
    Put("long.bmz", BmzFile(bmp));
    HRESULT hr;
    surfaceHolder_c s(Load("long.bmz", &hr));
    ASSERT_EQ(hr, S_OK);
    std::vector<uint16_t> got = Pixels(s.get());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], Expected(pic, i)) << "pixel " << i;

    // A 4-bit picture whose table has 20 entries: the rows follow all 20,
    // and the indices reach the first 16.
    bmpPicture_t four = Picture(4, true);
    // Twelve entries and eight more make 20, four beyond what a 4-bit index can reach. An entry
    // takes four bytes, so a loader that assumed 16 entries would start the rows 16 bytes too
    // early. Pixel 11 is then pointed at entry 15, the last one reachable.
    for (int i = 0; i < 8; ++i) four.palette.push_back(rgb_t{255, 255, 255});
    four.palette[15] = rgb_t{1, 2, 3};
    four.pixels[11] = 15;
    Put("four.bmz", BmzFile(BmpFile(four)));
    surfaceHolder_c f(Load("four.bmz", &hr));
    ASSERT_EQ(hr, S_OK);
    got = Pixels(f.get());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], Expected(four, i)) << "pixel " << i;
    EXPECT_EQ(got[11], Rgb565(1, 2, 3));
}

TEST_F(ImageLoadTest, AnOversizedBitmapShowsTheLoadBox) {
    // The stated size is 16 bytes short of 4 GiB. Unlike the silent failures of the bad files
    // above, this one must show exactly one box, with the file's name but not its folder.
    Put("huge_Int.bmz", BmzFile(BmpFile(Picture(24, false)), 0, 0xFFFFFFF0u));
    HRESULT hr;
    EXPECT_EQ(Load("huge_Int.bmz", &hr), nullptr);
    EXPECT_EQ(hr, E_FAIL);
    std::vector<capturedBox_t> got = boxes.Boxes();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, "huge_Int.bmz");
    EXPECT_EQ(got[0].caption, "Load Image failed");
    EXPECT_EQ(got[0].type, static_cast<UINT>(MB_OK));
}

TEST_F(ImageLoadTest, AnOverlongPathIsRefusedNotCut) {
    // Cut at 259 characters the path would name this existing file.
    std::string name(300 - Dir().size(), 'a');
    name += ".bmz";
    // Folder and letters make 300 characters, 304 with the ending. The first 259, which with a
    // terminator fill 260, name a file that is put there with good contents, so a loader that cut
    // the path would load it and fail the test.
    std::string cut = (Dir() + name).substr(0, 259);
    Put(cut.substr(Dir().size()), BmzFile(BmpFile(Picture(24, false))));
    HRESULT hr;
    EXPECT_EQ(Load(name, &hr), nullptr);
    EXPECT_EQ(hr, E_FAIL);
}

TEST_F(ImageLoadTest, AFailedSurfaceGivesTheFailureAndNoSurface) {
    Put("x.bmz", BmzFile(BmpFile(Picture(24, false))));
    dd->InjectCreateFault(DDERR_OUTOFMEMORY);
    // Calls the loader directly because Load would hide whether null was really written. Starting
    // from a non-null address, a null afterwards proves it.
    IDirectDrawSurface4* s = reinterpret_cast<IDirectDrawSurface4*>(&untouched);
    EXPECT_EQ(DDLoadBitmap(&s, dd.get(), "x.bmz", Dir().c_str(), nullptr, nullptr, nullptr), DDERR_OUTOFMEMORY);
    EXPECT_EQ(s, nullptr);
}

TEST_F(ImageLoadTest, WriterPacksAWholeBmpThatLoadsBack) {
    std::vector<COLORREF> pixels;
    for (int i = 0; i < 6; ++i) pixels.push_back(RGB(40 * i, 255 - 40 * i, 8 * i));
    // The colours are given from the top row down, the order in which Pixels returns them,
    // although the file stores the bottom row first.
    const std::vector<uint8_t> bmp = BuildBmpFile24(3, 2, pixels);
    ASSERT_FALSE(bmp.empty());
    ASSERT_TRUE(WriteCompressedImageFile(folder.File("w.bmz").c_str(), bmp, 0x01020304));
    const std::string file = folder.Read("w.bmz");
    ASSERT_GT(file.size(), 40u);
    EXPECT_EQ(Le32(file, 0), bmp.size());
    EXPECT_EQ(Le32(file, 4), 0x01020304u);
    EXPECT_EQ(file.substr(8, 32), std::string(32, '\0'));
    std::vector<uint8_t> inflated(bmp.size());
    uLongf n = static_cast<uLongf>(inflated.size());
    // The output buffer has exactly the BMP's size, so a stream that holds more makes uncompress
    // fail. Equal bytes afterwards rule out one that holds less.
    ASSERT_EQ(uncompress(inflated.data(), &n, reinterpret_cast<const Bytef*>(file.data()) + 40,
                         static_cast<uLong>(file.size() - 40)),
              Z_OK);
    EXPECT_EQ(inflated, bmp);
    // The BMP itself: 24 bits, bottom-up, rows padded to four bytes.
    const std::string b = AsString(bmp);
    EXPECT_EQ(Le16(b, 0), 0x4D42);
    // Three pixels of 3 bytes are 9, padded to 12. Two such rows after 54 bytes of headers make
    // 78.
    EXPECT_EQ(Le32(b, 2), 54u + 2 * 12);
    // The height is read as signed because a BMP marks top-down rows with a negative one; plain 2
    // means bottom-up.
    EXPECT_EQ(static_cast<int32_t>(Le32(b, 22)), 2);
    EXPECT_EQ(Le16(b, 28), 24);

    HRESULT hr;
    DWORD flag = 0;
    surfaceHolder_c s(Load("w.bmz", &hr, nullptr, nullptr, &flag));
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(flag, 0x01020304u);
    std::vector<uint16_t> got = Pixels(s.get());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(got[static_cast<size_t>(i)],
                  Rgb565(GetRValue(pixels[i]), GetGValue(pixels[i]), GetBValue(pixels[i])));

    // The indices also run from the top: 0, 1, 1, 0 must load as red, blue above blue, red.
    const std::vector<uint8_t> eight = BuildBmpFile8(2, 2, {RGB(255, 0, 0), RGB(0, 0, 255)}, {0, 1, 1, 0}, true);
    ASSERT_TRUE(WriteCompressedImageFile(folder.File("e.bmz").c_str(), eight));
    surfaceHolder_c e(Load("e.bmz", &hr));
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(Pixels(e.get()),
              (std::vector<uint16_t>{Rgb565(255, 0, 0), Rgb565(0, 0, 255), Rgb565(0, 0, 255), Rgb565(255, 0, 0)}));
    // The writer does not create missing folders; it returns false.
    EXPECT_FALSE(WriteCompressedImageFile(folder.File("no/such/folder/x.bmz").c_str(), eight));
}

}  // namespace
