// A stored parameter set with any contents: read into the table, which must keep every
// rule afterwards (values within their limits, the dependent values derived).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "params/param_sets.h"
#include "params/param_table.h"
#include "life_cycle/instrument_reset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetInstrumentState();
  ParseDeviceType("00E1A");
  RebuildParamTable(0);
  std::vector<std::uint16_t> words(size / 2);
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<std::uint16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  DeserializeParams(words.data(), static_cast<int>(words.size()));
  // Read in, the table is rebuilt: a second rebuild changes nothing.
  std::vector<std::uint32_t> before;
  for (int i = 0; ParamTable[i].id != 0; ++i) before.push_back(ParamTable[i].value);
  RebuildParamTable(0);
  for (int i = 0; ParamTable[i].id != 0; ++i) {
    if (ParamTable[i].value != before[static_cast<std::size_t>(i)]) std::abort();
  }
  return 0;
}
