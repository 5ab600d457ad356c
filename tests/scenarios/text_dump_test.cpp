/*
 * Presses random keys on the headless firmware and, now and then, compares the text dump with the
 * frame buffer in both directions. Two observer hooks keep a global map that names, for each
 * pixel, the character painted there last. DumpFaults parses the dump back into font codes, checks
 * the listed runs pixel by pixel, then looks up in the dump the characters that still own their
 * cells. The map must be emptied whenever the headless state is reset, or characters of the last
 * run would count as painted. A separate test types a name by script and reads it back from the
 * dump file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/code_pages.h"
#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/text_runs.h"
#include "host/front_panel.h"
#include "host/headless/script.h"
#include "platform/device.h"

// The text dump against the frame buffer, at random moments of random key runs through
// every screen in every language: each run it lists is drawn exactly there in its glyphs
// and colours (or exactly inverted where it says INV), and every character cell that still
// shows the glyph the font painted there is in some run.

namespace {

constexpr int REPEAT_TIMER_ID = 901;

// One dump line, read back independently of the record: the characters as font codes.
struct DumpRun {
  std::uint32_t x = 0, y = 0, fore = 0, back = 0;
  std::vector<std::uint8_t> codes;
  // Chosen once for the whole run: one Cyrillic letter decides the code page and the character
  // widths for all its codes.
  int language = 0;  // 1 when the text holds Cyrillic letters
  bool inverted = false;
  bool cut = false;
  std::string line;
};

// Reads one character of one to three bytes and moves i past it; i must be inside the text on
// entry. The bytes D0 91 give 0x10 << 6 | 0x11 = 0x411.
int DecodeUtf8(const std::string& text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xE0 ? 2 : 1;
  int codePoint = lead & (extra == 2 ? 0x0F : 0x1F);
  // The size check ends a sequence that the text cuts short, so nothing is read past its end.
  for (int k = 0; k < extra && i < text.size(); ++k) codePoint = codePoint << 6 | (text[i++] & 0x3F);
  return codePoint;
}

std::vector<DumpRun> ReadDump(const std::string& dump) {
  std::vector<DumpRun> runs;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    DumpRun run;
    run.line = line;
    EXPECT_EQ(std::sscanf(line.c_str(), "%u %u %u %u", &run.x, &run.y, &run.fore, &run.back), 4) << line;
    // The first and the last quote of the line bound the text, so a quote inside it does not end
    // it early.
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    const std::string quoted = line.substr(open + 1, close - open - 1);
    std::vector<int> points;  // code points, or -(byte + 1) for an escaped byte
    for (std::size_t i = 0; i < quoted.size();) {
      if (quoted[i] == '\\') {
        const char next = quoted[i + 1];
        if (next == 'x') {
          // The added 1 keeps byte 0 apart from code point 0: \x00 is stored as -1 and \x03 as -4,
          // which the conversion below turns back into 3.
          points.push_back(-(std::stoi(quoted.substr(i + 2, 2), nullptr, 16) + 1));
          i += 4;
        } else {
          // Apart from x and n, an escaped character stands for itself, such as a quote or a
          // backslash.
          points.push_back(next == 'n' ? '\n' : next);
          i += 2;
        }
        continue;
      }
      points.push_back(DecodeUtf8(quoted, i));
    }
    // A pass of its own, because a Cyrillic letter late in the run also decides how the earlier
    // characters are converted. Escaped bytes are negative and cannot match.
    for (int point : points) {
      if (point >= 0x400 && point < 0x500) run.language = 1;
    }
    for (int point : points) {
      const int code = point < 0 ? -point - 1 : UnicodeToCodePage(point, run.language);
      // A character without a font code fails the test but does not stop it; the run is kept so
      // the remaining lines are still read.
      EXPECT_GE(code, 0) << "a character the font cannot show in " << line;
      run.codes.push_back(static_cast<std::uint8_t>(code));
    }
    // Only the part after the closing quote is searched, so the words INV or CUT inside the text
    // are not taken for flags.
    const std::string flags = line.substr(close + 1);
    run.inverted = flags.find(" INV") != std::string::npos;
    run.cut = flags.find(" CUT") != std::string::npos;
    runs.push_back(run);
  }
  return runs;
}

// A run is drawn where the dump says: each character that fits whole on the screen shows
// its glyph in the run's colours. Returns the first difference, or "".
std::string DifferenceFromScreen(const DumpRun& run) {
  std::uint32_t x = run.x;
  bool cutSeen = false;
  for (std::uint8_t code : run.codes) {
    const std::uint32_t width = CharWidthIn(code, run.language);
    // The first character that does not fit whole ends the comparison, so its visible part is not
    // checked. A run too low on the screen is cut at its first character.
    if (x + width > SCREEN_WIDTH || run.y + FontHeight > SCREEN_HEIGHT) {
      cutSeen = true;
      break;
    }
    const std::uint16_t* rows = GlyphRowsIn(code, run.language);
    for (std::uint32_t r = 0; r < FontHeight; ++r) {
      for (std::uint32_t k = 0; k < width; ++k) {
        // Bit 15 is the leftmost pixel of a glyph row: column 0 tests 0x8000, column 3 tests
        // 0x1000.
        const bool set = (rows[r] & (0x8000u >> k)) != 0;
        // Inversion swaps the two colours: a set pixel expects fore in a normal run and back in an
        // inverted one.
        const std::uint32_t expected = set != run.inverted ? run.fore : run.back;
        if (GetPixel(x + k, run.y + r) != expected) {
          return "pixel (" + std::to_string(x + k) + ", " + std::to_string(run.y + r) + ") is " +
                 std::to_string(GetPixel(x + k, run.y + r)) + ", not " + std::to_string(expected);
        }
      }
    }
    x += width;
  }
  // The flag has to agree both ways: a run that leaves the screen must say CUT, and one that fits
  // must not.
  if (cutSeen != run.cut) return cutSeen ? "cut at the edge but not marked CUT" : "marked CUT but whole";
  return "";
}

// Every character the font paints, kept while it owns its cell: a later character or fill
// over any of its pixels takes that pixel.
struct PaintedCharacters {
  std::vector<DrawnCharacter> characters;           // index + 1 is the owner number
  // One number per pixel, row after row from the top; 0 means that no character owns the pixel.
  std::vector<std::uint32_t> owner = std::vector<std::uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);

  // Gives a rectangle of pixels to a new owner, or to nobody when number is 0. It does not clip,
  // so the rectangle has to lie within the screen.
  void Paint(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height, std::uint32_t number) {
    for (std::uint32_t r = 0; r < height; ++r) {
      std::fill_n(owner.begin() + SCREEN_WIDTH * (y + r) + x, width, number);
    }
  }
  // Takes an owner number, which starts at 1, not an index. Losing a single pixel is enough to
  // lose the cell.
  bool OwnsItsCell(std::uint32_t number) const {
    const DrawnCharacter& c = characters[number - 1];
    for (std::uint32_t r = 0; r < c.height; ++r) {
      for (std::uint32_t k = 0; k < c.width; ++k) {
        if (owner[SCREEN_WIDTH * (c.y + r) + c.x + k] != number) return false;
      }
    }
    return true;
  }
};

// Global because the hooks below are plain functions and have no object to keep it in.
PaintedCharacters painted;
// The observers that were set before the test; the hooks pass each event on to them, and TearDown
// puts them back.
CharacterObserver passCharacter = nullptr;
AreaFilledObserver passArea = nullptr;

void WatchCharacter(const DrawnCharacter& c) {
  if (c.drawn) {
    // Stored before it is painted, so the new size is the owner number: the first character gets 1
    // and sits at index 0.
    painted.characters.push_back(c);
    painted.Paint(c.x, c.y, c.width, c.height, static_cast<std::uint32_t>(painted.characters.size()));
  }
  if (passCharacter != nullptr) passCharacter(c);
}

void WatchArea(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  // A filled area takes its pixels from the characters under it, which the dump then no longer has
  // to list.
  painted.Paint(x, y, width, height, 0);
  if (passArea != nullptr) passArea(x, y, width, height);
}

// The glyph shows in its cell in its colours, or exactly inverted, and has pixels of both.
bool ShowsAGlyph(const DrawnCharacter& c) {
  // With equal colours the glyph cannot be seen, so it need not be listed.
  if (c.fore == c.back) return false;
  // Both guesses start true and a single wrong pixel rules one out. The pixels come from the frame
  // buffer, so a character spoilt by drawing that the hooks did not report fails both.
  bool normal = true, inverted = true, anySet = false;
  for (std::uint32_t r = 0; r < c.height; ++r) {
    for (std::uint32_t k = 0; k < c.width; ++k) {
      const bool set = (c.rows[r] & (0x8000u >> k)) != 0;
      anySet = anySet || set;
      const std::uint32_t pixel = GetPixel(c.x + k, c.y + r);
      normal = normal && pixel == (set ? c.fore : c.back);
      inverted = inverted && pixel == (set ? c.back : c.fore);
    }
  }
  // A glyph without a set pixel, such as a blank, leaves nothing to see and is not demanded of the
  // dump.
  return anySet && (normal || inverted);
}

bool ListedIn(const std::vector<DumpRun>& runs, const DrawnCharacter& c) {
  for (const DumpRun& run : runs) {
    // A match needs the same row, and a run that starts to the right of the character cannot hold
    // it.
    if (run.y != c.y || run.x > c.x) continue;
    std::uint32_t x = run.x;
    for (std::uint8_t code : run.codes) {
      if (x == c.x) {
        if (code == c.code) return true;
        // Another code at this spot rules out only this run; a different run on the same row may
        // still match.
        break;
      }
      x += CharWidthIn(code, run.language);
      if (x > c.x) break;
    }
  }
  return false;
}

// Faults of the dump against the screen now, each as a sentence.
std::vector<std::string> DumpFaults() {
  std::vector<std::string> faults;
  const std::vector<DumpRun> runs = ReadDump(TextRunsText());
  for (const DumpRun& run : runs) {
    const std::string difference = DifferenceFromScreen(run);
    if (!difference.empty()) faults.push_back("listed but not on the screen: " + run.line + ": " + difference);
  }
  std::vector<DrawnCharacter> kept;
  // Maps old owner numbers to new ones, with 0 for characters that lost their cell. If only 1 and
  // 3 of three survive, the table reads 0, 1, 0, 2.
  std::vector<std::uint32_t> renumbered(painted.characters.size() + 1, 0);
  for (std::uint32_t number = 1; number <= painted.characters.size(); ++number) {
    if (!painted.OwnsItsCell(number)) continue;
    const DrawnCharacter& c = painted.characters[number - 1];
    if (ShowsAGlyph(c) && !ListedIn(runs, c)) {
      faults.push_back("on the screen but not listed: code " + std::to_string(c.code) + " at " +
                       std::to_string(c.x) + ", " + std::to_string(c.y));
    }
    // Kept even if no glyph shows now, because it still owns its cell and may be visible at a
    // later look.
    kept.push_back(c);
    renumbered[number] = static_cast<std::uint32_t>(kept.size());
  }
  // Forget the characters that own nothing any more.
  for (std::uint32_t& pixel : painted.owner) {
    pixel = renumbered[pixel];
  }
  // The list and the owner map have to change together, since each number in the map is an index
  // into this list plus 1.
  painted.characters = std::move(kept);
  return faults;
}

// Random presses and holds of every key but power, with a look at the dump now and then.
class RandomLooks : public HeadlessInput {
 public:
  // The keys, waits and looks are all drawn from this one generator, so a seed repeats its run as
  // long as the firmware reacts the same way.
  RandomLooks(std::uint32_t seed, std::uint64_t durationMs) : random_(seed), end_(durationMs) {}

  bool NextTime(std::uint64_t& time) override {
    time = next_;
    return next_ < end_;
  }

  void RunDue() override {
    const std::uint64_t now = HeadlessNow();
    // The look comes before any key of this step, so it sees the screen as the previous keys and
    // the time since left it.
    if (FirmwareState == FW_RUNNING && Chance(40)) {
      ++looks;
      for (std::string& fault : DumpFaults()) {
        // Stops collecting at 20, so one lasting fault does not flood the report.
        if (faults.size() < 20) faults.push_back("at " + std::to_string(now) + " ms: " + fault);
      }
    }
    if (held_ >= 0) {
      PanelButtonUp(held_);
      HeadlessStopTimer(REPEAT_TIMER_ID);
      // Marks the key as released, so that a repeat still under way finds another value and stops.
      held_ = -1;
    }
    if (FirmwareState == FW_OFF) {
      // Button 0 is the power key. When the firmware is off it is pressed to start it again, and
      // the next step waits 3000 ms.
      PanelButtonDown(0);
      PanelButtonUp(0);
      next_ = now + 3000;
      return;
    }
    // Starts at 1 to leave out the power key.
    const int button = std::uniform_int_distribution<int>(1, PANEL_KEY_COUNT - 1)(random_);
    PanelButtonDown(button);
    if (Chance(5)) {
      // The key stays down until the next step, 300 to 2000 ms later, which releases it before
      // pressing another.
      held_ = button;
      Repeat(BUTTON_FIRST_REPEAT_MS);
      next_ = now + Between(300, 2000);
      return;
    }
    PanelButtonUp(button);
    next_ = now + (Chance(10) ? Between(700, 2500) : Between(10, 300));
  }

  std::vector<std::string> faults;
  int looks = 0;

 private:
  // Each timer runs one repeat and then starts the next with the delay that the panel returns; a
  // delay of 0 or less ends the chain.
  void Repeat(std::uint32_t delay) {
    const int button = held_;
    HeadlessStartTimer(REPEAT_TIMER_ID, delay, [this, button] {
      if (held_ != button) return;
      const int nextDelay = PanelButtonRepeat(button);
      if (nextDelay > 0) Repeat(static_cast<std::uint32_t>(nextDelay));
    });
  }
  // Draws 0 to 99, so 40 is met by the values 0 to 39.
  bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }
  std::uint64_t Between(std::uint64_t lo, std::uint64_t hi) {
    return std::uniform_int_distribution<std::uint64_t>(lo, hi)(random_);
  }

  std::mt19937 random_;
  std::uint64_t end_;
  std::uint64_t next_ = 100;
  int held_ = -1;
};

std::string LanguageName(int language) {
  const char* const names[] = {"English", "Russian", "German", "Italian", "French"};
  // Needs the five language numbers to follow one another from LANGUAGE_ENGLISH in this order.
  return names[language - LANGUAGE_ENGLISH];
}

class TextDumpAgainstTheScreen : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    passCharacter = SetCharacterObserver(WatchCharacter);
    passArea = SetAreaFilledObserver(WatchArea);
    painted = PaintedCharacters{};
  }
  void TearDown() override {
    SetCharacterObserver(passCharacter);
    SetAreaFilledObserver(passArea);
    painted = PaintedCharacters{};
  }
};

TEST_P(TextDumpAgainstTheScreen, ListsExactlyTheCharactersTheScreenShows) {
  const int language = GetParam();
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    HeadlessSettings settings;
    settings.language = language;
    HeadlessReset(settings);
    // The reset starts a new screen, so what was painted under the previous seed must be forgotten
    // with it.
    painted = PaintedCharacters{};
    // Gives each seed and language its own key run, over 240,000 ms of headless time.
    RandomLooks keys(seed * 31 + static_cast<std::uint32_t>(language), 4 * 60 * 1000);
    HeadlessRunProgram(keys);
    // Without enough looks the test would pass with nothing compared.
    EXPECT_GT(keys.looks, 100) << "seed " << seed;
    for (const std::string& fault : keys.faults) ADD_FAILURE() << "seed " << seed << ": " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextDumpAgainstTheScreen,
                         ::testing::Values(LANGUAGE_ENGLISH, LANGUAGE_RUSSIAN, LANGUAGE_GERMAN,
                                           LANGUAGE_ITALIAN, LANGUAGE_FRENCH),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return LanguageName(info.param);
                         });

// Multi-tap letters typed into OPERATOR'S NAME: each cell holds its letter.
TEST(TextDump, ListsEveryLetterOfANameBeingTyped) {
  const std::string path = ::testing::TempDir() + "typed_name.txt";
  // Removes the dump of an earlier run, so that it cannot be read in place of a new one.
  std::remove(path.c_str());
  std::string error;
  // The two presses of 2 come 100 ms apart and step to B. After a pause of 900 ms the next 2
  // starts a new letter, A, and 3 gives D.
  const std::string script =
      "press power\nwait 3000\n"
      "press up\nwait 300\npress enter\nwait 500\n"  // SETTINGS: GENERAL SETTINGS
      "press enter\nwait 300\n"                    // OPERATOR'S NAME, into the entry
      "press 2\nwait 100\npress 2\nwait 900\npress 2\nwait 900\npress 3\nwait 800\n"
      "text " + path + "\n";
  ASSERT_EQ(RunScriptText(script, error), 0) << error;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::string dump;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) dump += static_cast<char>(c);
  std::fclose(file);
  // The field's cells, read left to right on its row.
  std::vector<DumpRun> runs = ReadDump(dump);
  std::uint32_t row = 0;
  for (const DumpRun& run : runs) {
    // Finds the row by a run whose text starts with B, the first letter typed; row stays 0 if
    // there is none.
    if (run.line.find("\"B") != std::string::npos) row = run.y;
  }
  ASSERT_NE(row, 0u) << dump;
  std::vector<std::pair<std::uint32_t, std::string>> cells;
  for (const DumpRun& run : runs) {
    // Texts left of x 160 on the same row are not part of the field.
    if (run.y == row && run.x >= 160) cells.emplace_back(run.x, std::string(run.codes.begin(), run.codes.end()));
  }
  // Pairs sort by x first, so the order of the lines in the dump does not matter.
  std::sort(cells.begin(), cells.end());
  std::string name;
  for (const auto& cell : cells) name += cell.second;
  EXPECT_EQ(name, "BAD") << dump;
  for (const DumpRun& run : runs) EXPECT_EQ(DifferenceFromScreen(run), "") << run.line;
}

}  // namespace
