/*
 * Runs short key scripts through RunScriptText and checks what they leave behind. A run that
 * succeeds gives status 0, and a refused one gives 2 with a message naming the line. After a run
 * the tests look at state that outlives the call: the LCD, FirmwareState, the key queue, the
 * virtual clock and files written by shot and text. Since that state is global, each look has to
 * come straight after the run it belongs to.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "gfx/frame_buffer.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "platform/device.h"

namespace {

// Reads the LCD as one byte per pixel and stops at the first that differs. It looks at what the
// display shows, which can differ from the frame buffer once the instrument is off.
bool AllLcd(std::uint8_t colour) {
  const std::uint8_t* lcd = HeadlessLcd();
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    if (lcd[i] != colour) return false;
  }
  return true;
}

TEST(HeadlessScript, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Blank and comment lines count towards the number: in the second case press stands on the third
  // line and is reported there.
  const Case cases[] = {
      {"frobnicate\n", "line 1: unknown command"},
      {"# comment\n\npress\n", "line 3: wrong number of arguments"},
      {"press power extra\n", "line 1: wrong number"},
      {"press spacebar\n", "line 1: unknown key 'spacebar' (keys: power f1 f2"},
      {"hold up soon\n", "line 1: bad duration"},
      {"hold up\n", "line 1: wrong number"},
      {"wait -5\n", "line 1: bad duration"},
      {"wait 99999999999999999999\n", "line 1: bad duration"},
      {"key Pause\n", "line 1: unknown keyboard key 'Pause' (keys: F1 F2"},
      {"clock 2026-13-01T00:00:00\n", "line 1: bad time"},
      {"clock 2026-02-30T00:00:00\n", "line 1: bad time"},
      {"clock yesterday\n", "line 1: bad time"},
      {"lang es\n", "line 1: unknown language"},
      {"press power\nlang de\n", "line 2: 'lang' must come before"},
      {"wait 10\nclock 2026-01-01T00:00:00\n", "line 2: 'clock' must come before"},
      {"shot\n", "line 1: wrong number"},
      {"dump\n", "line 1: unknown command"},
      {"wait 10\nshot /nonexistent-dir/x.png\n", "line 2: cannot write"},
      {"shot a.jpg\n", "line 1: 'a.jpg' is not a .png name"},
      {"image splash splash.bmp\n", "line 1: 'splash.bmp' is not a .png name"},
      {"glyphs en sheet\n", "line 1: 'sheet' is not a .png name"},
      {"page 402 en page.png.txt\n", "line 1: 'page.png.txt' is not a .png name"},
      {"clipboard copy.jpeg\n", "line 1: 'copy.jpeg' is not a .png name"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(RunScriptText(c.script, error), 2) << c.script;
    // The message is searched for, not compared, so the table can break off inside a long list of
    // key names.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " gave: " << error;
  }
}

TEST(HeadlessScript, KeyNamesAreTakenInAnyCase) {
  // The press and key commands are each tried in two spellings. Each must switch the instrument
  // on, so a name that was accepted but did nothing would still fail the state check.
  for (const char* power : {"press POWER", "press Power", "key f12", "key F12"}) {
    std::string error;
    ASSERT_EQ(RunScriptText(std::string(power) + "\nwait 700\n", error), 0) << power << ": " << error;
    EXPECT_EQ(FirmwareState, FW_RUNNING) << power;
  }
}

// A folder, a missing file: the script is refused with the system's reason.
TEST(HeadlessScript, UnreadableScriptFileIsRefusedWithTheReason) {
  const std::string script = ::testing::TempDir() + "script.txt";
  // The unnamed stream is closed at the end of the statement, so the text is on disk before the
  // script is read back.
  std::ofstream(script) << "wait 10\n";
  struct Case {
    std::string path;
    const char* reason;  // nullptr: read
  };
  const Case cases[] = {
      {::testing::TempDir(), "Is a directory"},
      {::testing::TempDir() + "no-such-script.txt", "No such file or directory"},
      {script, nullptr},
  };
  for (const Case& c : cases) {
    std::string text, error;
    // Reading has its own result, 1 for read and 0 for refused, unlike the 0 and 2 of
    // RunScriptText.
    const int read = ReadScriptFile(c.path, text, error);
    if (c.reason == nullptr) {
      EXPECT_EQ(read, 1) << c.path << ": " << error;
      EXPECT_EQ(text, "wait 10\n");
    } else {
      EXPECT_EQ(read, 0) << c.path;
      EXPECT_EQ(error, "cannot read script '" + c.path + "': " + c.reason);
    }
  }
}

TEST(HeadlessScript, RefusedScriptWritesNoFile) {
  const std::string path = ::testing::TempDir() + "refused.png";
  // A file left by an earlier run would look like one written by the refused script.
  std::remove(path.c_str());
  std::string error;
  // The first line is good and only the second is refused. No picture may exist afterwards, so the
  // whole script must be checked before its first line takes effect.
  EXPECT_EQ(RunScriptText("shot " + path + "\nbogus\n", error), 2);
  EXPECT_FALSE(std::ifstream(path).good());
}

TEST(HeadlessScript, DisplayIsBlackUntilPowerAndOtherKeysDoNothingWhileOff) {
  std::string error;
  ASSERT_EQ(RunScriptText("press f1\npress enter\nkey Esc\nwait 500\n", error), 0) << error;
  EXPECT_TRUE(AllLcd(COLOUR_BLACK));
  EXPECT_EQ(FirmwareState, FW_OFF);
  // Keys pressed while off must be dropped, not kept in the queue for the time after power comes
  // on.
  EXPECT_EQ(KeyQueueCount(), 0);

  ASSERT_EQ(RunScriptText("press power\nwait 700\n", error), 0) << error;
  EXPECT_EQ(FirmwareState, FW_RUNNING);
  EXPECT_FALSE(AllLcd(COLOUR_BLACK));
}

TEST(HeadlessScript, ShotWritesTheLcdAsPng) {
  const std::string path = ::testing::TempDir() + "shot.png";
  std::remove(path.c_str());
  std::string error;
  ASSERT_EQ(RunScriptText("press power\nwait 200\nshot " + path + "\n", error), 0) << error;
  std::ifstream file(path, std::ios::binary);
  // Zero-filled, so a missing or short file fails the comparison instead of reading uninitialised
  // bytes. In a PNG the letters follow one leading byte, hence the offset of 1 below.
  char signature[8] = {};
  file.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// Gives an empty string both for an empty file and for one that cannot be opened.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The line after a key runs once the instrument has taken the key: no wait is needed
// between a key and a look at what it did.
TEST(HeadlessScript, TextAndShotStraightAfterAKeyShowWhatTheKeyDid) {
  const std::string menu = ::testing::TempDir() + "after_press.txt";
  const std::string keyboard = ::testing::TempDir() + "after_key.txt";
  const std::string shot = ::testing::TempDir() + "after_power.png";
  const std::string off = ::testing::TempDir() + "after_power.txt";
  std::string error;
  // Only the start-up gets a wait. The looks follow their keys directly: up twice reaches STATUS &
  // OPTIONS, Down moves on to SETTINGS, and the second power key switches off before the shot and
  // the last text.
  ASSERT_EQ(RunScriptText("press power\nwait 3000\npress up\npress up\ntext " + menu +
                              "\nkey Down\ntext " + keyboard + "\npress power\nshot " + shot +
                              "\ntext " + off + "\n",
                          error),
            0)
      << error;
  EXPECT_NE(FileText(menu).find("\"STATUS & OPTIONS\" INV"), std::string::npos) << FileText(menu);
  EXPECT_NE(FileText(keyboard).find("\"SETTINGS\" INV"), std::string::npos) << FileText(keyboard);
  EXPECT_TRUE(AllLcd(COLOUR_BLACK));
  EXPECT_EQ(FirmwareState, FW_OFF);
  EXPECT_EQ(FileText(off), "");  // the frame buffer still holds the menu, the display shows nothing
}

TEST(HeadlessScript, VirtualTimeFollowsTheScript) {
  std::string error;
  ASSERT_EQ(RunScriptText("wait 1000\nhold down 250\nwait 4000\n", error), 0) << error;
  // The waits and the hold add up exactly: 1000 + 250 + 4000 = 5250 ms. This needs the virtual
  // clock to start the run at zero and the commands themselves to take no time.
  EXPECT_EQ(HeadlessNow(), 5250u);
  EXPECT_EQ(GetClock() >= 5u, true);
}

}  // namespace
