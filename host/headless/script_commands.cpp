// The commands of a headless key script. Adding a command is one entry in the table at
// the end of this file, with its check and run functions above it.

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "gfx/frame_buffer.h"
#include "gfx/image.h"
#include "host/front_panel.h"
#include "host/headless/cable_command.h"
#include "host/headless/exercise_commands.h"
#include "host/headless/display_picture.h"
#include "host/headless/expect_commands.h"
#include "host/headless/gif_commands.h"
#include "host/headless/movie_commands.h"
#include "host/headless/measure_dump_command.h"
#include "host/headless/page_command.h"
#include "host/headless/params_command.h"
#include "host/headless/png_writer.h"
#include "host/headless/results_command.h"
#include "host/headless/script.h"
#include "host/stick_folder.h"
#include "host/headless/string_dump_command.h"
#include "host/headless/text_commands.h"
#include "host/headless/video_commands.h"
#include "host/movie.h"
#include "platform/device.h"
#include "platform/word_bytes.h"

namespace {

// ParseUnsigned gets this as its maximum for both hold and wait. It is below 2^32 (4,294,967,296),
// so an accepted duration would also fit an unsigned 32-bit number.
constexpr std::uint64_t kLongestWaitMs = 4'000'000'000ULL;  // about 46 days
// The panel key's index is added to this base, so each key has a repeat timer of its own: index 3
// uses timer 1003, and stopping it leaves the timers of other keys running.
constexpr int kHoldTimerBase = 1000;                         // ids of button repeat timers

// --- press, hold, key, wait ----------------------------------------------------------------

int CheckKeyName(const ScriptLine& line, std::string& error) {
  // Index 0 is a real key, so only a negative result means an unknown name. RunPress and RunHold
  // rely on this check and use the index without testing it again.
  if (FindPanelKeyByName(line.args[0].c_str()) >= 0) return 1;
  error = "unknown key '" + line.args[0] + "' (keys:";
  for (const PanelKey& key : PanelKeys) error += std::string(" ") + key.name;
  error += ")";
  return 0;
}

// Button down and up follow each other at the same virtual time, with no repeat timer between
// them. LetInstrumentTakeKey then holds the next command back until the instrument has taken the
// key; without it, the next command could act on the state from before the press.
int RunPress(ScriptRun& script, const ScriptLine& line, std::string&) {
  const int index = FindPanelKeyByName(line.args[0].c_str());
  PanelButtonDown(index);
  PanelButtonUp(index);
  script.LetInstrumentTakeKey();
  return 1;
}

int CheckHold(const ScriptLine& line, std::string& error) {
  // The key is checked before the duration, so a line with both words wrong reports the key.
  if (CheckKeyName(line, error) == 0) return 0;
  std::uint64_t ms = 0;
  if (ParseUnsigned(line.args[1], kLongestWaitMs, ms) == 1) return 1;
  error = "bad duration '" + line.args[1] + "'";
  return 0;
}

// The timer is started anew for every repeat: when it fires, PanelButtonRepeat handles the repeat
// and gives the delay to the next one, and a result of 0 or less ends the chain. index is captured
// by value because the lambda runs after this call has returned.
void ScheduleButtonRepeat(int index, std::uint32_t milliseconds) {
  HeadlessStartTimer(kHoldTimerBase + index, milliseconds, [index] {
    const int next = PanelButtonRepeat(index);
    if (next > 0) ScheduleButtonRepeat(index, static_cast<std::uint32_t>(next));
  });
}

int RunHold(ScriptRun& script, const ScriptLine& line, std::string&) {
  const int index = FindPanelKeyByName(line.args[0].c_str());
  std::uint64_t ms = 0;
  // The result can be ignored: CheckHold has already accepted the same word with the same limit.
  ParseUnsigned(line.args[1], kLongestWaitMs, ms);
  PanelButtonDown(index);
  // Only the first delay is fixed here; later ones come from PanelButtonRepeat. A hold shorter
  // than this delay ends without any repeat, since the release stops the timer first.
  ScheduleButtonRepeat(index, BUTTON_FIRST_REPEAT_MS);
  // RunHold returns while the button is still down. Wait keeps the next script command back for ms
  // of virtual time and then runs this release, so commands after a hold see the button up.
  script.Wait(ms, [index] {
    PanelButtonUp(index);
    // Without this a repeat still pending at the release would fire afterwards and could go on
    // starting the next one.
    HeadlessStopTimer(kHoldTimerBase + index);
  });
  return 1;
}

struct NamedKey {
  const char* name;
  int virtualKey;
};

// KeyboardKeyCode searches this list and CheckKeyboardKey prints it in its message, so a new entry
// reaches both. No entry may have code 0, which stands for "not found".
constexpr NamedKey kKeyboardKeys[] = {
    {"F1", 112},  {"F2", 113},   {"F3", 114},  {"F4", 115},   {"F5", 116},    {"F6", 117},
    {"F7", 118},  {"F8", 119},   {"F9", 120},  {"F10", 121},  {"F11", 122},   {"F12", 123},
    {"Up", VK_UP}, {"Down", VK_DOWN}, {"Left", VK_LEFT}, {"Right", VK_RIGHT},
    {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Backspace", VK_BACK},
};

// A key's name in any case; a single character is typed as it is.
int KeyboardKeyCode(const std::string& name) {
  for (const NamedKey& key : kKeyboardKeys) {
    if (strcasecmp(name.c_str(), key.name) == 0) return key.virtualKey;
  }
  return 0;
}

int CheckKeyboardKey(const ScriptLine& line, std::string& error) {
  const std::string& name = line.args[0];
  if (KeyboardKeyCode(name) != 0) return 1;
  // The cast matters because isprint is undefined for negative char values. The size test also
  // refuses a character that takes several bytes, such as an accented letter in UTF-8.
  if (name.size() == 1 && std::isprint(static_cast<unsigned char>(name[0]))) return 1;
  error = "unknown keyboard key '" + name + "' (keys:";
  for (const NamedKey& key : kKeyboardKeys) error += std::string(" ") + key.name;
  error += ", or one character)";
  return 0;
}

// A typed character comes as a key-down of its key and then the character itself, as a
// desktop keyboard delivers them.
int RunKeyboardKey(ScriptRun& script, const ScriptLine& line, std::string&) {
  const std::string& name = line.args[0];
  script.LetInstrumentTakeKey();
  const int virtualKey = KeyboardKeyCode(name);
  // Named keys send a key-down only; no character follows them.
  if (virtualKey != 0) {
    PanelKeyDown(virtualKey, 1);
    return 1;
  }
  const unsigned char c = static_cast<unsigned char>(name[0]);
  // Letters and digits have virtual key codes equal to their upper-case ASCII codes: "a" gives
  // key-down 65 and then character 97, "A" gives 65 and 65. Other characters, such as "+", have no
  // such code and send the character alone.
  if (std::isalnum(c)) PanelKeyDown(std::toupper(c), 1);
  PanelCharacter(c, 1);
  return 1;
}

int CheckWait(const ScriptLine& line, std::string& error) {
  std::uint64_t ms = 0;
  if (ParseUnsigned(line.args[0], kLongestWaitMs, ms) == 1) return 1;
  error = "bad duration '" + line.args[0] + "'";
  return 0;
}

int RunWait(ScriptRun& script, const ScriptLine& line, std::string&) {
  std::uint64_t ms = 0;
  // CheckWait has accepted this word already, so the result is not looked at. Wait gets no
  // follow-up action here, unlike in RunHold.
  ParseUnsigned(line.args[0], kLongestWaitMs, ms);
  script.Wait(ms);
  return 1;
}

// --- dump nv ---------------------------------------------------------------------------

int RunDumpNv(ScriptRun&, const ScriptLine& line, std::string& error) {
  const std::uint16_t* words = NvWords();
  // The string gets its full size first, two bytes a word, because UnpackBytesFromWords writes
  // straight into its buffer.
  std::string bytes(2 * NV_WORDS, '\0');
  UnpackBytesFromWords(bytes.data(), 2 * NV_WORDS, words);
  return WriteFileAtomically(line.args[0], bytes, error);
}

// --- clock, lang (host settings before the program starts) -----------------------------------

int ParseClock(const std::string& text, HostDateTime& time) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // The last %c matches only if something follows the seconds, which makes the count 7 instead of
  // 6. The length refuses short fields: "2024-1-5T1:2:3" would scan, but has 14 characters.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                  &second, &tail) != 6) {
    return 0;
  }
  // sscanf skips blanks before a number, so a shifted text can pass both tests above: "
  // 2024-1-05T10:00:00" has 19 characters and gives six numbers. Fixed separator places refuse it,
  // as its fifth character is "4" and not "-".
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return 0;
  }
  // Division by 4 is enough for the accepted years: 2000 is a leap year, and 2100, which is not,
  // lies outside the range.
  const bool leap = year % 4 == 0;
  static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be tested before kMonthDays[month - 1] is read below, so that the index stays
  // within 0 to 11.
  if (year < 2000 || year > 2099 || month < 1 || month > 12 || hour > 23 || minute > 59 ||
      second > 59 || day < 1) {
    return 0;
  }
  // For 2024-02-29 this gives 29 and the date passes; for 2023-02-29 it gives 28 and the date is
  // refused.
  const int days = month == 2 && leap ? 29 : kMonthDays[month - 1];
  if (day > days) return 0;
  // time is written only here, so a refused text leaves the caller's value as it was.
  time = HostDateTime{year, month, day, hour, minute, second};
  return 1;
}

int CheckClock(const ScriptLine& line, std::string& error) {
  HostDateTime time{};
  if (ParseClock(line.args[0], time) == 1) return 1;
  error = "bad time '" + line.args[0] + "' (want YYYY-MM-DDThh:mm:ss, years 2000..2099)";
  return 0;
}

int RunClock(ScriptRun&, const ScriptLine& line, std::string&) {
  // The settings are reached by reference, so ParseClock stores the time directly in them. That
  // has an effect on the start only because the table marks clock as a setup command.
  ParseClock(line.args[0], HeadlessCurrentSettings().localTime);
  return 1;
}

int CheckLanguage(const ScriptLine& line, std::string& error) {
  int language = 0;
  if (ParseLanguageCode(line.args[0], language) == 1) return 1;
  error = "unknown language '" + line.args[0] + "' (en, ru, de, it, fr)";
  return 0;
}

int RunLanguage(ScriptRun&, const ScriptLine& line, std::string&) {
  ParseLanguageCode(line.args[0], HeadlessCurrentSettings().language);
  return 1;
}

// --- stick: the folder that is the USB stick ---------------------------------------------------

int RunStick(ScriptRun&, const ScriptLine& line, std::string&) {
  // "none" is a keyword here and not a folder name; a folder really called none can be given as
  // ./none.
  SetStickFolder(line.args[0] == "none" ? std::string() : line.args[0]);
  return 1;
}

// --- menu play, menu record, menu delete, menu display, menu copy, clipboard -----------------

// The headless host's message boxes: questions are answered by the word after the menu
// command (no when it is missing), the rest are reported on stderr.
struct MenuCommandState {
  int answer = 0;
  std::string clipboardPath;
  bool enlargedDisplayOpen = false;
};
// AnswerMovieMessage has no parameter for the script or its line, so the answer travels through
// this shared state. It outlives a single ScriptRun and is cleared by ResetScriptMenuState.
MenuCommandState menuState;

int AnswerMovieMessage(MovieMessage message, const char* title, const char* text) {
  if (message == MOVIE_MESSAGE_ASK_DELETE) return menuState.answer;
  std::fprintf(stderr, "%s: %s\n", title, text);
  return 0;
}

int CheckAnswer(const ScriptLine& line, std::string& error) {
  // The answer is optional, so the empty list has to be tested before args[0] is read.
  if (line.args.empty() || line.args[0] == "yes" || line.args[0] == "no") return 1;
  error = "bad answer '" + line.args[0] + "' (yes or no)";
  return 0;
}

// The movie function is a template argument so that each instance is a plain function that fits
// the table's run pointer. With "menu delete yes", the answer becomes 1, the handler is installed,
// MovieDelete runs, and a delete question it asks gets that 1.
template <void (*Command)()>
int RunMovieCommand(ScriptRun&, const ScriptLine& line, std::string&) {
  menuState.answer = !line.args.empty() && line.args[0] == "yes" ? 1 : 0;
  SetMovieMessageHandler(AnswerMovieMessage);
  Command();
  // Back to "no", so that a question asked after this command cannot pick up an old yes.
  menuState.answer = 0;
  return 1;
}

int RunMenuDisplay(ScriptRun&, const ScriptLine&, std::string&) {
  menuState.enlargedDisplayOpen = !menuState.enlargedDisplayOpen;  // nothing to show without a window system
  return 1;
}

int RunClipboard(ScriptRun&, const ScriptLine& line, std::string&) {
  // Only the name is kept; the file is written by "menu copy", and a later clipboard command
  // replaces the name.
  menuState.clipboardPath = line.args[0];
  return 1;
}

int RunMenuCopy(ScriptRun&, const ScriptLine&, std::string& error) {
  // Tested when the command runs and not while the script is read, because the name comes from an
  // earlier clipboard command and not from this line.
  if (menuState.clipboardPath.empty()) {
    error = "no clipboard file (name one with 'clipboard FILE.png')";
    return 0;
  }
  return WritePngIndexed(menuState.clipboardPath, HeadlessLcd(), SCREEN_WIDTH, SCREEN_HEIGHT, error);
}

// --- image ------------------------------------------------------------------------------------

// "image ID FILE.png" draws one catalogue picture at (0, 0) on a white screen, "image splash
// FILE.png" the start-up pictures, and writes the result. The instrument's screen and drawing
// colours are put back afterwards.
int CheckImage(const ScriptLine& line, std::string& error) {
  std::uint64_t id = 0;
  if (line.args[0] == "splash") return 1;
  // FindImage is asked only if the word parsed as a number up to 0xFFFF, so RunImage can draw the
  // id without testing it.
  if (ParseUnsigned(line.args[0], 0xFFFF, id) == 1 && FindImage(static_cast<std::uint32_t>(id)).bytes != nullptr) return 1;
  error = "no picture '" + line.args[0] + "' (a catalogue id, or splash)";
  return 0;
}

int RunImage(ScriptRun&, const ScriptLine& line, std::string& error) {
  std::uint8_t saved[SCREEN_WIDTH * SCREEN_HEIGHT];
  std::copy(FrameBuffer, FrameBuffer + SCREEN_WIDTH * SCREEN_HEIGHT, saved);
  const std::uint32_t savedFore = ForeColour, savedBack = BackColour;
  // This has to come before FillRect, which takes BackColour as its argument; otherwise the
  // background would have whatever colour the program had set last.
  SetNormalColours();
  FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, BackColour);
  std::uint64_t id = 0;
  if (line.args[0] == "splash") {
    DrawSplashScreen();
  } else {
    ParseUnsigned(line.args[0], 0xFFFF, id);
    DrawImageById(static_cast<std::uint32_t>(id), 0, 0);
  }
  // The result is kept rather than returned at once, so that screen and colours are restored even
  // if writing fails. The picture must be written before the restore, as it is read from
  // FrameBuffer itself.
  const int written = WritePngIndexed(line.args[1], FrameBuffer, SCREEN_WIDTH, SCREEN_HEIGHT, error);
  std::copy(saved, saved + SCREEN_WIDTH * SCREEN_HEIGHT, FrameBuffer);
  ForeColour = savedFore;
  BackColour = savedBack;
  return written;
}

}  // namespace

void ResetScriptMenuState() { menuState = MenuCommandState{}; }

// The argument counts are what lets a run function index line.args freely: hold takes exactly 2,
// so args[0] and args[1] exist, while commands with an optional word must look at the size.
// Picture arguments count from 0, so the 1 of image is its second word; entries that leave it out
// get -1.
const ScriptCommand ScriptCommands[] = {
    // name, arguments (minimum, maximum), setup only, check, run, picture argument
    {"press", 1, 1, false, CheckKeyName, RunPress},
    {"hold", 2, 2, false, CheckHold, RunHold},
    {"key", 1, 1, false, CheckKeyboardKey, RunKeyboardKey},
    {"wait", 1, 1, false, CheckWait, RunWait},
    {"shot", 1, 2, false, CheckShot, RunShot, 0},
    {"expect text", 1, 3, false, CheckExpectText, RunExpectText},
    {"expect shot", 1, 1, false, nullptr, RunExpectShot},
    {"expect param", 2, 2, false, nullptr, RunExpectParam},
    {"expect readout", 2, 2, false, CheckExpectReadout, RunExpectReadout},
    {"image", 2, 2, false, CheckImage, RunImage, 1},
    {"dump nv", 1, 1, false, nullptr, RunDumpNv},
    {"dump params", 1, 1, false, nullptr, RunDumpParams},
    {"dump trace", 2, 2, false, CheckDumpTrace, RunDumpTrace},
    {"dump measure", 1, 1, false, nullptr, RunDumpMeasure},
    {"dump results", 1, 1, false, nullptr, RunDumpResults},
    {"text", 1, 1, false, nullptr, RunTextDump},
    {"glyphs", 2, 2, false, CheckGlyphSheet, RunGlyphSheet, 1},
    {"dump font", 2, 2, false, CheckFontDump, RunFontDump},
    {"dump strings", 2, 2, false, CheckStringDump, RunStringDump},
    {"clock", 1, 1, true, CheckClock, RunClock},
    {"lang", 1, 1, true, CheckLanguage, RunLanguage},
    {"stick", 1, 1, false, nullptr, RunStick},
    {"menu play", 0, 0, false, nullptr, RunMovieCommand<MoviePlay>},
    {"menu record", 0, 1, false, CheckAnswer, RunMovieCommand<MovieRecord>},
    {"menu delete", 0, 1, false, CheckAnswer, RunMovieCommand<MovieDelete>},
    {"menu display", 0, 0, false, nullptr, RunMenuDisplay},
    {"menu copy", 0, 0, false, nullptr, RunMenuCopy},
    {"clipboard", 1, 1, false, nullptr, RunClipboard, 0},
    {"page", 3, 3, false, CheckPage, RunPage, 2},
    {"gif start", 1, 2, false, CheckGifStart, RunGifStart},
    {"gif stop", 0, 0, false, nullptr, RunGifStop},
    {"video start", 1, 3, false, CheckVideoStart, RunVideoStart},
    {"video stop", 0, 0, false, nullptr, RunVideoStop},
    {"record", 1, 1, false, CheckRecord, RunRecord},
    {"play", 1, 1, false, nullptr, RunPlay},
    {"caption", 2, 12, false, CheckCaption, RunCaption},
    {"cable settings", 0, 0, false, nullptr, RunCableSettings},
    {"cable", 1, 1, false, CheckCable, RunCable},
    {"exercise start", 3, 3, false, CheckExerciseStart, RunExerciseStart},
    {"exercise answer", 1, 2, false, CheckExerciseAnswer, RunExerciseAnswer, 1},
    {"exercise stop", 0, 0, false, nullptr, RunExerciseStop},
};

// Taken from the array's size, so a new table entry needs no count changed by hand.
const int ScriptCommandCount = static_cast<int>(sizeof ScriptCommands / sizeof ScriptCommands[0]);
