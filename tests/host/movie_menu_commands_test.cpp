/*
 * Runs short headless scripts through RunScriptText and checks its return value, its error text
 * and the clipboard file that a menu copy leaves behind. A script that runs to its end gives 0, a
 * refused one gives 2 with a message. Each call takes a whole script, so a clipboard path holds
 * for that one script only.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "host/headless/script.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Reads four bytes, highest first: 00 00 01 40 gives 320. The cast keeps a byte of 0x80 or more
// from being sign-extended over the higher bits. The caller makes sure that offset + 4 lies within
// the string.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

TEST(HeadlessMenuCommands, CopyWritesTheLcdViewToTheClipboardFile) {
  const std::string path = ::testing::TempDir() + "velkaro-clipboard.png";
  // A picture left by an earlier run would otherwise pass for this one's.
  std::remove(path.c_str());
  std::string error;
  ASSERT_EQ(RunScriptText("clipboard " + path + "\nwait 100\nmenu display\nmenu copy\n"
                          "menu display\n", error), 0)
      << error;
  const std::string png = ReadFile(path);
  // 24 bytes reach to the end of the IHDR height, so the reads at 16 and 20 stay inside.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(BigEndian32(png, 16), 320u);  // the IHDR width and height
  EXPECT_EQ(BigEndian32(png, 20), 240u);
  std::remove(path.c_str());
}

// One script's clipboard file must not make the next script's copy pass.
TEST(HeadlessMenuCommands, TheClipboardFileDoesNotOutliveItsScript) {
  const std::string path = ::testing::TempDir() + "velkaro-clipboard-once.png";
  std::string error;
  ASSERT_EQ(RunScriptText("clipboard " + path + "\nwait 100\nmenu copy\n", error), 0) << error;
  EXPECT_EQ(RunScriptText("wait 100\nmenu copy\n", error), 2);
  EXPECT_NE(error.find("no clipboard file"), std::string::npos) << error;
  std::remove(path.c_str());
}

TEST(HeadlessMenuCommands, BadMenuLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  // The last script fails only at its third line: naming the clipboard file writes nothing yet,
  // the copy does.
  const Case cases[] = {
      {"menu record perhaps\n", "line 1: bad answer"},
      {"menu play now\n", "line 1: wrong number of arguments"},
      {"menu\n", "line 1: unknown command"},
      {"clipboard\n", "line 1: wrong number of arguments"},
      {"wait 10\nclipboard /nonexistent-dir/x.png\nmenu copy\n", "line 3: cannot write"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(RunScriptText(c.script, error), 2) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " gave: " << error;
  }
}

}  // namespace
