// The scenario file: any bytes as the file. A refusal names the file; a scenario it accepts
// keeps the line file's limits and is measured in each path, every sample a number.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "line/line_file.h"
#include "line/scenario.h"
#include "tests/fuzz/echo_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Scenario scenario;
  std::string error;
  if (ParseScenario(text, "fuzz.toml", scenario, error) == 0) {
    if (error.rfind("fuzz.toml", 0) != 0) std::abort();
    return 0;
  }
  for (const PairChain* pair : {&scenario.line.pair1, &scenario.line.pair2}) {
    const double metres = PairLength(*pair);
    if (!(metres > 0.0 && metres <= MAX_LINE_METRES)) std::abort();
    if (pair->elements.size() > static_cast<std::size_t>(MAX_LINE_ELEMENTS)) std::abort();
  }
  if (scenario.name.empty()) std::abort();
  AbortUnlessEveryEchoIsANumber(scenario.line);
  return 0;
}
