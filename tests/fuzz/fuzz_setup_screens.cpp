// Setups through their screens: a memory holding the preset setups and two of the user's,
// patched word by word in the setup area, then RECALL SETUPS and the cable library (SAVE,
// USER, STD) driven by the keys the rest of the bytes give.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nv_layout.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  EnterScratchFolder();
  // A cable saved from the library (SAVE, a name, ENTER) beside the presets.
  static const std::vector<std::uint16_t> stored =
      MemoryAfter("press power\nwait 4000\npress enter\nwait 500\npress f3\nwait 300\npress f3\nwait 300\n"
                  "press f1\nwait 300\npress 2\nwait 300\npress enter\nwait 500\npress enter\nwait 500\n"
                  "press power\nwait 3000\n");
  std::vector<std::uint16_t> memory = stored;
  const std::size_t used = PatchWords(data + 1, size - 1, NV_SETUP_COUNT, NV_RESULT_DATA, memory);
  static const char* const kScreens[] = {
      "press f4\nwait 300\npress f2\nwait 300\n",                                     // RECALL SETUPS
      "press enter\nwait 500\npress f3\nwait 300\npress f3\nwait 300\npress f2\nwait 300\n",  // USER cables
      "press enter\nwait 500\npress f3\nwait 300\npress f3\nwait 300\n",             // the cable library
  };
  const std::string script = "press power\nwait 4000\n" + std::string(kScreens[data[0] % 3]) +
                             KeyScriptFrom(data + 1 + used, size - 1 - used, false);
  RunWithMemory(memory, script);
  return 0;
}
