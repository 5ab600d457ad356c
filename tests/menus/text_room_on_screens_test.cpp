// Texts on the screens as they are drawn, in every language: nothing drawn after a text (a
// pop-up list, a frame, a line, another text) covers part of it, the screen edge cuts none
// short, and every text keeps at least two pixels of white between its letters and any
// line, frame, screen edge or other text's letters beside it. The widths of the texts alone are checked in
// tests/gfx/text_fit_test.cpp; these are the faults that only the screen shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/code_pages.h"
#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/soft_keys.h"
#include "host/headless/headless_host.h"
#include "tests/menus/screen_steps.h"
#include "tests/screen/measuring_steps.h"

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
  bool Overlaps(const Box& b) const {
    return !Empty() && b.left <= right && b.right >= left && b.top <= bottom && b.bottom >= top;
  }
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
// The font codes of a text from the screen record (UTF-8, with \xNN for codes that are no
// character and a backslash before a backslash or a quote).
std::string CodesOf(const std::string& text) {
  std::string codes;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == 'x' && i + 3 < text.size()) {
        codes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
        i += 4;
      } else {
        codes += text[i + 1];
        i += 2;
      }
      continue;
    }
    const int code = UnicodeToCodePage(DecodeUtf8(text, i), LanguageIndex() == 1);
    if (code > 0) codes += static_cast<char>(code);
  }
  return codes;
}

Box CellsOf(const ScreenText& text) {
  const std::string codes = CodesOf(text.text);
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
  // The other text on the same background whose letters are at (x, y), if any: letters of
  // two texts need the same white between them as a letter and a line.
  auto letterOfAnotherText = [&](std::size_t self, int x, int y) -> const ScreenText* {
    for (std::size_t k = 0; k < cells.size(); ++k) {
      if (k == self || !cells[k].Contains(x, y) || texts[k].inverted) continue;
      const std::uint32_t background = BackgroundOf(cells[k]);
      if (background == BackgroundOf(cells[self]) && Pixel(x, y) != background) return &texts[k];
    }
    return nullptr;
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const ScreenText& text = texts[i];
    // Soft-key labels fill their black boxes (their room is the box width), and an inverted
    // text sits on its own bar.
    if (text.inverted || text.y >= static_cast<int>(SOFT_KEY_TOP)) continue;
    // A lone sign (an arrow, the launch mark) is a symbol its screen places, not a text.
    const std::string codes = CodesOf(text.text);
    if (codes.size() == 1 && static_cast<unsigned char>(codes[0]) < ' ') continue;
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
        bool touched = false;
        for (int y = ink.top; y <= ink.bottom && !touched; ++y) {
          const ScreenText* other = letterOfAnotherText(i, x, y);
          if (other == nullptr) continue;
          faults.push_back("'" + text.text + "' " + std::to_string(d) + " px from the letters of '" + other->text + "'");
          touched = true;
        }
        if (touched) break;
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

// A text the screen edge cut short lost its last characters.
void CheckCut(const std::vector<ScreenText>& texts, std::vector<std::string>& faults) {
  for (const ScreenText& text : texts) {
    if (text.cut) faults.push_back("'" + text.text + "' is cut at the screen edge");
  }
}

// Every character the font paints, while it still owns pixels of its cell: a later
// character takes the pixels it paints, a fill over the whole cell clears it. What a
// character still owns must show its glyph (or the glyph inverted); anything else was
// drawn over it afterwards, a pop-up's fill or a line.
struct PaintedText {
  std::vector<DrawnCharacter> characters;  // number i + 1 owns pixels in owner
  std::vector<bool> overlapped;            // a later character took part of its cell
  std::vector<std::uint32_t> owner = std::vector<std::uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
};

PaintedText painted;
CharacterObserver passCharacter = nullptr;
AreaFilledObserver passArea = nullptr;

std::uint32_t& OwnerAt(std::uint32_t x, std::uint32_t y) { return painted.owner[SCREEN_WIDTH * y + x]; }

void WatchCharacter(const DrawnCharacter& c) {
  if (passCharacter != nullptr) passCharacter(c);
  if (!c.drawn || c.width == 0) return;
  // A character drawn again in its own cell replaces it; one drawn across part of an
  // earlier cell leaves the rest of that one showing.
  for (std::uint32_t r = 0; r < c.height; ++r) {
    for (std::uint32_t k = 0; k < c.width; ++k) {
      const std::uint32_t earlier = OwnerAt(c.x + k, c.y + r);
      if (earlier == 0) continue;
      const DrawnCharacter& e = painted.characters[earlier - 1];
      const bool inside = e.x >= c.x && e.y >= c.y && e.x + e.width <= c.x + c.width && e.y + e.height <= c.y + c.height;
      if (!inside) painted.overlapped[earlier - 1] = true;
    }
  }
  painted.characters.push_back(c);
  painted.overlapped.push_back(false);
  const auto number = static_cast<std::uint32_t>(painted.characters.size());
  for (std::uint32_t r = 0; r < c.height; ++r) {
    for (std::uint32_t k = 0; k < c.width; ++k) OwnerAt(c.x + k, c.y + r) = number;
  }
}

void WatchArea(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  if (passArea != nullptr) passArea(x, y, width, height);
  if (x == 0 && y == 0 && width >= SCREEN_WIDTH && height >= SCREEN_HEIGHT) {
    painted = PaintedText{};
    return;
  }
  for (std::size_t i = 0; i < painted.characters.size(); ++i) {
    const DrawnCharacter& c = painted.characters[i];
    if (c.x < x || c.y < y || c.x + c.width > x + width || c.y + c.height > y + height) continue;
    for (std::uint32_t r = 0; r < c.height; ++r) {
      for (std::uint32_t k = 0; k < c.width; ++k) {
        if (OwnerAt(c.x + k, c.y + r) == i + 1) OwnerAt(c.x + k, c.y + r) = 0;
      }
    }
  }
}

// The characters partly covered by what was drawn after them. skip: cells not checked.
void CheckCovered(const std::function<bool(const Box&)>& skip, std::vector<std::string>& faults) {
  for (std::size_t i = 0; i < painted.characters.size(); ++i) {
    const DrawnCharacter& c = painted.characters[i];
    const Box cell{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.x + c.width) - 1,
                   static_cast<int>(c.y + c.height) - 1};
    if (skip(cell)) continue;
    bool owned = false, normal = true, inverted = true;
    for (std::uint32_t r = 0; r < c.height; ++r) {
      for (std::uint32_t k = 0; k < c.width; ++k) {
        if (OwnerAt(c.x + k, c.y + r) != i + 1) continue;
        owned = true;
        const bool set = (c.rows[r] & (0x8000u >> k)) != 0;
        const std::uint32_t pixel = GetPixel(c.x + k, c.y + r);
        normal = normal && pixel == (set ? c.fore : c.back);
        inverted = inverted && pixel == (set ? c.back : c.fore);
      }
    }
    bool ink = false;
    for (std::uint32_t r = 0; r < c.height; ++r) ink = ink || (c.rows[r] >> (16 - c.width)) != 0;
    // A blank (a space, a gap) that a later text runs into shows no fault.
    if (!owned || ((normal || inverted) && !(painted.overlapped[i] && ink))) continue;
    std::string letter;
    AppendUtf8(letter, CodePageToUnicode(c.code, c.language == 1));
    faults.push_back("'" + letter + "' at " + std::to_string(c.x) + "," + std::to_string(c.y) +
                     (normal || inverted ? " is partly overwritten by a later text"
                                         : " is partly covered by what was drawn after it"));
  }
}

struct ScreenCase {
  const char* name;
  const char* deviceType;           // nullptr: the default model
  std::vector<KeyEvent> toScreen;   // keys from the main menu to the screen
  std::vector<KeyEvent> openPopUp;  // keys that open a pop-up list over it; may be empty
  // A list opened on a row clears the last rows of the row above it: that line may go.
  bool listCoversTheRowAbove = false;
  int stepsAfterEachKey = 2;  // a measurement needs a second to give its first waveform
  // Texts that the screen's layout sets right beside a frame on their left: their place,
  // the frame and the font's widths leave no room for the white there.
  std::vector<std::string> leftAgainstTheFrame = {};
  // What the screen draws over on purpose, as the high-voltage banner hides the header:
  // the characters there are not checked.
  Box coveredOnPurpose = {};
  // The stored setups list sets its title and first column at x 1, against the edge.
  bool columnAtTheLeftEdge = false;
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
      {"MeasuringScreen", nullptr, {ENTER}, {}},
      {"GeneralSettingsWithLanguageList", nullptr, {UP, ENTER, DOWN, DOWN, DOWN, DOWN}, {ENTER}, true},
      {"HalfVelocityScreen", nullptr, {ENTER, F3}, {}},
      // The cable library's lists: their column headings.
      {"CableLibraryPage", nullptr, {ENTER, F3, F3}, {}},
      {"StandardCablesList", nullptr, {ENTER, F3, F3, F3}, {}},
      {"StoredCableSetupsList", nullptr, {ENTER, F3, F3, F2}, {}, false, 2, {}, {}, true},
      {"CoaxialStandardCablesList", "00ECA", {ENTER, F3, F3, F3}, {}},
      // PV UNIT VOP chosen in the general settings; the main menu then still stands on them.
      {"VelocityOfPropagationScreen", nullptr,
       {UP, ENTER, DOWN, DOWN, DOWN, ENTER, DOWN, ENTER, ESC, DOWN, ENTER, F3}, {}, false, 2, {"VOP="}},
      // The preset setup ARCING recalled, measured and armed.
      {"ArmedArcingScreen", nullptr, {F4, F2, ENTER, START, F1}, {}, false, 10},
      {"ArcingScreenWithHighVoltageOn", nullptr, {F4, F2, ENTER, START, F1, F5, F6}, {}, false, 10, {},
       {0, 0, SCREEN_WIDTH - 1, 29}},
  };
  return screens;
}

struct Seen {
  std::vector<ScreenText> before, after;
  Box popUp;  // the entries of the list opened, with its cleared margin
  std::vector<std::string> faults;
};

Seen Visit(const ScreenCase& screen, int language) {
  HeadlessSettings settings;
  settings.language = language;
  if (screen.deviceType != nullptr) settings.deviceType = screen.deviceType;
  HeadlessReset(settings);
  Seen seen;
  ScreenSteps steps;
  steps.Press(panel::POWER).Idle(START_UP_STEPS);
  for (const KeyEvent key : screen.toScreen) steps.Press(key).Idle(screen.stepsAfterEachKey);
  steps.Idle(3).Look(seen.before);
  for (const KeyEvent key : screen.openPopUp) steps.Press(key).Idle(2);
  steps.Idle(3).Look(seen.after).Then([&seen, &screen] {
    const std::vector<ScreenText> entries = NewTexts(seen.before, seen.after);
    std::vector<ScreenText> exemptLeft = entries;
    for (const ScreenText& text : seen.after) {
      const auto& fixed = screen.leftAgainstTheFrame;
      if (std::find(fixed.begin(), fixed.end(), text.text) != fixed.end()) exemptLeft.push_back(text);
      if (screen.columnAtTheLeftEdge && text.x <= 1) exemptLeft.push_back(text);
    }
    CheckCut(seen.after, seen.faults);
    CheckGaps(seen.after, exemptLeft, seen.faults);
    if (screen.openPopUp.empty()) {
      const Box onPurpose = screen.coveredOnPurpose;
      CheckCovered([onPurpose](const Box& cell) { return onPurpose.Overlaps(cell); }, seen.faults);
      return;
    }
    for (const ScreenText& text : entries) seen.popUp.Add(CellsOf(text));
    if (seen.popUp.Empty()) return;
    seen.popUp = {seen.popUp.left - LIST_MARGIN, seen.popUp.top - LIST_MARGIN,
                  seen.popUp.right + LIST_MARGIN, seen.popUp.bottom + LIST_MARGIN};
    const Box popUp = seen.popUp;
    const bool rowAboveMayGo = screen.listCoversTheRowAbove;
    CheckCovered(
        [popUp, rowAboveMayGo](const Box& cell) {
          return rowAboveMayGo && cell.top < popUp.top && cell.bottom < popUp.top + LIST_MARGIN;
        },
        seen.faults);
  });
  HeadlessRunProgram(steps);
  return seen;
}

class TextRoomOnScreens : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    passCharacter = SetCharacterObserver(WatchCharacter);
    passArea = SetAreaFilledObserver(WatchArea);
  }
  void TearDown() override {
    SetCharacterObserver(passCharacter);
    SetAreaFilledObserver(passArea);
    painted = PaintedText{};
  }
};

TEST_P(TextRoomOnScreens, NothingCoversATextAndEveryTextKeepsItsMarginInEveryLanguage) {
  const ScreenCase& screen = GetParam();
  for (int language = LANGUAGE_ENGLISH; language < LANGUAGE_ENGLISH + LANGUAGE_COUNT; ++language) {
    const char* name = kLanguageNames[language - LANGUAGE_ENGLISH];
    painted = PaintedText{};
    const Seen seen = Visit(screen, language);
    ASSERT_FALSE(seen.before.empty()) << name;
    ASSERT_EQ(LanguageIndex(), language - LANGUAGE_ENGLISH) << name << ": the screen is in another language";
    if (!screen.openPopUp.empty()) {
      ASSERT_FALSE(seen.popUp.Empty()) << name << ": no list opened";
    }
    for (const std::string& fault : seen.faults) ADD_FAILURE() << name << ": " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextRoomOnScreens, ::testing::ValuesIn(Screens()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
