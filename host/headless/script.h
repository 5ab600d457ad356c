#pragma once

// Key scripts for the headless host: one command a line, `#` starts a comment. A word
// that starts with a double quote runs to the next unescaped double quote and keeps its
// quotes (\" and \\ inside). The whole
// script is read and checked before the program starts, so a bad line stops the run
// before anything is written.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"

struct ScriptLine {
  int number = 0;                 // line number in the script, from 1
  std::vector<std::string> args;  // the words after the command name
  const struct ScriptCommand* command = nullptr;
};

class ScriptRun;

// One entry of the command table. A command's name is one or two words ("shot",
// "dump nv"). check runs while the script is read (may be null: the argument count is
// always checked); run carries the command out at its time. Both return 1 on success and
// 0 with a message in error.
struct ScriptCommand {
  const char* name;
  int minimumArguments;
  int maximumArguments;
  bool setup;  // only before the first wait or key; applied before the program starts
  int (*check)(const ScriptLine& line, std::string& error);
  int (*run)(ScriptRun& script, const ScriptLine& line, std::string& error);
  int pictureArgument = -1;  // the argument that names a PNG file to write, or -1
};

extern const ScriptCommand ScriptCommands[];
extern const int ScriptCommandCount;

// The script as the host's input: commands run at their virtual times.
class ScriptRun : public HeadlessInput {
 public:
  explicit ScriptRun(std::vector<ScriptLine> lines);

  bool NextTime(std::uint64_t& time) override;
  void RunDue() override;

  // For commands: let time pass before the next command, and optionally do something
  // when it has passed (a held key's release).
  void Wait(std::uint64_t milliseconds, std::function<void()> then = nullptr);

  // For commands that give the instrument a key: the next command runs once the
  // instrument has taken it and waits again, at the same virtual time.
  void LetInstrumentTakeKey() { keyGiven_ = true; }

  // Ends the run with status 1: a check of the script did not hold. The message says
  // what was expected and what is there.
  [[noreturn]] void FailCheck(const ScriptLine& line, const std::string& message);

  const std::string& Error() const { return error_; }

  // For commands that leave something running to the script's end (a GIF, a recording):
  // finish runs once the run is over, keep saying whether it ran to its end; it returns 1,
  // or 0 with a message.
  using Finisher = std::function<int(bool keep, std::string& error)>;
  void AtEnd(Finisher finish) { atEnd_.push_back(std::move(finish)); }
  // Runs what AtEnd left, each once. Returns 1, or 0 with the first message in error.
  int Finish(bool keep, std::string& error);

 private:
  std::vector<ScriptLine> lines_;
  std::size_t next_ = 0;
  std::uint64_t time_ = 0;
  std::function<void()> afterWait_;
  bool waitPending_ = false;
  bool keyGiven_ = false;
  std::string error_;
  std::vector<Finisher> atEnd_;
};

// Reads the script file at path ("-": standard input). Returns 1 and its text, or 0 with
// "cannot read script 'PATH': REASON" in error (a folder, a missing or unreadable file).
int ReadScriptFile(const std::string& path, std::string& text, std::string& error);

// Reads a script. Returns 1 and the lines, or 0 with "line N: message" in error.
int ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);

// Applies the setup commands (clock, lang) to the host settings.
int ApplyScriptSetup(const std::vector<ScriptLine>& lines, std::string& error);

// Reads, sets up and runs a script from host start. Returns the exit status: 0 when it ran
// to its end, 2 with a message in error when a line was bad or a command failed.
int RunScriptText(const std::string& text, std::string& error,
                  const HeadlessSettings& settings = HeadlessSettings{});

// Runs body inside the host (after HeadlessReset with the script's clock and lang) while
// the script supplies the input. Returns 1 when body returned, 0 when the script ran out
// first, -1 with a message in error when a line was bad or a command failed. For tests of
// screens: the script presses the keys, body runs the screen.
int RunScriptAround(const std::function<void()>& body, const std::string& text, std::string& error);

// The script's own state that a menu command leaves (the clipboard file, the answer to the
// movie's question, the enlarged display): back to a new script's start. HeadlessReset
// calls it.
void ResetScriptMenuState();

// Helpers for command implementations.
int ParseUnsigned(const std::string& word, std::uint64_t maximum, std::uint64_t& value);
int ParseLanguageCode(const std::string& word, int& language);  // en ru de it fr -> 245..249
