/*
 * Runs short scripts through RunScriptText and checks the files their dump commands leave in the
 * temporary folder. A result of 0 means the whole script ran, 2 that a line was refused, with the
 * reason in the error string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/headless/script.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TextScriptCommands, TextDumpListsTheMainMenuAfterPowerOn) {
  const std::string path = ::testing::TempDir() + "text_runs.txt";
  // A file left by an earlier run would otherwise let the test pass.
  std::remove(path.c_str());
  std::string error;
  ASSERT_EQ(RunScriptText("press power\nwait 3000\ntext " + path + "\n", error), 0) << error;
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find(" 0 15 \"MAIN MENU\"\n"), std::string::npos) << text;
}

TEST(TextScriptCommands, FontDumpGivesTheWidthsOfTheLanguage) {
  const std::string english = ::testing::TempDir() + "font_en.txt";
  const std::string russian = ::testing::TempDir() + "font_ru.txt";
  std::string error;
  ASSERT_EQ(RunScriptText("dump font en " + english + "\ndump font ru " + russian + "\n", error), 0) << error;
  const std::string en = ReadFile(english), ru = ReadFile(russian);
  // rfind from position 0 can match only at the very start.
  EXPECT_EQ(en.rfind("0\t7\n1\t1\n2\t2\n", 0), 0u);
  EXPECT_NE(en.find("\n65\t9\n"), std::string::npos);
  // Code 200 is 6 wide in English but 8 in Russian, while 65 is 9 in both.
  EXPECT_NE(en.find("\n200\t6\n"), std::string::npos);
  EXPECT_NE(ru.find("\n200\t8\n"), std::string::npos);
  EXPECT_NE(ru.find("\n65\t9\n"), std::string::npos);
  EXPECT_EQ(std::count(ru.begin(), ru.end(), '\n'), 256);
}

TEST(TextScriptCommands, GlyphSheetIsAPngAndUnknownLanguagesAreRefused) {
  const std::string path = ::testing::TempDir() + "glyphs_ru.png";
  std::remove(path.c_str());
  std::string error;
  ASSERT_EQ(RunScriptText("glyphs ru " + path + "\n", error), 0) << error;
  // Byte 0 of a PNG signature is not a letter.
  EXPECT_EQ(ReadFile(path).substr(1, 3), "PNG");
  EXPECT_EQ(RunScriptText("glyphs xx " + path + "\n", error), 2);
  EXPECT_NE(error.find("unknown language 'xx'"), std::string::npos) << error;
}

}  // namespace
