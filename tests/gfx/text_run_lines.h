/*
 * Parses each line of TextRunsText(), four numbers, a quoted text and optional flags, into a
 * TextRunLine, with UnescapeRunText decoding what stands between the quotes.
 */
#pragma once

// The text record of the screen (gfx/text_runs.h) read back as records, for tests that
// check where texts were drawn.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/text_runs.h"

struct TextRunLine {
  unsigned x = 0;
  unsigned y = 0;
  unsigned fore = 0;
  unsigned back = 0;
  std::string text;  // UTF-8, escapes resolved
  bool inverted = false;
  bool cut = false;
  bool clash = false;
};

inline std::string UnescapeRunText(const std::string& quoted) {
  std::string text;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept as it stands.
    if (quoted[i] != '\\' || i + 1 >= quoted.size()) {
      text += quoted[i];
      continue;
    }
    const char next = quoted[++i];
    if (next == 'n') {
      text += '\n';
    } else if (next == 'x' && i + 2 < quoted.size()) {
      // The index is on the x here, so the digits are the next two characters: \x03 becomes the
      // single byte 3.
      text += static_cast<char>(std::stoi(quoted.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      text += next;
    }
  }
  return text;
}

inline std::vector<TextRunLine> ScreenTextRuns() {
  std::vector<TextRunLine> runs;
  std::istringstream lines(TextRunsText());
  for (std::string line; std::getline(lines, line);) {
    TextRunLine run;
    if (std::sscanf(line.c_str(), "%u %u %u %u", &run.x, &run.y, &run.fore, &run.back) != 4) continue;
    const std::size_t open = line.find('"');
    // Searched from the end, because the text may hold escaped quotes of its own.
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close <= open) continue;
    run.text = UnescapeRunText(line.substr(open + 1, close - open - 1));
    // Flags count only behind the closing quote, so a drawn text "A CUT" does not set cut.
    const std::string flags = line.substr(close + 1);
    run.inverted = flags.find(" INV") != std::string::npos;
    run.cut = flags.find(" CUT") != std::string::npos;
    run.clash = flags.find(" CLASH") != std::string::npos;
    runs.push_back(run);
  }
  return runs;
}
