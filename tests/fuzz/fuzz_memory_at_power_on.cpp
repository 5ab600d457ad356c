// Power-on with any contents of the non-volatile memory: the stored setups, the parameter
// backup and the result directory are checked and repaired by the start-up, and the
// instrument must reach its main menu and take keys. The bytes are repeated to fill the
// memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "platform/device.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  EnterScratchFolder();
  std::vector<ScriptLine> lines;
  std::string error;
  const std::string script = "press power\nwait 4000\npress enter\nwait 1000\npress esc\nwait 500\n";
  if (ParseScript(script, lines, error) == 0) return 0;
  HeadlessReset();
  std::vector<std::uint16_t> memory(65536);
  const std::size_t words = size / 2;
  for (std::size_t i = 0; i < memory.size(); ++i) {
    const std::size_t k = 2 * (i % words);
    memory[i] = static_cast<std::uint16_t>(data[k] | data[k + 1] << 8);
  }
  NvWrite(0, memory.data(), static_cast<std::int32_t>(memory.size()));
  ScriptRun run(std::move(lines));
  HeadlessRunProgram(run);
  return 0;
}
