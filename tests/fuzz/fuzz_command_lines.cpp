// The command lines of both programs on any words (the bytes split at NUL): the desktop
// program's check of its options before a window exists, and the headless program's
// whole run. The headless run's outputs stay in the scratch folder: words that name
// another folder are left out, as are the tour (seconds a run) and long monkey runs.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/qt/command_line.h"
#include "tests/fuzz/fuzz_support.h"

// The headless program's main, under another name.
#define main VelkaroHeadlessMain
#include "host/headless/main.cpp"
#undef main

namespace fuzz {

std::vector<std::string> WordsOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool StaysCheap(const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].find('/') != std::string::npos || words[i].find("..") != std::string::npos) return false;
    if (words[i] == "--tour") return false;
    if (words[i] == "--events" && (i + 1 >= words.size() || words[i + 1].size() > 3)) return false;
    if (words[i] == "--monkey" && std::find(words.begin(), words.end(), "--events") == words.end()) return false;
  }
  return words.size() <= 12;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchFolder();
  static const bool quiet = [] {
    // A script read from standard input reads nothing; what the programs print goes nowhere
    // (their messages on stderr stay beside the fuzzer's).
    const int none = open("/dev/null", O_RDWR);
    dup2(none, STDIN_FILENO);
    dup2(none, STDOUT_FILENO);
    return true;
  }();
  (void)quiet;
  std::vector<std::string> words = fuzz::WordsOf(data, size);
  std::vector<char*> argv;
  std::string program = "velkaro";
  argv.push_back(program.data());
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size()) - 1;

  DemoOptions options;
  std::string error;
  const int status = ParseDemoOptions(argc, argv.data(), &options, &error);
  if (status != 0 && status != 2) std::abort();
  if (status == 2 && error.empty()) std::abort();
  if (fuzz::StaysCheap(words)) VelkaroHeadlessMain(argc, argv.data());
  return 0;
}
