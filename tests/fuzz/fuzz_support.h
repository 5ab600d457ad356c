#pragma once

// What the fuzz targets share: a scratch folder as the current directory (every file a
// target writes lands there), and key scripts made from the fuzzer's bytes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/front_panel.h"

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
