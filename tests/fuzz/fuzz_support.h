#pragma once

// What the fuzz targets share: a scratch folder as the current directory (every file a
// target writes lands there), and key scripts made from the fuzzer's bytes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/front_panel.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "platform/device.h"

// Moves into a new scratch folder under the system's temporary folder, once per process.
inline void EnterScratchFolder() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/velkaro-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
  entered = true;
}

// Two bytes a step: the first picks one of the 28 panel keys (with a few long holds), the
// second the pause after it (0..1275 ms in steps of 5 ms).
// Without leaving keys, ESC and power are taken as ENTER, so the run stays on its screen
// and in the screens it opens.
inline std::string KeyScriptFrom(const std::uint8_t* data, std::size_t size, bool leavingKeys = true) {
  std::string script;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    int key = data[i] % (PANEL_KEY_COUNT + 4);
    if (!leavingKeys && key < PANEL_KEY_COUNT &&
        (std::string(PanelKeys[key].name) == "esc" || std::string(PanelKeys[key].name) == "power")) {
      key = FindPanelKeyByName("enter");
    }
    const int pause = data[i + 1] * 5;
    if (key < PANEL_KEY_COUNT) {
      script += std::string("press ") + PanelKeys[key].name + "\n";
    } else {
      static const char* const kHeld[] = {"up", "down", "left", "right"};
      script += std::string("hold ") + kHeld[key - PANEL_KEY_COUNT] + " " + std::to_string(200 + pause) + "\n";
    }
    script += "wait " + std::to_string(pause) + "\n";
  }
  return script;
}

// Patches the memory image word by word: count = data[0] % 32 patches of five bytes each
// (a word offset in [first, last) from two bytes, the new value from two, and one byte
// that, when odd, adds the value to the old word instead of replacing it, which keeps
// lengths and links near their real values). Returns the bytes used.
inline std::size_t PatchWords(const std::uint8_t* data, std::size_t size, std::int32_t first,
                              std::int32_t last, std::vector<std::uint16_t>& memory) {
  if (size == 0 || last <= first) return 0;
  const std::size_t count = data[0] % 32;
  std::size_t used = 1;
  for (std::size_t n = 0; n < count && used + 5 <= size; ++n, used += 5) {
    const std::uint8_t* patch = data + used;
    const std::int32_t offset = first + (patch[0] | patch[1] << 8) % (last - first);
    const std::uint16_t value = static_cast<std::uint16_t>(patch[2] | patch[3] << 8);
    memory[offset] = (patch[4] & 1) ? static_cast<std::uint16_t>(memory[offset] + value) : value;
  }
  return used;
}

// Runs the script from host start with the memory as given (the power-on check runs on it).
inline void RunWithMemory(const std::vector<std::uint16_t>& memory, const std::string& script) {
  std::vector<ScriptLine> lines;
  std::string error;
  if (ParseScript(script, lines, error) == 0) return;
  HeadlessReset();
  NvWrite(0, memory.data(), static_cast<std::int32_t>(memory.size()));
  ScriptRun run(std::move(lines));
  HeadlessRunProgram(run);
}

// The memory after running script from an empty memory.
inline std::vector<std::uint16_t> MemoryAfter(const std::string& script) {
  std::vector<std::uint16_t> empty(NV_WORDS, 0);
  RunWithMemory(empty, script);
  return std::vector<std::uint16_t>(NvWords(), NvWords() + NV_WORDS);
}
