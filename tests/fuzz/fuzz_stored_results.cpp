// Stored results beyond the power-on check: a memory holding results of several modes,
// patched word by word in the directory and the records, then loaded, viewed and listed
// through the screens (RECALL RESULTS, the memory comparison list, the memory modes) with
// the keys the rest of the bytes give.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "measure_model/measuring_modes.h"
#include "measure_model/trace_buffers.h"
#include "menus/device_info.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "platform/nv_layout.h"
#include "store/result_store.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool AlwaysUnsaved() { return true; }

// Results stored as an automatic save stores them, each with waveforms of its own.
std::vector<std::uint16_t> MemoryWithResults() {
  HeadlessReset();
  LoadDeviceInfoDefaults();
  ParseDeviceType(DeviceInfo.deviceTypeCode);
  RebuildParamTable(0);
  SetUnsavedResultTest(AlwaysUnsaved);
  const std::uint32_t modes[] = {MODE_L1_CONTINUOUS, MODE_L1_AND_L2, MODE_XTALK, MODE_L1_LONG_TIME,
                                 MODE_L1_AND_MEMORY};
  int seed = 0;
  for (const std::uint32_t mode : modes) {
    Trace* traces[] = {&MainTrace, &SecondTrace, &MinEnvelope, &MaxEnvelope};
    for (int t = 0; t < 4; ++t) {
      for (int i = 0; i < TRACE_LEN; ++i) {
        (*traces[t])[i] = static_cast<std::int8_t>((i * (seed + 3) + t * 37 + seed) % 251 - 125);
      }
    }
    std::memset(GetParamText(PARAM_RESULT_NAME), 0, 16);
    std::strncpy(GetParamText(PARAM_RESULT_NAME), ("CABLE " + std::to_string(seed)).c_str(), 15);
    SetParam(PARAM_MODE, mode);
    SaveResult(SAVE_AUTO);
    ++seed;
  }
  SetUnsavedResultTest(nullptr);
  return std::vector<std::uint16_t>(NvWords(), NvWords() + NV_WORDS);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  EnterScratchFolder();
  static const std::vector<std::uint16_t> stored = MemoryWithResults();
  std::vector<std::uint16_t> memory = stored;
  // The directory and the first records, where a damage would be met first.
  const std::size_t used = PatchWords(data + 1, size - 1, NV_RESULT_DIRECTORY, NV_RESULT_DATA + 8192, memory);
  static const char* const kScreens[] = {
      "press f4\nwait 300\npress f1\nwait 300\n",                      // RECALL RESULTS
      "press up\npress up\npress up\npress up\npress up\npress up\npress enter\nwait 500\n",  // comparison list
      "press up\npress up\npress up\npress up\npress up\npress up\npress up\npress enter\nwait 500\n",  // L1 & MEMORY
      "press enter\nwait 500\npress f1\nwait 300\n",                  // the measuring screen's store keys
  };
  const std::string script = "press power\nwait 4000\n" + std::string(kScreens[data[0] % 4]) +
                             KeyScriptFrom(data + 1 + used, size - 1 - used, false);
  RunWithMemory(memory, script);
  return 0;
}
