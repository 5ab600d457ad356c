#pragma once

// The menu engine. Every menu is a constant MenuScreen table; RunMenu draws it, moves the
// highlight over its items and calls the handler of the item or soft key chosen. A handler
// that opens a sub-menu calls RunMenu itself, which is how menus nest.

#include <cstdint>

#include "gfx/soft_keys.h"

// A handler gets the string id that selected it (item text or soft-key label) and returns
// 0 to stay in the menu (it is redrawn) or any other value to close the nested menus.
using MenuHandler = int (*)(int id);
using MenuFocusHandler = void (*)(int textId);

constexpr int MENU_MAX_DEPTH = 16;

struct MenuSoftKey {
  std::uint16_t labelId;  // 0 = no label
  MenuHandler handler;    // may be null
};

struct MenuItem {
  std::int16_t x;  // left edge of the text
  // > 0: absolute top of the text; < 0: -y lines below the previous visible item;
  // 0 (or x == 0) ends the list.
  std::int16_t y;
  std::int16_t textId;
  MenuFocusHandler onFocus = nullptr;  // called before and after the highlight is drawn
  MenuHandler onEnter = nullptr;
  std::uint16_t helpTitleId = 0;
  std::uint16_t helpBodyId = 0;  // 0 = no help text
};

struct MenuScreen {
  std::uint16_t titleId;  // 0 = no title
  std::uint16_t bodyId;   // markup drawn behind the items; 0 = none
  MenuSoftKey softKeys[SOFT_KEY_COUNT];
  const MenuItem* items;  // ends with an item whose x or y is 0
};

// Results of RunMenu.
constexpr int MENU_LEFT_WITH_ESC = 0;
constexpr int MENU_CLOSED = 1;

int RunMenu(const MenuScreen& menu, int start);
// The home screen: runs the main menu of the device variant until power is pressed there.
void RunMainMenu();
void DrawMenu(const MenuScreen& menu);
int IsMenuEntryVisible(int id);
int MenuItemCount(const MenuScreen& menu);
int MenuItemTop(const MenuScreen& menu, int index);

void ResetMenuEngine();
