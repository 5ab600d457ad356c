#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "tests/support/reference_picture.h"

namespace {

const std::string kScripts = VELKARO_SOURCE_DIR "/tests/measure/scripts";
const std::string kReferences = VELKARO_SOURCE_DIR "/tests/measure/references";

// Each key script under tests/measure/scripts ends on a screen that must look exactly like
// its reference picture of the same name.
TEST(MeasuringScreenPictures, ReferencePicturesOfScriptedMeasurements) {
  for (const char* name :
       {"measuring_normal_layout", "measuring_zoomed_window", "measuring_full_screen_layout"}) {
    std::ifstream in(kScripts + "/" + name + ".txt");
    ASSERT_TRUE(in.good()) << name;
    std::stringstream script;
    script << in.rdbuf();
    std::string error;
    ASSERT_EQ(RunScriptText(script.str(), error), 0) << name << ": " << error;
    EXPECT_TRUE(reference_picture::MatchesReference(kReferences, name, HeadlessLcd())) << name;
  }
}

}  // namespace
