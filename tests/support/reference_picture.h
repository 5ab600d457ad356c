#pragma once

// Reference pictures: a screen compared pixel by pixel with a PNG committed under tests/.
// On a mismatch the actual picture and a difference picture (differing pixels red over a
// faded reference) are written under reference-failures/ in the test's working directory,
// and the message names both. Refresh the references after a deliberate change with
//
//   VELKARO_UPDATE_REFERENCES=1 ctest --test-dir build-test -R Reference
//
// which writes every compared picture over its reference; review the changed PNGs.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/headless/headless_host.h"
#include "host/headless/png_writer.h"
#include "host/headless/script.h"

namespace reference_picture {

inline bool UpdatingReferences() {
  const char* flag = std::getenv("VELKARO_UPDATE_REFERENCES");
  return flag != nullptr && std::string(flag) == "1";
}

// RGB of a PNG file, or false when it cannot be read or is not 320 x 240.
inline bool ReadScreenPng(const std::string& path, std::vector<std::uint8_t>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  if (image.width != SCREEN_WIDTH || image.height != SCREEN_HEIGHT) {
    png_image_free(&image);
    return false;
  }
  rgb.assign(PNG_IMAGE_SIZE(image), 0);
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  return true;
}

inline std::vector<std::uint8_t> ScreenRgb(const std::uint8_t* indices) {
  std::vector<std::uint8_t> rgb(3 * SCREEN_WIDTH * SCREEN_HEIGHT);
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    const PaletteColour& c = Palette[indices[i] & 15];
    rgb[3 * i] = c.red;
    rgb[3 * i + 1] = c.green;
    rgb[3 * i + 2] = c.blue;
  }
  return rgb;
}

// Compares a screen of palette indices with reference folder/name.png.
inline ::testing::AssertionResult MatchesReference(const std::string& folder,
                                                   const std::string& name,
                                                   const std::uint8_t* indices) {
  const std::string reference = folder + "/" + name + ".png";
  std::string error;
  if (UpdatingReferences()) {
    if (WritePngIndexed(reference, indices, SCREEN_WIDTH, SCREEN_HEIGHT, error) == 0) {
      return ::testing::AssertionFailure() << "cannot refresh " << reference << ": " << error;
    }
    return ::testing::AssertionSuccess() << "refreshed " << reference;
  }
  const std::vector<std::uint8_t> actual = ScreenRgb(indices);
  std::vector<std::uint8_t> expected;
  const bool readable = ReadScreenPng(reference, expected);
  int differing = 0;
  std::vector<std::uint8_t> diff(actual.size());
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    const bool same = readable && expected[3 * i] == actual[3 * i] &&
                      expected[3 * i + 1] == actual[3 * i + 1] &&
                      expected[3 * i + 2] == actual[3 * i + 2];
    if (!same) ++differing;
    for (int k = 0; k < 3; ++k) {
      const std::uint8_t faded = static_cast<std::uint8_t>(
          191 + (readable ? expected[3 * i + k] : actual[3 * i + k]) / 4);
      diff[3 * i + k] = same ? faded : (k == 0 ? 255 : 0);
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  const std::filesystem::path out = std::filesystem::absolute("reference-failures");
  std::filesystem::create_directories(out);
  const std::string actualPath = (out / (name + ".actual.png")).string();
  const std::string diffPath = (out / (name + ".diff.png")).string();
  WritePngIndexed(actualPath, indices, SCREEN_WIDTH, SCREEN_HEIGHT, error);
  WritePngRgb(diffPath, diff.data(), SCREEN_WIDTH, SCREEN_HEIGHT, error);
  auto failure = ::testing::AssertionFailure();
  if (!readable) {
    failure << "no readable 320 x 240 reference " << reference;
  } else {
    failure << differing << " pixels differ from " << reference;
  }
  return failure << "\n  actual: " << actualPath << "\n  difference: " << diffPath
                 << "\n  (VELKARO_UPDATE_REFERENCES=1 refreshes the references)";
}

// Runs the key script scripts/NAME.txt from host start and compares the screen it ends on
// with the reference picture NAME in references.
inline ::testing::AssertionResult ScriptMatchesReference(const std::string& scripts,
                                                         const std::string& references,
                                                         const std::string& name) {
  std::ifstream in(scripts + "/" + name + ".txt");
  if (!in.good()) return ::testing::AssertionFailure() << "no script " << name;
  std::stringstream script;
  script << in.rdbuf();
  std::string error;
  if (RunScriptText(script.str(), error) != 0) {
    return ::testing::AssertionFailure() << name << ": " << error;
  }
  return MatchesReference(references, name, HeadlessLcd());
}

}  // namespace reference_picture
