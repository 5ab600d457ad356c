#pragma once

// The TDR measuring screen and the RECALL FROM MEMORY screen of the main menu.
// Not yet available in this build: both return at once (see measuring_screen.cpp).

#include <cstdint>

int MeasuringScreen(std::uint32_t flags);

// Main menu F4 "MEMORY".
int RecallFromMemory(int label);
