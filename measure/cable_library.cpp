/*
 * Shows the cable in use, stores or loads it as a setup, and lets the user pick an entry of the
 * built-in library. The menu loops: it runs the page, reads from the result bits which soft key
 * ended it and comes back to the page after that key's work. The library browser keeps its whole
 * position in one LibraryView, which the drawing helpers read and OpenGroup and MoveMark change. A
 * move inside the window only inverts two rows and refreshes the arrows; a scroll or a new group
 * redraws the screen.
 */
#include "measure/cable_library.h"

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "measure/standard_cables.h"
#include "measure/store_recall.h"
#include "params/param_ids.h"
#include "params/param_page.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "platform/device.h"
#include "store/store_list.h"

namespace {

constexpr std::uint32_t CABLE_LIBRARY_PAGE[] = {
    PARAM_CABLE_TYPE, PARAM_DIAMETER,   PARAM_CABLE,         PARAM_PVF,
    PARAM_VOP,        PARAM_V,          PARAM_V_HALF,        PARAM_LOADED_PVF,
    PARAM_LOADED_VOP, PARAM_LOADED_V,   PARAM_LOADED_V_HALF, PARAM_SAVE,
    PARAM_USER,       PARAM_STD,        0,
};

// Result bits of the page's soft keys (the arguments of SAVE, USER and STD).
constexpr std::uint32_t PAGE_SAVE_CHOSEN = 0x1000;
constexpr std::uint32_t PAGE_USER_CHOSEN = 0x2000;
constexpr std::uint32_t PAGE_STD_CHOSEN = 0x4000;

// A cable setup changes only the cable; the rest of the settings stay.
constexpr std::uint32_t CABLE_PARAMS[] = {
    PARAM_CABLE,      PARAM_PVF,        PARAM_VOP,      PARAM_V,
    PARAM_V_HALF,     PARAM_LOADED_PVF, PARAM_LOADED_VOP, PARAM_LOADED_V,
    PARAM_LOADED_V_HALF, PARAM_CABLE_TYPE, PARAM_DIAMETER, 0,
};

constexpr ListColumn CABLE_SETUP_COLUMNS[] = {
    {PARAM_SETUP_NAME, 1},
    {PARAM_CABLE_TYPE, 140},
    {PARAM_DIAMETER, 230},
    {0, 0},
};

void LoadCableSetup() {
  const int chosen = RunStoreList(LIST_SETUPS, LIST_PICK_INDEX, IsCableSetup, CABLE_SETUP_COLUMNS);
  // Results below STORE_LIST_CHOSEN name no entry, so nothing is loaded; from there up, the excess
  // over it is the slot: STORE_LIST_CHOSEN + 3 loads slot 3.
  if (chosen < STORE_LIST_CHOSEN) return;
  LoadSetupSlot(chosen - STORE_LIST_CHOSEN, CABLE_PARAMS, nullptr);
}

// --- The standard library ----------------------------------------------------------------

constexpr int LIBRARY_ROWS = 15;
// Fifteen rows of 11 pixels take y 55 to 219: row 14 starts at 55 + 11 * 14 = 209.
constexpr std::uint32_t FIRST_ROW_Y = 55;
constexpr std::uint32_t ROW_HEIGHT = 11;
constexpr std::uint32_t NAME_X = 10;
constexpr std::uint32_t DIAMETER_X = 100;
constexpr std::uint32_t VELOCITY_X = 220;
constexpr std::uint32_t ARROW_X = 308;
constexpr unsigned char ARROW_UP = 24;
constexpr unsigned char ARROW_DOWN = 25;

// first + row is the index of the marked entry and stays below count in a group with entries;
// OpenGroup sets count anew for each group.
struct LibraryView {
  const CableGroup* library;
  int groups;
  int group;
  int count;  // entries of the group
  int first;  // first entry shown
  int row;    // marked row, 0..14
};

std::uint32_t RowY(int row) { return FIRST_ROW_Y + ROW_HEIGHT * static_cast<std::uint32_t>(row); }

void DrawHeadings(const LibraryView& view) {
  ClearScreen();
  SetTextPos(160, 9);
  DrawTextCentred(STR_CABLE_LIBRARY);
  SetTextPos(5, 24);
  DrawText(view.library[view.group].title);
  SetTextPos(10, 41);
  DrawText(STR_TYPE);
  SetTextPos(100, 41);
  DrawText(STR_DIAMETER_LABEL);
  DrawString(" [");
  DrawText(STR_UNIT_MM);
  DrawString("]");
  const std::uint32_t unit = GetParam(PARAM_PV_UNIT);
  SetTextPos(220, 41);
  DrawText(unit);
  // Only V and V/2 carry a unit; PVF and VOP are ratios and get a bare heading.
  if (unit == PV_UNIT_V || unit == PV_UNIT_V_HALF) {
    DrawString(" [");
    DrawText(STR_M_PER_US);
    DrawString("]");
  }
}

// The velocity column in the unit in use, from the entry's V/2.
void DrawVelocity(float vHalf) {
  // An entry with V/2 = 100 shows as PVF 0.667, V 200.0, V/2 100.0 or VOP 66.7, all taken from the
  // one stored value.
  switch (GetParam(PARAM_PV_UNIT)) {
    case PV_UNIT_PVF: DrawFormatted("%6.3f", static_cast<double>(vHalf / 150.0f)); break;
    case PV_UNIT_V: DrawFormatted("%6.1f", static_cast<double>(vHalf * 2.0f)); break;
    case PV_UNIT_V_HALF: DrawFormatted("%6.1f", static_cast<double>(vHalf)); break;
    case PV_UNIT_VOP: DrawFormatted("%6.1f", static_cast<double>(vHalf * 2.0f / 3.0f)); break;
    default: break;
  }
}

void DrawRows(const LibraryView& view) {
  const CableEntry* entries = view.library[view.group].entries;
  for (int i = 0; i < LIBRARY_ROWS && view.first + i < view.count; ++i) {
    const CableEntry& entry = entries[view.first + i];
    const std::uint32_t y = RowY(i);
    SetTextPos(NAME_X, y);
    DrawString(entry.name);
    SetTextPos(DIAMETER_X, y);
    DrawFormatted("%6.2f", static_cast<double>(entry.diameter));
    SetTextPos(VELOCITY_X, y);
    DrawVelocity(entry.vHalf);
  }
}

void DrawScrollArrows(const LibraryView& view) {
  if (view.count <= LIBRARY_ROWS) return;
  const int selected = view.first + view.row;
  SetTextPos(ARROW_X, RowY(0));
  // A blank overwrites the arrow left from an earlier draw, since a move inside the window does
  // not clear the screen. The arrows follow the marked entry, not the window: the up arrow goes
  // only at entry 0.
  DrawChar(selected == 0 ? ' ' : ARROW_UP);
  SetTextPos(ARROW_X, RowY(LIBRARY_ROWS - 1));
  DrawChar(selected == view.count - 1 ? ' ' : ARROW_DOWN);
}

void DrawPageKeys(const LibraryView& view) {
  if (view.group > 0) {
    SetSoftKey(5, STR_PGUP);
  } else {
    ClearSoftKey(5);
  }
  if (view.group < view.groups - 1) {
    SetSoftKey(6, STR_PGDN);
  } else {
    ClearSoftKey(6);
  }
}

// Inverting is its own undo: a second call on the same row restores it, which the browser uses to
// take the mark off.
void MarkRow(int row) { InvertRect(0, RowY(row), static_cast<std::uint32_t>(SCREEN_WIDTH), ROW_HEIGHT); }

void DrawLibrary(const LibraryView& view) {
  DrawHeadings(view);
  DrawRows(view);
  DrawScrollArrows(view);
  DrawPageKeys(view);
  MarkRow(view.row);
}

void OpenGroup(LibraryView& view, int group) {
  view.group = group;
  view.count = CableEntryCount(view.library[group]);
  view.first = 0;
  view.row = 0;
}

// Moves the mark one row; the list scrolls by one entry at its ends. True when the whole
// list must be drawn again.
bool MoveMark(LibraryView& view, bool up) {
  if (up) {
    if (view.row > 0) {
      --view.row;
    } else if (view.first > 0) {
      --view.first;
      return true;
    }
    return false;
  }
  // With 20 entries the mark walks down to row 14, then first grows from 0 to 5 while the row
  // stays; at 5 + 14 = 19 the last entry is marked and nothing moves.
  if (view.first + view.row >= view.count - 1) return false;
  if (view.row == LIBRARY_ROWS - 1) {
    ++view.first;
    return true;
  }
  ++view.row;
  return false;
}

void WaitForEsc() {
  for (;;) {
    const std::uint32_t key = GetKey();
    if (key == KEY_ESC || key == KEY_POWER) return;
  }
}

}  // namespace

int CableLibraryMenu(int) {
  for (;;) {
    const std::uint32_t result = ParamPage(STR_CABLE_LIBRARY, CABLE_LIBRARY_PAGE, 0, 0);
    if (PowerPressed()) return 0;
    if ((result & PAGE_SAVE_CHOSEN) != 0) {
      SaveSetupOfType(STR_SETUP_TYPE_CABLE);
    } else if ((result & PAGE_USER_CHOSEN) != 0) {
      LoadCableSetup();
    } else if ((result & PAGE_STD_CHOSEN) != 0) {
      StandardCableLibrary();
    } else {
      return 0;
    }
  }
}

int StandardCableLibrary() {
  LibraryView view{ChooseCableLibrary(), 0, 0, 0, 0, 0};
  view.groups = CableGroupCount(view.library);
  OpenGroup(view, 0);
  bool redraw = true;
  for (;;) {
    if (redraw) {
      // ENTER would have no entry to apply here, so an empty group shows its headings alone and
      // waits for ESC or power.
      if (view.count == 0) {
        DrawHeadings(view);
        WaitForEsc();
        return 0;
      }
      DrawLibrary(view);
    }
    redraw = false;
    const std::uint32_t key = GetKey();
    if (key == KEY_F5 && view.group > 0) {
      OpenGroup(view, view.group - 1);
      redraw = true;
    } else if (key == KEY_F6 && view.group < view.groups - 1) {
      OpenGroup(view, view.group + 1);
      redraw = true;
    } else if (key == KEY_UP || key == KEY_UP_LONG || key == KEY_DOWN || key == KEY_DOWN_LONG) {
      const int row = view.row;
      redraw = MoveMark(view, key == KEY_UP || key == KEY_UP_LONG);
      if (!redraw && row != view.row) {
        MarkRow(row);
        // The old row is turned back to normal before the arrows are drawn and the new one is
        // marked after, because the arrows stand in rows 0 and 14 and the mark covers the full
        // screen width.
        DrawScrollArrows(view);
        MarkRow(view.row);
      }
    } else if (key == KEY_ENTER) {
      ApplyStandardCable(view.library[view.group].entries[view.first + view.row]);
      return 1;
    } else if (key == KEY_ESC || key == KEY_POWER) {
      return 0;
    }
  }
}

bool IsCableSetup() { return GetParam(PARAM_SETUP_TYPE) == STR_SETUP_TYPE_CABLE; }
