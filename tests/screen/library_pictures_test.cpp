#include <gtest/gtest.h>

#include <string>

#include "tests/support/reference_picture.h"

namespace {

const std::string kScripts = VELKARO_SOURCE_DIR "/tests/screen/scripts";
const std::string kReferences = VELKARO_SOURCE_DIR "/tests/screen/references";

// The standard cable library after a move of the mark within its first page.
TEST(LibraryPictures, ReferencePictureOfTheStandardLibraryWithTheSecondRowMarked) {
  EXPECT_TRUE(
      reference_picture::ScriptMatchesReference(kScripts, kReferences, "cable_library_second_row"));
}

}  // namespace
