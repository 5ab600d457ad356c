/*
 * Offers a choice between a result and a setup, for storing or recalling, and carries it out. The
 * menu waits for ESC, POWER or an offered key and hands that key to a helper. Recalling a result
 * is merely reported to the caller, while a setup is picked from the store list and loaded here.
 */
#include "measure/store_recall.h"

#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "platform/device.h"
#include "store/result_store.h"
#include "store/store_list.h"

namespace {

constexpr std::uint32_t TITLE_X = 160;
constexpr std::uint32_t TITLE_Y = 9;

// The columns of the setup choice: the name and the measuring mode it measures in.
constexpr ListColumn PLAIN_SETUP_COLUMNS[] = {
    {PARAM_SETUP_NAME, 1},
    {PARAM_MODE, 140},
    {0, 0},
};

// Any key but F1 takes the setup path, so the caller must filter the keys first.
int StoreResultOrSetup(std::uint32_t key) {
  if (key == KEY_F1) return SaveResult(SAVE_INTERACTIVE);
  SaveSetupOfType(STR_SETUP_TYPE_SETUP);
  return STORE_RECALL_NOTHING;
}

int RecallResultOrSetup(std::uint32_t key) {
  if (key == KEY_F1) return STORE_RECALL_RESULT;
  return LoadPlainSetup() ? STORE_RECALL_SETUP_LOADED : STORE_RECALL_NOTHING;
}

}  // namespace

int StoreRecallMenu(bool store, std::uint32_t choices) {
  ClearScreen();
  SetTextPos(TITLE_X, TITLE_Y);
  DrawTextCentred(store ? STR_STORE_TO_MEMORY : STR_RECALL_FROM_MEMORY);
  const bool result = (choices & STORE_CHOICE_RESULT) != 0;
  const bool setup = (choices & STORE_CHOICE_SETUP) != 0;
  if (result) SetSoftKey(1, STR_RESULT);
  if (setup) SetSoftKey(2, STR_SETUP_KEY);
  while (true) {
    const std::uint32_t key = GetKey();
    if (key == KEY_ESC || key == KEY_POWER) return STORE_RECALL_NOTHING;
    if ((key == KEY_F1 && result) || (key == KEY_F2 && setup)) {
      return store ? StoreResultOrSetup(key) : RecallResultOrSetup(key);
    }
  }
}

void SaveSetupOfType(std::uint32_t type) {
  // Set first so that the type is in force during the save; IsPlainSetup tests this same
  // parameter.
  SetParam(PARAM_SETUP_TYPE, type);
  SaveSetup();
}

bool LoadPlainSetup() {
  const int chosen =
      RunStoreList(LIST_SETUPS, LIST_PICK_INDEX, IsPlainSetup, PLAIN_SETUP_COLUMNS);
  // A pick comes back as STORE_LIST_CHOSEN plus the slot index, so STORE_LIST_CHOSEN itself means
  // slot 0.
  if (chosen < STORE_LIST_CHOSEN) return false;
  LoadSetupSlot(chosen - STORE_LIST_CHOSEN, nullptr, KeepOnLoadIds);
  SetParam(PARAM_ZOOM, STR_OFF);
  return true;
}

bool IsPlainSetup() { return GetParam(PARAM_SETUP_TYPE) == STR_SETUP_TYPE_SETUP; }
