#include "measure/measuring_screen.h"

// The measuring screen is not yet available: the menu that called it is redrawn as it was.
int MeasuringScreen(std::uint32_t) { return 0; }

// The RECALL FROM MEMORY screen is not yet available: the main menu stays as it was.
int RecallFromMemory(int) { return 0; }
