// The parameter pages under any keys: GENERAL SETTINGS (and what its rows open: lists,
// entries, the date) with every key but ESC and power, in any language and model.

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/headless/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  EnterScratchFolder();
  static const char* const kLanguages[] = {"en", "ru", "de", "it", "fr"};
  const std::string script = std::string("lang ") + kLanguages[data[0] % 5] +
                             "\npress power\nwait 3000\npress up\npress enter\nwait 200\n" +
                             KeyScriptFrom(data + 1, size - 1, false);
  std::string error;
  RunScriptText(script, error);
  return 0;
}
