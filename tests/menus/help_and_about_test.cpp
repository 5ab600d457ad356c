/*
 * Checks that help topics lead to pages, that a page stays open until ESC, and that the about
 * screen draws the identity and versions at fixed places. The table tests ask HelpPageOfTopic
 * directly, where 0 means no page. The screen tests queue keys and looks in a ScreenSteps, let
 * HeadlessRunWith play them while the instrument code runs, and compare the captured texts
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "menus/about_screen.h"
#include "menus/help_topics.h"
#include "menus/menu.h"
#include "menus/menu_tables.h"
#include "tests/menus/screen_steps.h"

namespace {

TEST(HelpTopics, EveryTopicOfTheHelpMenusHasAPage) {
  for (const MenuScreen* menu : {&HelpMenu, &HelpMenuCoaxial, &WaveformsMenu, &WaveformsMenuShort}) {
    for (int i = 0; i < MenuItemCount(*menu); ++i) {
      const MenuItem& item = menu->items[i];
      if (item.textId == STR_TYPICAL_WAVEFORMS) {
        EXPECT_NE(item.onEnter, ShowHelpTopic);  // a sub-menu, not a page
        continue;
      }
      EXPECT_EQ(item.onEnter, ShowHelpTopic) << TextInLanguage(item.textId, 0);
      EXPECT_NE(HelpPageOfTopic(item.textId), 0) << TextInLanguage(item.textId, 0);
    }
  }
}

TEST(HelpTopics, RelatedTopicsShareTheirPage) {
  EXPECT_EQ(HelpPageOfTopic(STR_SPLIT_AND_RESPLIT), HelpPageOfTopic(STR_XTALK_LOCATION));
  EXPECT_EQ(HelpPageOfTopic(STR_CABLE_TEST), HelpPageOfTopic(STR_SINGLE_PAIR_TEST));
  EXPECT_EQ(HelpPageOfTopic(STR_TYPICAL_WAVEFORMS), 0);
  EXPECT_EQ(HelpPageOfTopic(STR_MAIN_MENU), 0);
}

class HelpPages : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
};

// The first line of a page's text (its title), as the page draws it.
std::string PageTitle(int page) {
  std::string title;
  for (std::uint32_t i = 0;; ++i) {
    const unsigned char c = TextChar(static_cast<StringId>(page), i);
    if (c == 0 || c == '\n') break;
    title.push_back(static_cast<char>(c));
  }
  return title;
}

// True when a text of at least four characters on the screen is part of the given text
// (the page renderer may draw a line word by word).
bool ShowsPartOf(const std::vector<ScreenText>& texts, const std::string& whole) {
  for (const ScreenText& entry : texts) {
    if (entry.text.size() >= 4 && whole.find(entry.text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(HelpPages, PageStaysUntilEscapeAndHelpMenuComesBackOnTheSameItem) {
  std::vector<ScreenText> page, afterEnter, menu;
  ScreenSteps steps;
  // Looking again after ENTER shows that only ESC closes the page; POWER then ends the help menu,
  // so RunMenu can return.
  steps.Press({panel::DOWN, panel::ENTER}).Look(page)  // XTALK LOCATION
      .Press(panel::ENTER).Look(afterEnter)
      .Press(panel::ESC).Look(menu)
      .Press(panel::POWER);
  HeadlessRunWith(
      [] {
        PrepareInstrument();
        RunMenu(HelpMenu, 0);
      },
      steps);
  const std::string title = PageTitle(HelpPageOfTopic(STR_XTALK_LOCATION));
  EXPECT_FALSE(Shows(page, "HELP MENU"));
  EXPECT_TRUE(ShowsPartOf(page, title)) << title;
  EXPECT_TRUE(ShowsPartOf(afterEnter, title)) << "ENTER must not close the page";
  EXPECT_TRUE(Shows(menu, "HELP MENU"));
  EXPECT_TRUE(ShowsHighlighted(menu, "XTALK LOCATION"));
}

TEST_F(HelpPages, EveryTopicWithAPageDrawsItsOwnPage) {
  std::vector<int> topics;
  for (int id = 0; id < static_cast<int>(STRING_COUNT); ++id) {
    if (HelpPageOfTopic(id) != 0) topics.push_back(id);
  }
  // Sized in full before any step is queued, because Look keeps a reference to its element and a
  // later growth of the vector would leave it dangling.
  std::vector<std::vector<ScreenText>> pages(topics.size());
  ScreenSteps steps;
  // One look and one ESC for each topic, in the order in which the run below opens them, so
  // pages[i] belongs to topics[i].
  for (auto& page : pages) steps.Look(page).Press(panel::ESC);
  HeadlessRunWith(
      [&] {
        PrepareInstrument();
        for (int topic : topics) EXPECT_EQ(ShowHelpTopic(topic), 0);
      },
      steps);
  ASSERT_EQ(topics.size(), 27u);
  for (std::size_t i = 0; i < topics.size(); ++i) {
    const std::string title = PageTitle(HelpPageOfTopic(topics[i]));
    EXPECT_TRUE(ShowsPartOf(pages[i], title)) << TextInLanguage(topics[i], 0) << ": " << title;
  }
}

// A null deviceType leaves the built-in code in force; internalId is the code as the screen should
// print it in full.
struct AboutCase {
  const char* name;
  const char* deviceType;
  const char* deviceTypeShown;
  const char* internalId;
};

class AboutScreen : public ::testing::TestWithParam<AboutCase> {};

TEST_P(AboutScreen, ShowsTheDeviceInformationAndVersions) {
  const AboutCase& c = GetParam();
  HeadlessReset();
  std::vector<ScreenText> screen;
  bool left = false;
  ScreenSteps steps;
  // Looking after three keys that must not close the screen proves it is still there; the ESC then
  // makes ShowAboutScreen return 0, which sets left.
  steps.Press({panel::ENTER, panel::F1, panel::RIGHT}).Look(screen).Press(panel::ESC);
  HeadlessRunWith(
      [&] {
        PrepareInstrument(c.deviceType);
        left = ShowAboutScreen() == 0;
      },
      steps);
  EXPECT_TRUE(left);
  EXPECT_FALSE(screen.empty()) << "ENTER must not leave the about screen";
  EXPECT_TRUE(Shows(screen, "ABOUT"));
  // Labels start at x 10 and values at x 180. Lines are 11 pixels apart, with one line left free
  // between 79 and 101.
  const struct {
    const char* label;
    int y;
    const char* value;
  } lines[] = {
      {"DEVICE TYPE", 35, c.deviceTypeShown},  {"SERIAL NUMBER", 46, "1234567890"},
      {"INTERNAL ID", 57, c.internalId},       {"CPU CARD NUMBER", 68, "12345"},
      {"CALIBRATION DATE", 79, "01.02.2010"},  {"BOOT VERSION", 101, "1.0"},
      {"WLAN VERSION", 112, "1.0"},            {"SOFTWARE VERSION", 123, "0.01"},
  };
  for (const auto& line : lines) {
    EXPECT_TRUE(ShowsAt(screen, line.label, 10, line.y)) << line.label;
    EXPECT_TRUE(ShowsAt(screen, line.value, 180, line.y)) << line.label << " " << line.value;
  }
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(SoftKeyLabel(screen, slot), "");
}

// The fourth character of a full code ends the shown name: 00E1A gives VELKARO1 and 00ECA gives
// VELKAROC. With only four characters, 00E2 adds nothing, yet the internal id still shows it.
INSTANTIATE_TEST_SUITE_P(
    DeviceTypes, AboutScreen,
    ::testing::Values(AboutCase{"Defaults", nullptr, "VELKARO1", "00E1A"},
                      AboutCase{"Coaxial", "00ECA", "VELKAROC", "00ECA"},
                      AboutCase{"CodeTooShortForAModel", "00E2", "VELKARO", "00E2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
