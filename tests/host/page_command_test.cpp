#include <gtest/gtest.h>

#include <cstdlib>  // mkdtemp
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "gfx/language.h"
#include "gfx/text_runs.h"
#include "host/headless/script.h"
#include "life_cycle/instrument_reset.h"

namespace {

// The picture goes into a folder of this run's own, so that test runs side by side do not
// write the same file.
TEST(PageCommand, DrawsThePageInItsLanguageAndKeepsTheInterfaceLanguage) {
  // mkdtemp replaces the six X in the string itself, so path can be built from it afterwards.
  std::string folder = (std::filesystem::temp_directory_path() / "velkaro-page-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/page_416_ru.png";
  std::string error;
  EXPECT_EQ(RunScriptText("page 416 ru " + path + "\n", error), 0) << error;
  EXPECT_TRUE(std::ifstream(path).good());
  const std::string texts = TextRunsText();
  EXPECT_NE(texts.find("\"ПЛОХОЙ КОНТАКТ\""), std::string::npos) << texts;
  EXPECT_EQ(LanguageIndex(), 0);  // the interface still reads ENGLISH
  // The drawn page has changed state that other tests in this process share.
  ResetInstrumentState();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

TEST(PageCommand, BadIdOrLanguageIsRefused) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"page 434 en x.png\n", "line 1: bad text id"},
      {"page help en x.png\n", "line 1: bad text id"},
      {"page 416 es x.png\n", "line 1: unknown language"},
      {"page 416 en\n", "line 1: wrong number"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(RunScriptText(c.script, error), 2) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " gave: " << error;
  }
}

}  // namespace
