/*
 * Runs the image packer as a separate process on small pictures written for the purpose, and
 * judges it by its exit status, its error output and the file it leaves. Each case has its own
 * temporary folder, in which the test body writes a.png, two splash pictures and a catalogue
 * before Run starts the tool. A case without an expected message must succeed and produce out.cpp;
 * the others must fail with the expected text somewhere in their messages.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/image_packer_location.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
  std::uint8_t red, green, blue;
};

// Only the first pixel can differ from the rest, so a colour the packer refuses sits at (0, 0),
// the position the expected messages name.
void WritePicture(const fs::path& path, int width, int height, Rgb colour, Rgb firstPixel) {
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < width * height; ++i) {
    const Rgb& c = i == 0 ? firstPixel : colour;
    rgb.insert(rgb.end(), {c.red, c.green, c.blue});
  }
  // libpng's simplified interface needs the structure zeroed and its version set before the call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  ASSERT_TRUE(png_image_write_to_file(&image, path.string().c_str(), 0, rgb.data(), 0, nullptr));
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
// Yellow is accepted in a four-bit picture but refused in a one-bit one, so the same pixel serves
// a good case and a bad one.
constexpr Rgb kYellow{255, 255, 0};

struct PackerCase {
  const char* name;
  std::string catalogue;  // lines after the header comment
  Rgb firstPixelOfA;      // first pixel of a.png (12 x 3), the rest white
  const char* expectedMessage;  // empty: the packer succeeds
};

class ImagePacker : public ::testing::TestWithParam<PackerCase> {
 protected:
  void SetUp() override {
    // The process id keeps runs from several build folders apart.
    root_ = fs::temp_directory_path() /
            ("image_packer_test_" + std::to_string(getpid()) + "_" + std::string(GetParam().name));
    // An out.cpp left by an earlier run could make a good case pass although the packer wrote
    // nothing.
    fs::remove_all(root_);
    fs::create_directories(root_ / "data/images");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs the packer; returns its exit status and its messages.
  int Run(std::string& messages) {
    const fs::path log = root_ / "log.txt";
    // The catalogue path is relative to the root, the form in which the expected messages name
    // files. Only the error stream goes to the log.
    const std::string command = std::string(IMAGE_PACKER_PATH) + " " + root_.string() +
                                " data/images/catalogue.txt " + (root_ / "out.cpp").string() + " 2> " +
                                log.string();
    // On POSIX this is an encoded wait status rather than the plain exit code, so callers should
    // only compare it with 0.
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    messages = text.str();
    return status;
  }

  // The case name is part of the folder name, so cases of one process do not share files.
  fs::path root_;
};

const std::string kSplashLines =
    "splash1 s1.png 4 2 1 0xC0 0x80\n"
    "splash2 s2.png 4 2 1 0xC0 0x40\n";

TEST_P(ImagePacker, PacksGoodPicturesAndRefusesBadDataNamingTheFile) {
  const PackerCase& c = GetParam();
  WritePicture(root_ / "data/images/a.png", 12, 3, kWhite, c.firstPixelOfA);
  WritePicture(root_ / "data/images/s1.png", 4, 2, kBlack, kBlack);
  WritePicture(root_ / "data/images/s2.png", 4, 2, kBlack, kBlack);
  std::ofstream(root_ / "data/images/catalogue.txt") << "# id file width height depth mask marker\n" << c.catalogue;
  std::string messages;
  const int status = Run(messages);
  if (*c.expectedMessage == '\0') {
    EXPECT_EQ(status, 0) << messages;
    EXPECT_TRUE(fs::exists(root_ / "out.cpp"));
  } else {
    EXPECT_NE(status, 0);
    EXPECT_NE(messages.find(c.expectedMessage), std::string::npos) << messages;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, ImagePacker,
    ::testing::Values(
        PackerCase{"Good", "101 a.png 12 3 1 0xE0 0x40\n" + kSplashLines, kBlack, ""},
        PackerCase{"GoodFourBit", "120 a.png 12 3 4 0xC0 0xC0\n" + kSplashLines, kYellow, ""},
        PackerCase{"WrongSize", "101 a.png 13 3 1 0xE0 0x40\n" + kSplashLines, kBlack,
                   "data/images/a.png: error: size is 12 x 3, the catalogue (line 2) says 13 x 3"},
        PackerCase{"ColourInAOneBitPicture", "101 a.png 12 3 1 0xE0 0x40\n" + kSplashLines, kYellow,
                   "data/images/a.png: error: pixel (0, 0) has colour #FFFF00"},
        PackerCase{"ColourOutsideThePalette", "120 a.png 12 3 4 0xE0 0x40\n" + kSplashLines, Rgb{1, 2, 3},
                   "data/images/a.png: error: pixel (0, 0) has colour #010203, which is not in the palette"},
        PackerCase{"DuplicateId", "101 a.png 12 3 1 0xE0 0x40\n101 a.png 12 3 1 0xE0 0x40\n" + kSplashLines,
                   kBlack, "data/images/catalogue.txt:3: error: duplicate image id 101"},
        PackerCase{"BadMask", "101 a.png 12 3 1 0xF0 0x40\n" + kSplashLines, kBlack,
                   "data/images/catalogue.txt:2: error: run mask"},
        PackerCase{"MarkerOutsideTheMask", "101 a.png 12 3 1 0xC0 0xA0\n" + kSplashLines, kBlack,
                   "data/images/catalogue.txt:2: error: run marker"},
        PackerCase{"MissingFile", "101 b.png 12 3 1 0xE0 0x40\n" + kSplashLines, kBlack, "data/images/b.png"},
        PackerCase{"MissingSplash", std::string("101 a.png 12 3 1 0xE0 0x40\n"), kBlack,
                   "error: the catalogue must name splash1 and splash2"}),
    [](const ::testing::TestParamInfo<PackerCase>& info) { return std::string(info.param.name); });

}  // namespace
