#pragma once

// Main menu F4 "MEMORY": the RECALL FROM MEMORY choice, then the stored results to browse,
// or the measuring screen with the stored setup that was loaded.

// Always 0 (a menu action).
int RecallFromMemory(int label);
