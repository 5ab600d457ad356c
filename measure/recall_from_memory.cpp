/*
 * Runs the recall choice and opens what was chosen: the result list, or the measuring screen
 * without flags; any other answer opens nothing.
 */
#include "measure/recall_from_memory.h"

#include "measure/measuring_screen.h"
#include "measure/store_recall.h"
#include "store/store_list.h"

int RecallFromMemory(int) {
  const int chosen = StoreRecallMenu(false, STORE_CHOICE_RESULT | STORE_CHOICE_SETUP);
  if (chosen == STORE_RECALL_RESULT) {
    RunStoreList(LIST_RESULTS, LIST_BROWSE, nullptr, nullptr);
  } else if (chosen == STORE_RECALL_SETUP_LOADED) {
    MeasuringScreen(0);
  }
  return 0;
}
