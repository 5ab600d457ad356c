#include <gtest/gtest.h>

#include <string>

#include "tests/support/reference_picture.h"

namespace {

const std::string kScripts = VELKARO_SOURCE_DIR "/tests/screen/scripts";
const std::string kReferences = VELKARO_SOURCE_DIR "/tests/screen/references";

// Each key script under tests/screen/scripts ends on a screen of the arcing sequence that
// must look exactly like its reference picture of the same name.
TEST(ArcingPictures, ReferencePicturesOfTheArcingSequence) {
  for (const char* name : {"arcing_armed", "arcing_high_voltage"}) {
    EXPECT_TRUE(reference_picture::ScriptMatchesReference(kScripts, kReferences, name));
  }
}

}  // namespace
