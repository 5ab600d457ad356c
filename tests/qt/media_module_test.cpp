/*
 * Checks that the media module loads, or says why not, by pointing SetMediaModuleFile at three
 * paths in turn and asking MediaModule for its functions after each. A path that does not exist
 * and a text file must both give null and an error naming the path. The built module must then
 * draw a scenario picture, size a caption band and write a small WebM file. The files it makes lie
 * in one temporary folder, removed at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/media_module/media_module.h"
#include "line/scenario.h"

namespace {

// What the program says when the module is missing or is not its module, and the module's
// functions when it is there.
TEST(MediaModule, AMissingOrForeignFileIsSaidAndTheModuleDrawsAndRecords) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velkaro-media-module-test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path text = folder / "not-a-module.so";
  if (std::FILE* file = std::fopen(text.c_str(), "w")) {
    std::fputs("not a shared object\n", file);
    // Closing flushes the text, so the loop below finds it on disk.
    std::fclose(file);
  }
  struct Case {
    std::string file;
    bool loads;
  };
  for (const Case& c : {Case{(folder / "missing.so").string(), false}, Case{text.string(), false},
                        Case{VELKARO_MEDIA_MODULE_FOR_TESTS, true}}) {
    SetMediaModuleFile(c.file);
    std::string error;
    const MediaFunctions* media = MediaModule(&error);
    EXPECT_EQ(media != nullptr, c.loads) << c.file << ": " << error;
    if (!c.loads) {
      EXPECT_NE(error.find(c.file), std::string::npos) << error;
      std::string again;
      EXPECT_EQ(MediaModule(&again), nullptr);
      EXPECT_EQ(again, error);  // asked once, answered alike
      continue;
    }
    EXPECT_TRUE(error.empty()) << error;
    const ScenarioPicture picture = media->drawScenarioPicture(BuiltInScenarios().front(), 1);
    EXPECT_EQ(picture.width, SCENARIO_PICTURE_WIDTH);
    EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width) * picture.height);
    EXPECT_GT(media->captionBandRows(SCREEN_HEIGHT), 0);
    const std::unique_ptr<VideoRecorder> video = media->newVideoRecorder();
    // ASSERT rather than EXPECT, since the lines below call through the pointer.
    ASSERT_NE(video, nullptr);
    const std::filesystem::path webm = folder / "display.webm";
    const PaletteColour greys[16] = {};
    ASSERT_TRUE(video->Start(webm.string(), 1, VIDEO_DEFAULT_FRAME_RATE, greys)) << video->Error();
    EXPECT_TRUE(video->AddFrame(nullptr, 0));
    // Without Finish the size check below could look at a file still being written.
    EXPECT_TRUE(video->Finish(100)) << video->Error();
    EXPECT_GT(std::filesystem::file_size(webm), 0u);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
