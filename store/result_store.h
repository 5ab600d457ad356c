#pragma once

// The store of test results in NvMemory. For now only its start-up steps exist.

// Power-on check of the result directory and the offer to recover an interrupted test.
void CheckResultStore();
// Empties the result directory; with ask set the user confirms first. 1 when emptied.
int DeleteAllResults(int ask);
