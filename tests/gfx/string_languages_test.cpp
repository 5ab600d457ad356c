/*
 * Checks the compiled-in texts of the languages against their source files and against the English
 * texts. ReadSourceLines and DumpLines turn the two sides into maps keyed by id, so that they can
 * be compared entry by entry. The remaining tests read single texts through TextInLanguage, whose
 * second argument is a zero-based language index with English at 0. WordTexts picks the English
 * texts that count towards the translation percentages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/language.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "host/headless/string_dump_command.h"

namespace {

// The position in this array is the language index, so the order must follow the language
// constants.
constexpr const char* kLanguageCodes[LANGUAGE_COUNT] = {"en", "ru", "de", "it", "fr"};
constexpr int kRussian = LANGUAGE_RUSSIAN - LANGUAGE_ENGLISH;

// "<id> "<text>"" lines of a source file, keyed by id, the quoted text as written.
void ReadSourceLines(const std::string& name, std::map<int, std::string>& lines) {
  // ASSERT_TRUE needs a function returning void, hence the map passed by reference. A failed open
  // leaves only this function; the caller goes on and then stops at its size check.
  std::ifstream file(std::string(VELKARO_SOURCE_DIR) + "/data/strings/" + name);
  ASSERT_TRUE(file) << name;
  // The greedy .* runs to the last quote of the line, so escaped quotes inside the text are kept.
  // Lines of another form are skipped.
  static const std::regex LINE("([0-9]+) (\".*\")");
  std::string line;
  std::smatch match;
  while (std::getline(file, line))
    if (std::regex_match(line, match, LINE)) lines[std::stoi(match[1])] = match[2];
}

std::map<int, std::string> DumpLines(int language) {
  std::map<int, std::string> lines;
  std::istringstream dump(StringTableDump(language));
  std::string line;
  while (std::getline(dump, line)) {
    // Cuts at the first tab, so the rest of the line stays whole.
    const std::size_t tab = line.find('\t');
    lines[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
  }
  return lines;
}

// English texts with a word of four letters or more: the texts a translation words anew.
std::vector<StringId> WordTexts() {
  // Needs four letters in a row, which leaves out short texts such as "OK" and "YES" that may be
  // alike in several languages.
  static const std::regex WORD("[A-Za-z]{4,}");
  std::vector<StringId> ids;
  for (StringId id = 0; id < STRING_COUNT; ++id)
    if (std::regex_search(TextInLanguage(id, 0), WORD)) ids.push_back(id);
  return ids;
}

// Meaningful for Russian texts only: in code page 1251 the bytes from 192 up are Cyrillic letters,
// while in the Latin languages they are accented ones. The cast is needed because a signed char
// would make these bytes negative.
bool HasCyrillic(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 192) return true;
  return false;
}

TEST(StringLanguagesTest, DumpOfEveryLanguageGivesBackItsSourceFilesExactly) {
  for (int language = 0; language < LANGUAGE_COUNT; ++language) {
    // Both files fill one map, so an id present in both would leave it smaller than STRING_COUNT.
    std::map<int, std::string> source;
    ReadSourceLines(std::string(kLanguageCodes[language]) + ".txt", source);
    ReadSourceLines(std::string("help_") + kLanguageCodes[language] + ".txt", source);
    const std::map<int, std::string> dump = DumpLines(language);
    ASSERT_EQ(dump.size(), STRING_COUNT);
    ASSERT_EQ(source.size(), STRING_COUNT) << kLanguageCodes[language];
    // Equal sizes do not prove equal ids; at() throws for an id the dump lacks, which fails the
    // test.
    for (const auto& [id, text] : source)
      EXPECT_EQ(dump.at(id), text) << "id " << id << " in " << kLanguageCodes[language];
  }
}

TEST(StringLanguagesTest, EnglishKeepsCodesSpacesAndBackslashesOfTheInstrument) {
  const struct {
    StringId id;
    const char* bytes;
  } cases[] = {
      {STR_ENTER_NEW_OR_MODIFY, "ENTER NEW OR MODIFY BY \x18 \x19"},
      {STR_PVF_EQUALS, "PVF\x02="},
      {STR_USB_STICK_OK, "USB Stick OK           "},
      {STR_USB_RESULT_DIR_NOT_FOUND, "USB:\\VELKARO\\RESULT  directory not found"},
      {STR_TRANSFER_COLUMN_TITLES, "\t031\v058TEST RESULT:\t011\v103PARAMETER SET:"},
      {STR_SPACE, " "},
      {STR_EMPTY_ROW, ""},
      {STR_OPERATORS_NAME, "OPERATOR'S NAME"},
  };
  for (const auto& c : cases) EXPECT_STREQ(TextInLanguage(c.id, 0), c.bytes) << c.id;
}

TEST(StringLanguagesTest, TranslationsDifferFromEnglishInMostWordTexts) {
  const std::vector<StringId> words = WordTexts();
  // Without this guard an empty list would satisfy the percentage check below, as 0 >= 0.
  ASSERT_GT(words.size(), 200u);
  for (int language = 1; language < LANGUAGE_COUNT; ++language) {
    std::size_t translated = 0;
    for (const StringId id : words)
      if (std::string(TextInLanguage(id, language)) != TextInLanguage(id, 0)) ++translated;
    // Multiplying both sides avoids integer division. With 300 words, 255 translated ones pass and
    // 254 do not.
    EXPECT_GE(translated * 100, words.size() * 85) << kLanguageCodes[language];
  }
}

TEST(StringLanguagesTest, RussianWordsAreWrittenInCyrillic) {
  std::size_t cyrillic = 0;
  const std::vector<StringId> words = WordTexts();
  for (const StringId id : words) {
    // A Russian text without Cyrillic must equal the English one, so a translation spelled in
    // Latin letters fails.
    const std::string russian = TextInLanguage(id, kRussian);
    if (HasCyrillic(russian)) {
      ++cyrillic;
    } else {
      // Only names and codes stay Latin (SSID, WLAN, HTML, the stick's folder names).
      EXPECT_EQ(russian, TextInLanguage(id, 0)) << id;
    }
  }
  EXPECT_GE(cyrillic * 100, words.size() * 95);
}

// The layout codes of a markup text: every \v row, every \b picture or line and the
// number of \t and \n codes, which each language must keep so its page is laid out alike.
std::string LayoutOf(const std::string& text) {
  // The column titles "\t031\v058...\t011\v103..." give "v058 v103 2t 0n". Column numbers after \t
  // are not recorded, so a translation may move its columns.
  std::string layout;
  std::size_t columns = 0, lineFeeds = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\v') layout += "v" + text.substr(i + 1, 3) + " ";
    // The length reaches from the code to the semicolon, so the semicolon is part of the recorded
    // text.
    if (text[i] == '\b') layout += "b" + text.substr(i + 1, text.find(';', i) - i) + " ";
    if (text[i] == '\t') ++columns;
    if (text[i] == '\n') ++lineFeeds;
  }
  return layout + std::to_string(columns) + "t " + std::to_string(lineFeeds) + "n";
}

TEST(StringLanguagesTest, MarkupTextsKeepTheirRowsLinesAndPicturesInEveryLanguage) {
  const StringId ids[] = {STR_TRANSFER_COLUMN_TITLES,       STR_RESULT_CANNOT_BE_SAVED,
                          STR_RESULT_CANNOT_BE_SAVED_START_ANYWAY, STR_MAIN_MENU_LABELS_SINGLE_PAIR_MODEL,
                          STR_MAIN_MENU_LABELS_TWO_PAIR_MODEL, STR_MAIN_MENU_LABELS_COAXIAL_MODEL};
  for (const StringId id : ids)
    for (int language = 1; language < LANGUAGE_COUNT; ++language)
      EXPECT_EQ(LayoutOf(TextInLanguage(id, language)), LayoutOf(TextInLanguage(id, 0)))
          << "id " << id << " " << kLanguageCodes[language];
}

}  // namespace
