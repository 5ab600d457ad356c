/*
 * Reads key scripts, checks them whole and runs them as the input of the headless program.
 * ParseScript turns text into ScriptLines and stops at the first bad one, so nothing runs from a
 * script with a mistake in it. After a reset, ApplyScriptSetup runs the setup lines, and ScriptRun
 * then plays the others: NextTime names the moment, and RunDue runs lines until one begins a wait
 * or gives a key. A command that fails ends the run with status 2, a failed check with status 1.
 */
#include "host/headless/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <sstream>

namespace {

// Words apart by blanks; a quoted word may hold blanks and '#'. Outside quotes '#' starts
// a comment. A lone quote with no closing one is a word of its own (key ").
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::size_t end = i + 1;
    if (c == '"') {
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      // A backslash as the last character can carry end past the size, which counts as unclosed
      // like reaching the end does.
      if (end < text.size()) {
        words.push_back(text.substr(i, end + 1 - i));
        i = end + 1;
        continue;
      }
      // With no closing quote the word is scanned again as a plain one, so the line key " x gives
      // the words key, " and x.
      end = i + 1;
    }
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '#') ++end;
    words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

// The command a line names: a two-word name wins over a one-word name.
const ScriptCommand* FindCommand(const std::vector<std::string>& words, int& nameWords) {
  for (int length = 2; length >= 1; --length) {
    if (static_cast<int>(words.size()) < length) continue;
    std::string name = words[0];
    if (length == 2) name += " " + words[1];
    for (int i = 0; i < ScriptCommandCount; ++i) {
      if (name == ScriptCommands[i].name) {
        // Tells ParseScript where the arguments begin: "dump params out.txt" gives 2, so out.txt
        // is the first argument.
        nameWords = length;
        return &ScriptCommands[i];
      }
    }
  }
  return nullptr;
}

bool EndsWithPng(const std::string& name) {
  constexpr std::size_t kSuffix = 4;  // ".png"
  // The name must be longer than the suffix, so a bare ".png" is refused, and so is ".PNG", since
  // case counts.
  return name.size() > kSuffix && name.compare(name.size() - kSuffix, kSuffix, ".png") == 0;
}

// A message repeats the script's words; one of megabytes is cut to its start.
std::string CutLongWords(const std::string& message) {
  constexpr std::size_t kLongestWord = 80;
  constexpr std::size_t kShownPart = 60;
  std::string cut;
  std::size_t start = 0;
  while (start < message.size()) {
    std::size_t end = message.find(' ', start);
    if (end == std::string::npos) end = message.size();
    // A word of 100 characters becomes its first 60 and "... (100 characters)"; one of 61 to 80
    // stays whole, as the note would save little.
    if (end - start > kLongestWord) {
      cut.append(message, start, kShownPart);
      cut += "... (" + std::to_string(end - start) + " characters)";
    } else {
      cut.append(message, start, end - start);
    }
    if (end < message.size()) cut += ' ';
    start = end + 1;
  }
  return cut;
}

std::string LineMessage(int number, const std::string& message) {
  return "line " + std::to_string(number) + ": " + CutLongWords(message);
}

// Texts to compare keep their quotes (the command reads them); everywhere else a quoted
// word is what it holds, so that a file name may have blanks.
bool KeepsQuotes(const ScriptCommand& command) {
  return std::strcmp(command.name, "expect text") == 0 || std::strcmp(command.name, "expect param") == 0 ||
         std::strcmp(command.name, "caption") == 0;
}

std::string Unquoted(const std::string& word) {
  // The lone quote that SplitWords can give is too short to be a pair and stays as it is. A pair
  // with nothing inside becomes an empty argument, which a command has to refuse itself, as
  // CheckRecord does.
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') return word;
  std::string text;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    // A backslash makes the next character plain, so "a\"b" gives a"b. The bound keeps the closing
    // quote from being taken as the escaped character.
    if (word[i] == '\\' && i + 2 < word.size()) ++i;
    text += word[i];
  }
  return text;
}

// The input ends right after a failed command; the message names its line.
[[noreturn]] void FailLine(std::string& error, const ScriptLine& line, const std::string& why) {
  // The message is stored first because HeadlessEndRun does not come back.
  error = LineMessage(line.number, why);
  HeadlessEndRun(2);
}

}  // namespace

int ParseUnsigned(const std::string& word, std::uint64_t maximum, std::uint64_t& value) {
  // Nineteen digits reach at most 9999999999999999999, which is below 2^64, so the sum cannot
  // overflow. Leading zeros count towards the limit. On failure value is left as it was.
  if (word.empty() || word.size() > 19) return 0;
  std::uint64_t result = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return 0;
    result = result * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (result > maximum) return 0;
  value = result;
  return 1;
}

int ParseLanguageCode(const std::string& word, int& language) {
  static const char* const kCodes[] = {"en", "ru", "de", "it", "fr"};
  for (int i = 0; i < 5; ++i) {
    if (word == kCodes[i]) {
      // The codes stand in the order of the language numbers: "de" at index 2 gives 247.
      language = 245 + i;
      return 1;
    }
  }
  return 0;
}

int ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
  const bool standardInput = path == "-";
  const auto fail = [&](int code) {
    error = (standardInput ? std::string("cannot read the script from standard input")
                           : "cannot read script '" + path + "'") +
            ": " + std::strerror(code);
    return 0;
  };
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  // The error code is passed by value before close runs, so close cannot change the reason that is
  // reported.
  const auto closeAndFail = [&](int code) {
    if (!standardInput) ::close(fd);
    return fail(code);
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return closeAndFail(errno);
  // Opening a directory for reading succeeds, so it is refused here with a clear reason.
  if (S_ISDIR(info.st_mode)) return closeAndFail(EISDIR);
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the read before any data came; it is simply tried again.
      if (errno == EINTR) continue;
      return closeAndFail(errno);
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  if (!standardInput) ::close(fd);
  return 1;
}

int ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
  std::istringstream stream(text);
  std::string raw;
  int number = 0;
  bool inputSeen = false;
  while (std::getline(stream, raw)) {
    ++number;
    // A NUL would cut a file name short behind every check of it, and no command wants a
    // control character (tabs and the CR of a Windows line end are blanks).
    for (const char c : raw) {
      const unsigned char byte = static_cast<unsigned char>(c);
      if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\v' && c != '\f') || byte == 0x7F) {
        error = LineMessage(number, "a control character (code " + std::to_string(byte) +
                                        ") is not allowed in a script");
        return 0;
      }
    }
    const std::vector<std::string> words = SplitWords(raw);
    if (words.empty()) continue;
    int nameWords = 0;
    const ScriptCommand* command = FindCommand(words, nameWords);
    if (command == nullptr) {
      error = LineMessage(number, "unknown command '" + words[0] + "'");
      return 0;
    }
    ScriptLine line;
    line.number = number;
    line.command = command;
    line.args.assign(words.begin() + nameWords, words.end());
    if (!KeepsQuotes(*command)) {
      for (std::string& word : line.args) word = Unquoted(word);
    }
    const int count = static_cast<int>(line.args.size());
    if (count < command->minimumArguments || count > command->maximumArguments) {
      error = LineMessage(number, std::string("wrong number of arguments for '") + command->name + "'");
      return 0;
    }
    // Setup lines are run before the program starts, wherever they stand, so one placed after a
    // wait or key would act earlier than it reads.
    if (command->setup && inputSeen) {
      error = LineMessage(number, std::string("'") + command->name + "' must come before the first wait or key");
      return 0;
    }
    std::string why;
    // A negative index marks a command that writes no picture; the comparison with count covers a
    // picture name that is optional and left out.
    if (command->pictureArgument >= 0 && command->pictureArgument < count &&
        !EndsWithPng(line.args[command->pictureArgument])) {
      error = LineMessage(number, "'" + line.args[command->pictureArgument] +
                                      "' is not a .png name (pictures are written as PNG)");
      return 0;
    }
    // Runs after the count test and the unquoting, so a check may index the arguments that the
    // command's minimum promises.
    if (command->check != nullptr && command->check(line, why) == 0) {
      error = LineMessage(number, why);
      return 0;
    }
    const char* name = command->name;
    if (std::strcmp(name, "wait") == 0 || std::strcmp(name, "press") == 0 ||
        std::strcmp(name, "hold") == 0 || std::strcmp(name, "key") == 0) {
      inputSeen = true;
    }
    lines.push_back(std::move(line));
  }
  return 1;
}

int ApplyScriptSetup(const std::vector<ScriptLine>& lines, std::string& error) {
  for (const ScriptLine& line : lines) {
    if (!line.command->setup) continue;
    // Setup commands get an empty run of their own, so a wait or finisher they registered on it
    // would be lost.
    ScriptRun none({});
    if (line.command->run(none, line, error) == 0) {
      error = LineMessage(line.number, error);
      return 0;
    }
  }
  return 1;
}

ScriptRun::ScriptRun(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {
  SetHeadlessResetHook(ResetScriptMenuState);
}

int ScriptRun::Finish(bool keep, std::string& error) {
  // The list is moved out first, so a second call finds nothing to finish. Later finishers still
  // run after one has failed, but only the first failure is reported.
  std::vector<Finisher> finishers = std::move(atEnd_);
  atEnd_.clear();
  int finished = 1;
  for (const Finisher& finish : finishers) {
    std::string why;
    if (finish(keep, why) == 0 && finished == 1) {
      finished = 0;
      error = why;
    }
  }
  return finished;
}

bool ScriptRun::NextTime(std::uint64_t& time) {
  // A wait on the last line still counts: the run is not over until its time has come.
  if (!waitPending_ && next_ >= lines_.size()) return false;
  time = time_;
  return true;
}

void ScriptRun::RunDue() {
  // A "wait" line that calls Wait(1500) at 2000 ms sets time_ to 3500, which ends the loop; the
  // call at 3500 clears the wait and goes on to the next line in the same pass.
  while (HeadlessNow() >= time_) {
    if (waitPending_) {
      waitPending_ = false;
      // Moved out before the call because the step may call Wait, which would otherwise replace
      // the function while it runs.
      std::function<void()> then = std::move(afterWait_);
      afterWait_ = nullptr;
      if (then) then();
      continue;  // the step may have begun another wait
    }
    if (next_ >= lines_.size()) return;
    const ScriptLine& line = lines_[next_++];
    if (line.command->setup) continue;
    std::string why;
    if (line.command->run(*this, line, why) == 0) FailLine(error_, line, why);
    // After a key the pass ends, so that the program can run before the next line. time_ is not
    // moved, so that line is already due at the next call.
    if (keyGiven_) {
      keyGiven_ = false;
      return;
    }
  }
}

void ScriptRun::FailCheck(const ScriptLine& line, const std::string& message) {
  error_ = LineMessage(line.number, message);
  HeadlessEndRun(1);
}

void ScriptRun::Wait(std::uint64_t milliseconds, std::function<void()> then) {
  // There is one pending wait at a time; another call replaces both its time and its step. A wait
  // of 0 is due at once, in the same pass of RunDue.
  time_ = HeadlessNow() + milliseconds;
  waitPending_ = true;
  afterWait_ = std::move(then);
}

int RunScriptText(const std::string& text, std::string& error, const HeadlessSettings& settings) {
  std::vector<ScriptLine> lines;
  // Parsing comes before the reset, so a script with a mistake leaves the instrument's state
  // alone.
  if (ParseScript(text, lines, error) == 0) return 2;
  HeadlessReset(settings);
  if (ApplyScriptSetup(lines, error) == 0) return 2;
  ScriptRun run(std::move(lines));
  const int status = HeadlessRunProgram(run);
  std::string finishError;
  // Finishers are called however the run ended, and keep their output only after status 0. Their
  // own failure turns a good run into status 2, but never hides an earlier error.
  const int finished = run.Finish(status == 0, finishError);  // a GIF left running ends here
  if (status != 0) error = run.Error();
  if (status == 0 && finished == 0) {
    error = finishError;
    return 2;
  }
  return status;
}

int RunScriptAround(const std::function<void()>& body, const std::string& text, std::string& error) {
  std::vector<ScriptLine> lines;
  if (ParseScript(text, lines, error) == 0) return -1;
  HeadlessReset();
  if (ApplyScriptSetup(lines, error) == 0) return -1;
  ScriptRun run(std::move(lines));
  const int returned = HeadlessRunWith(body, run);
  // A script error wins over what the body's run returned; -1 stands for any trouble with the
  // script.
  if (!run.Error().empty()) {
    error = run.Error();
    return -1;
  }
  return returned;
}
