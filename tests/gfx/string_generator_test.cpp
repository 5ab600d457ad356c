/*
 * Runs the string generator as a separate program in its checking mode and compares its exit
 * status and error report with what each case expects. A case describes one change to an otherwise
 * good language file. MakeFile builds that file, the test writes it to a temporary directory, and
 * the generator's error output is read back from a second file once the program has ended.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/strings_generator_location.h"

namespace {

constexpr int kTextCount = 402;  // ids 0..401 of a language file
// and the texts added after the help pages, at the end of the same file
constexpr int kFirstLaterText = 432;
constexpr int kLastLaterText = 433;

struct Case {
  const char* name;
  const char* language;
  int id;             // the line of this id is replaced by text (-1: none)
  const char* text;   // the whole line, or nullptr to drop the id's line
  bool appendLine;    // text is added as an extra line at the end instead
  const char* message;  // expected in the report, after "file:"; nullptr: the file is good
};

// The columns in the messages count from 1 and include the id: in 10 "ABC the quotation mark is
// column 4 and the missing end is reported at column 8. A hex escape swallows any hex digits that
// follow it, so a literal must be split before a letter from A to F. Messages about a missing id
// have no line to name and therefore begin with a space.
const Case kCases[] = {
    {"good", "de", 7, "7 \"Gr\xC3\xBC\xC3\x9F\xC3\xA9 \\n\\t\\v\\b\\r\\f\\x02\\\\\\\" \"", false, nullptr},
    {"euro_sign", "de", 10, "10 \"Preis 5 \xE2\x82\xAC\"", false, "11:13: error: character U+20AC"},
    {"typographic_quotes", "fr", 10, "10 \"\xE2\x80\x9C" "OUI\xE2\x80\x9D\"", false, "11:5: error: character U+201C"},
    {"ligature_oe", "fr", 10, "10 \"C\xC5\x93UR\"", false, "11:6: error: character U+0153"},
    {"russian_yo", "ru", 10, "10 \"\xD0\x81LKA\"", false, "11:5: error: character U+0401"},
    {"latin_letter_in_russian", "ru", 10, "10 \"CAF\xC3\x89\"", false, "11:8: error: character U+00C9"},
    {"cyrillic_in_german", "de", 10, "10 \"\xD0\x94\xD0\x90\"", false, "11:5: error: character U+0414"},
    {"bad_escape", "it", 10, "10 \"A\\qB\"", false, "11:6: error: bad escape"},
    {"escape_of_a_printable_code", "it", 10, "10 \"A\\x41\"", false, "11:6: error: bad escape"},
    {"short_hex_escape", "it", 10, "10 \"A\\x1\"", false, "11:6: error: bad escape"},
    {"raw_control_character", "en", 10, "10 \"A\tB\"", false, "11:6: error: control character U+0009"},
    {"missing_closing_quote", "en", 10, "10 \"ABC", false, "11:8: error: text without its closing quote"},
    {"text_after_quote", "en", 10, "10 \"ABC\" x", false, "11:10: error: text after the closing quote"},
    {"missing_id", "en", 17, nullptr, false, " error: missing id 17"},
    {"duplicate_id", "en", -1, "17 \"AGAIN\"", true, "403:1: error: duplicate id 17 (first at line 18)"},
    {"id_of_a_help_page", "en", -1, "402 \"HELP\"", true, "403:1: error: id 402 does not belong"},
    {"drawn_text_too_long", "en", 10, nullptr, false, "11:1: error: text of id 10 is 128 bytes"},
    {"long_question_allowed", "en", 278, nullptr, false, nullptr},
    {"missing_later_text", "en", 433, nullptr, false, " error: missing id 433"},
    {"id_after_the_later_texts", "en", -1, "434 \"NEW\"", true, "403:1: error: id 434 does not belong"},
};

// The filler is a one-byte letter, so length is also the number of bytes that the generator
// counts.
std::string LongText(int id, std::size_t length) {
  return std::to_string(id) + " \"" + std::string(length, 'W') + "\"";
}

std::string MakeFile(const Case& c) {
  std::ostringstream file;
  for (int id = 0; id < kTextCount; ++id) {
    // A case without a text is told apart by its name: two names ask for an over-long line, and
    // for the rest the id is simply left out.
    if (id == c.id && !c.appendLine) {
      if (c.text != nullptr) file << c.text << "\n";
      else if (std::string(c.name) == "drawn_text_too_long") file << LongText(id, 128) << "\n";
      else if (std::string(c.name) == "long_question_allowed") file << LongText(id, 300) << "\n";
      continue;
    }
    file << id << " \"T" << id << "\"\n";
  }
  // The extra line goes before the later texts, directly after the first 402 lines, so it keeps
  // number 403.
  if (c.appendLine) file << c.text << "\n";
  for (int id = kFirstLaterText; id <= kLastLaterText; ++id) {
    if (id != c.id) file << id << " \"T" << id << "\"\n";
  }
  return file.str();
}

class StringGeneratorTest : public ::testing::TestWithParam<Case> {};

TEST_P(StringGeneratorTest, RefusesBadTextsNamingFileLineAndColumn) {
  const Case& c = GetParam();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velkaro_string_generator_test";
  std::filesystem::create_directories(dir);
  // Files are named after the case, so cases that run at the same time do not overwrite each
  // other's.
  const std::string textPath = (dir / (std::string(c.name) + ".txt")).string();
  const std::string errorPath = (dir / (std::string(c.name) + ".err")).string();
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the generator opens it. Binary mode keeps the line ends as written.
  std::ofstream(textPath, std::ios::binary) << MakeFile(c);

  const std::string command = std::string("\"") + STRINGS_GENERATOR_PATH + "\" --check \"" + textPath +
                              "\" --language " + c.language + " 2> \"" + errorPath + "\"";
  const int status = std::system(command.c_str());
  std::ifstream errorFile(errorPath);
  const std::string report((std::istreambuf_iterator<char>(errorFile)), std::istreambuf_iterator<char>());

  if (c.message == nullptr) {
    EXPECT_EQ(status, 0) << report;
    // A good file must also produce no output, so a mere warning would fail the case.
    EXPECT_EQ(report, "");
  } else {
    EXPECT_NE(status, 0);
    EXPECT_NE(report.find(textPath + ":" + c.message), std::string::npos) << report;
  }
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StringGeneratorTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
