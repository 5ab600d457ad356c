/*
 * Runs the font generator as a separate program on small made-up fonts and checks that it accepts
 * a consistent one and refuses each spoiled one with a message naming the file and line. MakeFont
 * builds the two input texts and notes where the fault lies; RunGenerator writes them to a
 * temporary folder, runs the program through the shell and returns its status and error output.
 * The expected line numbers follow from the layout MakeFont writes, so a change there must be
 * carried into the cases.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/font_generator_location.h"

namespace {

// A complete, consistent font of blank 6-pixel glyphs, written glyph by glyph so that a
// case can spoil one glyph and know the line it is on.
struct FontFiles {
  std::string widths;
  std::string glyphs;
  int faultLine = 0;  // line of the spoiled glyph's header
};

enum Fault { FAULT_NONE, FAULT_WIDTH, FAULT_PIXEL_BEYOND_WIDTH, FAULT_TEN_ROWS, FAULT_TWELVE_ROWS,
             FAULT_DUPLICATE, FAULT_MISSING, FAULT_MISSING_CYRILLIC };

constexpr int kSpoiledCode = 65;
constexpr int kSpoiledCyrillic = 200;

FontFiles MakeFont(Fault fault) {
  FontFiles files;
  std::ostringstream widths;
  widths << "latin\n";
  for (int code = 0; code < 256; code += 16) {
    widths << code << ":";
    for (int i = 0; i < 16; ++i) widths << " 6";
    widths << "\n";
  }
  widths << "cyrillic\n";
  for (int code = 192; code < 256; code += 16) {
    widths << code << ":";
    for (int i = 0; i < 16; ++i) widths << " 6";
    widths << "\n";
  }
  files.widths = widths.str();

  std::ostringstream glyphs;
  // The number of the next line to be written, which is why it can be stored as the fault's line
  // before the header goes out.
  int line = 1;
  // Appends one glyph and keeps the line count in step. A spoiledRow of -1 matches no row; the
  // spoiled row has a seventh character, a pixel in column 6 counted from 0.
  auto glyph = [&](const char* keyword, int code, int width, int rows, int spoiledRow) {
    glyphs << keyword << " " << code << " width " << width << "\n";
    ++line;
    for (int r = 0; r < rows; ++r, ++line) glyphs << (r == spoiledRow ? "......#\n" : "..#...\n");
  };
  for (int code = 0; code < 256; ++code) {
    const bool spoiled = code == kSpoiledCode;
    if (spoiled) files.faultLine = line;
    if (!spoiled || fault == FAULT_NONE) {
      glyph("glyph", code, 6, 11, -1);
    } else if (fault == FAULT_WIDTH) {
      glyph("glyph", code, 7, 11, -1);
    } else if (fault == FAULT_PIXEL_BEYOND_WIDTH) {
      glyph("glyph", code, 6, 11, 3);
    } else if (fault == FAULT_TEN_ROWS || fault == FAULT_TWELVE_ROWS) {
      glyph("glyph", code, 6, fault == FAULT_TEN_ROWS ? 10 : 12, -1);
    } else if (fault == FAULT_DUPLICATE) {
      glyph("glyph", code, 6, 11, -1);
      // The second definition is the one refused, so the fault moves to its header, 12 lines
      // further on at 793.
      files.faultLine = line;
      glyph("glyph", code, 6, 11, -1);
    } else if (fault != FAULT_MISSING) {
      // The Cyrillic fault lies in the other table, so Latin glyph 65 is written whole here. A
      // missing Latin glyph writes nothing.
      glyph("glyph", code, 6, 11, -1);
    }
  }
  for (int code = 192; code < 256; ++code) {
    if (fault != FAULT_MISSING_CYRILLIC || code != kSpoiledCyrillic) glyph("cyrillic", code, 6, 11, -1);
  }
  files.glyphs = glyphs.str();
  return files;
}

struct GeneratorResult {
  int status;
  std::string messages;
};

GeneratorResult RunGenerator(const FontFiles& files) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("font_generator_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // The name of a parameterised test contains a slash, as in FailsNamingFileAndLine/0, so the path
  // can have two new levels.
  std::filesystem::create_directories(dir);
  // The unnamed stream is closed at the end of the statement, so the text is on disk before the
  // generator starts.
  std::ofstream(dir / "widths.txt") << files.widths;
  std::ofstream(dir / "glyphs.txt") << files.glyphs;
  // Changing into the folder first lets the files be passed by bare name, the form the expected
  // messages use. Error output goes to a file to be read back.
  const std::string command = std::string("cd '") + dir.string() + "' && '" FONT_GENERATOR_PATH
                              "' --widths widths.txt --header out.h --source out.cpp glyphs.txt 2> messages.txt";
  const int status = std::system(command.c_str());
  std::ifstream in(dir / "messages.txt");
  std::stringstream messages;
  messages << in.rdbuf();
  // Only after the messages have been read, since their file is in this folder.
  std::filesystem::remove_all(dir);
  return {status, messages.str()};
}

TEST(FontGenerator, AcceptsConsistentData) {
  const GeneratorResult result = RunGenerator(MakeFont(FAULT_NONE));
  EXPECT_EQ(result.status, 0) << result.messages;
  EXPECT_EQ(result.messages, "");
}

struct RefusalCase {
  const char* what;
  Fault fault;
  const char* file;      // the file the message names
  int lineOffset;        // line of the message relative to the spoiled glyph's header; -1: see below
  const char* message;
};

class FontGeneratorRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FontGeneratorRefusal, FailsNamingFileAndLine) {
  const RefusalCase& c = GetParam();
  const FontFiles files = MakeFont(c.fault);
  const GeneratorResult result = RunGenerator(files);
  EXPECT_NE(result.status, 0) << c.what;
  std::string where;
  if (c.fault == FAULT_MISSING) {
    where = "widths.txt:6:";  // the width line of codes 64..79
  } else if (c.fault == FAULT_MISSING_CYRILLIC) {
    where = "widths.txt:19:";  // the width line of Cyrillic codes 192..207
  } else {
    where = std::string(c.file) + ":" + std::to_string(files.faultLine + c.lineOffset) + ":";
  }
  EXPECT_NE(result.messages.find(where + " error: " + c.message), std::string::npos)
      << c.what << "\nexpected at " << where << "\n" << result.messages;
}

// Offsets count from the glyph's header: spoiled row 3 is 4 lines below it, and the twelfth row 12
// lines below. Too few rows are reported at the header itself.
INSTANTIATE_TEST_SUITE_P(
    Font, FontGeneratorRefusal,
    ::testing::Values(
        RefusalCase{"width disagrees", FAULT_WIDTH, "glyphs.txt", 0, "glyph 65 has width 7 but the width table says 6"},
        RefusalCase{"pixel beyond the width", FAULT_PIXEL_BEYOND_WIDTH, "glyphs.txt", 4,
                    "glyph 65 has a pixel in column 6, beyond its width 6"},
        RefusalCase{"row missing", FAULT_TEN_ROWS, "glyphs.txt", 0, "glyph 65 has 10 rows, needs 11"},
        RefusalCase{"row too many", FAULT_TWELVE_ROWS, "glyphs.txt", 12, "glyph 65 has more than 11 rows"},
        RefusalCase{"glyph twice", FAULT_DUPLICATE, "glyphs.txt", 0, "glyph 65 defined again"},
        RefusalCase{"glyph missing", FAULT_MISSING, "widths.txt", 0, "no glyph for latin code 65"},
        RefusalCase{"Cyrillic glyph missing", FAULT_MISSING_CYRILLIC, "widths.txt", 0,
                    "no glyph for cyrillic code 200"}));

}  // namespace
