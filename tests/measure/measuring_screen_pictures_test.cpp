#include <gtest/gtest.h>

#include <string>

#include "tests/support/reference_picture.h"

namespace {

const std::string kScripts = VELKARO_SOURCE_DIR "/tests/measure/scripts";
const std::string kReferences = VELKARO_SOURCE_DIR "/tests/measure/references";

// Each key script under tests/measure/scripts ends on a screen that must look exactly like
// its reference picture of the same name.
TEST(MeasuringScreenPictures, ReferencePicturesOfScriptedMeasurements) {
  for (const char* name :
       {"measuring_normal_layout", "measuring_zoomed_window", "measuring_full_screen_layout"}) {
    EXPECT_TRUE(reference_picture::ScriptMatchesReference(kScripts, kReferences, name));
  }
}

}  // namespace
