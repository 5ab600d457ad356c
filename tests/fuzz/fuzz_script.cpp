// The script reader and runner on any text. Outputs stay in the scratch folder: a script
// that names a path with a folder in it is not run, nor one that waits longer than ten
// minutes of virtual time in all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/script.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::uint64_t kLongestScriptMs = 10 * 60 * 1000;

bool StaysInTheScratchFolder(const std::vector<ScriptLine>& lines) {
  std::uint64_t waited = 0;
  for (const ScriptLine& line : lines) {
    for (const std::string& word : line.args) {
      if (word.find('/') != std::string::npos) return false;
      std::uint64_t value = 0;
      if (ParseUnsigned(word, kLongestScriptMs, value) == 1) waited += value;
    }
  }
  return waited <= kLongestScriptMs && lines.size() <= 400;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchFolder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptLine> lines;
  std::string error;
  if (ParseScript(text, lines, error) == 0 || !StaysInTheScratchFolder(lines)) return 0;
  RunScriptText(text, error);
  return 0;
}
