#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "tests/support/reference_picture.h"

namespace {

const std::string kScripts = VELKARO_SOURCE_DIR "/tests/screen/scripts";
const std::string kReferences = VELKARO_SOURCE_DIR "/tests/screen/references";

// Each key script under tests/screen/scripts ends on a screen of the arcing sequence that
// must look exactly like its reference picture of the same name.
TEST(ArcingPictures, ReferencePicturesOfTheArcingSequence) {
  for (const char* name : {"arcing_armed", "arcing_high_voltage"}) {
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
