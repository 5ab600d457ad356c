/*
 * Scripts key presses into the velocity screen, the known-distance calculation and the cable
 * library on a headless instrument, then checks the captured screen texts and the parameter table.
 * Run prepares the instrument, applies the settings of a case and calls the screen, while a
 * KeyFeed supplies keys and takes Look snapshots between them. Loops over cases reset the headless
 * state on each pass, since parameters, cursor and marker are globals that outlast a run. The last
 * two tests go through the measuring screen instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gfx/string_ids.h"
#include "measure/cable_library.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/measuring_modes.h"
#include "measure/screen_layout.h"
#include "measure_model/trace_buffers.h"
#include "measure/velocity_screen.h"
#include "params/setup_store.h"
#include "tests/params/key_steps.h"
#include "tests/screen/measuring_steps.h"
#include "tests/store/result_store_steps.h"

// The velocity screen, the calculation by known distance and the cable library, run from
// their own entry points with the parameters set as the measuring screen leaves them.

namespace {

// Set once the screen under test has returned; a step can tell whether it is still open.
bool ScreenReturned = false;

bool ShowsOnLine(const std::vector<ScreenText>& texts, const std::string& text, int y) {
  const ScreenText* found = FindText(texts, text);
  return found != nullptr && found->y == y;
}

bool ShowsContaining(const std::vector<ScreenText>& texts, const std::string& part) {
  for (const ScreenText& text : texts) {
    if (text.text.find(part) != std::string::npos) return true;
  }
  return false;
}

class VelocityScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }

  // Runs screen on a model (nullptr: the default) after before, which rebuilds the table
  // where its settings need it. True when it returned.
  static bool Run(const std::function<void()>& screen, KeyFeed& keys,
                  const char* deviceType = nullptr, const std::function<void()>& before = {}) {
    bool returned = false;
    HeadlessRunWith(
        [&] {
          // The order matters: before runs last, on an instrument and setup store that are already
          // initialised, so a case's settings are the final ones written ahead of the screen.
          PrepareInstrument(deviceType);
          InitSetupStore();
          if (before) before();
          // The flag is a global and may still be true from an earlier run; without this a step
          // asking whether the screen is open would get the old answer.
          ScreenReturned = false;
          screen();
          ScreenReturned = true;
          returned = true;
        },
        keys);
    return returned;
  }
  static bool RunVelocity(KeyFeed& keys, const char* deviceType = nullptr,
                          const std::function<void()>& before = {}) {
    return Run([] { VelocityScreen(); }, keys, deviceType, before);
  }
};

struct TypedCase {
  const char* what;
  std::uint32_t unit;
  std::vector<std::uint32_t> keys;
  ParamId param;
  std::uint32_t stored;
};

TEST_F(VelocityScreenTest, EscKeepsTheVelocityAndEditStoresOnlyAValueWithinTheLimits) {
  // Digits are typed without a decimal point and count in tenths: 6 6 7 is 66.7 and is stored as
  // 667. 2 0 0 0 is 200.0, above the V/2 limit of 149, so the 9 5 7 after it answers a second
  // prompt. 4 4 9 is 44.9, below 45; the empty ENTER then drops the edit, ESC leaves, and the
  // initial 1000 stays. In the last case V/2 95.7 gives PVF 2 x 95.7 / 300 = 0.638.
  const TypedCase cases[] = {
      {"ESC keeps VOP 66.7", PV_UNIT_VOP, {KEY_ESC}, PARAM_VOP, 667},
      {"VOP typed 66.7", PV_UNIT_VOP, {KEY_F2, KEY_6, KEY_6, KEY_7, KEY_ENTER}, PARAM_VOP, 667},
      {"V/2 typed 95.7", PV_UNIT_V_HALF, {KEY_F2, KEY_9, KEY_5, KEY_7, KEY_ENTER}, PARAM_V_HALF, 957},
      {"VOP at its upper limit", PV_UNIT_VOP, {KEY_F2, KEY_9, KEY_9, KEY_9, KEY_ENTER}, PARAM_VOP,
       999},
      {"V/2 above the limit is asked again", PV_UNIT_V_HALF,
       {KEY_F2, KEY_2, KEY_0, KEY_0, KEY_0, KEY_ENTER, KEY_9, KEY_5, KEY_7, KEY_ENTER},
       PARAM_V_HALF, 957},
      {"V/2 below the limit is asked again, then left empty", PV_UNIT_V_HALF,
       {KEY_F2, KEY_4, KEY_4, KEY_9, KEY_ENTER, KEY_ENTER, KEY_ESC}, PARAM_V_HALF, 1000},
      {"a typed V/2 derives PVF", PV_UNIT_V_HALF,
       {KEY_F2, KEY_9, KEY_5, KEY_7, KEY_ENTER}, PARAM_PVF, 638},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReset();
    KeyFeed keys;
    keys.Keys(c.keys);
    ASSERT_TRUE(RunVelocity(keys, nullptr, [&] {
      SetParam(PARAM_PV_UNIT, c.unit);
      RebuildParamTable(0);
    }));
    EXPECT_EQ(GetParam(c.param), c.stored);
    EXPECT_EQ(GetParam(PARAM_PV_UNIT), c.unit);
  }
}

// F1 makes the cable loaded, whose range list holds only 32000, 16000 and 6400 m, so 640 m cannot
// survive the switch by itself. ESC has to bring back the range and pulse along with the cable
// kind.
TEST_F(VelocityScreenTest, EscRestoresUnitCableRangeAndPulseOfTheEntry) {
  KeyFeed keys{KEY_F1, KEY_ESC};
  ASSERT_TRUE(RunVelocity(keys, "00E2A", [] {
    SetParam(PARAM_RANGE, RANGE_640_M);
    RebuildParamTable(0);
    SetParam(PARAM_PULSE, IdListAt(GetParamList(PARAM_PULSE), 1));
  }));
  EXPECT_EQ(GetParam(PARAM_CABLE), CABLE_NON_LOADED);
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
  EXPECT_EQ(GetParam(PARAM_PULSE), IdListAt(GetParamList(PARAM_PULSE), 1));
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1000u);
}

struct FormulaCase {
  std::uint32_t unit;
  const char* title;
  const char* value;
  const char* limits;
};

// PV UNIT offers V/2 and VOP; PVF and V are set past the table's rules, as a stored setup
// of an older instrument could bring them.
TEST_F(VelocityScreenTest, ScreenShowsTheFormulaValueAndLimitsOfTheUnitInUse) {
  // The four rows show one and the same velocity: V/2 100.0 m/us is V 200.0 m/us, which over 300
  // is PVF 0.667 or VOP 66.7 %. The lower limits correspond in the same way: V 90 is V/2 45, PVF
  // 0.3 and VOP 30.
  const FormulaCase cases[] = {
      {PV_UNIT_PVF, "PROPAGATION VELOCITY FACTOR PVF", "0.667", " (0.3 to 0.999)"},
      {PV_UNIT_V, "PROPAGATION VELOCITY  V", " 200.0", "  (90 to 299)"},
      {PV_UNIT_V_HALF, "HALF PROPAGATION VELOCITY  V/2", " 100.0", "  (45 to 149)"},
      {PV_UNIT_VOP, "VELOCITY OF PROPAGATION (VOP)", " 66.7", "  (30 to 99.9)"},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(c.title);
    HeadlessReset();
    std::vector<ScreenText> screen;
    KeyFeed keys;
    keys.Look(screen).Keys({KEY_ESC});
    ASSERT_TRUE(RunVelocity(keys, nullptr, [&] { SetParam(PARAM_PV_UNIT, c.unit); }));
    EXPECT_TRUE(ShowsOnLine(screen, c.title, 10));
    EXPECT_TRUE(ShowsAt(screen, c.value, 140, 118));
    EXPECT_TRUE(ShowsContaining(screen, c.limits));
    EXPECT_TRUE(Shows(screen, "ACTUAL VALUE:"));
    EXPECT_EQ(SoftKeyLabel(screen, 1), "");  // no loaded cables on this model
    EXPECT_EQ(SoftKeyLabel(screen, 2), "EDIT");
    EXPECT_EQ(SoftKeyLabel(screen, 3), "C.LIBR.");
    EXPECT_EQ(SoftKeyLabel(screen, 5), "CURSOR");
    EXPECT_EQ(SoftKeyLabel(screen, 6), "CURMAR");
  }
}

// The loaded kind brings its own velocity limits and range list. ENTER accepts the change, and the
// waveform taken with the other kind is dropped, unlike in the next test, where the kind stays the
// same.
TEST_F(VelocityScreenTest, CableKeySwitchesToLoadedLimitsAndRangesAndEnterDiscardsTheWaveform) {
  std::vector<ScreenText> before, loaded;
  KeyFeed keys;
  keys.Look(before).Keys({KEY_F1}).Look(loaded).Keys({KEY_ENTER});
  ASSERT_TRUE(RunVelocity(keys, "00E2A", [] { TraceState = TRACE_VALID; }));
  EXPECT_TRUE(ShowsAt(before, "NON-LOADED", 2, 211));
  EXPECT_EQ(SoftKeyLabel(before, 1), "CABLE");
  EXPECT_TRUE(ShowsAt(loaded, "LOADED", 2, 211));
  EXPECT_TRUE(ShowsContaining(loaded, "  (1.2 to 30)"));
  EXPECT_EQ(GetParam(PARAM_CABLE), CABLE_LOADED);
  const IdList ranges = GetParamList(PARAM_RANGE);
  ASSERT_NE(ranges, nullptr);
  EXPECT_EQ(IdListLength(ranges), 3);
  EXPECT_EQ(IdListAt(ranges, 0), RANGE_32000_M);
  EXPECT_EQ(IdListAt(ranges, 1), RANGE_16000_M);
  EXPECT_EQ(IdListAt(ranges, 2), RANGE_6400_M);
  EXPECT_EQ(TraceState, TRACE_NONE);
}

// ENTER with nothing edited still ends the link to the library cable: the name RG 6 becomes empty
// and the diameter 80 is replaced, while the waveform stays.
TEST_F(VelocityScreenTest, EnterKeepsTheWaveformOfTheSameCableAndClearsTheCableIdentity) {
  KeyFeed keys{KEY_ENTER};
  ASSERT_TRUE(RunVelocity(keys, "00E2A", [] {
    TraceState = TRACE_VALID;
    SetText(PARAM_CABLE_TYPE, "RG 6");
    SetParam(PARAM_DIAMETER, 80);
  }));
  EXPECT_EQ(TraceState, TRACE_VALID);
  EXPECT_STREQ(GetParamText(PARAM_CABLE_TYPE), "");
  EXPECT_EQ(GetParam(PARAM_DIAMETER) & 0xFFFFu, 0x8000u);
}

struct KnownDistanceCase {
  const char* what;
  std::uint32_t key;  // F5 cursor, F6 cursor to marker
  std::int32_t cursor, marker;
  std::vector<std::uint32_t> typed;  // after the first look
  const char* label;
  const char* acceptable;
  std::uint32_t vHalf;
  bool offeredAgain;  // the calculation screen was shown again after the typed keys
};

// 640 m at V/2 100.0 m/us spans 638 m over 1595 samples: 0.4 m a sample.
TEST_F(VelocityScreenTest, KnownDistanceStoresTheVelocityThatMakesItTrue) {
  // The cursor stands at 1120 x 0.4 = 448.0 m, so a true 500.0 m gives V/2 100.0 x 500 / 448 =
  // 111.6, stored as 1116. From the marker it is (1120 - 120) x 0.4 = 400.0 m, and 420.0 m gives
  // 105.0. The acceptable span is the distance at the V/2 limits 45 and 149: 448.0 x 0.45 = 201.6
  // m to 448.0 x 1.49 = 667.5 m, so 700.0 m is refused. At sample 0 the span shrinks to nothing.
  const KnownDistanceCase cases[] = {
      {"cursor at 448.0 m known as 500.0 m", KEY_F5, 1120, 0,
       {KEY_5, KEY_0, KEY_0, KEY_0, KEY_ENTER}, "DISTANCE TO CURSOR:", "  201.6 to   667.5 m",
       1116, false},
      {"cursor to marker 400.0 m known as 420.0 m", KEY_F6, 1120, 120,
       {KEY_4, KEY_2, KEY_0, KEY_0, KEY_ENTER}, "CURSOR-MARKER:", "  180.0 to   596.0 m", 1050,
       false},
      {"a known distance beyond the range is asked again", KEY_F5, 1120, 0,
       {KEY_7, KEY_0, KEY_0, KEY_0, KEY_ENTER}, "DISTANCE TO CURSOR:", "  201.6 to   667.5 m",
       1000, true},
      {"a cursor at 0 m is asked again", KEY_F5, 0, 0, {KEY_1, KEY_0, KEY_ENTER},
       "DISTANCE TO CURSOR:", "   0.00 to    0.00 m", 1000, true},
      {"an empty entry leaves", KEY_F5, 1120, 0, {KEY_ENTER}, "DISTANCE TO CURSOR:",
       "  201.6 to   667.5 m", 1000, false},
  };
  for (const KnownDistanceCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReset();
    std::vector<ScreenText> first, after;
    bool offeredAgain = false;
    KeyFeed keys;
    // The first look shows the prompt before typing, the second whatever the typed keys led to.
    // The last step then reads ScreenReturned: if the screen is still open, the calculation was
    // offered again and needs an ESC of its own to let the run end.
    keys.Keys({c.key}).Look(first).Keys(c.typed).Look(after).Then([&] {
      offeredAgain = !ScreenReturned;
      if (offeredAgain) KeyPut(panel::ESC);
    });
    const bool returned = RunVelocity(keys, nullptr, [&] {
      SetParam(PARAM_RANGE, RANGE_640_M);
      RebuildParamTable(0);
      SetText(PARAM_CABLE_TYPE, "RG 6");
      OverviewEnabled = false;  // as the measuring screen opens the velocity screen
      Cursor = c.cursor;
      Marker = c.marker;
    });
    ASSERT_TRUE(returned);
    EXPECT_TRUE(ShowsAt(first, "CALCULATION BY KNOWN DISTANCE", 50, 10));
    EXPECT_TRUE(Shows(first, "ENTER KNOWN DISTANCE"));
    EXPECT_TRUE(ShowsContaining(first, c.label));
    EXPECT_TRUE(ShowsContaining(first, c.acceptable));
    EXPECT_EQ(GetParam(PARAM_V_HALF), c.vHalf);
    EXPECT_EQ(offeredAgain, c.offeredAgain);
    if (c.offeredAgain) {
      EXPECT_TRUE(ShowsContaining(after, "ENTER KNOWN DISTANCE"));
    }
    EXPECT_EQ(MarkerShown, c.key == KEY_F6);
    EXPECT_STREQ(GetParamText(PARAM_CABLE_TYPE), "");  // the calculation is no library cable
  }
}

// --- Cable library ------------------------------------------------------------------------

struct LibraryCase {
  const char* deviceType;
  std::uint32_t imped;  // 0: the model's default
  const char* title;
  const char* firstCable;
  bool pageDown;
};

// The cable list depends on the model and, on 00ECA, on the impedance as well, with 50 Ohm as the
// default. Of the models here only 00E1ATI has a further group to page to, so only there is F6
// labelled.
TEST_F(VelocityScreenTest, StandardLibraryFollowsModelImpedanceAndIdentification) {
  const LibraryCase cases[] = {
      {"00E1A", 0, "STANDARD CABLES", "A2YFg", false},
      {"00E3A", 0, "STANDARD CABLES", "A2YFg", false},
      {"00E1ATI", 0, "CAVI DI RETE URBANA", "1033", true},
      {"00E1AT", 0, "STANDARD CABLES", "A2YFg", false},
      {"00ECA", 0, "STANDARD CABLES  50 Ohm", "RG58", false},
      {"00ECA", STR_IMPED_75_OHM, "STANDARD CABLES  75 Ohm", "RG-59 Min", false},
      {"00ECA", STR_IMPED_93_OHM, "STANDARD CABLES  93 Ohm", "RG62A/U", false},
  };
  for (const LibraryCase& c : cases) {
    SCOPED_TRACE(std::string(c.deviceType) + " " + c.title);
    HeadlessReset();
    std::vector<ScreenText> screen;
    KeyFeed keys;
    keys.Look(screen).Keys({KEY_ESC});
    int chosen = -1;
    ASSERT_TRUE(Run([&] { chosen = StandardCableLibrary(); }, keys, c.deviceType, [&] {
      if (c.imped != 0) SetParam(PARAM_IMPED, c.imped);
    }));
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(ShowsAt(screen, c.title, 5, 24));
    EXPECT_TRUE(ShowsOnLine(screen, "CABLE LIBRARY", 9));
    const ScreenText* first = FindText(screen, c.firstCable);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->y, 55);
    EXPECT_TRUE(first->inverted);
    EXPECT_EQ(SoftKeyLabel(screen, 5), "");
    EXPECT_EQ(SoftKeyLabel(screen, 6), c.pageDown ? "PgDn" : "");
  }
}

// The names in the rows, top to bottom.
std::vector<std::string> LibraryRows(const std::vector<ScreenText>& screen) {
  std::vector<std::string> rows;
  // Fifteen rows, 11 pixels apart, run from y 55 to 55 + 11 x 14 = 209. Going row by row gives
  // screen order whatever the drawing order, and an empty row adds nothing, so the size of the
  // result tells how many entries are visible.
  for (int row = 0; row < 15; ++row) {
    for (const ScreenText& text : screen) {
      if (text.x == 10 && text.y == 55 + 11 * row) rows.push_back(text.text);
    }
  }
  return rows;
}

std::string MarkedRow(const std::vector<ScreenText>& screen) {
  for (const ScreenText& text : screen) {
    if (text.x == 10 && text.y >= 55 && text.inverted) return text.text;
  }
  return "";
}

// Fourteen DOWN presses move the mark from row 1 to row 15 without scrolling. The fifteenth has no
// row left, so the list shifts by one: A2YFg leaves the top, A2Y becomes first, and the mark stays
// on the bottom row.
TEST_F(VelocityScreenTest, TelecomLibraryScrollsByOneEntryPastItsFifteenRows) {
  std::vector<ScreenText> first, lastRow, scrolled, end;
  KeyFeed keys;
  keys.Look(first);
  keys.Keys(std::vector<std::uint32_t>(14, KEY_DOWN)).Look(lastRow);
  keys.Keys({KEY_DOWN}).Look(scrolled);
  keys.Keys({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN_LONG}).Look(end).Keys({KEY_ENTER});
  int chosen = -1;
  ASSERT_TRUE(Run([&] { chosen = StandardCableLibrary(); }, keys));
  EXPECT_EQ(chosen, 1);

  const std::vector<std::string> rows = LibraryRows(first);
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows.front(), "A2YFg");
  EXPECT_EQ(rows.back(), "A02Y");
  EXPECT_TRUE(ShowsAt(first, "\\x19", 308, 209));
  EXPECT_FALSE(ShowsAt(first, "\\x18", 308, 55));
  EXPECT_EQ(SoftKeyLabel(first, 5), "");
  EXPECT_EQ(SoftKeyLabel(first, 6), "");
  EXPECT_TRUE(ShowsAt(first, "V/2 [m/us]", 220, 41));
  EXPECT_TRUE(ShowsAt(first, "  0.35", 100, 55));
  EXPECT_TRUE(ShowsAt(first, "  95.5", 220, 55));

  EXPECT_EQ(LibraryRows(lastRow).front(), "A2YFg");
  EXPECT_EQ(MarkedRow(lastRow), "A02Y");
  // The upper arrow appears although the top row is still the first entry: it follows the mark,
  // which can now move up, and not whether rows are hidden above.
  EXPECT_TRUE(ShowsAt(lastRow, "\\x18", 308, 55));

  const std::vector<std::string> moved = LibraryRows(scrolled);
  ASSERT_EQ(moved.size(), 15u);
  EXPECT_EQ(moved.front(), "A2Y");
  EXPECT_EQ(moved.back(), "APWE");
  EXPECT_EQ(MarkedRow(scrolled), "APWE");

  EXPECT_EQ(LibraryRows(end).back(), "APWE");  // the last entry, 1.20 mm
  // The name alone cannot prove the move to the end, as the bottom row read APWE after the first
  // scroll too; the 1.20 mm does, stored as 120.
  EXPECT_TRUE(ShowsAt(end, "  1.20", 100, 209));
  EXPECT_FALSE(ShowsAt(end, "\\x19", 308, 209));
  EXPECT_STREQ(GetParamText(PARAM_CABLE_TYPE), "APWE");
  EXPECT_EQ(GetParam(PARAM_DIAMETER), 120u);
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1050u);
}

// DOWN comes first so that a mark carried over into the second group would show. The third F6 is
// pressed at the last group and changes nothing: a single F5 afterwards leads back to the second
// group.
TEST_F(VelocityScreenTest, ItalianLibraryPagesThroughItsThreeGroups) {
  std::vector<ScreenText> second, third, back;
  KeyFeed keys;
  keys.Keys({KEY_DOWN, KEY_F6}).Look(second).Keys({KEY_F6, KEY_F6}).Look(third);
  keys.Keys({KEY_F5}).Look(back).Keys({KEY_ESC});
  ASSERT_TRUE(Run([] { StandardCableLibrary(); }, keys, "00E1ATI"));
  EXPECT_TRUE(ShowsAt(second, "CAVETTO (D'ABBONATO)", 5, 24));
  EXPECT_EQ(MarkedRow(second), "1074");  // a new group starts at its first entry
  EXPECT_EQ(LibraryRows(second).size(), 5u);
  EXPECT_EQ(SoftKeyLabel(second, 5), "PgUp");
  EXPECT_EQ(SoftKeyLabel(second, 6), "PgDn");
  EXPECT_TRUE(ShowsAt(third, "CAVI INTERURBANI", 5, 24));
  EXPECT_EQ(LibraryRows(third), (std::vector<std::string>{"1015", "1015", "1056"}));
  EXPECT_EQ(SoftKeyLabel(third, 6), "");
  EXPECT_TRUE(ShowsAt(back, "CAVETTO (D'ABBONATO)", 5, 24));
}

struct ChosenCableCase {
  std::uint32_t unit;
  const char* heading;
  const char* rg6Column;
  std::uint32_t vHalf, v;  // with VOP in use the half velocity follows from VOP 84.5 %
};

TEST_F(VelocityScreenTest, ChoosingRg6StoresItsVelocityInEveryUnitAndKeepsTheUnit) {
  // RG 6 is listed at V/2 126.7, so V is 253.4 and PVF 2 x 126.7 / 300 = 0.845. With VOP in use
  // the rounded 84.5 % is the starting point instead: V is 0.845 x 300 = 253.5 and V/2 126.75,
  // stored as 1268. The last digit therefore depends on the unit in use.
  const ChosenCableCase cases[] = {
      {PV_UNIT_V_HALF, "V/2 [m/us]", " 126.7", 1267, 2534},
      {PV_UNIT_VOP, "VOP", "  84.5", 1268, 2535},
  };
  for (const ChosenCableCase& c : cases) {
    SCOPED_TRACE(c.heading);
    HeadlessReset();
    std::vector<ScreenText> screen;
    KeyFeed keys;
    keys.Keys({KEY_DOWN, KEY_DOWN}).Look(screen).Keys({KEY_ENTER});
    int chosen = -1;
    ASSERT_TRUE(Run([&] { chosen = StandardCableLibrary(); }, keys, "00ECA", [&] {
      SetParam(PARAM_IMPED, STR_IMPED_75_OHM);
      SetParam(PARAM_PV_UNIT, c.unit);
    }));
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(ShowsAt(screen, c.heading, 220, 41));
    EXPECT_EQ(MarkedRow(screen), "RG 6");
    EXPECT_TRUE(ShowsAt(screen, c.rg6Column, 220, 77));
    EXPECT_STREQ(GetParamText(PARAM_CABLE_TYPE), "RG 6");
    EXPECT_EQ(GetParam(PARAM_DIAMETER), 80u);
    EXPECT_EQ(GetParam(PARAM_CABLE), CABLE_NON_LOADED);
    EXPECT_EQ(GetParam(PARAM_V_HALF), c.vHalf);
    EXPECT_EQ(GetParam(PARAM_PVF), 845u);
    EXPECT_EQ(GetParam(PARAM_VOP), 845u);
    EXPECT_EQ(GetParam(PARAM_V), c.v);
    EXPECT_EQ(GetParam(PARAM_PV_UNIT), c.unit);
  }
}

// VOP in percent is V/2 x 2 / 300 x 100, so the 66.0 of RG58 corresponds to a V/2 of 99.0 m/us.
TEST_F(VelocityScreenTest, VopColumnIsTwoThirdsOfTheHalfVelocity) {
  std::vector<ScreenText> screen;
  KeyFeed keys;
  keys.Look(screen).Keys({KEY_ESC});
  ASSERT_TRUE(Run([] { StandardCableLibrary(); }, keys, "00ECA",
                  [] { SetParam(PARAM_PV_UNIT, PV_UNIT_VOP); }));
  EXPECT_TRUE(ShowsAt(screen, "RG58", 10, 55));
  EXPECT_TRUE(ShowsAt(screen, "  66.0", 220, 55));
}

// The operator's cables: RG 6 taken from the library and saved under a name, another cable
// chosen, and RG 6 loaded back with USER, which changes nothing but the cable.
TEST_F(VelocityScreenTest, CableSavedAsSetupIsLoadedBackWithUser) {
  std::vector<ScreenText> page, list, loaded;
  KeyFeed keys;
  keys.Keys({KEY_F3, KEY_DOWN, KEY_DOWN, KEY_ENTER});         // STD: RG 6
  keys.Keys({KEY_F1, KEY_2, KEY_PAUSE, KEY_ENTER});           // SAVE as "A"
  keys.Keys({KEY_F3, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}).Look(page);  // STD: RG-7
  // RG-7 is the current cable when USER is pressed, so RG 6 on the page afterwards comes from the
  // saved setup. The closing ESC leaves the menu without undoing the load.
  keys.Keys({KEY_F2}).Look(list).Keys({KEY_ENTER}).Look(loaded).Keys({KEY_ESC});
  ASSERT_TRUE(Run([] { CableLibraryMenu(0); }, keys, "00ECA", [] {
    AddPresetSetups();
    SetParam(PARAM_IMPED, STR_IMPED_75_OHM);
    SetText(PARAM_SETUP_NAME, "");
  }));
  EXPECT_TRUE(ShowsAt(page, "RG-7", 170, 35));
  EXPECT_EQ(SoftKeyLabel(page, 1), "SAVE");
  EXPECT_EQ(SoftKeyLabel(page, 2), "USER");
  EXPECT_EQ(SoftKeyLabel(page, 3), "STD");
  EXPECT_TRUE(ShowsAt(list, "A", 1, 35));
  EXPECT_TRUE(ShowsAt(list, "RG 6", 140, 35));
  EXPECT_FALSE(Shows(list, "ARCING"));  // plain setups are no cables
  EXPECT_TRUE(ShowsAt(loaded, "RG 6", 170, 35));
  EXPECT_STREQ(GetParamText(PARAM_CABLE_TYPE), "RG 6");
  EXPECT_EQ(GetParam(PARAM_DIAMETER), 80u);
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1267u);
  EXPECT_EQ(GetParam(PARAM_IMPED), STR_IMPED_75_OHM);
}

// --- With the measuring screen ------------------------------------------------------------

TEST_F(VelocityScreenTest, MeasuringScreenReadsTheKnownDistanceAtTheCursorAfterwards) {
  std::vector<ScreenText> measuring;
  // F3 opens the velocity screen, F5 the calculation, and 5 0 0 0 is 500.0 m. ENTER leads straight
  // back to the measuring screen, which is captured before ESC leaves it.
  KeyFeed keys{KEY_F3, KEY_F5, KEY_5, KEY_0, KEY_0, KEY_0, KEY_ENTER};
  keys.Look(measuring).Keys({KEY_ESC});
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_CONTINUOUS, keys, nullptr, [] {
    SetParam(PARAM_RANGE, RANGE_640_M);
    RebuildParamTable(0);
    Cursor = 1120;
  }));
  EXPECT_EQ(GetParam(PARAM_V_HALF), 1116u);
  EXPECT_TRUE(ShowsContaining(measuring, " 111.6"));
  // Sample 1120 lay at 448.0 m; at V/2 111.6 it is 448.0 x 1.116 = 499.97, shown as 500.0.
  EXPECT_TRUE(ShowsAt(measuring, "500.0\\x03m", 269, 177));
}

TEST_F(VelocityScreenTest, MeasuringScreenShowsTheChosenLibraryCable) {
  std::vector<ScreenText> measuring;
  // Three F3 presses go through the velocity screen and the library menu to the standard cables.
  // The one ESC after the choice leaves both the menu and the velocity screen.
  KeyFeed keys{KEY_F3, KEY_F3, KEY_F3, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ESC};
  keys.Look(measuring).Keys({KEY_ESC});
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_CONTINUOUS, keys, "00ECA",
                                 [] { SetParam(PARAM_IMPED, STR_IMPED_75_OHM); }));
  EXPECT_TRUE(ShowsContaining(measuring, "RG 6"));
  EXPECT_TRUE(ShowsContaining(measuring, "0.80 mm"));
  EXPECT_TRUE(ShowsContaining(measuring, " 126.7"));
}

}  // namespace
