// Hooks where the firmware drives its hardware. The demonstration has none of that
// hardware; the hooks only keep what they were told.

#include <cstring>

#include "platform/device.h"

namespace {

constexpr int kOutputLines = 128;

struct HookState {
  int backlight = 0;
  int entryIndicator = 0;
  bool outputLines[kOutputLines] = {};
};

HookState hooks;

}  // namespace

std::int32_t BatteryLevel = 0;

void SetBacklight(int mode) { hooks.backlight = mode; }

void SetOutputLine(int line, int on) {
  // Line numbers outside 0..127 are ignored, so none reaches beyond the array.
  if (line >= 0 && line < kOutputLines) hooks.outputLines[line] = on != 0;
}

void HardwareService() {}

void AcquisitionHook() {}

void ClockCommit() {}

int SetEntryIndicator(int mode) {
  // Mode 2 toggles the indicator; any other non-zero mode turns it on and 0 turns it off.
  if (mode == 2) {
    hooks.entryIndicator = hooks.entryIndicator != 0 ? 0 : 1;
  } else {
    hooks.entryIndicator = mode != 0 ? 1 : 0;
  }
  return hooks.entryIndicator;
}

int BacklightMode() { return hooks.backlight; }

int OutputLineState(int line) {
  return line >= 0 && line < kOutputLines && hooks.outputLines[line] ? 1 : 0;
}

int EntryIndicatorState() { return hooks.entryIndicator; }

// Copies three characters and the terminator, so destination needs room for four bytes.
void GetBootVersion(char* destination) { std::memcpy(destination, "1.0", 4); }

void ResetHardwareHooks() {
  hooks = HookState{};
  BatteryLevel = 0;
}
