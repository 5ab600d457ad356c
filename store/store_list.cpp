/*
 * Shows the stored results or setups as a paged list and handles its keys until an entry is chosen
 * or the list is left. ListPage carries the state between the helpers: DrawPage fills in which
 * entry stands on which row and where the next page begins, and the key handlers and soft key
 * labels go by that. Drawing or filtering an entry overwrites the parameter table, so the
 * operator's parameters are backed up before the first page is drawn and restored before the list
 * returns. After a deletion the page is drawn again, because its rows hold entry indexes.
 */
#include "store/store_list.h"

#include <algorithm>
#include <cstring>

#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "params/param_ids.h"
#include "params/param_sets.h"
#include "params/param_values.h"
#include "params/setup_store.h"
#include "platform/device.h"
#include "platform/nv_record.h"
#include "store/result_store.h"
#include "ui/dialogs.h"

namespace {

constexpr ListColumn kResultColumns[] = {{PARAM_RESULT_NAME, 1}, {PARAM_MODE, 150}, {0, 0}};
constexpr ListColumn kSetupColumns[] = {{PARAM_SETUP_NAME, 1}, {PARAM_SETUP_TYPE, 150}, {0, 0}};

constexpr std::uint32_t kTitleX = 1;
constexpr std::uint32_t kTitleY = 9;
constexpr std::uint32_t kHeadingY = 20;
constexpr std::uint32_t kFirstLineY = 35;
constexpr std::uint32_t kLineHeight = 11;
constexpr std::uint32_t kLineWidth = 320;

// Slot numbers match the F keys handled in RunStoreList: slot 1 is F1, slot 6 is F6. Slot 1 also
// carries the ALL label in LIST_PICK_SEVERAL.
constexpr std::uint32_t kSlotEmpty = 1;
constexpr std::uint32_t kSlotOne = 2;  // LIST_PICK_SEVERAL
constexpr std::uint32_t kSlotDelete = 3;
constexpr std::uint32_t kSlotPageUp = 5;
constexpr std::uint32_t kSlotPageDown = 6;

struct ListPage {
  int kind;
  int mode;
  StoreListFilter filter;
  const ListColumn* columns;
  // Entry index where drawing starts. It counts stored entries, including those the filter leaves
  // out.
  int first = 0;
  int rows = 0;
  // Entry index shown on each line; only the first rows elements are valid. With a filter the
  // indexes can have gaps.
  int row[STORE_LIST_ROWS] = {};
  // Selected line on the page, or -1 when the page is empty; check it before indexing row.
  int sel = 0;
  // First entry behind this page that would be listed, or the index where the entries end.
  int next = 0;
};

// Stored entries are contiguous from 0, so callers walk upwards until this turns false. The bound
// is tested before the state, which keeps a full directory from being read past its end.
bool EntryExists(const ListPage& page, int index) {
  if (index < 0) return false;
  if (page.kind == LIST_RESULTS) {
    return index < RESULT_ENTRY_COUNT && ResultDirectory[index].state != RES_FREE;
  }
  return index < SetupCount;
}

void NameEmptyAsNoName(ParamId id) {
  const int index = FindParam(id);
  char* name = ParamTextAt(index);
  if (name != nullptr && name[0] == 0) {
    GetText(name, static_cast<std::size_t>(ParamTextCapacity(index)), STR_NO_NAME);
  }
}

// Puts the entry's stored parameters into the table, for its columns and the filter.
void ApplyEntry(const ListPage& page, int index) {
  if (page.kind == LIST_RESULTS) {
    // Only the entry's first record is read, and RecordBuffer is overwritten by it. Length 0 means
    // nothing was copied, so the buffer does not hold this entry's record and must not be
    // deserialized.
    const int length = ReadRecord(RecordBuffer, static_cast<std::int32_t>(ResultDirectory[index].start));
    if (length > 0) DeserializeParams(RecordBuffer, length);
    NameEmptyAsNoName(PARAM_RESULT_NAME);
  } else {
    LoadSetupSlot(index, nullptr, KeepOnLoadIds);
    NameEmptyAsNoName(PARAM_SETUP_NAME);
  }
}

bool Passes(const ListPage& page) { return page.filter == nullptr || page.filter(); }

std::uint32_t LineY(int line) {
  return kFirstLineY + kLineHeight * static_cast<std::uint32_t>(line);
}

void Highlight(int line) {
  if (line >= 0) InvertRect(0, LineY(line), kLineWidth, kLineHeight);
}

// Inverting the same rectangle twice brings back the original pixels, so the first call removes
// the old highlight without redrawing the line.
void MoveHighlight(ListPage& page, int line) {
  Highlight(page.sel);
  page.sel = line;
  Highlight(page.sel);
}

void DrawColumns(const ListPage& page, int line) {
  for (const ListColumn* column = page.columns; column->paramId != 0; ++column) {
    if (GetParamType(column->paramId) == PT_ENUM) {
      SetTextPos(column->x, LineY(line));
      // The value of an enum parameter is itself a text id, so it can be drawn in its short form;
      // other types are formatted as values.
      DrawText(ShortTextId(GetParam(column->paramId)));
    } else {
      DrawParamValueById(column->paramId, column->x, LineY(line));
    }
  }
}

void DrawPage(ListPage& page) {
  ClearScreen();
  SetTextPos(kTitleX, kTitleY);
  DrawText(page.kind == LIST_RESULTS ? STR_STORED_RESULTS : STR_STORED_SETUPS);
  for (const ListColumn* column = page.columns; column->paramId != 0; ++column) {
    SetTextPos(column->x, kHeadingY);
    DrawText(ShortTextId(column->paramId));
  }
  page.rows = 0;
  int i = page.first;
  for (; page.rows < STORE_LIST_ROWS && EntryExists(page, i); ++i) {
    ApplyEntry(page, i);
    if (!Passes(page)) continue;
    DrawColumns(page, page.rows);
    page.row[page.rows++] = i;
  }
  // With a filter, entries behind the page count only if one of them passes. Looking ahead to the
  // next match keeps PGDN from being offered when only rejected entries remain.
  for (; page.filter != nullptr && EntryExists(page, i); ++i) {
    ApplyEntry(page, i);
    if (Passes(page)) break;
  }
  page.next = i;
  // Keeps the selection on the page when it got shorter; with no rows it becomes -1, which
  // Highlight ignores.
  if (page.sel >= page.rows) page.sel = page.rows - 1;
  Highlight(page.sel);
}

bool HasMore(const ListPage& page) { return EntryExists(page, page.next); }

bool CanDelete(const ListPage& page) {
  return page.sel >= 0 && page.mode != LIST_PICK && page.mode != LIST_PICK_SEVERAL;
}

bool OffersSeveral(const ListPage& page) { return page.sel >= 0 && page.mode == LIST_PICK_SEVERAL; }

void LabelSoftKey(std::uint32_t slot, bool shown, StringId id) {
  if (shown) {
    SetSoftKey(slot, id);
  } else {
    ClearSoftKey(slot);
  }
}

void LabelSoftKeys(const ListPage& page) {
  LabelSoftKey(kSlotPageUp, page.first > 0 || page.sel > 0, STR_PGUP);
  LabelSoftKey(kSlotPageDown, HasMore(page) || page.sel < page.rows - 1, STR_PGDN);
  LabelSoftKey(kSlotDelete, CanDelete(page), STR_DELETE);
  if (page.mode == LIST_PICK_SEVERAL) {
    LabelSoftKey(kSlotEmpty, OffersSeveral(page), STR_ALL);
    LabelSoftKey(kSlotOne, OffersSeveral(page), STR_ONE);
    return;
  }
  LabelSoftKey(kSlotEmpty, CanDelete(page), STR_EMPTY_ENTRY);
}

void StartOver(ListPage& page) {
  page.first = 0;
  page.sel = 0;
  DrawPage(page);
}

int DeleteEntry(const ListPage& page, int index, int ask) {
  if (page.kind == LIST_RESULTS) {
    CurrentResult = index;
    return DeleteResult(ask);
  }
  return DeleteSetup(index, ask);
}

void DeleteSelected(ListPage& page) {
  const int deleted = DeleteEntry(page, page.row[page.sel], 1);
  // Deleting the top line may leave nothing from first onwards. With 18 unfiltered entries, first
  // 17 and sel 0, stepping back to 16 shows the remaining last entry instead of an empty page.
  if (deleted != 0 && page.sel == 0 && page.first > 0) --page.first;
  DrawPage(page);
}

// Deletes every entry the filter accepts; the others stay in their order.
void DeleteMatching(const ListPage& page) {
  for (int i = 0; EntryExists(page, i);) {
    ApplyEntry(page, i);
    // A successful deletion moves the following entry to index i, so i stays. A failed one must
    // advance, or the loop would never end.
    if (page.filter() && DeleteEntry(page, i, 0) != 0) continue;
    ++i;
  }
}

void EmptyList(ListPage& page) {
  if (page.filter == nullptr) {
    // Without a filter the store's own delete-all asks for confirmation. With one, the question is
    // asked once below and the single deletions run with ask 0.
    const int emptied = page.kind == LIST_RESULTS ? DeleteAllResults(1) : DeleteAllSetups(1);
    if (emptied != 0) {
      StartOver(page);
    } else {
      DrawPage(page);
    }
    return;
  }
  const StringId question =
      page.kind == LIST_RESULTS ? STR_DELETE_ALL_RESULTS_QUESTION : STR_DELETE_ALL_SETUPS_QUESTION;
  if (AskYesNo(STR_EMPTY_TITLE, question) == 0) {
    DrawPage(page);
    return;
  }
  DeleteMatching(page);
  StartOver(page);
}

// ENTER: 0 to stay in the list, else what RunStoreList returns.
int Choose(ListPage& page) {
  const int index = page.row[page.sel];
  if (page.mode == LIST_PICK_SEVERAL) {
    RestoreParams();
    return STORE_LIST_CHOSEN + index;
  }
  if (page.kind == LIST_SETUPS) {
    // Restoring must come before loading, or it would undo the setup just loaded.
    RestoreParams();
    // The offset keeps index 0 distinct from the 0 that means staying or leaving: index 3 returns
    // 4099.
    if (page.mode == LIST_PICK_INDEX) return STORE_LIST_CHOSEN + index;
    LoadSetupSlot(index, nullptr, KeepOnLoadIds);
    return STORE_LIST_CHOSEN;
  }
  // While browsing the backup is left for ESC to restore; a pick restores first and then puts the
  // result's parameters on top.
  if (page.mode != LIST_BROWSE) RestoreParams();
  CurrentResult = index;
  ApplyResultParams(index);
  if (page.mode == LIST_PICK) return STORE_LIST_CHOSEN;
  ViewResult(0);
  // The viewer used the screen, so the list is drawn anew.
  DrawPage(page);
  return 0;
}

void StepUp(ListPage& page) {
  if (page.sel > 0) {
    MoveHighlight(page, page.sel - 1);
  } else if (page.first > 0) {
    --page.first;
    DrawPage(page);
  }
}

void StepDown(ListPage& page) {
  if (page.sel < page.rows - 1) {
    MoveHighlight(page, page.sel + 1);
  } else if (HasMore(page)) {
    ++page.first;
    DrawPage(page);
  }
}

void PageUp(ListPage& page) {
  if (page.first > 0) {
    page.first = std::max(0, page.first - STORE_LIST_ROWS);
    DrawPage(page);
  } else if (page.sel > 0) {
    MoveHighlight(page, 0);
  }
}

void PageDown(ListPage& page) {
  if (HasMore(page)) {
    page.first = page.next;
    DrawPage(page);
  } else if (page.sel < page.rows - 1) {
    MoveHighlight(page, page.rows - 1);
  }
}

}  // namespace

std::uint32_t ShortTextId(std::uint32_t id) { return ShortParamName(id); }

int RunStoreList(int kind, int mode, StoreListFilter filter, const ListColumn* columns) {
  ListPage page{kind, mode, filter, columns};
  if (page.columns == nullptr) page.columns = kind == LIST_RESULTS ? kResultColumns : kSetupColumns;
  // Must precede StartOver, whose drawing already applies stored entries to the table.
  BackupParams();
  StartOver(page);
  for (;;) {
    LabelSoftKeys(page);
    const std::uint32_t key = GetKey();
    const bool selected = page.sel >= 0;
    switch (key) {
      case KEY_UP:
      case KEY_UP_LONG:
        if (selected) StepUp(page);
        break;
      case KEY_DOWN:
      case KEY_DOWN_LONG:
        if (selected) StepDown(page);
        break;
      case KEY_F5:
        PageUp(page);
        break;
      case KEY_F6:
        PageDown(page);
        break;
      case KEY_F3:
        if (CanDelete(page)) DeleteSelected(page);
        break;
      case KEY_F1:
        if (CanDelete(page)) EmptyList(page);
        // CanDelete and OffersSeveral exclude each other by mode, so F1 does one or the other.
        if (OffersSeveral(page)) {
          RestoreParams();
          return STORE_LIST_ALL;
        }
        break;
      case KEY_F2:
        if (OffersSeveral(page)) return Choose(page);
        break;
      case KEY_ENTER:
        if (selected) {
          const int chosen = Choose(page);
          if (chosen != 0) return chosen;
        }
        break;
      case KEY_ESC:
        RestoreParams();
        return 0;
      default:
        break;
    }
  }
}

void InstallStoreListHooks() {
  SetMemoryResultPicker([] { return RunStoreList(LIST_RESULTS, LIST_PICK, IsMemoryCandidate, nullptr); });
}
