// Stored setups on any memory contents: the store is opened and each slot is loaded,
// whole and with the lists the screens use; the table must keep its rules.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "params/param_table.h"
#include "params/setup_store.h"
#include "platform/device.h"
#include "life_cycle/instrument_reset.h"
#include "platform/nv_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  ResetInstrumentState();
  ParseDeviceType("00E1A");
  RebuildParamTable(0);
  std::vector<std::uint16_t> memory(65536);
  const std::size_t words = (size - 1) / 2;
  for (std::size_t i = 0; i < memory.size(); ++i) {
    const std::size_t k = 1 + 2 * ((i >= NV_SETUP_COUNT ? i - NV_SETUP_COUNT : i) % words);
    memory[i] = static_cast<std::uint16_t>(data[k] | data[k + 1] << 8);
  }
  NvWrite(0, memory.data(), static_cast<std::int32_t>(memory.size()));
  InitSetupStore();
  const int slot = data[0] % (SETUP_SLOTS + 1);
  LoadSetupSlot(slot, nullptr, nullptr);
  LoadSetupSlot(slot, nullptr, KeepOnLoadIds);
  RestoreParams();
  return 0;
}
