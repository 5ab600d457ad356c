#pragma once

// The screens of the measurement that the menu tree opens. The measurement sits above the
// menus, so the start-up registers its screens here; an entry whose screen is not
// registered returns to its menu at once.

#include <cstdint>

struct MenuScreenHooks {
  int (*measuringScreen)(std::uint32_t flags) = nullptr;
  int (*recallFromMemory)(int label) = nullptr;  // main menu F4 "MEMORY"
  int (*cableLibrary)(int label) = nullptr;      // CABLE LIBRARY
};

// The registration stays until replaced; the instrument's resets keep it.
void SetMenuScreenHooks(const MenuScreenHooks& hooks);

int OpenMeasuringScreen(std::uint32_t flags);
int OpenRecallFromMemory(int label);
int OpenCableLibrary(int label);
