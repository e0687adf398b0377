// Pixel-exact comparison with the checked-in reference pictures.
#include "referencePicture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "ddutil.h"
#include "kit/draw/BmpBytes.h"
#include "kit/draw/Surfaces.h"

using namespace tfxkit;

::testing::AssertionResult ComparesWithReference(IDirectDraw4* dd, IDirectDrawSurface4* surface,
                                                 const std::string& name) {
    const std::string shot = name + ".bmp";
    // Written before any reference is read, so the picture is there to look at even when the
    // comparison fails. Updating also takes its bytes from this file.
    if (DDSaveSurfaceAsBitmap(shot.c_str(), surface) != DD_OK)
        return ::testing::AssertionFailure() << "cannot write " << shot;
    const std::string folder = TFX_CARD_REFERENCES;
    const std::string reference = name + "_reference.bmz";
    // Only a value that starts with 1 replaces the reference; unset, empty or "0" compares as
    // usual. An update returns without comparing.
    if (const char* update = std::getenv("TFX_UPDATE_REFERENCE"); update != nullptr && *update == '1') {
        std::ifstream in(shot, std::ios::binary);
        // The extra parentheses keep this from being read as a function declaration.
        const std::vector<uint8_t> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(folder + "/" + reference, std::ios::binary);
        const std::string packed = AsString(BmzFile(bmp));
        out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
        return out.good() ? ::testing::AssertionSuccess()
                          : ::testing::AssertionFailure() << "cannot write " << reference;
    }
    // The reference is read with the drawing library's own loader, so both
    // sides are 5-6-5 pixels.
    IDirectDrawSurface4* loaded = nullptr;
    LONG width = 0, height = 0;
    DDLoadBitmap(&loaded, dd, reference.c_str(), (folder + "/").c_str(), &width, &height, nullptr);
    surfaceHolder_c expected(loaded);
    // The loader's return value is not used; a pointer still null is what tells that it failed.
    if (loaded == nullptr)
        return ::testing::AssertionFailure() << "no readable reference " << folder << "/" << reference;
    const std::vector<uint16_t> want = Pixels(loaded), got = Pixels(surface);
    // The loop below indexes both vectors with one counter, so their lengths must agree first.
    if (want.size() != got.size()) return ::testing::AssertionFailure() << reference << " has another size";
    DDSURFACEDESC2 desc{};
    // DirectDraw requires the structure's size to be filled in before the call.
    desc.dwSize = sizeof(desc);
    surface->GetSurfaceDesc(&desc);
    size_t differing = 0, first = 0;
    // The counter is raised at each mismatch but is zero only at the first, so first keeps that
    // index. In a surface 800 wide, index 1605 is reported as x 5, y 2.
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i] && differing++ == 0) first = i;
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ from " << reference << ", the first at x "
                                         << first % desc.dwWidth << ", y " << first / desc.dwWidth << " (see " << shot
                                         << " in the test's folder)";
}
