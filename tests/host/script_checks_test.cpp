/*
 * Checks the script commands that test the instrument: expected texts, parameters, read-outs and
 * pictures. Each test builds a script as text, usually starting with the steps to the main menu,
 * and runs it with RunScriptText, which returns a status and fills in an error message. The status
 * is 0 when the script passes, 1 when a check does not hold and 2 when a line cannot be carried
 * out as written. The picture tests also read the written PNG files back and compare them with the
 * LCD as the last script left it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/headless/display_picture.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"

namespace {

const std::string kMainMenu = "press power\nwait 5000\n";

bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

TEST(ScriptChecks, EachCheckPassesOrFailsWithWhatWasExpectedAndWhatIsThere) {
  struct Case {
    std::string lines;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"expect text \"MAIN MENU\"\n", 0, ""},
      {"expect text \"MAIN MENU\" 126 11\n", 0, ""},
      {"expect text HELP\n", 0, ""},
      {"expect text \"MAIN MENU\" 0 0\n", 1, "line 3: expected text \"MAIN MENU\" at 0 0; it is at 126 11"},
      {"expect text \"NO SUCH MENU\"\n", 1, "line 3: expected text \"NO SUCH MENU\"; the screen shows \"MAIN MENU\" at 126 11"},
      {"expect param \"OPERATOR'S NAME\" \"\"\n", 0, ""},
      {"expect param 231 01/01/2026-09:00:05\n", 0, ""},
      {"expect param DATE-TIME 01/01/2026-09:00:06\n", 1,
       "line 3: expected parameter DATE-TIME to be \"01/01/2026-09:00:06\"; it is \"01/01/2026-09:00:05\""},
      {"expect param \"NO SUCH THING\" 1\n", 1, "this model has no such parameter"},
      {"expect text \"MAIN MENU\"\nexpect text \"NOT THERE\"\nshot /nonexistent-dir/never.png\n", 1, "line 4: expected"},
      {"expect text \"MAIN MENU\n", 2, "line 3: the text's closing quote is missing"},
      {"expect text \"MAIN MENU\" 12\n", 2, "line 3: expect text wants"},
      {"expect text \"MAIN MENU\" 400 11\n", 2, "line 3: expect text wants"},
      {"expect param ONLY-NAME\n", 2, "line 3: wrong number of arguments"},
      {"expect shot /nonexistent-dir/x.png\n", 2, "line 3: cannot read"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(RunScriptText(kMainMenu + c.lines, error), c.status) << c.lines;
    // An empty message is found in every string, so for the passing cases the status alone
    // decides.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.lines << " gave: " << error;
  }
}

// The distance read-outs compare without their unit, which is "m" in English and "м" in
// Russian: one check holds in every language.
TEST(ScriptChecks, ReadoutCheckReadsTheDistanceWithoutItsUnitInEveryLanguage) {
  // Enter on the main menu and two presses of start bring up the screen with the read-outs. The
  // case that then presses esc finds none.
  const std::string measured = "press enter\nwait 300\npress start\nwait 3000\npress start\nwait 300\n";
  struct Case {
    std::string language, lines;
    int status;
    const char* message;
  };
  // One press of right takes the cursor read-out from 0 to 5, so the French case that asks for 6
  // must fail and report 5.
  const Case cases[] = {
      {"en", "expect readout cursor 0\nexpect readout cur-mar 0\n", 0, ""},
      {"ru", "expect readout cursor 0\nexpect readout marker 0\n", 0, ""},
      {"en", "press right\nwait 200\nexpect readout cursor 5\n", 0, ""},
      {"fr", "press right\nwait 200\nexpect readout cursor 6\n", 1, "expected the cursor read-out to show 6; it shows 5"},
      {"en", "press esc\nwait 500\nexpect readout cursor 0\n", 1, "no read-out is on the screen"},
      {"en", "expect readout needle 0\n", 2, "unknown read-out 'needle'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(RunScriptText("lang " + c.language + "\n" + kMainMenu + measured + c.lines, error), c.status)
        << c.language << ": " << c.lines;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.lines << " gave: " << error;
  }
}

TEST(ScriptChecks, ShotCheckComparesAtAnyScaleAndLeavesTheActualPictureOnMismatch) {
  const std::string dir = ::testing::TempDir();
  const std::string expected = dir + "checks_menu.png", actual = dir + "checks_menu.actual.png";
  // A picture left by an earlier run would make the check that a matching comparison writes none
  // fail.
  std::remove(actual.c_str());
  std::string error;
  ASSERT_EQ(RunScriptText(kMainMenu + "shot " + expected + " 3\n", error), 0) << error;
  // The file was saved at scale 3, yet the command names no scale: the enlarged picture has to
  // match the display by itself.
  EXPECT_EQ(RunScriptText(kMainMenu + "expect shot " + expected + "\n", error), 0) << error;
  EXPECT_FALSE(FileExists(actual));

  EXPECT_EQ(RunScriptText(kMainMenu + "press down\nwait 300\nexpect shot " + expected + "\n", error), 1);
  EXPECT_NE(error.find("line 5: expected the display to equal " + expected), std::string::npos) << error;
  // The position is in display pixels, not in those of the file: at scale 3, display pixel 125 26
  // begins at 375 78 in the picture.
  EXPECT_NE(error.find("display pixels differ, the first at display 125 26"), std::string::npos) << error;
  std::vector<std::uint8_t> rgb;
  int width = 0, height = 0;
  ASSERT_EQ(ReadPngRgb(actual, rgb, width, height, error), 1) << error;
  EXPECT_EQ(width, 3 * SCREEN_WIDTH);
  // The LCD still holds the screen of the failed run, which is what the actual picture must show,
  // enlarged like the expected one.
  EXPECT_EQ(rgb, ScaledDisplayRgb(HeadlessLcd(), SCREEN_WIDTH, SCREEN_HEIGHT, 3));
}

TEST(ScriptChecks, ShotEnlargesWithSharpPixelsUpToEightTimes) {
  const std::string path = ::testing::TempDir() + "shot_scaled.png";
  for (int scale : {1, 2, 8}) {
    std::string error;
    ASSERT_EQ(RunScriptText(kMainMenu + "shot " + path + " " + std::to_string(scale) + "\n", error), 0) << error;
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    ASSERT_EQ(ReadPngRgb(path, rgb, width, height, error), 1) << error;
    ASSERT_EQ(width, SCREEN_WIDTH * scale);
    ASSERT_EQ(height, SCREEN_HEIGHT * scale);
    // The steps of 7 and 5 share no factor with the scales, so the samples fall on every offset
    // within an enlarged pixel without visiting each pixel.
    for (int y = 0; y < height; y += 7) {
      for (int x = 0; x < width; x += 5) {
        // Whole-number division leads back to the display cell: at scale 8, picture pixel x 25, y
        // 14 comes from column 3 of row 1.
        const PaletteColour& colour = Palette[HeadlessLcd()[y / scale * SCREEN_WIDTH + x / scale] & 15];
        const std::uint8_t* pixel = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
        ASSERT_EQ(pixel[0], colour.red) << scale << " at " << x << "," << y;
        ASSERT_EQ(pixel[2], colour.blue) << scale << " at " << x << "," << y;
      }
    }
  }
  // 0 and 9 lie just outside the range of 1 to 8, and x is no number.
  for (const char* bad : {"0", "9", "x"}) {
    std::string error;
    EXPECT_EQ(RunScriptText(kMainMenu + "shot " + path + " " + bad + "\n", error), 2);
    EXPECT_NE(error.find("line 3: bad scale"), std::string::npos) << error;
  }
}

TEST(ScriptChecks, QuotedWordsKeepBlanksAndHashes) {
  std::string error;
  EXPECT_EQ(RunScriptText(kMainMenu + "expect text \"MAIN MENU\"  # a comment \"after\" it\n", error), 0) << error;
  // The key command takes a lone quotation mark as its argument, while expect text refuses a quote
  // that is not closed.
  EXPECT_EQ(RunScriptText("key \"\n", error), 0) << error;
}

}  // namespace
