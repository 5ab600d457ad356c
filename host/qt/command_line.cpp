/*
 * Checks the command line before a window opens and turns it into DemoOptions or an error text.
 * AnswerInformationOptions has to run first: ParseDemoOptions does not know --help, -h or
 * --version and would refuse them as unknown options. ParseDemoOptions walks the arguments once,
 * each branch stepping over the values it uses, and stops at the first mistake with status 2.
 * Options meant for the window system are recognised from a table and passed over, and argv itself
 * is left unchanged.
 */
#include "host/qt/command_line.h"

#include <cstdio>
#include <cstring>

#include "host/device_type_option.h"
#include "line/scenario.h"

namespace {

constexpr const char* kProgramName = "velkaro-demo";

// The adjacent literals form one printf format whose single %s takes kProgramName, so a percent
// sign added to the text must be written as %%.
void PrintUsage() {
  std::printf(
      "Usage: %s [-d] [--device-type CODE] [--memory FILE] [--cable NAME|FILE] [--kiosk [NAME...]]\n"
      "       [window-system options]\n"
      "Runs the VELKARO time domain reflectometer demonstration in a front-panel window.\n"
      "\n"
      "Options:\n"
      "  -d          show the display view with a border and add the Copy command\n"
      "  --device-type CODE\n"
      "              start as another model variant: 00E1A two pairs (the default),\n"
      "              00E2A two pairs with loaded cables, 00E3A single pair, 00ECA coaxial\n"
      "  --memory FILE\n"
      "              keep the instrument's memory (settings, stored results and setups)\n"
      "              in FILE between runs; a damaged FILE is kept aside as FILE.bad\n"
      "  --cable NAME|FILE\n"
      "              connect a built-in cable scenario (the Cable menu lists them), or the\n"
      "              scenario file (.toml) or line file at FILE (a line file: one element\n"
      "              a line: section CABLE M, split CABLE M, wet CABLE M FACTOR, splice\n"
      "              [OHM], series OHM, shunt OHM [VOLTS], tap CABLE M, coils HENRY M,\n"
      "              end open|short|OHM, pair 2); without it the cable chosen last in the\n"
      "              Cable menu\n"
      "  --kiosk [NAME...]\n"
      "              play the demonstrations named (01-open, ...; all without a name) one\n"
      "              after another in a loop, full screen, with their captions and no\n"
      "              menus; hold Esc for 2 seconds, or press Ctrl+Alt+Q, to leave\n"
      "  --help      show this help and exit\n"
      "  --version   show the version and exit\n"
      "\n"
      "Window-system options (Qt's): -platform NAME, -display NAME, -geometry GEOMETRY,\n"
      "-style NAME, -stylesheet FILE, -reverse and the other standard Qt options.\n"
      "An unknown option, a missing value or an argument that is not an option (a file\n"
      "name, say) stops the program with status 2 before a window opens.\n"
      "\n"
      "Keyboard: F1..F6 soft keys, F12 power, digits and arrows, Enter, Esc, L print\n"
      "screen, ? help, - or . marker, S start/stop, Backspace left arrow (Help > Keyboard).\n"
      "F11 full screen; View > Zoom 1x, 2x, 3x or Fit; View > Scaling Whole pixels or Fill.\n"
      "Movies are kept in the file VELKAROmv.dat in the current directory.\n",
      kProgramName);
}

// The window system's own options, which the window system takes from the command line
// when it starts. Every option of the program is checked before that, so that a mistake
// is reported the same way with or without a display.
struct WindowSystemOption {
  const char* name;  // without the leading dash
  bool takesValue;   // the next argument, or after '=' (-style=fusion)
};

// takesValue decides whether the next argument is stepped over. Were it false for geometry, the
// size in "-geometry 800x600" would be refused as an unexpected argument; were it true for
// reverse, the option after it would go unchecked.
constexpr WindowSystemOption kWindowSystemOptions[] = {
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},     {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true}, {"session", true},          {"display", true},
    {"geometry", true},   {"style", true},              {"stylesheet", true},
    {"qmljsdebugger", true}, {"reverse", false},        {"widgetcount", false},
    {"nograb", false},    {"dograb", false},            {"sync", false},
};

// The window-system option that argument names (-platform, --platform, -style=fusion),
// or nullptr. attachedValue tells whether the value came after '='.
const WindowSystemOption* FindWindowSystemOption(const char* argument, bool* attachedValue) {
  if (argument[0] != '-') return nullptr;
  const char* name = argument[1] == '-' ? argument + 2 : argument + 1;
  const char* equals = std::strchr(name, '=');
  // Only the part before '=' is compared: "--style=fusion" gives the name "style=fusion" and the
  // length 5. The lengths must be equal too, so "-plat" does not pass for platform.
  const std::size_t length = equals != nullptr ? static_cast<std::size_t>(equals - name) : std::strlen(name);
  for (const WindowSystemOption& option : kWindowSystemOptions) {
    if (std::strlen(option.name) == length && std::strncmp(option.name, name, length) == 0) {
      // A value attached to an option that takes none, as in "-reverse=1", makes the whole
      // argument an unknown option.
      if (equals != nullptr && !option.takesValue) return nullptr;
      *attachedValue = equals != nullptr;
      return &option;
    }
  }
  return nullptr;
}

}  // namespace

// Returns 0 when it has printed an answer and -1 when there was nothing to answer. It does not
// tell options from their values, so "--memory --help" shows the help as well.
int AnswerInformationOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      PrintUsage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", kProgramName, VELKARO_VERSION);
      return 0;
    }
  }
  return -1;
}

// Returns 0, or 2 with the message in `error`. The options are reset first and filled as the
// arguments are read, so after a 2 they may hold part of the command line.
int ParseDemoOptions(int argc, char** argv, DemoOptions* options, std::string* error) {
  *options = DemoOptions{};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-d") == 0) {
      options->borderedDisplay = true;
      continue;
    }
    if (std::strcmp(argv[i], "--memory") == 0) {
      // An empty value counts as missing, but one that starts with a dash is taken: "--memory -d"
      // names the file "-d".
      if (i + 1 < argc && argv[i + 1][0] != '\0') {
        options->memoryFile = argv[++i];
        continue;
      }
      *error = std::string(kProgramName) + ": --memory needs a file name";
      return 2;
    }
    if (std::strcmp(argv[i], "--cable") == 0) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        *error = std::string(kProgramName) + ": --cable needs a scenario's name or a file";
        return 2;
      }
      Scenario scenario;
      std::string reason;
      // The file is read here only to report a bad one before a window opens; the scenario read is
      // dropped and just the argument is kept. A built-in name is looked up first, so it wins over
      // a file of the same name.
      if (FindBuiltInScenario(argv[i + 1]) == nullptr && ReadScenarioFile(argv[i + 1], scenario, reason) == 0) {
        *error = std::string(kProgramName) + ": " + reason;
        return 2;
      }
      options->cableFile = argv[++i];
      continue;
    }
    if (std::strcmp(argv[i], "--kiosk") == 0) {
      // The names run up to the next argument that starts with a dash or is empty: "--kiosk
      // 01-open -d" gives one name and leaves -d to the next round. With no names the list stays
      // empty.
      options->kiosk = true;
      while (i + 1 < argc && argv[i + 1][0] != '-' && argv[i + 1][0] != '\0') options->kioskNames.push_back(argv[++i]);
      continue;
    }
    if (std::strcmp(argv[i], "--device-type") == 0) {
      // A missing code is passed on as nullptr, and the error text is left to ChooseDeviceType.
      // The choice is not recorded in `options`.
      if (ChooseDeviceType(kProgramName, i + 1 < argc ? argv[i + 1] : nullptr, error) == 1) {
        ++i;
        continue;
      }
      return 2;
    }
    bool attachedValue = false;
    if (const WindowSystemOption* option = FindWindowSystemOption(argv[i], &attachedValue)) {
      if (!option->takesValue || attachedValue) continue;
      if (i + 1 < argc) {
        // Steps over the value, which would otherwise be refused as an unexpected argument in the
        // next round.
        ++i;
        continue;
      }
      *error = std::string(kProgramName) + ": " + argv[i] + " needs a value";
      return 2;
    }
    const std::string tryHelp =
        std::string("\nTry '") + kProgramName + " --help' for more information.";
    // A lone "-" counts as an argument, not an option. For an empty argument the first test is
    // already true, so the character after its end is not read.
    if (argv[i][0] != '-' || argv[i][1] == 0) {
      *error = std::string(kProgramName) + ": unexpected argument '" + argv[i] +
               "': the program takes options only" + tryHelp;
      return 2;
    }
    *error = std::string(kProgramName) + ": unknown option '" + argv[i] + "'" + tryHelp;
    return 2;
  }
  return 0;
}
