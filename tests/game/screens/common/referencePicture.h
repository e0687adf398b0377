// Pictures compared pixel for pixel with checked-in references.
//
// ComparesWithReference writes the surface as "<name>.bmp" in the test's
// working folder and compares its 5-6-5 pixels with the reference
// "<name>_reference.bmz" in the references folder beside the tests (no
// tolerance). When drawing changes on purpose, look at the new .bmp files,
// then regenerate the references deliberately:
//   TFX_UPDATE_REFERENCE=1 build-test/tests/tests_screens_card_painter
//   TFX_UPDATE_REFERENCE=1 build-test/tests/tests_screens_unit_bar
// and commit the new .bmz files with the change.
#pragma once

#include <string>

#include <gtest/gtest.h>

class IDirectDraw4;
class IDirectDrawSurface4;

::testing::AssertionResult ComparesWithReference(IDirectDraw4* dd, IDirectDrawSurface4* surface,
                                                 const std::string& name);
