/*
 * Forwards menu entries to screens registered at run time in one shared struct; an empty hook
 * yields 0, which RunMenu takes as staying in the menu.
 */
#include "menus/menu_hooks.h"

namespace {

MenuScreenHooks screens;

}  // namespace

// Replaces the whole struct, so a null member unregisters its screen.
void SetMenuScreenHooks(const MenuScreenHooks& hooks) { screens = hooks; }

int OpenMeasuringScreen(std::uint32_t flags) {
  return screens.measuringScreen != nullptr ? screens.measuringScreen(flags) : 0;
}

int OpenRecallFromMemory(int label) {
  return screens.recallFromMemory != nullptr ? screens.recallFromMemory(label) : 0;
}

int OpenCableLibrary(int label) {
  return screens.cableLibrary != nullptr ? screens.cableLibrary(label) : 0;
}

int OpenStickTransfer(int textId) {
  return screens.stickTransfer != nullptr ? screens.stickTransfer(textId) : 0;
}
