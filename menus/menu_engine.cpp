#include "menus/menu.h"

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/markup.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "menus/data_transfer.h"
#include "menus/device_info.h"
#include "menus/menu_tables.h"
#include "params/param_table.h"
#include "platform/check.h"
#include "platform/device.h"
#include "ui/dialogs.h"

namespace {

int depth;  // handler calls in progress; 0 while only the main menu runs

bool IsEndOfItems(const MenuItem& item) { return item.x == 0 || item.y == 0; }

bool IsItemVisible(const MenuItem& item) { return IsMenuEntryVisible(item.textId) != 0; }

// A positive y sets the top even for a hidden item; a relative y only counts when the item
// is shown, so hidden items take no line.
int NextTop(int top, const MenuItem& item) {
  if (item.y > 0) return item.y;
  if (!IsItemVisible(item)) return top;
  return top + 1 + (-item.y) * static_cast<int>(FontHeight);
}

// Walks to item sel in direction dir, wrapping at both ends and skipping hidden items.
int NormaliseSelection(const MenuScreen& menu, int sel, int dir) {
  const int count = MenuItemCount(menu);
  for (int steps = 0; steps <= count; ++steps) {
    if (sel < 0) sel = count - 1;
    if (sel >= count) sel = 0;
    if (IsItemVisible(menu.items[sel])) return sel;
    sel += dir;
  }
  VELKARO_CHECK(!"menu without a visible item");
  return 0;
}

void HighlightItem(const MenuScreen& menu, int sel) {
  const MenuItem& item = menu.items[sel];
  if (item.textId == 0) return;
  InvertRect(static_cast<std::uint32_t>(item.x),
             static_cast<std::uint32_t>(MenuItemTop(menu, sel)),
             static_cast<std::uint32_t>(TextWidth(item.textId)) + 1, FontHeight);
}

void FocusItem(const MenuScreen& menu, int sel) {
  const MenuItem& item = menu.items[sel];
  if (item.onFocus != nullptr) item.onFocus(item.textId);
  HighlightItem(menu, sel);
  if (item.onFocus != nullptr) item.onFocus(item.textId);
}

int CallHandler(const MenuScreen& menu, int sel, std::uint32_t key) {
  if (key == KEY_ENTER) {
    const MenuItem& item = menu.items[sel];
    return item.onEnter != nullptr ? item.onEnter(item.textId) : 0;
  }
  const MenuSoftKey& softKey = menu.softKeys[key - KEY_F1];
  if (softKey.handler == nullptr || !IsMenuEntryVisible(softKey.labelId)) return 0;
  return softKey.handler(softKey.labelId);
}

bool IsSoftKey(std::uint32_t key) { return key >= KEY_F1 && key <= KEY_F6; }

const MenuScreen& MainMenuOfVariant() {
  if (DeviceVariant.coaxModel) return MainMenuCoaxial;
  if (DeviceVariant.hasSecondPair) return MainMenuTwoPair;
  return MainMenuSinglePair;
}

}  // namespace

// Texts that depend on the model, the device information or the DATA TRANSFER focus.
int IsMenuEntryVisible(int textId) {
  const auto id = static_cast<StringId>(textId);
  if (id == STR_CABLE_LOADING_KEY) return DeviceVariant.hasLoadedCable ? 1 : 0;
  if (id == STR_SERVICE_MENU) return DeviceInfo.serialNumber[0] == '\0' ? 1 : 0;
  if (id >= STR_RES && id <= STR_CSV) return ExportKeysShown ? 1 : 0;
  if (id == STR_PAIR_COMPARISON) return DeviceVariant.hasSecondPair ? 1 : 0;
  return 1;
}

// Item 0 is not tested, so a menu always counts at least one item.
int MenuItemCount(const MenuScreen& menu) {
  int count = 1;
  while (!IsEndOfItems(menu.items[count])) ++count;
  return count;
}

int MenuItemTop(const MenuScreen& menu, int index) {
  int top = 0;
  for (int i = 0; i <= index; ++i) top = NextTop(top, menu.items[i]);
  return top;
}

void DrawMenu(const MenuScreen& menu) {
  ClearScreen();
  if (menu.titleId != 0) {
    SetTextPos(160, 11);
    DrawTextCentred(menu.titleId);
  }
  DrawMarkup(menu.bodyId);
  int top = 0;
  for (int i = 0; !IsEndOfItems(menu.items[i]); ++i) {
    const MenuItem& item = menu.items[i];
    top = NextTop(top, item);
    if (!IsItemVisible(item)) continue;
    SetTextPos(static_cast<std::uint32_t>(item.x), static_cast<std::uint32_t>(top));
    DrawText(item.textId);
  }
  for (int k = 0; k < static_cast<int>(SOFT_KEY_COUNT); ++k) {
    const int label = menu.softKeys[k].labelId;
    if (label != 0 && IsMenuEntryVisible(label)) SetSoftKey(static_cast<std::uint32_t>(k + 1), label);
  }
}

int RunMenu(const MenuScreen& menu, int start) {
  DrawMenu(menu);
  int sel = start;
  std::uint32_t key = KEY_NONE;
  for (;;) {
    if (key == KEY_ENTER || IsSoftKey(key)) {
      VELKARO_CHECK(depth < MENU_MAX_DEPTH);
      ++depth;
      const int result = CallHandler(menu, sel, key);
      --depth;
      if (result != 0 && depth > 0) return MENU_CLOSED;
      DrawMenu(menu);
    } else if (key == KEY_POWER) {
      return MENU_CLOSED;
    } else if (key == KEY_HELP) {
      MessageBox(menu.items[sel].helpTitleId, menu.items[sel].helpBodyId);
      DrawMenu(menu);
    }

    // Normalised after every key, not only the arrows: a handler may have hidden the
    // highlighted item, and the start item may be hidden.
    int dir = +1;
    if (key == KEY_UP || key == KEY_UP_LONG) {
      --sel;
      dir = -1;
    } else if (key == KEY_DOWN || key == KEY_DOWN_LONG) {
      ++sel;
    }
    sel = NormaliseSelection(menu, sel, dir);

    FocusItem(menu, sel);
    key = GetKey();
    HighlightItem(menu, sel);

    if (key == KEY_ESC) {
      if (depth > 0) return MENU_LEFT_WITH_ESC;
      key = KEY_NONE;
    }
  }
}

void RunMainMenu() {
  while (RunMenu(MainMenuOfVariant(), 0) == MENU_LEFT_WITH_ESC) {
  }
}

void ResetMenuEngine() { depth = 0; }
