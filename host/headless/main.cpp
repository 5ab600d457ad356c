// velkaro-headless: runs the instrument on a virtual clock through a key script and writes
// pictures and dumps of what it shows. Used for tests, screenshots and measurements.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/device_type_option.h"
#include "host/headless/monkey.h"
#include "host/headless/png_writer.h"
#include "host/headless/script.h"
#include "host/headless/tool_request.h"
#include "host/headless/cable_command.h"
#include "host/scenario_picture/scenario_picture.h"
#include "line/scenario.h"

namespace {

// Printed whole by --help. The limits, defaults and language codes in it are plain text, not taken
// from the code that enforces them, so a change to an option or a script command has to be made
// here too. The string ends in a newline because fputs adds none.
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
    "  --lang L     with a script or --movie: the host's language at the start\n"
    "               (en ru de it fr)\n"
    "  --monkey SEED [--events N] [--lang L]\n"
    "               instead of a script: N random key events (default 100000) from\n"
    "               power-on, with holds, double power presses and PC keys, checking after\n"
    "               every power cycle that the instrument is back in its main menu and every\n"
    "               parameter keeps its rules, and that no key waits unanswered while the\n"
    "               screen stands still for 5 s. Exit 1 on a finding, with the key script\n"
    "               that replays it written to monkey-SEED.txt\n"
    "  --tour DIR   instead of a script: every screen of the tour in each language as\n"
    "               DIR/SCREEN.LANG.png and .txt (text dump), DIR/index.html (languages\n"
    "               side by side, the keys, faulty texts in red) and DIR/tour.tsv\n"
    "               (screen, language, file, keys); texts cut, over the soft-key bar or\n"
    "               against another text are listed on stderr\n"
    "  --langs L,.. the tour's languages (default en,ru,de,it,fr)\n"
    "  --movie FILE --gif OUT.gif\n"
    "               instead of a script: play the movie file's loop once from power-off\n"
    "               and write it as an animated GIF, one frame per display change\n"
    "  --movie FILE --video OUT.webm|OUT.mp4 [--fps N]\n"
    "               the same as a video (VP9 in WebM, or H.264 in MP4) at N frames a\n"
    "               second (1 to 60, default 20)\n"
    "  --scale N    the tour's pictures enlarged N times (1 to 8), the GIF's or the\n"
    "               video's (1 to 4)\n"
    "  --cable NAME|FILE\n"
    "               connect a built-in scenario, or the scenario file (.toml) or line\n"
    "               file at FILE (as the script command cable), and start as the model it\n"
    "               suggests unless --device-type is given; without it the recorded\n"
    "               waveform is measured\n"
    "  --cables     list the built-in scenarios: name, a tab, the description\n"
    "  --scenario-picture NAME|FILE OUT.png [--scale N]\n"
    "               write the scenario's schematic picture (sections and faults)\n"
    "\n"
    "Script commands (one a line, '#' starts a comment; a FILE with blanks in double\n"
    "quotes; a line with a control character is refused):\n"
    "  press KEY            click a front-panel button (power f1..f6 light print help\n"
    "                       0..9 up marker left enter right esc down start; any case)\n"
    "  hold KEY MS          hold a button for MS milliseconds\n"
    "  key NAME             a PC key: F1..F12 Up Down Left Right Enter Esc Backspace\n"
    "                       (any case), or one character\n"
    "  wait MS              let MS milliseconds of virtual time pass\n"
    "  shot FILE.png [SCALE]  the display as the LCD view shows it, enlarged SCALE\n"
    "                       times (1 to 8, sharp pixels)\n"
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
    "  stick DIR | none     the folder that is the USB stick from now on, or no stick\n"
    "  menu play | menu record [yes|no] | menu delete [yes|no] | menu display | menu copy\n"
    "                       the front panel's menu commands; the word answers\n"
    "                       \"Delete existing movie?\" (no when missing)\n"
    "  clipboard FILE.png   where 'menu copy' puts the display picture\n"
    "  gif start FILE.gif [SCALE] ... gif stop\n"
    "                       the display meanwhile as an animated GIF: each change a\n"
    "                       frame with its time, 16 colours, lossless\n"
    "  video start FILE.webm|FILE.mp4 [SCALE [FPS]] ... video stop\n"
    "                       the display meanwhile as a video at FPS frames a second\n"
    "                       (default 20); one left running ends with the script\n"
    "  record FILE ... record stop\n"
    "                       the keys meanwhile as a movie file the desktop program plays\n"
    "                       (from power-on: the instrument is switched off first)\n"
    "  cable NAME | cable FILE | cable none\n"
    "                       connect a built-in scenario (see --cables), a scenario file\n"
    "                       (.toml; see the README), or the line a line file describes, one\n"
    "                       element a line: section CABLE M, split CABLE M, wet CABLE M\n"
    "                       FACTOR, splice [OHM], series OHM, shunt OHM [VOLTS], tap\n"
    "                       CABLE M, coils HENRY M, end open|short|OHM, pair 2 (CABLE:\n"
    "                       PE04 PE05 PE06 PE09 RG-6 RG-59 RG-58, ideal OHM VF); or\n"
    "                       disconnect it (then the recorded waveform is measured)\n"
    "  cable settings       set the mode, RANGE, PULSE, GAIN and velocity the connected\n"
    "                       scenario suggests (with a menu standing)\n"
    "  exercise start SEED ROUNDS FILE.csv, exercise answer METRES [FILE.png],\n"
    "  exercise stop        a trainer's exercise: ROUNDS built-in scenarios drawn by\n"
    "                       SEED (the same set for the same seed), each connected with\n"
    "                       its name hidden; an answer is scored on standard output,\n"
    "                       appended to FILE.csv (the true fault's picture to FILE.png)\n"
    "                       and the next round connected\n"
    "  caption [for S] LANG \"TEXT\" [LANG \"TEXT\"...]\n"
    "                       while recording: a caption from the next key on (until the\n"
    "                       next caption, or for S seconds), LANG en ru de it fr; kept\n"
    "                       beside the movie as FILE.captions, burnt into its videos\n"
    "  play FILE            play a movie file's loop once (from power-off) while the\n"
    "                       script goes on; the screen stays as the movie left it\n"
    "  clock YYYY-MM-DDThh:mm:ss, lang en|ru|de|it|fr\n"
    "                       the host's local time and language (before any wait or key)\n"
    "Pictures are written as PNG: every FILE.png above must end in .png.\n"
    "\n"
    "The line after a press or key runs once the instrument has taken the key, at the same\n"
    "virtual time: a shot or text straight after it shows the screen after that key, unless\n"
    "the key starts something that takes time (a delay, a message shown for a while).\n"
    "\n"
    "Checks (a failed one ends the run with status 1, naming the line, what was\n"
    "expected and what is there):\n"
    "  expect text \"TEXT\" [X Y]  a text run on the screen reads TEXT (blanks at\n"
    "                       its ends aside), at X Y when given\n"
    "  expect shot FILE.png the display equals the picture (made by shot, any scale);\n"
    "                       otherwise FILE.actual.png shows the display\n"
    "  expect param NAME VALUE  the parameter (English name as 'dump params' lists it,\n"
    "                       or its id) shows VALUE; quote words with blanks\n"
    "  expect readout cursor|marker|cur-mar METRES  the distance read-out shows METRES\n"
    "                       (its unit aside, so the check holds in every language)\n"
    "\n"
    "Exit status: 0 when the script ran to its end, 1 when a check failed, 2 when the\n"
    "script cannot be read, on a bad script line or a failed command (the message names\n"
    "the line).\n";

// "--monkey SEED": the option's value in value (the next argument); i moves past it.
bool MonkeyOption(int argc, char** argv, int& i, const char* name, const char*& value) {
  if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc) return false;
  // Whatever follows counts as the value, even a word with leading dashes. The index stops on the
  // value and main's loop steps over it: for "--monkey 7 --events 50" it goes from 1 to 2, and the
  // loop continues at 3.
  value = argv[++i];
  return true;
}

// Turns the option texts into MonkeySettings, runs the monkey and gives the exit status: 0 with
// nothing found, 1 with a finding, 2 for an option that cannot be used. A null events or language
// leaves the default in MonkeySettings; seed must not be null, which main checks before the call.
int RunMonkeyFromOptions(const char* seed, const char* events, const char* language,
                         const std::string& deviceType) {
  MonkeySettings monkey;
  std::uint64_t value = 0;
  if (ParseUnsigned(seed, 0xFFFFFFFFu, value) == 0) {
    std::fprintf(stderr, "velkaro-headless: --monkey needs a seed of 0 to 4294967295\n");
    return 2;
  }
  monkey.seed = static_cast<std::uint32_t>(value);
  if (events != nullptr) {
    // The parse call is given only an upper limit, so zero needs its own test. The variable value
    // is shared with the seed, which has been stored by now.
    if (ParseUnsigned(events, 1000000000000ULL, value) == 0 || value == 0) {
      std::fprintf(stderr, "velkaro-headless: --events needs a count of 1 or more\n");
      return 2;
    }
    monkey.events = value;
  }
  if (language != nullptr && ParseLanguageCode(language, monkey.language) == 0) {
    std::fprintf(stderr, "velkaro-headless: --lang needs en, ru, de, it or fr\n");
    return 2;
  }
  monkey.deviceType = deviceType;
  const MonkeyReport report = RunMonkey(monkey);
  const char* model = deviceType.empty() ? "default" : deviceType.c_str();
  if (report.faults.empty()) {
    std::printf("monkey seed %u, model %s: %llu events, %d power cycles, %.1f h of instrument time, "
                "nothing found\n",
                monkey.seed, model, static_cast<unsigned long long>(report.events), report.powerCycles,
                static_cast<double>(report.virtualMs) / 3.6e6);
    return 0;
  }
  const std::string path = "monkey-" + std::to_string(monkey.seed) + ".txt";
  std::string found = report.faults.front();
  // A fault may span several lines, and each must stay a comment in the script, so a '#' and two
  // blanks go in after every line break. The search resumes on the last inserted blank: with a
  // break at position 1 the insertion fills 2 to 4 and the search goes on from 4, so the same
  // break is not found again.
  for (std::size_t at = found.find('\n'); at != std::string::npos; at = found.find('\n', at + 3)) {
    found.replace(at, 1, "\n#  ");
  }
  // The replay line repeats the device type because the model is chosen on the command line,
  // before the script runs; the language can travel inside the script as a lang line.
  std::string header = "# velkaro-headless --monkey " + std::to_string(monkey.seed) +
                       (deviceType.empty() ? "" : " --device-type " + deviceType) +
                       " found: " + found + "\n# replay: velkaro-headless" +
                       (deviceType.empty() ? "" : " --device-type " + deviceType) + " " + path + "\n";
  // Must stand in the order of the language values, which start at 245: 245 gives en, 247 gives
  // index 2 and so de, 249 gives fr. The remainder keeps the index within the five entries for
  // values from 245 up.
  static const char* const kCodes[] = {"en", "ru", "de", "it", "fr"};
  header += std::string("lang ") + kCodes[(monkey.language - 245) % 5] + "\n";
  std::string error;
  WriteFileAtomically(path, header + report.script, error);
  std::printf("monkey seed %u, model %s: FAILED after %llu events\n", monkey.seed, model,
              static_cast<unsigned long long>(report.events));
  for (const std::string& fault : report.faults) std::printf("  %s\n", fault.c_str());
  std::printf("the key script that replays it: %s\n", path.c_str());
  return 1;
}

// A built-in scenario by its name, else the file.
int ReadScenarioOption(const std::string& what, HeadlessSettings& settings, std::string& error) {
  // A built-in name wins over a file of the same name. The scenario is copied, so the settings own
  // theirs whatever becomes of the built-in one.
  if (const Scenario* builtIn = FindBuiltInScenario(what)) {
    settings.scenario = std::make_shared<const Scenario>(*builtIn);
    return 1;
  }
  // Read into a local object first: a file that cannot be read leaves the settings as they were,
  // with the reason in error.
  auto scenario = std::make_shared<Scenario>();
  if (ReadScenarioFile(what, *scenario, error) == 0) return 0;
  settings.scenario = scenario;
  settings.scenarioFile = what;
  return 1;
}

}  // namespace

// Works in two stages. The loop mainly collects options, but --help, --version and --cables print
// and leave as soon as they are reached, and the scenario of --cable is read on the spot. After
// the loop one job is chosen, in this order: monkey, scenario picture, tool request, script.
// Errors found here end with status 2; otherwise the chosen job decides the exit status.
int main(int argc, char** argv) {
  const char* scriptPath = nullptr;
  HeadlessSettings settings;
  const char* monkeySeed = nullptr;
  const char* monkeyEvents = nullptr;
  const char* monkeyLanguage = nullptr;
  const char* pictureScenario = nullptr;
  const char* picturePath = nullptr;
  ToolRequest tools;  // --tour, --langs, --scale, --movie, --gif, --video, --fps
  for (int i = 1; i < argc; ++i) {
    // Tried before the tool options, so --lang with a value lands in monkeyLanguage whatever the
    // run turns out to be; whom it is for can be told only after the loop, once the script and the
    // other options are known.
    if (MonkeyOption(argc, argv, i, "--monkey", monkeySeed) || MonkeyOption(argc, argv, i, "--events", monkeyEvents) ||
        MonkeyOption(argc, argv, i, "--lang", monkeyLanguage)) {
      continue;
    }
    // Below 0 is a bad tool option, 0 means the argument is not one, and a positive result is how
    // many arguments it used up. The loop itself adds one, hence the minus one: with i at 3 and 2
    // taken, i becomes 4 and the next round starts at 5.
    const int taken = ParseToolOption(argc, argv, i, tools);
    if (taken < 0) return 2;
    if (taken > 0) {
      i += taken - 1;
      continue;
    }
    if (std::strcmp(argv[i], "--device-type") == 0) {
      std::string error;
      // A missing code is passed on as null so that ChooseDeviceType words the message. It has to
      // return 0 for null, because the argument is read as a string right after.
      if (ChooseDeviceType("velkaro-headless", i + 1 < argc ? argv[i + 1] : nullptr, &error) == 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
      }
      settings.deviceType = argv[++i];
      continue;
    }
    // Read at once, so a bad name or file ends the program before any run. The model the scenario
    // suggests is not applied yet, since --device-type may still follow.
    if (std::strcmp(argv[i], "--cable") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "velkaro-headless: --cable needs a scenario's name or a file\n");
        return 2;
      }
      std::string error;
      if (ReadScenarioOption(argv[++i], settings, error) == 0) {
        std::fprintf(stderr, "velkaro-headless: %s\n", error.c_str());
        return 2;
      }
      continue;
    }
    if (std::strcmp(argv[i], "--cables") == 0) {
      std::fputs(BuiltInScenarioList().c_str(), stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--scenario-picture") == 0) {
      if (i + 2 >= argc) {
        std::fprintf(stderr, "velkaro-headless: --scenario-picture needs a scenario and OUT.png\n");
        return 2;
      }
      pictureScenario = argv[i + 1];
      picturePath = argv[i + 2];
      i += 2;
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
    // Only two leading dashes mark an unknown option. A lone '-' falls through to the script path
    // and stands for standard input, and a word with one dash is taken as a file name.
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

  // --lang belongs to the script or tool request when no other monkey option is present. Clearing
  // monkeyLanguage afterwards keeps the next check from taking this for a monkey run: "--lang de
  // keys.txt" sets settings.language and goes on to the script. scriptPath is null for an unnamed
  // standard input, so --lang with a piped script needs '-' written out.
  if (monkeySeed == nullptr && monkeyEvents == nullptr && monkeyLanguage != nullptr &&
      (scriptPath != nullptr || tools.Requested())) {
    // A script's or a movie's language from the command line (a script's own 'lang' line
    // still comes after).
    if (ParseLanguageCode(monkeyLanguage, settings.language) == 0) {
      std::fprintf(stderr, "velkaro-headless: --lang needs en, ru, de, it or fr\n");
      return 2;
    }
    monkeyLanguage = nullptr;
  }
  // Entered for each of the monkey options, so --events or a leftover --lang without --monkey is
  // refused instead of ignored, and so is a script beside --monkey. Of the settings only the
  // device type goes to the monkey.
  if (monkeySeed != nullptr || monkeyEvents != nullptr || monkeyLanguage != nullptr) {
    if (monkeySeed == nullptr || scriptPath != nullptr) {
      std::fprintf(stderr, "velkaro-headless: --events and --lang go with --monkey SEED, without a script\n");
      return 2;
    }
    return RunMonkeyFromOptions(monkeySeed, monkeyEvents, monkeyLanguage, settings.deviceType);
  }
  // Uses settings of its own, so a --cable scenario does not mix in. The || stops at the first
  // failure: the picture is drawn only once of.scenario has been set, which the dereference needs.
  if (picturePath != nullptr) {
    HeadlessSettings of;
    std::string error;
    if (ReadScenarioOption(pictureScenario, of, error) == 0 ||
        WriteScenarioPicture(*of.scenario, picturePath, tools.scale, error) == 0) {
      std::fprintf(stderr, "velkaro-headless: %s\n", error.c_str());
      return 2;
    }
    return 0;
  }
  // Done after the loop so that the order of --cable and --device-type does not matter: a given
  // device type wins, and the scenario's model fills in only when none was given. It stands before
  // the tool request, so tools start from the same settings as a script.
  if (settings.scenario != nullptr && settings.deviceType.empty() && !settings.scenario->settings.model.empty()) {
    settings.deviceType = settings.scenario->settings.model;
  }
  // Comes before the script is read; otherwise a tour or movie export would wait for a script on
  // standard input.
  if (tools.Requested()) return RunToolRequest(tools, settings);

  std::string text, error;
  if (ReadScriptFile(scriptPath == nullptr ? "-" : scriptPath, text, error) == 0) {
    std::fprintf(stderr, "velkaro-headless: %s\n", error.c_str());
    return 2;
  }
  // The script's status is passed on unchanged as the exit status, and anything but 0 prints the
  // message left in error.
  const int status = RunScriptText(text, error, settings);
  if (status != 0) std::fprintf(stderr, "velkaro-headless: %s\n", error.c_str());
  return status;
}
