#pragma once

// The screens of the measurement and the USB stick transfers that the menu tree opens.
// Both sit above the menus, so the start-up registers their screens here; an entry whose
// screen is not registered returns to its menu at once.

#include <cstdint>

struct MenuScreenHooks {
  int (*measuringScreen)(std::uint32_t flags) = nullptr;
  int (*recallFromMemory)(int label) = nullptr;  // main menu F4 "MEMORY"
  int (*cableLibrary)(int label) = nullptr;      // CABLE LIBRARY
  int (*stickTransfer)(int textId) = nullptr;    // the four lines of DATA TRANSFER
};

// The registration stays until replaced; the instrument's resets keep it.
void SetMenuScreenHooks(const MenuScreenHooks& hooks);

int OpenMeasuringScreen(std::uint32_t flags);
int OpenRecallFromMemory(int label);
int OpenCableLibrary(int label);
int OpenStickTransfer(int textId);
