// The script reader and runner on any text, of any length. Outputs stay in the scratch
// folder: a script that names an absolute path or goes up a folder is not run (paths into
// folders below it are), nor one that waits longer than ten minutes of virtual time in all.

#include <algorithm>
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
      if (word.empty() || word[0] == '/' || word.find("..") != std::string::npos) return false;
      // Every number counts, whatever its leading zeros; one past the limit stops the sum.
      std::uint64_t value = 0;
      if (ParseUnsigned(word, UINT64_MAX, value) == 1) waited += std::min(value, kLongestScriptMs + 1);
      if (waited > kLongestScriptMs) return false;
    }
  }
  return true;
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
