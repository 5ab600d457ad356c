// velkaro-headless: runs the instrument on a virtual clock through a key script and writes
// pictures and dumps of what it shows. Used for tests, screenshots and measurements.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "host/headless/script.h"
#include "menus/device_info.h"

namespace {

constexpr const char* kUsage =
    "Usage: velkaro-headless [OPTION]... [SCRIPT]\n"
    "Runs the VELKARO instrument from power-off through a key script, on a virtual clock,\n"
    "and writes what the script asks for. SCRIPT is a file, or standard input when it is\n"
    "missing or '-'.\n"
    "\n"
    "Options:\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --device-type CODE\n"
    "               start as another model variant: 00E1A (default), 00E2A with the\n"
    "               loaded-cable option, 00E3A single pair, 00ECA coaxial\n"
    "\n"
    "Script commands (one a line, '#' starts a comment):\n"
    "  press KEY            click a front-panel button (power f1..f6 light print help\n"
    "                       0..9 up marker left enter right esc down start)\n"
    "  hold KEY MS          hold a button for MS milliseconds\n"
    "  key NAME             a PC key: F1..F12 Up Down Left Right Enter Esc Backspace,\n"
    "                       or one character\n"
    "  wait MS              let MS milliseconds of virtual time pass\n"
    "  shot FILE.png        the display as the LCD view shows it\n"
    "  dump nv FILE         the non-volatile memory, 65,536 little-endian words\n"
    "  text FILE            the texts on the screen, one run a line: x y fg bg \"text\"\n"
    "  glyphs LANG FILE.png the font of a language, 16 x 16 codes, enlarged three times\n"
    "  dump font LANG FILE  code<TAB>width of codes 0..255 in a language\n"
    "  dump strings LANG FILE  id<TAB>\"text\" of every text in a language, escaped\n"
    "  image ID FILE.png    catalogue picture ID at (0, 0) on a white screen;\n"
    "                       'image splash FILE.png' the start-up pictures\n"
    "  page ID LANG FILE.png  help page ID drawn as the help screens show it\n"
    "  dump params FILE     the parameter table, one record a line, tab-separated\n"
    "  dump trace NAME FILE a waveform, one sample a line: main, second, min, max, raw\n"
    "  dump measure FILE    the measurement state, one name<TAB>value a line\n"
    "  dump results FILE    the stored results: index, state, start, end, name, mode\n"
    "  menu play | menu record [yes|no] | menu delete [yes|no] | menu display | menu copy\n"
    "                       the front panel's menu commands; the word answers\n"
    "                       \"Delete existing movie?\" (no when missing)\n"
    "  clipboard FILE.png   where 'menu copy' puts the display picture\n"
    "  clock YYYY-MM-DDThh:mm:ss, lang en|ru|de|it|fr\n"
    "                       the host's local time and language (before any wait or key)\n"
    "\n"
    "Exit status: 0 when the script ran to its end, 2 on a bad script line or a failed\n"
    "command (the message names the line).\n";

int ReadAll(std::istream& in, std::string& text) {
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return in.bad() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* scriptPath = nullptr;
  HeadlessSettings settings;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--device-type") == 0) {
      if (i + 1 >= argc || SetDeviceTypeOverride(argv[i + 1]) == 0) {
        std::fprintf(stderr, "velkaro-headless: --device-type needs a code of 1 to 15 digits or "
                             "capital letters, for example 00E2A\n");
        return 2;
      }
      settings.deviceType = argv[++i];
      continue;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("velkaro-headless " VELKARO_VERSION);
      return 0;
    }
    if (argv[i][0] == '-' && argv[i][1] == '-') {
      std::fprintf(stderr, "velkaro-headless: unknown option '%s'\n%s", argv[i],
                   "Try 'velkaro-headless --help'.\n");
      return 2;
    }
    if (scriptPath != nullptr) {
      std::fprintf(stderr, "velkaro-headless: more than one script given\n");
      return 2;
    }
    scriptPath = argv[i];
  }

  std::string text;
  if (scriptPath == nullptr || std::strcmp(scriptPath, "-") == 0) {
    ReadAll(std::cin, text);
  } else {
    std::ifstream file(scriptPath, std::ios::binary);
    if (!file || ReadAll(file, text) == 0) {
      std::fprintf(stderr, "velkaro-headless: cannot read script '%s'\n", scriptPath);
      return 2;
    }
  }

  std::string error;
  const int status = RunScriptText(text, error, settings);
  if (status != 0) std::fprintf(stderr, "velkaro-headless: %s\n", error.c_str());
  return status;
}
