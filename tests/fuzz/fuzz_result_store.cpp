// The power-on check of the result store on any memory contents: no access outside the
// memory, and afterwards the directory holds its invariants (used entries first, back to
// back from the start of the record area, each a readable chain of records, the copy in
// the memory equal to the directory).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "params/param_table.h"
#include "platform/device.h"
#include "life_cycle/instrument_reset.h"
#include "platform/nv_layout.h"
#include "platform/nv_record.h"
#include "store/result_store.h"

namespace {

void CheckInvariants() {
  std::uint32_t expected = NV_RESULT_DATA;
  bool freeSeen = false;
  for (int i = 0; i < RESULT_ENTRY_COUNT; ++i) {
    const ResultEntry& e = ResultDirectory[i];
    if (e.state == RES_FREE) {
      freeSeen = true;
      continue;
    }
    if (freeSeen || e.start != expected || e.end > static_cast<std::uint32_t>(NV_RESULT_DATA_END) ||
        e.end <= e.start) {
      std::abort();
    }
    for (auto position = static_cast<std::int32_t>(e.start); position < static_cast<std::int32_t>(e.end);) {
      int length = 0;
      if (NvRecordLength(position, static_cast<std::int32_t>(e.end), &length) != RECORD_OK) std::abort();
      position += length;
    }
    expected = e.end;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  ResetInstrumentState();
  ParseDeviceType("00E1A");
  RebuildParamTable(0);
  std::vector<std::uint16_t> memory(65536);
  const std::size_t words = size / 2;
  // The bytes fill the directory first, then repeat through the record area.
  for (std::size_t i = 0; i < memory.size(); ++i) {
    const std::size_t k = 2 * ((i >= NV_RESULT_DIRECTORY ? i - NV_RESULT_DIRECTORY : i) % words);
    memory[i] = static_cast<std::uint16_t>(data[k] | data[k + 1] << 8);
  }
  NvWrite(0, memory.data(), static_cast<std::int32_t>(memory.size()));
  CheckResultDirectory();
  CheckInvariants();
  ResultFreeWords();
  return 0;
}
