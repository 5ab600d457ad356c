// Texts on the screens as they are drawn, in every language: nothing drawn later (a pop-up
// list, a frame) covers a text that was on the screen before it, and every text keeps at
// least two pixels of white between its letters and any line, frame or screen edge beside
// it. The widths of the texts alone are checked in tests/gfx/text_fit_test.cpp; these are
// the faults that only the screen shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/code_pages.h"
#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/soft_keys.h"
#include "host/headless/headless_host.h"
#include "tests/menus/screen_steps.h"

namespace {

constexpr int START_UP_STEPS = 30;
constexpr int MIN_GAP = 2;  // white pixels between letters and a line or an edge
// A pop-up list clears three pixels around its entries and frames them two pixels out.
constexpr int LIST_MARGIN = 3;

const char* const kLanguageNames[LANGUAGE_COUNT] = {"English", "Russian", "German", "Italian", "French"};

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
  bool Empty() const { return right < left || bottom < top; }
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool Contains(const Box& b) const { return Contains(b.left, b.top) && Contains(b.right, b.bottom); }
  void Add(const Box& b) {
    if (Empty()) {
      *this = b;
      return;
    }
    left = std::min(left, b.left);
    top = std::min(top, b.top);
    right = std::max(right, b.right);
    bottom = std::max(bottom, b.bottom);
  }
};

int DecodeUtf8(const std::string& text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xE0 ? 2 : 1;
  int codePoint = lead & (extra == 2 ? 0x0F : 0x1F);
  for (int k = 0; k < extra && i < text.size(); ++k) codePoint = codePoint << 6 | (text[i++] & 0x3F);
  return codePoint;
}

// The character cells of a text from the screen record, in the language on the screen.
Box CellsOf(const ScreenText& text) {
  std::string codes;
  for (std::size_t i = 0; i < text.text.size();) {
    const int code = UnicodeToCodePage(DecodeUtf8(text.text, i), LanguageIndex() == 1);
    if (code > 0) codes += static_cast<char>(code);
  }
  const int width = static_cast<int>(StringWidth(codes.c_str()));
  return {text.x, text.y, text.x + width - 1, text.y + FontHeight - 1};
}

bool SamePlace(const ScreenText& a, const ScreenText& b) {
  return a.x == b.x && a.y == b.y && a.text == b.text;
}

bool Listed(const std::vector<ScreenText>& texts, const ScreenText& text) {
  return std::any_of(texts.begin(), texts.end(), [&](const ScreenText& t) { return SamePlace(t, text); });
}

// What a pop-up brought: the texts now shown that were not there before, leaving out what
// is left of a text it cut short (the record then keeps the part still intact).
std::vector<ScreenText> NewTexts(const std::vector<ScreenText>& before, const std::vector<ScreenText>& after) {
  std::vector<ScreenText> added;
  for (const ScreenText& text : after) {
    const bool remnant = std::any_of(before.begin(), before.end(), [&](const ScreenText& old) {
      return old.x == text.x && old.y == text.y && old.text.size() > text.text.size() &&
             old.text.compare(0, text.text.size(), text.text) == 0;
    });
    if (!Listed(before, text) && !remnant) added.push_back(text);
  }
  return added;
}

std::uint32_t Pixel(int x, int y) { return GetPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)); }

// The background of a text: its last cell column is letter spacing and its last row lies
// below the letters, so that corner pixel is the background.
std::uint32_t BackgroundOf(const Box& cells) {
  return Pixel(std::min(cells.right, SCREEN_WIDTH - 1), std::min(cells.bottom, SCREEN_HEIGHT - 1));
}

// The letters of a text: the pixels of its cells that are not background.
Box InkOf(const Box& cells) {
  const std::uint32_t background = BackgroundOf(cells);
  Box ink;
  for (int y = cells.top; y <= cells.bottom && y < SCREEN_HEIGHT; ++y) {
    for (int x = cells.left; x <= cells.right && x < SCREEN_WIDTH; ++x) {
      if (Pixel(x, y) != background) ink.Add({x, y, x, y});
    }
  }
  return ink;
}

// Checks the white beside the letters of each text: left and right of them, over the rows
// they use, nothing but the background or another text's cells for MIN_GAP pixels, and
// the screen edge no nearer. exemptLeft: the entries of a pop-up list, whose frame the
// list's layout puts two pixels left of them.
void CheckGaps(const std::vector<ScreenText>& texts, const std::vector<ScreenText>& exemptLeft,
               std::vector<std::string>& faults) {
  std::vector<Box> cells;
  for (const ScreenText& text : texts) cells.push_back(CellsOf(text));
  auto inSomeText = [&](int x, int y) {
    return std::any_of(cells.begin(), cells.end(), [&](const Box& b) { return b.Contains(x, y); });
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const ScreenText& text = texts[i];
    // Soft-key labels fill their black boxes (their room is the box width), and an inverted
    // text sits on its own bar.
    if (text.inverted || text.y >= static_cast<int>(SOFT_KEY_TOP)) continue;
    const Box ink = InkOf(cells[i]);
    if (ink.Empty()) continue;
    const std::uint32_t background = BackgroundOf(cells[i]);
    const bool checkLeft = !Listed(exemptLeft, text);
    for (int d = 1; d <= MIN_GAP; ++d) {
      for (const int x : {ink.left - d, ink.right + d}) {
        if (x == ink.left - d && !checkLeft) continue;
        if (x < 0 || x >= SCREEN_WIDTH) {
          faults.push_back("'" + text.text + "' within " + std::to_string(d) + " px of the screen edge");
          break;
        }
        for (int y = ink.top; y <= ink.bottom; ++y) {
          if (inSomeText(x, y)) continue;
          if (Pixel(x, y) != background) {
            faults.push_back("'" + text.text + "' " + std::to_string(d) + " px from a line at x " +
                             std::to_string(x) + ", y " + std::to_string(y));
            break;
          }
        }
      }
    }
  }
}

struct ScreenCase {
  const char* name;
  const char* deviceType;           // nullptr: the default model
  std::vector<KeyEvent> toScreen;   // keys from the main menu to the screen
  std::vector<KeyEvent> openPopUp;  // keys that open a pop-up list over it; may be empty
  // A list opened on a row clears the last rows of the row above it: that line may go.
  bool listCoversTheRowAbove = false;
};

const std::vector<ScreenCase>& Screens() {
  using namespace panel;
  static const std::vector<ScreenCase> screens = {
      {"MainMenuWithImpedanceList", nullptr, {}, {F6}},
      {"LoadedCableMainMenuWithImpedanceList", "00E2A", {}, {F6}},
      {"SinglePairMainMenuWithImpedanceList", "00E3A", {}, {F6}},
      {"CoaxialMainMenuWithImpedanceList", "00ECA", {}, {F6}},
      {"HelpMenu", nullptr, {F5}, {}},
      {"CoaxialHelpMenu", "00ECA", {F5}, {}},
      // The items wrap round: UP from the first item reaches the last.
      {"TypicalWaveformsMenu", nullptr, {F5, UP, UP, ENTER}, {}},
      {"DataTransferMenu", nullptr, {UP, UP, UP, UP, UP, ENTER}, {}},
      {"PcControlMenu", nullptr, {UP, UP, UP, UP, ENTER}, {}},
      {"GeneralSettingsWithLanguageList", nullptr, {UP, ENTER, DOWN, DOWN, DOWN, DOWN}, {ENTER}, true},
  };
  return screens;
}

struct Seen {
  std::vector<ScreenText> before, after;
  std::vector<std::string> gapFaults;
};

Seen Visit(const ScreenCase& screen, int language) {
  HeadlessSettings settings;
  settings.language = language;
  if (screen.deviceType != nullptr) settings.deviceType = screen.deviceType;
  HeadlessReset(settings);
  Seen seen;
  ScreenSteps steps;
  steps.Press(panel::POWER).Idle(START_UP_STEPS);
  for (const KeyEvent key : screen.toScreen) steps.Press(key).Idle(2);
  steps.Idle(3).Look(seen.before);
  for (const KeyEvent key : screen.openPopUp) steps.Press(key).Idle(2);
  steps.Idle(3).Look(seen.after).Then([&seen] {
    CheckGaps(seen.after, NewTexts(seen.before, seen.after), seen.gapFaults);
  });
  HeadlessRunProgram(steps);
  return seen;
}

class TextRoomOnScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TextRoomOnScreens, NothingCoversATextAndEveryTextKeepsItsMarginInEveryLanguage) {
  const ScreenCase& screen = GetParam();
  for (int language = LANGUAGE_ENGLISH; language < LANGUAGE_ENGLISH + LANGUAGE_COUNT; ++language) {
    const char* name = kLanguageNames[language - LANGUAGE_ENGLISH];
    const Seen seen = Visit(screen, language);
    ASSERT_FALSE(seen.before.empty()) << name;
    ASSERT_EQ(LanguageIndex(), language - LANGUAGE_ENGLISH) << name << ": the screen is in another language";
    for (const std::string& fault : seen.gapFaults) ADD_FAILURE() << name << ": " << fault;
    if (screen.openPopUp.empty()) continue;

    // The pop-up: the cells of the texts it brought, with its cleared margin.
    Box popUp;
    for (const ScreenText& text : NewTexts(seen.before, seen.after)) popUp.Add(CellsOf(text));
    ASSERT_FALSE(popUp.Empty()) << name << ": no list opened";
    popUp = {popUp.left - LIST_MARGIN, popUp.top - LIST_MARGIN, popUp.right + LIST_MARGIN,
             popUp.bottom + LIST_MARGIN};
    for (ScreenText text : seen.before) {
      text.inverted = false;
      const Box cells = CellsOf(text);
      if (Listed(seen.after, text) || popUp.Contains(cells)) continue;
      const bool rowAbove = cells.bottom < popUp.top + LIST_MARGIN && cells.top < popUp.top;
      if (screen.listCoversTheRowAbove && rowAbove) continue;
      ADD_FAILURE() << name << ": '" << text.text << "' at " << text.x << "," << text.y
                    << " is partly covered by the list";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextRoomOnScreens, ::testing::ValuesIn(Screens()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
