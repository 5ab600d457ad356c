/*
 * Draws a title, rebuilds the parameter table, waits a second and then requests a restart, so the
 * rebuild is finished before the restart is asked for.
 */
#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "params/param_table.h"
#include "platform/device.h"

namespace {
constexpr StringId kLoadFactoryDefaults = STR_LOAD_FACTORY_DEFAULTS;
}  // namespace

std::uint32_t LoadFactoryDefaults() {
  ClearScreen();
  SetTextPos(160, 9);
  DrawTextCentred(kLoadFactoryDefaults);
  RebuildParamTable(1);
  DelayMs(1000);
  RequestRestart();
  return 0;
}
