#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/language.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "life_cycle/instrument_reset.h"

namespace {

constexpr const char* kLanguageCodes[LANGUAGE_COUNT] = {"en", "ru", "de", "it", "fr"};

// Where a text is drawn and how many pixels it has there. A text that is drawn in several
// places is listed in each.
struct Room {
  const char* place;
  int width;
  std::vector<StringId> ids;
};

const std::vector<Room>& Rooms() {
  static const std::vector<Room> rooms = {
      // Soft-key boxes are 51 pixels wide.
      {"soft-key label", 51,
       {STR_RANGE, STR_PULSE, STR_GAIN, STR_V_HALF, STR_ZOOM, STR_MAX, STR_VOP, STR_IMPED,
        STR_ARCING_VOLT_KEY, STR_ARCING_MODE_KEY, STR_START, STR_STOP, STR_ARCING_KEY, STR_C_LIBR_KEY,
        STR_CURSOR_KEY, STR_CURMAR_KEY, STR_CABLE_LOADING_KEY, STR_DELETE, STR_EMPTY_ENTRY, STR_SETUP_KEY,
        STR_YES, STR_NO, STR_SAVE, STR_USER, STR_STD, STR_CANCEL, STR_OK, STR_PGUP, STR_PGDN,
        STR_PLUS_MINUS, STR_RES, STR_PDF, STR_HTML, STR_CSV, STR_EDIT, STR_MEMORY, STR_HELP, STR_RESULT}},
      // Main menu and PC CONTROL items start at x 125.
      {"main menu item", 320 - 125,
       {STR_L1_CONTINUOUS, STR_L1_AUTO, STR_L1_LONG_TIME, STR_L1_SINGLE, STR_L2_SINGLE, STR_L1_AND_L2,
        STR_L1_MINUS_L2, STR_XTALK, STR_XTALK_AUTO, STR_L1_AND_MEMORY, STR_L1_MINUS_MEMORY,
        STR_CONTINUOUS, STR_AUTO, STR_LONG_TIME, STR_SINGLE, STR_CABLE_AND_MEMORY, STR_CABLE_MINUS_MEMORY,
        STR_USB_STICK, STR_PC_CONTROL, STR_CABLE_LIBRARY, STR_STATUS_AND_OPTIONS, STR_SETTINGS, STR_USB,
        STR_WLAN}},
      // Help and waveform menu items start at x 90.
      {"help menu item", 320 - 90,
       {STR_SINGLE_PAIR_TEST, STR_XTALK_LOCATION, STR_PAIR_COMPARISON, STR_COMPARISON_TO_MEMORY,
        STR_PROPAGATION_VELOCITY, STR_TYPICAL_WAVEFORMS, STR_PC_CONTROL, STR_CABLE_TEST, STR_SHORT,
        STR_OPEN, STR_MISMATCH, STR_SPLIT_AND_RESPLIT, STR_JOINTS, STR_TAPPING, STR_LOADCOIL,
        STR_OPEN_SHEATH, STR_WET_SECTION, STR_LOOSE_CONTACT, STR_CAPACITANCE_NETWORK}},
      // DATA TRANSFER items start at x 100.
      {"data transfer item", 320 - 100,
       {STR_RESULT_FROM_VELKARO_TO_USB, STR_RESULT_FROM_USB_TO_VELKARO, STR_SETUP_FROM_VELKARO_TO_USB,
        STR_SETUP_FROM_USB_TO_VELKARO}},
      // A parameter page draws names from x 10 and values from x 170; the selection bar
      // covers the name and one pixel more.
      {"parameter name", 170 - 10 - 1,
       {STR_RESULT_NAME, STR_SETUP_NAME, STR_OPERATORS_NAME, STR_DATE_TIME, STR_TIME, STR_START_TIME,
        STR_DURATION, STR_POWER_OFF_TIME, STR_LIGHT_OFF_TIME, STR_KEY_BEEP, STR_SAVE_WARNING,
        STR_LOW_BATT_BEEP, STR_LANGUAGE, STR_SERVICE_FUNCTION, STR_START_SERVICE_FUNCTION,
        STR_DEVICE_TYPE, STR_RESULT_SERIAL_NUMBER, STR_RESULT_SOFTWARE_VERSION, STR_MEASURING_MODE,
        STR_MODE, STR_RANGE, STR_PULSE, STR_GAIN, STR_PV_UNIT, STR_PVF, STR_VOP, STR_V, STR_V_HALF,
        STR_ZOOM, STR_CABLE, STR_PVF_LOADED, STR_VOP_LOADED, STR_V_LOADED, STR_V_HALF_LOADED,
        STR_SETUP_TYPE, STR_CABLE_TYPE, STR_SMOOTH, STR_MAX, STR_DIAMETER, STR_USE_NARV5, STR_IMPED,
        STR_ARCING_VOLTAGE, STR_ARCING_MODE}},
      // Enumerated values, at x 170 on a parameter page.
      {"parameter value", 320 - 170,
       {STR_TIME_OFF, STR_TIME_5_MIN, STR_TIME_15_MIN, STR_TIME_60_MIN, STR_ENGLISH, STR_RUSSIAN,
        STR_GERMAN, STR_ITALIAN, STR_FRENCH, STR_TDR, STR_L1_CONTINUOUS, STR_L1_AUTO, STR_L2_CONTINUOUS,
        STR_L1_SINGLE, STR_L2_SINGLE, STR_L1_LONG_TIME, STR_L2_LONG_TIME, STR_L1_AND_L2, STR_L1_MINUS_L2,
        STR_XTALK, STR_XTALK_AUTO, STR_L1_AND_MEMORY, STR_L1_MINUS_MEMORY, STR_CONTINUOUS, STR_AUTO,
        STR_SINGLE, STR_LONG_TIME, STR_CABLE_AND_MEMORY, STR_CABLE_MINUS_MEMORY, STR_ARCING, STR_V_HALF,
        STR_VOP, STR_ZOOM_5X, STR_ZOOM_2_5X, STR_OFF, STR_NON_LOADED, STR_LOADED, STR_SETUP_TYPE_SETUP,
        STR_SETUP_TYPE_PROP_VELOCITY, STR_SETUP_TYPE_CABLE, STR_ARCING_SINGLE, STR_REPEATED}},
      // Store list: first column at x 1, second at x 150.
      {"store list first column", 150 - 1 - 1, {STR_RESULT_NAME, STR_SETUP_NAME}},
      {"store list second column", 320 - 150,
       {STR_MEAS_MODE, STR_MODE, STR_SETUP_TYPE, STR_SETUP_TYPE_SETUP, STR_SETUP_TYPE_PROP_VELOCITY,
        STR_SETUP_TYPE_CABLE, STR_L1_CONTINUOUS, STR_L2_CONTINUOUS, STR_L1_LONG_TIME, STR_L2_LONG_TIME,
        STR_CABLE_AND_MEMORY, STR_CABLE_MINUS_MEMORY}},
      // The measuring screen's status field is 60 pixels wide.
      {"measuring status", 60, {STR_MEAS, STR_READY, STR_MEMORY}},
      // Read-out labels stand 64 pixels before their values, in both layouts; the label's
      // own spacing column and one more pixel stay white before the value.
      {"measuring read-out label", 64 - 1, {STR_CURSOR_LABEL, STR_MARKER_LABEL, STR_CURSOR_MARKER_LABEL}},
      // IMPED and SMOOTH, and the arcing screen's VOLTAGE, end 8 pixels before their values
      // at x 149; the overview strip's frame, whose right column is x 71, keeps two white
      // pixels to their left.
      {"measuring field label", 149 - 8 - (71 + 3), {STR_IMPED, STR_SMOOTH, STR_VOLTAGE}},
      // Arcing: the ARCING MODE value and SURGE are centred 80 pixels apart over the keys
      // (each within 78 keeps two white pixels between them);
      // the generator's phase stands between x 80 and the read-out labels at x 205; the
      // high-voltage banner is a red bar 240 pixels wide.
      {"arcing text over the keys", 80 - 2, {STR_ARCING_SINGLE, STR_REPEATED, STR_SURGE}},
      {"generator phase", 205 - 80 - 2, {STR_CHARGING, STR_ARC, STR_DISCHARGING}},
      {"high-voltage banner", 240 - 2 * 2, {STR_HIGH_VOLTAGE_ON, STR_DO_NOT_CHANGE_CONNECTIONS}},
      // Velocity screen: centred on x 264, two white pixels from the screen edge;
      // right-aligned at x 132.
      {"velocity screen note", 2 * (320 - 2 - 264), {STR_CALCULATION_BY, STR_KNOWN_DISTANCE}},
      {"velocity screen label", 132, {STR_ACTUAL_VALUE}},
      // The factor right of the VOP formula, at x 290, before the frame's right side at
      // x 317: its spacing column and one more pixel stay white. (The V/2 formula's unit
      // moves left when it is wider: see below.)
      {"velocity-of-propagation formula factor", 317 - 290 - 1, {STR_TIMES_100_PERCENT}},
      // Column headings: each ends two pixels before the next column starts. The cable
      // library list: TYPE at x 10, the diameter at x 100 (below); the stored cable setups:
      // name at x 1, cable type at x 140, diameter at x 230.
      {"cable library type heading", 100 - 10 - 2, {STR_TYPE}},
      {"cable setup list name heading", 140 - 1 - 2, {STR_SETUP_NAME}},
      {"cable setup list cable type heading", 230 - 140 - 2, {STR_CABLE_TYPE}},
      {"cable setup list diameter heading", 320 - 230, {STR_DIAMETER}},
      // Titles and single-line headings across the screen.
      {"title", 320,
       {STR_MAIN_MENU, STR_GENERAL_SETTINGS, STR_HELP_MENU, STR_TYPICAL_WAVEFORMS, STR_DATA_TRANSFER,
        STR_CABLE_LIBRARY, STR_STORED_RESULTS, STR_STORED_SETUPS, STR_SAVE_RESULT, STR_SAVE_SETUP,
        STR_STORE_TO_MEMORY, STR_RECALL_FROM_MEMORY, STR_STORED_WAVEFORMS, STR_CALCULATION_BY_KNOWN_DISTANCE,
        STR_VOP_TITLE, STR_PVF_TITLE, STR_V_TITLE, STR_V_HALF_TITLE, STR_START_OF_FIRST_TDR_MEASUREMENT,
        STR_FINISHING_OF_FIRST_TDR_MEASUREMENT, STR_START_OF_HIGH_VOLTAGE_GENERATION,
        STR_HIGH_VOLTAGE_GENERATION, STR_START_OF_SECOND_TDR_MEASUREMENT,
        STR_FINISHING_OF_SECOND_TDR_MEASUREMENT, STR_PRINCIPLE_OF_OPERATION, STR_ABOUT, STR_SERVICE_MENU,
        STR_RESULT_MEMORY_FULL, STR_SETUP_MEMORY_FULL, STR_INTERRUPTED_TEST, STR_RESULT_RECOVERY,
        STR_NORMAL_TDR_MODE, STR_ARCING_TDR_MODE,
        STR_INVALID_TIME, STR_GET_RESULT_FROM, STR_PUT_RESULT_TO, STR_GET_SETUP_FROM, STR_PUT_SETUP_TO,
        STR_STANDARD_CABLES, STR_STANDARD_CABLES_50_OHM, STR_STANDARD_CABLES_75_OHM,
        STR_STANDARD_CABLES_93_OHM, STR_CAVI_RETE_URBANA, STR_CAVETTO_ABBONATO, STR_CAVI_INTERURBANI,
        STR_SAVE_SETUP_TITLE, STR_ERROR, STR_USB_ERROR, STR_WAVE_VELOCITY_IN_CABLE,
        STR_LIGHT_VELOCITY_IN_SPACE, STR_ENTER_NEW_OR_MODIFY, STR_ENTER_KNOWN_DISTANCE,
        STR_DISTANCE_TO_CURSOR, STR_SCANNING_NETWORKS, STR_SELECT_NETWORK, STR_CONNECTING_TO_NETWORK,
        STR_USE_URL_IN_BROWSER, STR_SOFTWARE_ERROR}},
  };
  return rooms;
}

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetInstrumentState(); }
  void TearDown() override { ResetInstrumentState(); }

  void UseLanguage(int index) {
    language_ = LANGUAGE_ENGLISH + index;
    SetLanguageReference(&language_);
  }

  std::int32_t language_ = LANGUAGE_ENGLISH;
};

TEST_F(TextFitTest, EveryTextFitsWhereItIsDrawnInEveryLanguage) {
  for (const Room& room : Rooms()) {
    for (const StringId id : room.ids) {
      UseLanguage(0);
      // The English texts are the instrument's own: where one is wider than the room's
      // nominal width, the English layout is the room.
      const int width = std::max(room.width, TextWidth(id));
      for (int language = 1; language < LANGUAGE_COUNT; ++language) {
        UseLanguage(language);
        EXPECT_LE(TextWidth(id), width) << room.place << " " << id << " in " << kLanguageCodes[language];
      }
    }
  }
}

// The printable runs of a markup text with the column each starts at (the last \tNNN or
// \tC before it; centred runs report column -1).
struct MarkupRun {
  int column;
  std::string text;
};

std::vector<MarkupRun> RunsOf(const std::string& markup) {
  std::vector<MarkupRun> runs;
  int column = 1;
  std::string text;
  auto flush = [&] {
    if (!text.empty()) runs.push_back({column, text});
    text.clear();
  };
  for (std::size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    if (c == '\t') {
      flush();
      if (markup[i + 1] == 'C') {
        column = -1;
        i += 1;
      } else {
        column = std::stoi(markup.substr(i + 1, 3));
        i += 3;
      }
    } else if (c == '\v') {
      flush();
      i += 3;
    } else if (c == '\b') {
      flush();
      i = markup.find(';', i);
    } else if (c == '\n') {
      flush();
    } else {
      text += c;
    }
  }
  flush();
  return runs;
}

TEST_F(TextFitTest, PlacedMarkupLabelsStayInsideTheirPlaces) {
  const struct {
    StringId id;
    int rightLimit;  // the runs end at or before this column
  } texts[] = {
      // Main-menu group labels end before the bracket lines at x 120.
      {STR_MAIN_MENU_LABELS_SINGLE_PAIR_MODEL, 118},
      {STR_MAIN_MENU_LABELS_TWO_PAIR_MODEL, 118},
      {STR_MAIN_MENU_LABELS_COAXIAL_MODEL, 118},
      {STR_TRANSFER_COLUMN_TITLES, 320},
      {STR_RESULT_CANNOT_BE_SAVED, 320},
      {STR_RESULT_CANNOT_BE_SAVED_START_ANYWAY, 320},
  };
  for (int language = 0; language < LANGUAGE_COUNT; ++language) {
    UseLanguage(language);
    for (const auto& t : texts) {
      for (const MarkupRun& run : RunsOf(TextInLanguage(t.id, language))) {
        const int width = static_cast<int>(StringWidth(run.text.c_str()));
        if (run.column < 0) {
          EXPECT_LE(width, 320) << t.id << " '" << run.text << "' in " << kLanguageCodes[language];
        } else {
          EXPECT_LE(run.column + width, t.rightLimit)
              << t.id << " '" << run.text << "' in " << kLanguageCodes[language];
        }
      }
    }
  }
}

std::string InLanguage(StringId id, int language) { return TextInLanguage(id, language); }

// The headings the cable library composes of several texts, and the V/2 formula's unit,
// which stands at x 289 unless it is wider and moves left: the fraction line ends four
// pixels before it, and the fraction's text must stay over the line.
TEST_F(TextFitTest, ComposedHeadingsAndTheHalfVelocityUnitLeaveTheirNeighboursRoom) {
  constexpr int DIAMETER_HEADING_ROOM = 220 - 100 - 2;  // to the velocity column
  constexpr int VELOCITY_HEADING_ROOM = 320 - 220;      // to the screen edge
  constexpr int FRACTION_CENTRE = 163;
  for (int language = 0; language < LANGUAGE_COUNT; ++language) {
    UseLanguage(language);
    const char* code = kLanguageCodes[language];
    const std::string diameter = InLanguage(STR_DIAMETER_LABEL, language) + " [" + InLanguage(STR_UNIT_MM, language) + "]";
    EXPECT_LE(static_cast<int>(StringWidth(diameter.c_str())), DIAMETER_HEADING_ROOM) << diameter << " in " << code;
    for (const StringId unit : {STR_PVF, STR_V, STR_V_HALF, STR_VOP}) {
      std::string heading = InLanguage(unit, language);
      if (unit == STR_V || unit == STR_V_HALF) heading += " [" + InLanguage(STR_M_PER_US, language) + "]";
      EXPECT_LE(static_cast<int>(StringWidth(heading.c_str())), VELOCITY_HEADING_ROOM) << heading << " in " << code;
    }
    const int unitX = std::min(289, 317 - 1 - TextWidth(STR_M_PER_US_LABEL));
    const int lineEnd = unitX - 4;
    EXPECT_LE(FRACTION_CENTRE + (TextWidth(STR_WAVE_VELOCITY_IN_CABLE) + 1) / 2, lineEnd) << code;
  }
}

}  // namespace
