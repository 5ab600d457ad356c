/*
 * Checks how changed cells get from the frame buffer to the picture shown. The first tests hand
 * CopyChangedCells and ConvertAreaToRgb32 arrays of their own, one palette number per cell of a
 * 320 by 240 picture, and look at both the result and the cells that must stay as they were. The
 * others run key scripts on the headless host and compare how often and where it presented. The
 * host's count, last area and LCD are shared between runs, so they are read before another script
 * starts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/display_image.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"

// Presenting copies only what changed: the cells that differ from the picture shown.

namespace {

bool SameArea(const DisplayArea& a, const DisplayArea& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string Describe(const DisplayArea& a) {
  return std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.width) + "x" +
         std::to_string(a.height);
}

TEST(ChangedCells, AreTheSmallestRectangleAroundTheCellsThatDifferInsideTheArea) {
  struct Case {
    const char* what;
    std::vector<int> changedCells;  // 320 * y + x
    DisplayArea area;
    DisplayArea expected;
  };
  // Cells (300, 2) and (5, 200) span columns 5 to 300 and rows 2 to 200, so their rectangle is 296
  // wide and 199 high. When nothing differs inside the area, the result is all zeros.
  const Case cases[] = {
      {"nothing differs", {}, WHOLE_DISPLAY, {0, 0, 0, 0}},
      {"one cell", {320 * 7 + 9}, WHOLE_DISPLAY, {9, 7, 1, 1}},
      {"two cells far apart", {320 * 2 + 300, 320 * 200 + 5}, WHOLE_DISPLAY, {5, 2, 296, 199}},
      {"first and last cell", {0, 320 * 240 - 1}, WHOLE_DISPLAY, WHOLE_DISPLAY},
      {"a cell outside the area is not looked at", {320 * 100 + 100}, {0, 0, 50, 50}, {0, 0, 0, 0}},
      {"the area's own corners", {320 * 10 + 10, 320 * 19 + 29}, {10, 10, 20, 10}, {10, 10, 20, 10}},
      {"cells at the ends of eight-cell steps", {320 * 5 + 11, 320 * 5 + 12}, {3, 5, 17, 1}, {11, 5, 2, 1}},
      {"a row's last cell after whole steps", {320 * 6 + 316}, {300, 6, 17, 1}, {316, 6, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> frame(320 * 240, 15), shown(320 * 240, 15);
    for (int cell : c.changedCells) frame[cell] = 3;
    const DisplayArea copied = CopyChangedCells(frame.data(), shown.data(), c.area);
    EXPECT_TRUE(SameArea(copied, c.expected)) << c.what << ": " << Describe(copied);
    // Inside is judged by the area asked for, not by the rectangle returned: a changed cell there
    // must now be 3 in the shown picture, while one outside keeps its old 15.
    for (int cell : c.changedCells) {
      const int x = cell % 320, y = cell / 320;
      const bool inside = x >= int(c.area.x) && x < int(c.area.x + c.area.width) && y >= int(c.area.y) &&
                          y < int(c.area.y + c.area.height);
      EXPECT_EQ(shown[cell], inside ? 3 : 15) << c.what;
    }
  }
}

TEST(ChangedCells, AreLookedForOnlyInTheRowsGiven) {
  std::vector<std::uint8_t> frame(320 * 240, 15), shown(320 * 240, 15);
  frame[320 * 30 + 4] = 3;
  frame[320 * 100 + 8] = 3;
  DisplayRows rows{};
  // Each word holds 64 rows as bits, so row 30 is bit 30 of word 0. Row 100 belongs to word 1,
  // which stays zero.
  rows.words[30 / 64] |= std::uint64_t{1} << 30;
  const DisplayArea copied = CopyChangedCells(frame.data(), shown.data(), WHOLE_DISPLAY, &rows);
  EXPECT_TRUE(SameArea(copied, DisplayArea{4, 30, 1, 1})) << Describe(copied);
  EXPECT_EQ(shown[320 * 100 + 8], 15);  // its row was not given
}

TEST(ConvertedPixels, AreThePaletteColoursOfTheAreasCellsAndNothingElse) {
  // Widths around the four cells converted at once, at odd places, in a picture whose
  // rows are longer than the display's.
  const DisplayArea areas[] = {{0, 0, 320, 240}, {7, 3, 1, 2}, {5, 9, 3, 1}, {1, 200, 4, 3},
                               {13, 40, 5, 2}, {303, 238, 17, 2}, {290, 0, 30, 12}};
  constexpr std::size_t kStride = 333;
  // A converted pixel has 0xFF in its top byte, so this value cannot be mistaken for one.
  constexpr std::uint32_t kUntouched = 0x12345678u;
  std::vector<std::uint8_t> cells(320 * 240);
  // The values run past 15, so only their low four bits choose the colour. Those move on by 7 per
  // cell and by 1 from one row's start to the next, so reading a neighbouring cell or row gives
  // another palette number.
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
  for (const DisplayArea& area : areas) {
    std::vector<std::uint32_t> pixels(kStride * 240, kUntouched);
    ConvertAreaToRgb32(cells.data(), area, pixels.data(), kStride);
    int wrong = 0;
    for (std::uint32_t y = 0; y < 240; ++y) {
      for (std::uint32_t x = 0; x < kStride; ++x) {
        const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
        // Columns 320 to 332 have no cell. Column 0 stands in to keep the index within the array,
        // and its colour goes unused because no area reaches past column 319.
        const PaletteColour& colour = Palette[cells[320 * y + (x < 320 ? x : 0)] & 15];
        const std::uint32_t expected = inside ? 0xFF000000u | std::uint32_t{colour.red} << 16 |
                                                    std::uint32_t{colour.green} << 8 | colour.blue
                                              : kUntouched;
        if (pixels[kStride * y + x] != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << Describe(area);
  }
}

struct AfterScript {
  std::uint64_t presents;
  DisplayArea last;
};

// The tests compare counts from separate runs, so each run has to start from the same state with
// its count at zero.
AfterScript RunScript(const std::string& script) {
  std::string error;
  EXPECT_EQ(RunScriptText(script, error), 0) << error;
  return AfterScript{HeadlessPresentCount(), HeadlessLastPresentedArea()};
}

const char* const kMainMenu = "press power\nwait 5000\n";

TEST(Present, AnIdleMainMenuPresentsNothingWhileTheBatteryRefreshChangesNoPixel) {
  const AfterScript on = RunScript(kMainMenu);
  const AfterScript idle = RunScript(std::string(kMainMenu) + "wait 60000\n");
  // Without this, two runs that presented nothing at all would satisfy the equality below.
  EXPECT_GT(on.presents, 0u);
  EXPECT_EQ(idle.presents, on.presents);
}

TEST(Present, AMenuStepPresentsOnlyTheRowsItChanged) {
  const AfterScript on = RunScript(kMainMenu);
  const AfterScript step = RunScript(std::string(kMainMenu) + "press down\nwait 500\n");
  EXPECT_EQ(step.presents, on.presents + 1);
  // The highlight leaves the first item and lands on the second: two rows of the list.
  EXPECT_LE(step.last.height, 2u * 12u) << Describe(step.last);
  EXPECT_LT(step.last.width, 320u) << Describe(step.last);
  EXPECT_GE(step.last.y, 20u) << Describe(step.last);
}

TEST(Present, TheLcdViewShowsTheFrameBufferAfterEveryPartialPresent) {
  RunScript(std::string(kMainMenu) + "hold down 3000\npress enter\nwait 1000\npress esc\nwait 500\n");
  // One comparison at the end is enough to find a cell that a partial present missed, as long as
  // no later step redrew it.
  EXPECT_EQ(std::memcmp(HeadlessLcd(), FrameBuffer, sizeof FrameBuffer), 0);
}

}  // namespace
