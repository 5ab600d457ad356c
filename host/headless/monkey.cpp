#include "host/headless/monkey.h"

#include <memory>
#include <random>

#include "gfx/code_pages.h"
#include "gfx/language.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "gfx/text_runs.h"
#include "host/front_panel.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "params/param_table.h"
#include "platform/device.h"

namespace {

// How often each front-panel button is pressed, by index 0..27 (power, F1..F6, light,
// print, help, 1..9, 0, up, marker, left, enter, right, esc, down, start). ENTER is
// pressed more than ESC so that the runs go deep into sub-menus and entries.
constexpr int kButtonWeights[PANEL_KEY_COUNT] = {
    1,                             // power
    4, 4, 4, 4, 4, 4,              // F1..F6
    1, 1, 3,                       // light, print, help
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3,  // 1..9, 0
    8, 3, 6, 10, 6, 5, 8, 2,       // up, marker, left, enter, right, esc, down, start
};

// PC keys as the desktop program's keyboard gives them.
const char* const kPcKeys[] = {"F1", "F3", "F6", "F12", "Enter", "Esc", "Up", "Down", "Left",
                               "Right", "Backspace", "L", "S", "?", "-", "5", "x"};

constexpr std::uint64_t kStandStillMs = 5000;
constexpr std::uint64_t kStartUpMs = 3500;  // power to the main menu, with room to spare

// The text of id in the current language, as the text dump writes it (UTF-8).
bool ShowsText(StringId id) {
  char text[128];
  GetText(text, sizeof text, id);
  std::string utf8 = "\"";
  const int russian = LanguageIndex() == 1 ? 1 : 0;
  for (const char* c = text; *c != 0; ++c) {
    AppendUtf8(utf8, CodePageToUnicode(static_cast<unsigned char>(*c), russian));
  }
  return TextRunsText().find(utf8 + '"') != std::string::npos;
}

class Monkey : public HeadlessInput {
 public:
  Monkey(const MonkeySettings& settings, MonkeyReport& report)
      : settings_(settings), report_(report), random_(settings.seed),
        buttons_(std::begin(kButtonWeights), std::end(kButtonWeights)) {}

  bool NextTime(std::uint64_t& time) override {
    while (chunk_ == nullptr || !chunk_->NextTime(time)) {
      if (finished_) return false;
      NextChunk();
    }
    return true;
  }

  // A script runs its next line in the same pass as the end of the wait before it, without
  // letting the instrument run in between; the steps here follow one another the same way,
  // so that the key script of a run replays it exactly.
  void RunDue() override {
    for (;;) {
      WatchForUnansweredKeys();
      chunk_->RunDue();
      if (!chunk_->Error().empty()) Fault("script step failed: " + chunk_->Error());
      std::uint64_t time = 0;
      if (finished_ || chunk_->NextTime(time)) return;
      NextChunk();
      if (finished_ || !chunk_->NextTime(time) || time > HeadlessNow()) return;
    }
  }

 private:
  void Fault(const std::string& what) {
    report_.faults.push_back("at " + std::to_string(HeadlessNow()) + " ms: " + what);
    finished_ = true;
  }

  void Append(const std::string& lines) {
    report_.script += lines;
    std::vector<ScriptLine> parsed;
    std::string error;
    if (ParseScript(lines, parsed, error) == 0) {
      Fault("bad step " + lines + ": " + error);
      parsed.clear();
    }
    chunk_ = std::make_unique<ScriptRun>(std::move(parsed));
  }

  void WatchForUnansweredKeys() {
    const std::uint64_t now = HeadlessNow();
    if (KeyQueueCount() == 0 || HeadlessPresentCount() != presentsWhileWaiting_) {
      waitingSince_ = now;
      presentsWhileWaiting_ = HeadlessPresentCount();
      return;
    }
    if (now - waitingSince_ > kStandStillMs) {
      Fault(std::to_string(KeyQueueCount()) + " keys unanswered while the screen stood still for " +
            std::to_string(now - waitingSince_) + " ms");
    }
  }

  void NextChunk() {
    if (checkMainMenu_) {
      checkMainMenu_ = false;
      if (CheckMainMenu() || finished_) return;
    }
    if (FirmwareState == FW_OFF) {
      if (startedOnce_) CheckParams();
      if (finished_) return;
      if (report_.events >= settings_.events) {
        finished_ = true;
        report_.virtualMs = HeadlessNow();
        return;
      }
      PowerOn();
      return;
    }
    startedOnce_ = true;
    if (report_.events >= settings_.events) {
      Append("press power\nwait 3000\n");  // end switched off, after the last checks
      return;
    }
    RandomStep();
  }

  void PowerOn() {
    ++report_.powerCycles;
    ++report_.events;
    checkMainMenu_ = true;
    // Now and then power twice in quick succession.
    if (Chance(25)) {
      ++report_.events;
      Append("press power\nwait " + std::to_string(Between(20, 300)) + "\npress power\nwait " +
             std::to_string(kStartUpMs) + "\n");
    } else {
      Append("press power\nwait " + std::to_string(kStartUpMs) + "\n");
    }
  }

  // Switched on, the instrument shows its main menu, or first asks whether to recover an
  // interrupted test (answered no). Returns true when it added a step (the answer).
  bool CheckMainMenu() {
    if (FirmwareState == FW_OFF) return false;  // the second press of a double press switched it off
    if (ShowsText(STR_INTERRUPTED_TEST) && !answeredRecovery_) {
      answeredRecovery_ = true;
      checkMainMenu_ = true;
      Append("press f5\nwait 1500\n");
      return true;
    }
    answeredRecovery_ = false;
    if (!ShowsText(STR_MAIN_MENU)) Fault("no main menu after power-on:\n" + TextRunsText());
    return false;
  }

  void CheckParams() {
    for (int i = 0; i < PARAM_TABLE_CAPACITY && ParamTable[i].id != 0; ++i) {
      const ParamDef before = ParamTable[i];
      ClampParam(i);
      if (ParamTable[i].value != before.value || ParamTable[i].lo != before.lo ||
          ParamTable[i].hi != before.hi || ParamTable[i].flags != before.flags) {
        Fault("parameter " + std::to_string(before.id) + " outside its rules: value " +
              std::to_string(before.value));
        return;
      }
    }
    std::vector<ParamDef> before(ParamTable, ParamTable + PARAM_TABLE_CAPACITY);
    RebuildParamTable(0);
    for (int i = 0; i < PARAM_TABLE_CAPACITY && ParamTable[i].id != 0; ++i) {
      const ParamDef& a = before[static_cast<std::size_t>(i)];
      const ParamDef& b = ParamTable[i];
      if (a.id != b.id || a.value != b.value || a.lo != b.lo || a.hi != b.hi || a.link != b.link ||
          a.flags != b.flags) {
        Fault("parameter " + std::to_string(a.id) + " changed by a rebuild: value " +
              std::to_string(a.value) + " -> " + std::to_string(b.value) + ", limits " +
              std::to_string(a.lo) + ".." + std::to_string(a.hi) + " -> " + std::to_string(b.lo) +
              ".." + std::to_string(b.hi) + ", flags " + std::to_string(a.flags) + " -> " +
              std::to_string(b.flags));
        return;
      }
    }
  }

  void RandomStep() {
    ++report_.events;
    // Mostly quick presses; now and then a pause longer than the multi-tap window, a delay
    // or a message shown for two seconds.
    const std::uint64_t pause = Chance(10) ? Between(800, 3000) : Between(20, 400);
    if (Chance(4)) {
      const char* key = kPcKeys[Between(0, std::size(kPcKeys) - 1)];
      Append(std::string("key ") + key + "\nwait " + std::to_string(pause) + "\n");
      return;
    }
    const int button = buttons_(random_);
    const std::string name = PanelKeys[button].name;
    if (Chance(6)) {
      Append("hold " + name + " " + std::to_string(Between(300, 2500)) + "\n");
      return;
    }
    Append("press " + name + "\nwait " + std::to_string(pause) + "\n");
  }

  bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }
  std::uint64_t Between(std::uint64_t lo, std::uint64_t hi) {
    return std::uniform_int_distribution<std::uint64_t>(lo, hi)(random_);
  }

  const MonkeySettings& settings_;
  MonkeyReport& report_;
  std::mt19937 random_;
  std::discrete_distribution<int> buttons_;
  std::unique_ptr<ScriptRun> chunk_;
  bool finished_ = false;
  bool startedOnce_ = false;
  bool checkMainMenu_ = false;
  bool answeredRecovery_ = false;
  std::uint64_t waitingSince_ = 0;
  std::uint64_t presentsWhileWaiting_ = 0;
};

}  // namespace

MonkeyReport RunMonkey(const MonkeySettings& settings) {
  MonkeyReport report;
  HeadlessSettings host;
  host.deviceType = settings.deviceType;
  host.language = settings.language;
  HeadlessReset(host);
  Monkey monkey(settings, report);
  HeadlessRunProgram(monkey);
  if (report.virtualMs == 0) report.virtualMs = HeadlessNow();
  return report;
}
