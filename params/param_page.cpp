/*
 * Runs a modal settings screen: ParamPage draws the page, waits for a key, and moves the bar,
 * edits a value, runs an action or opens a nested page by calling itself. Rows and soft keys are
 * looked up afresh through NthVisibleParam at each use, so a change of access takes effect without
 * a stored row table. DrawPage also computes the row total and the selectable bounds that MoveUp
 * and MoveDown rely on, so it must run before the first key is handled. Bits returned by edits,
 * actions and nested pages gather in Page::result.
 */
#include "params/param_page.h"

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/markup.h"
#include "gfx/soft_keys.h"
#include "gfx/string_table.h"
#include "params/param_ids.h"
#include "params/param_values.h"
#include "platform/device.h"
#include "ui/dialogs.h"

// 243 "LOAD FACTORY DEFAULTS" and 230 "UPGRADE" name no parameter and take no row.
const std::uint32_t GeneralSettingsList[] = {
    PARAM_OPERATOR_NAME, PARAM_POWER_OFF_TIME, PARAM_KEY_BEEP, PARAM_PV_UNIT, PARAM_LANGUAGE,
    243, 230, 0,
};

namespace {

constexpr std::uint32_t kTitleX = 160;
constexpr std::uint32_t kTitleY = 9;
constexpr std::uint8_t kUpArrow = 24;
constexpr std::uint8_t kDownArrow = 25;
constexpr int kSoftKeys = 6;
constexpr std::uint32_t kLowByte = 0xFF;

// Splits one id list into two separately counted sequences, soft keys and rows. The flag has no
// effect on types other than actions and pages.
bool IsSoftKeyParam(const ParamDef& p) {
  const std::uint32_t type = ParamTypeOf(p);
  return (type == PT_ACTION || type == PT_PAGE) && (p.flags & PF_SOFTKEY) != 0;
}

bool IsActionOutsideFunctionPages(const ParamDef& p) {
  return ParamTypeOf(p) == PT_ACTION && (p.flags & PF_IN_FUNCTION_PAGE) == 0;
}

// ParamPage fills the first four fields by position, so their order matters. selected and top are
// zero-based row numbers that count blank rows but not hidden parameters or soft keys.
struct Page {
  std::uint32_t title;
  IdList list;
  std::uint32_t flags;
  std::uint32_t markup;
  std::uint32_t result = 0;
  int selected = 0;
  int top = 0;
  // Derived by each drawing of the page.
  int total = 0;
  int firstSelectable = 0;
  int lastSelectablePlusOne = 0;  // 0: no row is selectable

  bool FunctionMode() const { return (flags & PAGE_FUNCTION_MODE) != 0; }
};

// The row must not lie above top, or the negative difference wraps when cast; callers that draw
// check InWindow or SelectionShown first.
std::uint32_t RowY(const Page& page, int row) {
  return PAGE_FIRST_ROW_Y + VALUE_ROW_HEIGHT * static_cast<std::uint32_t>(row - page.top);
}

bool InWindow(const Page& page, int row) { return row >= page.top && row < page.top + PAGE_ROWS; }

// Editable, or an array that is read-only but may be left without a value.
bool Usable(const ParamDef& p) {
  const std::uint32_t access = ParamAccessOf(p);
  return access == ACC_EDIT || (access == ACC_READONLY && ParamTypeOf(p) == PT_ARRAY &&
                                (p.flags & PF_NONE_ALLOWED) != 0);
}

bool RowSelectable(const Page& page, int row) {
  const int index = NthVisibleParam(page.list, row, 0);
  if (index < 0) return false;
  const ParamDef& p = ParamTable[index];
  if (!Usable(p)) return false;
  if (!page.FunctionMode()) return true;
  const std::uint32_t type = ParamTypeOf(p);
  return (type == PT_ACTION && (p.flags & PF_IN_FUNCTION_PAGE) != 0) || type == PT_PAGE ||
         type == PT_ARRAY || type == PT_MASK32;
}

bool AnySelectable(const Page& page) { return page.lastSelectablePlusOne > 0; }

// The selected row with its bar on screen.
bool SelectionShown(const Page& page) {
  // Scrolling can leave the selected row outside the window, and a changed access can make it
  // unselectable, so both are tested at each use.
  return AnySelectable(page) && InWindow(page, page.selected) &&
         RowSelectable(page, page.selected);
}

// A second call on the same row takes the bar off again, which is how the move functions erase it
// without a redraw. The index is not checked, so SelectionShown must hold.
void InvertSelectionBar(const Page& page) {
  const int index = NthVisibleParam(page.list, page.selected, 0);
  InvertRect(PAGE_NAME_X, RowY(page, page.selected),
             static_cast<std::uint32_t>(TextWidth(ParamTable[index].id)) + 1, VALUE_ROW_HEIGHT);
}

void DrawRows(Page& page) {
  page.total = 0;
  for (int row = 0;; ++row) {
    const int index = NthVisibleParam(page.list, row, 0);
    if (index < 0) break;
    // Counted before the skips below, and for rows outside the window too, because scrolling needs
    // the full length. Blank rows and skipped actions keep their empty line.
    ++page.total;
    const ParamDef& p = ParamTable[index];
    if (!InWindow(page, row) || ParamAccessOf(p) == ACC_BLANK) continue;
    if (page.FunctionMode() && IsActionOutsideFunctionPages(p)) continue;
    const bool dimmed = !page.FunctionMode() && ParamAccessOf(p) == ACC_READONLY;
    if (dimmed) ForeColour = COLOUR_GREY;
    DrawParamName(index, PAGE_NAME_X, RowY(page, row));
    DrawParamValue(index, PAGE_VALUE_X, RowY(page, row), 1);
    if (dimmed) ForeColour = COLOUR_BLACK;
  }
}

// Needs the total from DrawRows. If only rows 1 and 3 of five are selectable, the bounds become 1
// and 4; if none is, both are 0.
void FindSelectableRange(Page& page) {
  page.lastSelectablePlusOne = 0;
  for (int row = page.total - 1; row >= 0; --row) {
    if (RowSelectable(page, row)) {
      page.lastSelectablePlusOne = row + 1;
      break;
    }
  }
  page.firstSelectable = 0;
  while (page.firstSelectable < page.lastSelectablePlusOne &&
         !RowSelectable(page, page.firstSelectable)) {
    ++page.firstSelectable;
  }
}

void LabelSoftKeys(const Page& page) {
  for (int n = 0; n < kSoftKeys; ++n) {
    const int index = NthVisibleParam(page.list, n, 1);
    if (index < 0) break;
    const ParamDef& p = ParamTable[index];
    // A skipped entry leaves its key unlabelled and does not shift the later ones, so labels stay
    // in step with the F-key lookup in ParamPage.
    if (ParamAccessOf(p) == ACC_BLANK) continue;
    if (page.FunctionMode() && IsActionOutsideFunctionPages(p)) continue;
    SetSoftKey(static_cast<std::uint32_t>(n + 1), p.id);
  }
}

void DrawScrollArrows(const Page& page) {
  if (page.top > 0) {
    SetTextPos(PAGE_ARROW_X, PAGE_FIRST_ROW_Y);
    DrawChar(kUpArrow);
  }
  // With 20 rows the arrow shows while top is 2 or less; at top 3 the window reaches the last row.
  if (page.top + PAGE_ROWS < page.total) {
    SetTextPos(PAGE_ARROW_X, PAGE_FIRST_ROW_Y + VALUE_ROW_HEIGHT * (PAGE_ROWS - 1));
    DrawChar(kDownArrow);
  }
}

void DrawPage(Page& page) {
  // The redraw request is met by this drawing, so it must not stay in the result handed to the
  // caller.
  page.result &= ~EDIT_REDRAW;
  ClearScreen();
  SetTextPos(kTitleX, kTitleY);
  DrawTextCentred(page.title);
  if (page.markup != 0) DrawMarkup(page.markup);
  DrawRows(page);
  FindSelectableRange(page);
  LabelSoftKeys(page);
  DrawScrollArrows(page);
  if (AnySelectable(page)) {
    // Clamping only brings the selection between the bounds. The row there may still be
    // unselectable or off screen, hence the SelectionShown test before the bar is drawn.
    if (page.selected < page.firstSelectable) page.selected = page.firstSelectable;
    if (page.selected > page.lastSelectablePlusOne - 1) {
      page.selected = page.lastSelectablePlusOne - 1;
    }
    if (SelectionShown(page)) InvertSelectionBar(page);
  }
}

// Returns true when the page must be drawn again.
bool MoveUp(Page& page) {
  // With no row further up to select, the key scrolls the page so that unselectable rows above can
  // still be read.
  if (!AnySelectable(page) || page.selected == page.firstSelectable) {
    if (page.top == 0) return false;
    --page.top;
    return true;
  }
  if (SelectionShown(page)) InvertSelectionBar(page);
  int row = page.selected - 1;
  while (row > page.firstSelectable && !RowSelectable(page, row)) --row;
  if (row >= page.top) {
    page.selected = row;
    if (SelectionShown(page)) InvertSelectionBar(page);
    return false;
  }
  // Scrolls one line per press and moves the selection only once the target is visible. With top
  // and selection at 10 and the next selectable row at 7, the first two presses only scroll and
  // the third selects row 7.
  --page.top;
  if (InWindow(page, row)) page.selected = row;
  return true;
}

bool MoveDown(Page& page) {
  // This is -1 when nothing is selectable, so AnySelectable has to be tested before the
  // comparison.
  const int last = page.lastSelectablePlusOne - 1;
  if (!AnySelectable(page) || page.selected == last) {
    if (page.top + PAGE_ROWS >= page.total) return false;
    ++page.top;
    return true;
  }
  if (SelectionShown(page)) InvertSelectionBar(page);
  int row = page.selected + 1;
  while (row < last && !RowSelectable(page, row)) ++row;
  if (row < page.top + PAGE_ROWS) {
    page.selected = row;
    if (SelectionShown(page)) InvertSelectionBar(page);
    return false;
  }
  ++page.top;
  if (InWindow(page, row)) page.selected = row;
  return true;
}

enum class Activation { kNothing, kRedraw, kClose };

Activation Activate(Page& page, int index, std::uint32_t rowY) {
  const ParamDef& p = ParamTable[index];
  const std::uint32_t type = ParamTypeOf(p);
  if (!Usable(p)) return Activation::kNothing;
  // Arrays have no editor here: the page is only drawn again.
  if (type == PT_ARRAY) return Activation::kRedraw;
  if (type == PT_ACTION) {
    if (page.FunctionMode() && (p.flags & PF_IN_FUNCTION_PAGE) == 0) return Activation::kNothing;
    const ParamAction action = ParamActionAt(index);
    if (action != nullptr) page.result |= action(p.lo);
    // The test is on all bits gathered so far, not just on what this action returned.
    return (page.result & kLowByte) != 0 ? Activation::kClose : Activation::kRedraw;
  }
  if (type == PT_PAGE) {
    const std::uint32_t title = p.lo != 0 ? p.lo : p.id;
    // Function mode passes down to nested pages, but PAGE_NO_ESC does not: a parent with flags 24
    // opens a child of format 0 with flags 16.
    const std::uint32_t flags = ParamFormatOf(p) | (page.flags & PAGE_FUNCTION_MODE);
    page.result |= ParamPage(title, ParamPageListAt(index), flags, p.hi);
    return (page.result & kLowByte) != 0 ? Activation::kClose : Activation::kRedraw;
  }
  if (page.FunctionMode()) return Activation::kNothing;
  const std::uint32_t edit = EditParam(index, PAGE_VALUE_X, rowY, KEY_ENTER);
  page.result |= edit;
  // Looks at this edit alone, since bits from earlier edits may still be in the page result.
  return (edit & EDIT_REDRAW) != 0 ? Activation::kRedraw : Activation::kNothing;
}

bool IsStepKey(std::uint32_t key) {
  return key == KEY_LEFT || key == KEY_LEFT_LONG || key == KEY_RIGHT || key == KEY_RIGHT_LONG;
}

}  // namespace

// Unknown ids and hidden parameters use up no number, while blank ones do. For a list of row, soft
// key, hidden row, row, n = 1 gives the last entry as a row and n = 0 gives the soft key. A null
// list gives -1.
int NthVisibleParam(IdList list, int n, int softKeys) {
  if (list == nullptr) return -1;
  for (int i = 0; list[i] != 0; ++i) {
    const int index = FindParam(list[i]);
    if (index < 0) continue;
    const ParamDef& p = ParamTable[index];
    if (ParamAccessOf(p) == ACC_HIDDEN) continue;
    if (IsSoftKeyParam(p) != (softKeys != 0)) continue;
    if (n == 0) return index;
    --n;
  }
  return -1;
}

std::uint32_t ParamPage(std::uint32_t title, IdList list, std::uint32_t flags,
                        std::uint32_t markup) {
  Page page{title, list, flags, markup};
  bool redraw = true;
  for (;;) {
    if (redraw) DrawPage(page);
    redraw = false;
    const std::uint32_t key = GetKey();
    if (key == KEY_UP || key == KEY_UP_LONG) {
      redraw = MoveUp(page);
    } else if (key == KEY_DOWN || key == KEY_DOWN_LONG) {
      redraw = MoveDown(page);
    } else if (IsStepKey(key)) {
      if (page.FunctionMode() || !SelectionShown(page)) continue;
      const int index = NthVisibleParam(page.list, page.selected, 0);
      // A read-only array can be selected but not stepped, so being selectable is not enough here.
      if (ParamAccessOf(ParamTable[index]) != ACC_EDIT) continue;
      const std::uint32_t step = key == KEY_LEFT || key == KEY_LEFT_LONG ? KEY_LEFT : KEY_RIGHT;
      const std::uint32_t edit = EditParam(index, PAGE_VALUE_X, RowY(page, page.selected), step);
      page.result |= edit;
      redraw = (edit & EDIT_REDRAW) != 0;
    } else if (key == KEY_ENTER || (key >= KEY_F1 && key <= KEY_F6)) {
      int index = -1;
      std::uint32_t rowY = 0;
      if (key == KEY_ENTER) {
        if (!SelectionShown(page)) continue;
        index = NthVisibleParam(page.list, page.selected, 0);
        rowY = RowY(page, page.selected);
      } else {
        // Relies on KEY_F1 to KEY_F6 being consecutive. A blank soft key is still found here, but
        // Activate refuses it.
        index = NthVisibleParam(page.list, static_cast<int>(key - KEY_F1), 1);
        if (index < 0) continue;
        rowY = SelectionShown(page) ? RowY(page, page.selected) : PAGE_FIRST_ROW_Y;
      }
      const Activation done = Activate(page, index, rowY);
      // The low byte works as a count of pages to close. If an action returns 2 and nothing else
      // was gathered, this page returns 1, its parent closes too and returns 0, and the page above
      // stays open.
      if (done == Activation::kClose) return page.result - 1;
      redraw = done == Activation::kRedraw;
    } else if (key == KEY_HELP) {
      if (!SelectionShown(page)) continue;
      const ParamDef& p = ParamTable[NthVisibleParam(page.list, page.selected, 0)];
      if (p.helpId == 0) continue;
      MessageBox(p.id, p.helpId);
      redraw = true;
    } else if (key == KEY_ESC) {
      if ((page.flags & PAGE_NO_ESC) == 0) return page.result;
    } else if (key == KEY_POWER) {
      // Drops the gathered bits, which KEY_ESC hands on, and works even under PAGE_NO_ESC.
      return 0;
    }
  }
}
