#include "store/result_store.h"

// The result store is not yet available: nothing is stored, so there is nothing to check
// or to empty at start-up.
void CheckResultStore() {}

int DeleteAllResults(int) { return 1; }
