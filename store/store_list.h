#pragma once

// The list screen of stored results and stored setups: 17 lines a page, paging, DELETE,
// EMPTY and a choice with ENTER. To show an entry's columns it applies the entry's stored
// parameters to the table, so it backs up the operator's parameters on entry and restores
// them on every way out.

#include <cstdint>

#include "params/param_table.h"

enum StoreListKind : int { LIST_RESULTS = 0, LIST_SETUPS = 1 };
// LIST_PICK_SEVERAL (both kinds): F1 "ALL" or F2 "ONE" (or ENTER) for the entries to carry
// to the USB stick; nothing is applied or deleted.
enum StoreListMode : int { LIST_BROWSE = 0, LIST_PICK = 1, LIST_PICK_INDEX = 3, LIST_PICK_SEVERAL = 4 };

struct ListColumn {
  std::uint32_t paramId;  // 0 ends a column list
  std::uint32_t x;
};

// Evaluated while an entry's parameters are applied: true when the entry is listed.
using StoreListFilter = bool (*)();

constexpr int STORE_LIST_ROWS = 17;
// What RunStoreList returns for a choice: a picked result or a loaded setup; plus the index
// of a setup picked by index.
constexpr int STORE_LIST_CHOSEN = 4096;
// LIST_PICK_SEVERAL: every entry was chosen.
constexpr int STORE_LIST_ALL = 8192;

// 0 when left with ESC; STORE_LIST_CHOSEN for a picked result or a setup loaded in browse
// mode; STORE_LIST_CHOSEN + index for a setup picked in LIST_PICK_INDEX and for the entry
// chosen with ONE in LIST_PICK_SEVERAL, STORE_LIST_ALL for ALL there.
int RunStoreList(int kind, int mode, StoreListFilter filter, const ListColumn* columns);

// Registers the list's pick of a result for a memory mode with the result store.
void InstallStoreListHooks();

// The short form of a text for column headings and values ("MEAS MODE").
std::uint32_t ShortTextId(std::uint32_t id);
